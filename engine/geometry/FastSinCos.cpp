/*
 * Reduces an angle to within half a turn of zero by subtracting the nearest whole number of turns,
 * then evaluates sine and cosine together from polynomials in the squared angle. Both overloads
 * share the final step and differ only in the precision of the reduction.
 */
#include "geometry/FastSinCos.hpp"
#include <cmath>

namespace qrv
{
	namespace
	{
		// y lies in [-pi, pi]; fold it into [-pi/2, pi/2], where the polynomials are accurate, and
		// remember that the cosine changes sign.
		Float2 SinCosReduced(float y) noexcept
		{
			constexpr float HalfPi = 1.5707964f;
			constexpr float Pi = 3.1415927f;

			float sign = 1.0f;

			if (y > HalfPi)
			{
				y = (Pi - y);
				sign = -1.0f;
			}
			else if (y < -HalfPi)
			{
				y = (-Pi - y);
				sign = -1.0f;
			}

			const float y2 = (y * y);
			const float sine = y * (1.0f + y2 * (-0.16666667f + y2 * (0.008333331f + y2 * (-0.00019840874f + y2 * (2.7525562e-06f - y2 * 2.3889859e-08f)))));
			const float cosine = sign * (1.0f + y2 * (-0.5f + y2 * (0.041666638f + y2 * (-0.0013888378f + y2 * (2.4760495e-05f - y2 * 2.6051615e-07f)))));
			return{ sine, cosine };
		}
	}

	Float2 FastSinCos(const double angle) noexcept
	{
		const double q = (angle * 0.15915494309189535);
		// Adding half with the angle's sign before truncating rounds to the nearest turn: 4.0
		// gives q = 0.637, quotient 1 and y = -2.283, which SinCosReduced folds to -0.858.
		const double quotient = ((0.0 <= angle) ? std::trunc(q + 0.5) : std::trunc(q - 0.5));
		const float y = static_cast<float>(angle - quotient * 6.283185307179586);
		return SinCosReduced(y);
	}

	Float2 FastSinCos(const float angle) noexcept
	{
		const float q = (angle * 0.15915494f);
		const float quotient = ((0.0f <= angle) ? std::trunc(q + 0.5f) : std::trunc(q - 0.5f));
		const float y = (angle - quotient * 6.2831855f);
		return SinCosReduced(y);
	}
}
