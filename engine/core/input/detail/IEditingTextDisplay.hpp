// Where the text-input component shows the input method's composition once a frame: the print
// overlay (engine/font) implements it and the engine object installs it while it exists; with none
// installed the composition is shown nowhere.
#pragma once
#include "base/String.hpp"

namespace qrv
{
	class IEditingTextDisplay
	{
	public:
		virtual ~IEditingTextDisplay() = default;

		/// The input method's composition string, shown at the top left while not empty.
		virtual void setEditingText(const String& text) = 0;
	};

	namespace detail
	{
		/// The installed display, or nullptr.
		[[nodiscard]]
		IEditingTextDisplay* GetEditingTextDisplay() noexcept;

		/// Installs the display (nullptr removes it). Engine main thread only.
		void SetEditingTextDisplay(IEditingTextDisplay* display) noexcept;
	}
}
