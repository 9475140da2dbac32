// The rotations of Mat3x2, in single precision.
#include <cmath>

#include "geometry/Mat3x2.hpp"

namespace qrv
{
	Mat3x2 Mat3x2::Rotate(const double angle, const Float2& center) noexcept
	{
		const float a = static_cast<float>(angle);
		const float s = std::sin(a);
		const float c = std::cos(a);
		const float cx = center.x;
		const float cy = center.y;
		// The last two elements are center minus the rotated center, so center maps to itself: a
		// quarter turn about (1, 0) gives the translation (1, -1).
		return{ c, s, -s, c, cx - cx * c + cy * s, cy - cx * s - cy * c };
	}

	Mat3x2 Mat3x2::rotated(const double angle, const Float2& center) const noexcept
	{
		const float a = static_cast<float>(angle);
		const float s = std::sin(a);
		const float c = std::cos(a);
		const float cx = center.x;
		const float cy = center.y;
		// The product *this * Rotate(angle, center) written out; only the third row takes the
		// rotation's translation.
		return{
			_11 * c - _12 * s, _11 * s + _12 * c,
			_21 * c - _22 * s, _21 * s + _22 * c,
			_31 * c - _32 * s + (cx - cx * c + cy * s), _31 * s + _32 * c + (cy - cx * s - cy * c) };
	}
}
