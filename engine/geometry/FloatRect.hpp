// FloatRect: an axis-aligned rectangle by its edges, in single precision. It is the form in which
// rectangles and texture-coordinate rectangles cross into the 2D renderer.
#pragma once

namespace qrv
{
	/// An axis-aligned rectangle by its edges, in single precision, as rectangles cross into the 2D renderer.
	struct FloatRect
	{
		float left; ///< Left edge.
		float top; ///< Top edge.
		float right; ///< Right edge.
		float bottom; ///< Bottom edge.

		/// Makes an uninitialised rectangle.
		FloatRect() = default;

		/// A rectangle from its four edges.
		constexpr FloatRect(float left_, float top_, float right_, float bottom_) noexcept
			: left{ left_ }, top{ top_ }, right{ right_ }, bottom{ bottom_ } {}

		/// Two rectangles are equal when all four edges are.
		[[nodiscard]] friend constexpr bool operator==(const FloatRect&, const FloatRect&) noexcept = default;
	};

	static_assert(sizeof(FloatRect) == 16);
}
