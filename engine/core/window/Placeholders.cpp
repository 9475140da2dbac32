// Stand-ins that do nothing (or little), until these components are built.
#include <string>
#include "base/Unicode.hpp"
#include "core/window/IMorvaneConsole.hpp"
#include "core/window/IMorvaneClipboard.hpp"
#include "core/window/IMorvaneToastNotification.hpp"
#include "platform/sdl/SDLClipboard.hpp"

namespace qrv
{
	namespace
	{
		// Adds nothing to the interface; it exists so that the console slot can hold an object.
		class CConsolePlaceholder final : public IMorvaneConsole
		{
		public:
			~CConsolePlaceholder() override = default;
		};

		// Reads text only, until the clipboard component is built.
		class CClipboardPlaceholder final : public IMorvaneClipboard
		{
		public:
			void init() override {}

			bool getText(String& text) override
			{
				// Cleared first, so a failed read leaves an empty string and not the caller's old
				// text.
				text.clear();
				std::string utf8;
				if (not platform::sdl::GetClipboardText(utf8))
				{
					return false;
				}
				text = Unicode::FromUTF8(utf8);
				// Removes each CR, not just those before an LF: "a\r\nb" becomes "a\nb", but
				// "a\rb" becomes "ab".
				std::erase(text, U'\r');
				// Tested after the removal, so a clipboard holding nothing but CRs counts as no
				// text.
				return (not text.empty());
			}
		};

		class CToastNotificationPlaceholder final : public IMorvaneToastNotification
		{
		public:
			void init() override {}
		};
	}

	std::unique_ptr<IMorvaneConsole> IMorvaneConsole::Create()
	{
		return std::make_unique<CConsolePlaceholder>();
	}

	std::unique_ptr<IMorvaneClipboard> IMorvaneClipboard::Create()
	{
		return std::make_unique<CClipboardPlaceholder>();
	}

	std::unique_ptr<IMorvaneToastNotification> IMorvaneToastNotification::Create()
	{
		return std::make_unique<CToastNotificationPlaceholder>();
	}
}
