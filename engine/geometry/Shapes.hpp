// The drawable 2D shapes and the conventions they share.
#pragma once

#include "geometry/LineStyle.hpp"
#include "geometry/ShapeQuality.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/OutlinePiece.hpp"
#include "geometry/Arg.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Line.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeTriangulation.hpp"
