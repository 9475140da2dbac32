// FloatRect: an axis-aligned rectangle by its edges, in single precision. It is the form in which
// rectangles and texture-coordinate rectangles cross into the 2D renderer.
#pragma once

namespace qrv
{
	struct FloatRect
	{
		float left;
		float top;
		float right;
		float bottom;

		FloatRect() = default;

		constexpr FloatRect(float left_, float top_, float right_, float bottom_) noexcept
			: left{ left_ }, top{ top_ }, right{ right_ }, bottom{ bottom_ } {}

		[[nodiscard]] friend constexpr bool operator==(const FloatRect&, const FloatRect&) noexcept = default;
	};

	static_assert(sizeof(FloatRect) == 16);
}
