// The simple GUI's colour picker: a hue and saturation wheel and a value bar.
#include <algorithm>
#include <cmath>
#include <numbers>
#include "core/input/Input.hpp"
#include "font/detail/IMorvaneGUI.hpp"
#include "font/SimpleGUI.hpp"
#include "font/detail/SimpleGUIDetail.hpp"
#include "geometry/Circle.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/Triangle.hpp"
#include "graphics/TexturedCircle.hpp"

namespace qrv::SimpleGUI
{
	namespace
	{
		constexpr double Pi = std::numbers::pi;

		// The disabled state greys the panel and arrows with their own colours and lays the
		// half-transparent Veil over the wheel, marker and bar, whose colours come from hsv.
		constexpr ColorF PanelColor{ 0.66, 0.66, 0.66, 1.0 };
		constexpr ColorF DisabledPanelColor{ 0.75, 0.75, 0.75, 1.0 };
		constexpr ColorF Veil{ 1.0, 1.0, 1.0, 0.5 };
		constexpr ColorF ArrowColor{ 0.2, 0.2, 0.2, 1.0 };
		constexpr ColorF DisabledArrowColor{ 0.5, 0.5, 0.5, 1.0 };

		// The marker lies this far from the centre at saturation 1.
		constexpr double WheelRadius = 48.5;

		// Hue (degrees in [0, 360)) and saturation of a point d from the wheel's centre.
		void PickOnWheel(HSV& hsv, const Vec2& d)
		{
			// Swapping the arguments and negating y measures the angle clockwise from straight up
			// on a y-down screen. A point 10 pixels right of the centre gives atan2(10, 0), hue
			// 90; one 10 pixels to the left gives -90, which the added 360 turns into 270.
			double angle = std::atan2(d.x, -d.y);
			if (angle <= -Pi)
			{
				angle += (2 * Pi);
			}
			hsv.h = std::fmod((angle * 180 / Pi + 360), 360);
			// A point 24.25 pixels out gives saturation 0.5. Beyond 48.5 pixels it stays at 1, so
			// the corners of the hit area still pick a full colour.
			hsv.s = std::min(1.0, (std::min(49.0, d.length()) / WheelRadius));
		}
	}

	bool ColorPicker(HSV& hsv, const Vec2& pos, const bool enabled)
	{
		return ColorPickerAt(hsv, Vec2{ (pos.x + 80), (pos.y + 58) }, enabled);
	}

	bool ColorPickerAt(HSV& hsv, const Vec2& center, const bool enabled)
	{
		// Compared as RGB at the end. At value 0 a drag on the wheel writes a new hue and
		// saturation, yet the call returns false because the colour stays black.
		const HSV previous = hsv;
		const Vec2 wheelCenter{ (center.x - 22), center.y };
		const RectF rect{ (center.x - 80), (center.y - 58), 160, 116 };

		// The wheel's hit area ends 36 pixels right of the widget's centre and the bar's starts at
		// 40, so one press cannot drag both.
		const bool overWheel = (RectF{ (wheelCenter.x - 53), (wheelCenter.y - 53), 106, 106 }.mouseOver() || Circle{ wheelCenter, 58 }.mouseOver());
		const bool wheelDragged = (enabled && overWheel && MouseL.pressed());
		if (wheelDragged)
		{
			PickOnWheel(hsv, (Cursor::PosF() - wheelCenter));
		}

		const RectF bar{ (center.x + 44), (center.y - 48), 24, 96 };
		// Reaches 8 pixels above and below the bar, where the clamp holds the value at 1 or 0, so
		// both ends are easy to hit.
		const bool overBar = RectF{ (center.x + 40), (center.y - 56), 36, 112 }.mouseOver();
		const bool barDragged = (enabled && overBar && MouseL.pressed());
		if (barDragged)
		{
			// The bar's height less one: its top row is 1, the row 95 pixels below it 0.
			hsv.v = std::clamp((1 - (Cursor::PosF().y - bar.y) / 95), 0.0, 1.0);
		}

		if (enabled && (overWheel || overBar))
		{
			detail::RequestHandCursor();
		}

		// ---- Drawing ----
		rect.draw(detail::White);
		RoundRect{ (center.x - 74), (center.y - 52), 148, 104, 2.2 }.draw(enabled ? PanelColor : DisabledPanelColor);

		Circle{ wheelCenter, 49 }(MORVANE_ENGINE(GUI)->getColorWheelTexture()).draw(detail::White);
		if (not enabled)
		{
			Circle{ wheelCenter, 50 }.draw(Veil);
		}

		const float hue = static_cast<float>(hsv.h * Pi / 180);
		// The inverse of PickOnWheel: hue 90 at saturation 1 lands 48.5 pixels right of the
		// centre.
		const Vec2 marker = wheelCenter + Vec2{ std::sin(hue), -std::cos(hue) } * (hsv.s * WheelRadius);
		Circle{ marker, 5 }.draw(HSV{ hsv.h, hsv.s, 1.0, 1.0 }.toColorF());
		if (enabled)
		{
			Circle{ marker, (wheelDragged ? 6.0 : 5.0) }.drawFrame(2, HSV{ 0.0, 0.0, hsv.s, 1.0 }.toColorF());
		}
		else
		{
			Circle{ marker, 5 }.draw(Veil).drawFrame(2, DisabledPanelColor);
		}

		bar.draw(Arg::top = HSV{ hsv.h, hsv.s, 1.0, 1.0 }.toColorF(), Arg::bottom = HSV{ hsv.h, hsv.s, 0.0, 1.0 }.toColorF());
		if (not enabled)
		{
			bar.draw(Veil);
		}

		const double arrowY = (bar.y + (1 - hsv.v) * 96);
		const ColorF& arrowColor = (enabled ? ArrowColor : DisabledArrowColor);
		Triangle{ Vec2{ (bar.x - 6), arrowY }, 10, (Pi / 2) }.draw(arrowColor);
		Triangle{ Vec2{ (bar.x + 30), arrowY }, 10, (3 * Pi / 2) }.draw(arrowColor);

		// Wheel and marker ignore the value, so this swatch shows the finished colour during the
		// drag.
		if (barDragged)
		{
			RectF{ (wheelCenter.x - 18), (wheelCenter.y - 18), 36, 36 }.draw(HSV{ hsv.h, hsv.s, hsv.v, 1.0 }.toColorF());
		}

		// A new hue of a grey is no new colour.
		return (hsv.toColorF() != previous.toColorF());
	}
}
