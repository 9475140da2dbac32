#include "platform/x11/X11MessageBoxFont.hpp"
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <X11/Xlib.h>
#include "base/Unicode.hpp"
#include "platform/process/IsolatedRun.hpp"

namespace qrv::platform::x11
{
	namespace
	{
		// The font set SDL's box makes, with this pattern: 12-point medium upright fonts of every
		// charset the locale needs.
		constexpr const char* MessageBoxFontPattern = "-*-*-medium-r-normal--*-120-*-*-*-*-*-*";

		// In the copy: the screen's width, then each character's advance, as int32 each.
		[[nodiscard]]
		bool MeasureInCopy(const std::u32string_view characters, const int outputFD)
		{
			std::setlocale(LC_ALL, "");

			Display* const display = ::XOpenDisplay(nullptr);

			if (display == nullptr)
			{
				return false;
			}

			char** missing = nullptr;
			int missingCount = 0;
			char* defaultString = nullptr;
			const XFontSet fontSet = ::XCreateFontSet(display, MessageBoxFontPattern, &missing, &missingCount, &defaultString);

			if (missing)
			{
				::XFreeStringList(missing);
			}

			if (fontSet == nullptr)
			{
				return false;
			}

			std::vector<std::int32_t> values;
			values.reserve(characters.size() + 1);
			values.push_back(DisplayWidth(display, DefaultScreen(display)));

			for (const char32_t character : characters)
			{
				const std::string utf8 = Unicode::ToUTF8(StringView{ &character, 1 });
				values.push_back(::Xutf8TextEscapement(fontSet, utf8.c_str(), static_cast<int>(utf8.size())));
			}

			return WriteAll(outputFD, values.data(), (values.size() * sizeof(std::int32_t)));
		}
	}

	std::optional<MessageBoxTextMetrics> MeasureMessageBoxText(const std::u32string_view characters)
	{
		const char* const name = std::getenv("DISPLAY");

		if ((name == nullptr) || (*name == '\0'))
		{
			return std::nullopt;
		}

		const auto output = RunIsolated([&](const int outputFD) { return MeasureInCopy(characters, outputFD); },
			std::chrono::seconds{ 5 });

		if ((not output) || (output->bytes().size() != ((characters.size() + 1) * sizeof(std::int32_t))))
		{
			return std::nullopt;
		}

		std::vector<std::int32_t> values(characters.size() + 1);
		std::memcpy(values.data(), output->bytes().data(), output->bytes().size());

		MessageBoxTextMetrics metrics;
		metrics.screenWidth = values.front();
		metrics.advances.assign(values.begin() + 1, values.end());
		return metrics;
	}
}
