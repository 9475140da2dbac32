// FloatQuad: four corners in single precision, in outline order. The form in which quads cross
// into the 2D renderer.
#pragma once
#include "geometry/Vector2D.hpp"

namespace qrv
{
	/// Four corners in single precision, in outline order, as quads cross into the 2D renderer.
	struct FloatQuad
	{
		Float2 p[4]; ///< The corners.

		/// Makes an uninitialised quad.
		FloatQuad() = default;

		/// A quad from its four corners.
		constexpr FloatQuad(const Float2& p0, const Float2& p1, const Float2& p2, const Float2& p3) noexcept
			: p{ p0, p1, p2, p3 } {}
	};

	static_assert(sizeof(FloatQuad) == 32);
}
