// IMorvaneGUI: the simple GUI's component (engine slot GUI). It owns what the immediate-mode
// widgets share between frames: the GUI font (MSDF, 20 pixels, with the icon fonts as fallbacks)
// and the colour picker's wheel texture.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "font/Font.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	class IMorvaneGUI : public IMorvaneComponent
	{
	public:
		[[nodiscard]] static std::unique_ptr<IMorvaneGUI> Create();

		virtual ~IMorvaneGUI() = default;

		/// After the font component.
		virtual void init() = 0;

		[[nodiscard]] virtual const Font& getDefaultFont() const = 0;

		/// Built on the first call (the first colour picker drawn), kept until the component goes.
		[[nodiscard]] virtual const Texture& getColorWheelTexture() = 0;
	};
}
