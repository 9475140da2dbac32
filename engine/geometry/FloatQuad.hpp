// FloatQuad: four corners in single precision, in outline order. The form in which quads cross
// into the 2D renderer.
#pragma once
#include "geometry/Vector2D.hpp"

namespace qrv
{
	struct FloatQuad
	{
		Float2 p[4];

		FloatQuad() = default;

		constexpr FloatQuad(const Float2& p0, const Float2& p1, const Float2& p2, const Float2& p3) noexcept
			: p{ p0, p1, p2, p3 } {}
	};

	static_assert(sizeof(FloatQuad) == 32);
}
