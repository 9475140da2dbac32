// Vertex3D: the 32-byte vertex of the 3D meshes. The bounding volumes read only `pos`, stepping 32
// bytes from one vertex to the next.
#pragma once

#include <cstddef>

#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"

namespace qrv
{
	/// The 32-byte vertex of the 3D meshes.
	struct Vertex3D
	{
		Float3 pos; ///< Position.
		Float3 normal; ///< Normal.
		Float2 tex; ///< Texture coordinate.
	};

	static_assert(sizeof(Vertex3D) == 32);
	static_assert(offsetof(Vertex3D, pos) == 0);
}
