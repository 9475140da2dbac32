#include "platform/sdl/MessageBoxLines.hpp"
#include <algorithm>
#include "base/Unicode.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		// Ideographs, kana, hangul and their full-width punctuation and forms: text written
		// without spaces, which may break between any two of its characters.
		[[nodiscard]]
		bool IsWrittenWithoutSpaces(const char32_t c) noexcept
		{
			return ((0x1100 <= c) && (c <= 0x115F))
				|| ((0x2E80 <= c) && (c <= 0xA4CF))
				|| ((0xAC00 <= c) && (c <= 0xD7A3))
				|| ((0xF900 <= c) && (c <= 0xFAFF))
				|| ((0xFE30 <= c) && (c <= 0xFE4F))
				|| ((0xFF00 <= c) && (c <= 0xFFEF))
				|| ((0x20000 <= c) && (c <= 0x3FFFD));
		}

		// Closing punctuation, the prolonged sound mark and small kana never begin a line.
		[[nodiscard]]
		bool NeverBegins(const char32_t c) noexcept
		{
			constexpr std::u32string_view Closing = U"、。，．・：；？！ー）」』】〕〉》〙〗’”ゝゞヽヾ々ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ)]}.,;:!?%";
			return (Closing.find(c) != std::u32string_view::npos);
		}

		// Opening punctuation never ends one.
		[[nodiscard]]
		bool NeverEnds(const char32_t c) noexcept
		{
			constexpr std::u32string_view Opening = U"（「『【〔〈《〘〖‘“([{";
			return (Opening.find(c) != std::u32string_view::npos);
		}

		// Whether a line may break between `before` and `after`.
		[[nodiscard]]
		bool MayBreakBetween(const char32_t before, const char32_t after) noexcept
		{
			if (after == U' ')
			{
				return false;
			}

			if (before == U' ')
			{
				return true;
			}

			return (IsWrittenWithoutSpaces(before) || IsWrittenWithoutSpaces(after))
				&& (not NeverBegins(after)) && (not NeverEnds(before));
		}

		// Appends one line of the text (no line break inside it), broken where it is too wide.
		void AppendBroken(std::u32string& out, const std::u32string_view line, const int limit, const std::function<int(char32_t)>& advance)
		{
			size_t start = 0;

			while (start < line.size())
			{
				// The width from `start` up to and with the character at `i`, without the spaces
				// that end it; the last place at or before `i` the line may break.
				int width = 0;
				int visibleWidth = 0;
				size_t lastBreak = start;
				size_t end = line.size();

				for (size_t i = start; i < line.size(); ++i)
				{
					if ((start < i) && MayBreakBetween(line[i - 1], line[i]))
					{
						lastBreak = i;
					}

					width += std::max(advance(line[i]), 0);

					if (line[i] != U' ')
					{
						visibleWidth = width;
					}

					if ((limit < visibleWidth) && (start < i))
					{
						// A word too wide for a line by itself breaks before the character that
						// does not fit.
						end = ((start < lastBreak) ? lastBreak : i);
						break;
					}
				}

				out.append(line.substr(start, (end - start)));

				if (end < line.size())
				{
					out.push_back(U'\n');
				}

				start = end;
			}
		}
	}

	int MessageBoxLineLimit(const int screenWidth) noexcept
	{
		return ((screenWidth / 4) * 3);
	}

	std::string BreakLongLines(const std::string_view text, const int limit, const std::function<int(char32_t)>& advance)
	{
		const String whole = Unicode::FromUTF8(text);
		std::u32string out;
		out.reserve(whole.size() + (whole.size() / 32));

		const std::u32string_view rest{ whole };
		size_t start = 0;

		for (;;)
		{
			const size_t newline = rest.find(U'\n', start);
			AppendBroken(out, rest.substr(start, (newline - start)), limit, advance);

			if (newline == std::u32string_view::npos)
			{
				break;
			}

			out.push_back(U'\n');
			start = (newline + 1);
		}

		return Unicode::ToUTF8(StringView{ out.data(), out.size() });
	}
}
