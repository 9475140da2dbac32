// What the simple GUI's widgets share: the palette, labels and the hover rule.
#pragma once
#include "core/window/Cursor.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"
#include "font/DrawableText.hpp"
#include "geometry/ColorF.hpp"

namespace qrv::SimpleGUI::detail
{
	inline constexpr ColorF White{ 1.0, 1.0, 1.0, 1.0 };
	inline constexpr ColorF HoverColor{ 0.9, 0.95, 1.0, 1.0 };
	inline constexpr ColorF DisabledFaceColor{ 0.92, 0.92, 0.92, 1.0 };
	inline constexpr ColorF TextColor{ 0.11, 0.11, 0.11, 1.0 };
	inline constexpr ColorF DisabledTextColor{ 0.67, 0.67, 0.67, 1.0 };
	inline constexpr ColorF FrameColor{ 0.67, 0.67, 0.67, 1.0 };
	inline constexpr ColorF AccentColor{ 0.35, 0.7, 1.0, 1.0 };
	inline constexpr ColorF AccentHoverColor{ 0.45, 0.8, 1.0, 1.0 };
	inline constexpr ColorF DisabledAccentColor{ 0.75, 0.85, 1.0, 1.0 };
	inline constexpr ColorF DarkColor{ 0.33, 0.33, 0.33, 1.0 };
	inline constexpr ColorF RadioRimColor{ 0.5, 0.5, 0.5, 1.0 };
	inline constexpr ColorF LightGreyColor{ 0.75, 0.75, 0.75, 1.0 };
	inline constexpr ColorF UncheckedFaceColor{ 0.95, 0.95, 0.95, 1.0 };
	inline constexpr ColorF DisabledUncheckedFaceColor{ 0.8, 0.8, 0.8, 1.0 };

	[[nodiscard]] inline const ColorF& LabelColor(const bool enabled) noexcept
	{
		return enabled ? TextColor : DisabledTextColor;
	}

	/// The width of the label's region at the origin, rounded up to a whole number.
	[[nodiscard]] double LabelWidth(const DrawableText& label);

	/// The label with its row centre at y.
	void DrawLabel(const DrawableText& label, double x, double y, bool enabled);

	/// A shape is hovered when the widget is enabled and the cursor is over it.
	template <class Shape>
	[[nodiscard]] bool IsHovered(const Shape& shape, const bool enabled)
	{
		return (enabled && shape.mouseOver());
	}

	inline void RequestHandCursor()
	{
		Cursor::RequestStyle(CursorStyle::Hand);
	}
}
