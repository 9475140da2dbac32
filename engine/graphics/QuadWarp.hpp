// The quad-warp constant blocks of the engine's quad_warp shaders: a homography as three rows of
// (H[i][0], H[i][1], H[i][2], unused), and for the pixel stage its inverse and the uv transform.
#pragma once
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// The vertex-stage constants of the quad-warp shaders.
	struct VSQuadWarp
	{
		Float4 homography[3]; ///< The homography, as three rows (H[i][0], H[i][1], H[i][2], unused).
	};

	/// The pixel-stage constants of the quad-warp shaders.
	struct PSQuadWarp
	{
		Float4 invHomography[3]; ///< The inverse homography, as three rows.

		Float4 uvTransform; ///< The texture-coordinate transform.
	};

	static_assert(sizeof(VSQuadWarp) == 48);
	static_assert(sizeof(PSQuadWarp) == 64);
}
