// Geometry layer: points, vectors, colours, the 2D affine matrix and the 3D bounding volumes.
#pragma once

#include "geometry/Fwd.hpp"
#include "geometry/Point.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Vertex3D.hpp"
#include "geometry/Box3D.hpp"
#include "geometry/Sphere3D.hpp"
