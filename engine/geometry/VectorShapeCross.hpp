// The members of Point and Vector2D that need a shape complete: RectF.hpp and Circle.hpp end by
// including this file.
#pragma once

#include "geometry/Circle.hpp"
#include "geometry/RectF.hpp"

namespace qrv
{
	template <class Type>
	constexpr Vector2D<Type>& Vector2D<Type>::clamp(const RectF& rect) noexcept
	{
		// The float types compare against the edges narrowed once, the right and bottom edges summed
		// in double first.
		const value_type left = static_cast<value_type>(rect.x);
		const value_type top = static_cast<value_type>(rect.y);
		const value_type right = static_cast<value_type>(rect.x + rect.w);
		const value_type bottom = static_cast<value_type>(rect.y + rect.h);

		if (right < x)
		{
			x = right;
		}
		else if (x < left)
		{
			x = left;
		}

		if (bottom < y)
		{
			y = bottom;
		}
		else if (y < top)
		{
			y = top;
		}

		return *this;
	}

	template <class Type>
	constexpr Vector2D<Type> Vector2D<Type>::clamped(const RectF& rect) const noexcept
	{
		return Vector2D{ *this }.clamp(rect);
	}

	template <class Type>
	constexpr Circle Vector2D<Type>::asCircle(const double r) const noexcept
	{
		return{ static_cast<double>(x), static_cast<double>(y), r };
	}

	constexpr Circle Point::asCircle(const double r) const noexcept
	{
		return{ static_cast<double>(x), static_cast<double>(y), r };
	}
}
