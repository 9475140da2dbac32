// Cursor: the mouse cursor as the program sees it. The engine core implements these functions over
// its cursor component.
#pragma once
#include "geometry/Vector2D.hpp"

namespace qrv::Cursor
{
	// The cursor position in scene coordinates (the coordinates in which shapes are drawn) in the
	// current frame. Engine main thread.
	[[nodiscard]] Vec2 PosF();
}
