// The scanner shared by the date-time and the duration pattern languages: runs of one repeated ASCII
// letter are tokens, text between single quotes is copied, two single quotes give one, and every other
// character is copied. What a token means is up to the caller.
#pragma once

#include "base/String.hpp"
#include "base/StringView.hpp"

namespace qrv::detail
{
	[[nodiscard]] constexpr bool IsAsciiLetter(const char32 ch) noexcept
	{
		return ((U'A' <= ch) && (ch <= U'Z')) || ((U'a' <= ch) && (ch <= U'z'));
	}

	// Calls expandToken(letter, runLength, output) for each run of one letter outside quotes.
	template <class ExpandToken>
	void ScanPattern(const StringView pattern, String& output, ExpandToken&& expandToken)
	{
		char32 letter = 0;
		size_t runLength = 0;
		bool quoted = false;

		const auto flush = [&]()
		{
			if (runLength != 0)
			{
				expandToken(letter, runLength, output);
				runLength = 0;
			}
		};

		for (size_t i = 0; i < pattern.size(); ++i)
		{
			const char32 ch = pattern[i];

			if (IsAsciiLetter(ch))
			{
				if (quoted)
				{
					output.push_back(ch);
					continue;
				}
				if ((runLength != 0) && (ch != letter))
				{
					flush();
				}
				letter = ch;
				++runLength;
				continue;
			}

			flush();

			if (ch == U'\'')
			{
				if (((i + 1) < pattern.size()) && (pattern[i + 1] == U'\''))
				{
					output.push_back(U'\'');
					++i;
				}
				else
				{
					quoted = !quoted;
				}
				continue;
			}

			output.push_back(ch);
		}

		flush();
	}

	// The decimal digits of `value` with '0' in front up to `width` characters; never cut.
	inline void AppendPadded(String& output, const String& digits, const size_t width)
	{
		if (digits.size() < width)
		{
			output.append(width - digits.size(), U'0');
		}
		output.append(digits);
	}
}
