// CGUI: the simple GUI's component, the same for every renderer family (in the headless one the
// font measures and the widgets draw nothing).
#pragma once
#include <optional>
#include "base/Array.hpp"
#include "font/detail/IMorvaneGUI.hpp"
#include "image/Image.hpp"

namespace qrv
{
	class CGUI final : public IMorvaneGUI
	{
	public:
		CGUI();

		~CGUI() override;

		void init() override;

		[[nodiscard]] const Font& getDefaultFont() const override;

		[[nodiscard]] const Texture& getColorWheelTexture() override;

		/// The 49 x 49 hue and saturation wheel: hue clockwise from straight up, saturation 1 at 24
		/// pixels from the centre and beyond, value 1.
		[[nodiscard]] static Image CreateColorWheelImage();

	private:
		/// Made by init: a font handle needs the engine object, which does not exist yet while the
		/// components are constructed.
		std::optional<Font> m_font;

		/// Fallbacks of the GUI font.
		Array<Font> m_iconFonts;

		Texture m_colorWheel{ detail::UncheckedNullTexture{} };
	};
}
