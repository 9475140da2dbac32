/*
 * Supplies what the GUI widgets share: a font with icon fallbacks, a colour wheel texture and the
 * hook for the in-scene message box. The font exists only after init has run, and until then
 * callers get an empty one. The wheel is computed on first request and kept. The hook set by init
 * is taken back by the destructor.
 */
#include "font/detail/CGUI.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "core/detail/InSceneMessageBox.hpp"
#include "font/detail/EmbeddedMessageBox.hpp"
#include "geometry/HSV.hpp"

namespace qrv
{
	namespace
	{
		constexpr int32 GUIFontSize = 20;

		constexpr int32 ColorWheelSize = 49;
	}

	CGUI::CGUI() = default;

	CGUI::~CGUI()
	{
		detail::SetInSceneMessageBox(nullptr);
	}

	void CGUI::init()
	{
		m_font = Font{ FontMethod::MSDF, GUIFontSize, Typeface::CJK_Regular_JP };

		for (const Typeface icons : { Typeface::Icon_Awesome_Solid, Typeface::Icon_MaterialDesign })
		{
			if (Font::IsAvailable(icons))
			{
				m_iconFonts.push_back(Font{ FontMethod::MSDF, GUIFontSize, icons });
			}
		}

		for (const Font& icons : m_iconFonts)
		{
			m_font->addFallback(icons);
		}

		// The box ShowMessageBoxOK draws in full screen is written in this font.
		detail::SetInSceneMessageBox(&detail::ShowEmbeddedMessageBoxOK);
	}

	const Font& CGUI::getDefaultFont() const
	{
		if (not m_font)
		{
			// Static, so that the returned reference stays valid after the call.
			static const Font nullFont;
			return nullFont;
		}

		return *m_font;
	}

	const Texture& CGUI::getColorWheelTexture()
	{
		// Only the first call builds the image and its mipmaps; later calls return the kept
		// texture.
		if (m_colorWheel.isEmpty())
		{
			m_colorWheel = Texture{ CreateColorWheelImage(), TextureDesc::Mipped };
		}
		return m_colorWheel;
	}

	Image CGUI::CreateColorWheelImage()
	{
		constexpr double Center = (ColorWheelSize / 2.0);
		Image image{ static_cast<size_t>(ColorWheelSize), static_cast<size_t>(ColorWheelSize) };
		for (int32 y = 0; y < ColorWheelSize; ++y)
		{
			for (int32 x = 0; x < ColorWheelSize; ++x)
			{
				const double dx = ((x + 0.5) - Center);
				const double dy = ((y + 0.5) - Center);
				// The swapped arguments put zero at the top: straight right gives 90 degrees,
				// straight left -90, so hues run from above -180 to 180.
				double angle = std::atan2(dx, -dy);
				if (angle <= -std::numbers::pi)
				{
					angle += (2.0 * std::numbers::pi);
				}
				const double hue = (angle * 180.0 / std::numbers::pi);
				// The outermost pixel centres lie 0.5 - 24.5 = -24 from the middle; the corners
				// are farther out and are clamped to 1.
				const double saturation = std::clamp(std::sqrt(dx * dx + dy * dy) / 24.0, 0.0, 1.0);
				image[y][x] = HSV{ hue, saturation, 1.0 }.toColor();
			}
		}
		return image;
	}
}
