// Reads the scene back on the OpenGL and the Direct3D 11 options, for display tests that draw
// through the public API. Link fakes/GLProbe.cpp and fakes/SceneReadBack.cpp.
#pragma once
#include <vector>
#include "geometry/Color.hpp"
#include "geometry/Point.hpp"

namespace qrv::fakes
{
	/// The scene as stored, row 0 at the top, after flushing the frame's 2D drawing. The Direct3D 11
	/// option is read from its back buffer after the frame's copy, the scene and the window being
	/// the same size.
	[[nodiscard]] std::vector<Color> ReadScene(Point& sceneSize);
}
