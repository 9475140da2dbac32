// Narrowing to the renderer's single-precision types, shared by the shapes' drawing members and the
// triangulations: everything crosses into the renderer narrowed once, from the shape's own
// arithmetic.
#pragma once
#include "geometry/ColorF.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv::detail
{
	[[nodiscard]] inline Float2 ToFloat2(const Vec2& v) noexcept
	{
		return{ static_cast<float>(v.x), static_cast<float>(v.y) };
	}

	[[nodiscard]] inline Float2 ToFloat2(double x, double y) noexcept
	{
		return{ static_cast<float>(x), static_cast<float>(y) };
	}

	[[nodiscard]] inline Float4 ToFloat4(const ColorF& c) noexcept
	{
		return{ static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a) };
	}

	// Edges formed by the caller, narrowed here.
	[[nodiscard]] inline FloatRect ToFloatRect(double left, double top, double right, double bottom) noexcept
	{
		return{ static_cast<float>(left), static_cast<float>(top), static_cast<float>(right), static_cast<float>(bottom) };
	}
}
