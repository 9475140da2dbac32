/*
 * Opens a short-lived connection, builds the box's font set under the environment's locale and
 * asks Xlib for the advance of each character on its own. The locale guard spans the whole measure
 * and puts the old locale back on every return after it. A failure to get a display or font set
 * gives nullopt, while an empty text gives an empty vector.
 */
#include "platform/x11/X11MessageBoxFont.hpp"
#include <clocale>
#include <cstdlib>
#include <string>
#include <X11/Xlib.h>
#include "base/Unicode.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		// The font set SDL's box makes, with this pattern: 12-point medium upright fonts of every
		// charset the locale needs.
		constexpr const char* MessageBoxFontPattern = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";

		// The environment's locale while it lives, as the box sets it; the one before afterwards.
		class EnvironmentLocale
		{
		public:
			EnvironmentLocale()
			{
				// Copied, since the string setlocale returns may be overwritten by the next call.
				if (const char* current = std::setlocale(LC_ALL, nullptr))
				{
					m_previous = current;
				}
				std::setlocale(LC_ALL, "");
			}

			~EnvironmentLocale()
			{
				std::setlocale(LC_ALL, (m_previous.empty() ? "C" : m_previous.c_str()));
			}

			EnvironmentLocale(const EnvironmentLocale&) = delete;

			EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

		private:
			std::string m_previous;
		};
	}

	std::optional<std::vector<int>> MeasureMessageBoxText(const std::u32string_view characters)
	{
		const char* const name = std::getenv("DISPLAY");

		if ((name == nullptr) || (*name == '\0'))
		{
			return std::nullopt;
		}

		// Set before the font set is made, because XCreateFontSet takes the charsets it needs from
		// the current locale.
		const EnvironmentLocale locale;
		Display* const display = ::XOpenDisplay(nullptr);

		if (display == nullptr)
		{
			return std::nullopt;
		}

		char** missing = nullptr;
		int missingCount = 0;
		char* defaultString = nullptr;
		const XFontSet fontSet = ::XCreateFontSet(display, MessageBoxFontPattern, &missing, &missingCount, &defaultString);

		// The list may be filled even when a font set was made: charsets without a font do not
		// fail the call.
		if (missing)
		{
			::XFreeStringList(missing);
		}

		if (fontSet == nullptr)
		{
			::XCloseDisplay(display);
			return std::nullopt;
		}

		std::vector<int> advances;
		advances.reserve(characters.size());

		for (const char32_t character : characters)
		{
			const std::string utf8 = Unicode::ToUTF8(StringView{ &character, 1 });
			advances.push_back(::Xutf8TextEscapement(fontSet, utf8.c_str(), static_cast<int>(utf8.size())));
		}

		::XFreeFontSet(display, fontSet);
		::XCloseDisplay(display);
		return advances;
	}
}
