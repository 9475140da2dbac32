// The scalar functions that more than one numeric family binds: the global Abs and AbsDiff are also
// Math::Abs and Math::AbsDiff, Math::Square is also EaseInQuad, and EaseInLinear returns its
// argument. Being inline, each has one address in every registration file.
#pragma once
#include "base/Common.hpp"

namespace qrv::detail
{
	/// -x when x < 0, so -0.0 and NaN come back unchanged.
	template <class Float>
	[[nodiscard]]
	inline Float ScriptAbsFloat(const Float x) noexcept
	{
		return (x < 0) ? -x : x;
	}

	/// a - b, negated when below 0.
	template <class Float>
	[[nodiscard]]
	inline Float ScriptAbsDiffFloat(const Float a, const Float b) noexcept
	{
		const Float d = (a - b);
		return (d < 0) ? -d : d;
	}

	[[nodiscard]]
	inline double ScriptSquare(const double x) noexcept
	{
		return (x * x);
	}

	[[nodiscard]]
	inline double ScriptIdentity(const double x) noexcept
	{
		return x;
	}
}
