/*
 * Implements the search, editing, splitting and conversion members of the UTF-32 string on top of
 * std::u32string. Calls through base_type go straight to the standard members, past the wrappers
 * of the same name. In-place edits return the string itself; the copying forms either build a new
 * string or, on a temporary, edit its storage and move it out. Encoding work is handed to the
 * Unicode functions, and the stream operators go through them as well.
 */
#include "String.hpp"
#include <algorithm>
#include <istream>
#include <ostream>
#include "Unicode.hpp"

namespace qrv
{
	namespace
	{
		// The white space of trim and rtrim: the C0 controls, space, DEL and the C1 controls.
		[[nodiscard]] constexpr bool IsTrimSpace(const char32 ch) noexcept
		{
			// The test is by range alone, so other Unicode spaces, such as U+00A0 and U+3000, are
			// not trimmed.
			return (ch <= 0x20) || ((0x7F <= ch) && (ch <= 0x9F));
		}

		[[nodiscard]] constexpr char32 ToLower(const char32 ch) noexcept
		{
			// Upper and lower case ASCII letters lie 0x20 apart: U+0041 becomes U+0061. Accented
			// and non-Latin letters fall outside the range and pass through.
			return ((U'A' <= ch) && (ch <= U'Z')) ? (ch + 0x20) : ch;
		}

		[[nodiscard]] constexpr char32 ToUpper(const char32 ch) noexcept
		{
			return ((U'a' <= ch) && (ch <= U'z')) ? (ch - 0x20) : ch;
		}

		// Gives null for a unit that needs no entity, which xmlEscaped() takes as the sign to copy
		// the unit itself.
		[[nodiscard]] const char32* XmlEntity(const char32 ch) noexcept
		{
			switch (ch)
			{
			case U'"':
				return U"&quot;";
			case U'&':
				return U"&amp;";
			case U'\'':
				return U"&apos;";
			case U'<':
				return U"&lt;";
			case U'>':
				return U"&gt;";
			default:
				return nullptr;
			}
		}
	}

	String String::Concat(const StringView a, const StringView b)
	{
		String result;
		// Reserving the exact total means the two appends never reallocate.
		result.reserve(a.size() + b.size());
		result.base_type::append(a.data(), a.size());
		result.base_type::append(b.data(), b.size());
		return result;
	}

	// ---- Search ----------------------------------------------------------------------------------------

	bool String::includes(const StringView text) const noexcept
	{
		// The length is passed along because a view need not end in a null; units of value 0
		// inside the text are matched like any other. An empty text is found at 0.
		return base_type::find(text.data(), 0, text.size()) != npos;
	}

	bool String::includes(const char32 ch) const noexcept
	{
		return base_type::find(ch) != npos;
	}

	size_t String::indexOf(const StringView text, const size_t pos) const noexcept
	{
		// A pos beyond the end gives npos, even for an empty text.
		return base_type::find(text.data(), pos, text.size());
	}

	size_t String::indexOf(const char32 ch, const size_t pos) const noexcept
	{
		return base_type::find(ch, pos);
	}

	size_t String::lastIndexOf(const StringView text, const size_t pos) const noexcept
	{
		// Here pos limits where a match may start, not where it ends: in "abab", searching "ab"
		// from 1 gives 0, and from 2 gives 2.
		return base_type::rfind(text.data(), pos, text.size());
	}

	size_t String::lastIndexOf(const char32 ch, const size_t pos) const noexcept
	{
		return base_type::rfind(ch, pos);
	}

	size_t String::indexOfAny(const StringView set, const size_t pos) const noexcept
	{
		// An empty set contains nothing, so this gives npos, while indexNotOfAny() then accepts
		// the first unit it looks at.
		return base_type::find_first_of(set.data(), pos, set.size());
	}

	size_t String::indexNotOfAny(const StringView set, const size_t pos) const noexcept
	{
		return base_type::find_first_not_of(set.data(), pos, set.size());
	}

	size_t String::lastIndexOfAny(const StringView set, const size_t pos) const noexcept
	{
		return base_type::find_last_of(set.data(), pos, set.size());
	}

	size_t String::lastIndexNotOfAny(const StringView set, const size_t pos) const noexcept
	{
		return base_type::find_last_not_of(set.data(), pos, set.size());
	}

	size_t String::count(const char32 ch) const noexcept
	{
		return static_cast<size_t>(std::count(begin(), end(), ch));
	}

	// ---- In-place edits --------------------------------------------------------------------------------

	String& String::lowercase() noexcept
	{
		for (char32& ch : *this)
		{
			ch = ToLower(ch);
		}
		return *this;
	}

	String& String::uppercase() noexcept
	{
		for (char32& ch : *this)
		{
			ch = ToUpper(ch);
		}
		return *this;
	}

	String& String::remove(const char32 ch) noexcept
	{
		// std::remove only shifts the kept units forward and returns their new end; the erase cuts
		// off the leftover tail, without which the length would not change.
		base_type::erase(std::remove(begin(), end(), ch), end());
		return *this;
	}

	String& String::replace(const char32 oldChar, const char32 newChar) noexcept
	{
		std::replace(begin(), end(), oldChar, newChar);
		return *this;
	}

	String& String::replace(const StringView oldText, const StringView newText)
	{
		if (oldText.empty())
		{
			return *this;
		}

		// The views may point into this string, so the result is built before it replaces the text.
		String result = replaced(oldText, newText);
		// The former text goes away with the local string, so views into this string must not be
		// used after the call.
		base_type::swap(result);
		return *this;
	}

	String& String::trim() noexcept
	{
		const auto first = std::find_if_not(begin(), end(), IsTrimSpace);
		// Text of white space only becomes empty here, and rtrim() then finds nothing to do.
		base_type::erase(begin(), first);
		return rtrim();
	}

	String& String::rtrim() noexcept
	{
		// base() turns the reverse iterator into a forward one just past the last kept unit, which
		// is where the erase must begin. If no unit is kept, it equals begin().
		const auto last = std::find_if_not(rbegin(), rend(), IsTrimSpace).base();
		base_type::erase(last, end());
		return *this;
	}

	// ---- Copies with edits -----------------------------------------------------------------------------

	String String::substr(const size_t pos, const size_t count) const&
	{
		return String{ base_type::substr(pos, count) };
	}

	String String::substr(const size_t pos, const size_t count) &&
	{
		if (size() < pos)
		{
			// Same exception as the const form, before anything changes.
			return String{ base_type::substr(pos, count) };
		}

		// With the front gone, size() is the number of units left, so count compares with it
		// directly. For "abcdef", pos 2 and count 3, the text becomes "cdef", then "cde". The
		// default count, npos, is never smaller and keeps the whole rest.
		base_type::erase(0, pos);
		if (count < size())
		{
			base_type::resize(count);
		}
		return std::move(*this);
	}

	String String::lowercased() const&
	{
		return String{ *this }.lowercase();
	}

	String String::lowercased() &&
	{
		// lowercase() returns an lvalue reference, so without the move the result would be a copy
		// instead of taking this string's storage.
		return std::move(lowercase());
	}

	String String::uppercased() const&
	{
		return String{ *this }.uppercase();
	}

	String String::uppercased() &&
	{
		return std::move(uppercase());
	}

	String String::removed(const char32 ch) const&
	{
		String result;
		result.reserve(size());
		for (const char32 c : *this)
		{
			if (c != ch)
			{
				result.push_back(c);
			}
		}
		return result;
	}

	String String::removed(const char32 ch) &&
	{
		return std::move(remove(ch));
	}

	String String::replaced(const char32 oldChar, const char32 newChar) const&
	{
		return String{ *this }.replace(oldChar, newChar);
	}

	String String::replaced(const char32 oldChar, const char32 newChar) &&
	{
		return std::move(replace(oldChar, newChar));
	}

	String String::replaced(const StringView oldText, const StringView newText) const
	{
		if (oldText.empty())
		{
			// An empty text matches everywhere without advancing: leave the text as it is.
			return *this;
		}

		String result;
		// When the new text is no shorter than the old, the result has at least size() units, so
		// that much is sure to be used. Otherwise it may shrink and is left to grow as needed.
		if (oldText.size() <= newText.size())
		{
			result.reserve(size());
		}

		size_t current = 0;
		for (;;)
		{
			const size_t found = base_type::find(oldText.data(), current, oldText.size());
			if (found == npos)
			{
				result.base_type::append(data() + current, size() - current);
				break;
			}

			result.base_type::append(data() + current, found - current);
			result.base_type::append(newText.data(), newText.size());
			// Searching goes on after the match in the source, so inserted text is never searched
			// again and matches cannot overlap: replacing "aa" by "b" in "aaa" gives "ba".
			current = found + oldText.size();
		}

		return result;
	}

	String String::trimmed() const&
	{
		const auto first = std::find_if_not(begin(), end(), IsTrimSpace);
		const auto last = std::find_if_not(rbegin(), rend(), IsTrimSpace).base();
		// In text of white space only, first is end() and last is begin(), a reversed range that
		// must not reach the constructor.
		return (first < last) ? String(first, last) : String{};
	}

	String String::trimmed() &&
	{
		return std::move(trim());
	}

	String String::rtrimmed() const&
	{
		const auto last = std::find_if_not(rbegin(), rend(), IsTrimSpace).base();
		return String(begin(), last);
	}

	String String::rtrimmed() &&
	{
		return std::move(rtrim());
	}

	String String::leftPadded(const size_t length, const char32 fill) const&
	{
		// This also guards the unsigned subtraction below, which would wrap around if the string
		// were longer than length.
		if (length <= size())
		{
			return *this;
		}

		String result;
		result.reserve(length);
		result.base_type::append(length - size(), fill);
		result.base_type::append(*this);
		return result;
	}

	String String::leftPadded(const size_t length, const char32 fill) &&
	{
		if (size() < length)
		{
			// Padding "42" to 5 with '0' inserts three units and gives "00042".
			base_type::insert(0, length - size(), fill);
		}
		return std::move(*this);
	}

	String String::xmlEscaped() const
	{
		String result;
		// A lower bound, since each unit yields itself or a longer entity.
		result.reserve(size());

		for (const char32 ch : *this)
		{
			// Each source unit is looked at once and the output never again, so the ampersand of
			// an inserted entity is not escaped a second time.
			if (const char32* entity = XmlEntity(ch))
			{
				result.base_type::append(entity);
			}
			else
			{
				result.push_back(ch);
			}
		}

		return result;
	}

	Array<String> String::split(const char32 separator) const
	{
		Array<String> result;

		// Without this check the loop would return one empty element for an empty string.
		if (empty())
		{
			return result;
		}

		size_t begin = 0;
		for (;;)
		{
			const size_t found = base_type::find(separator, begin);
			if (found == npos)
			{
				// The rest after the last separator is added even when empty: "a,,b," gives "a",
				// "", "b" and "".
				result.emplace_back(data() + begin, size() - begin);
				break;
			}

			result.emplace_back(data() + begin, found - begin);
			begin = found + 1;
		}

		return result;
	}

	// ---- Conversions -------------------------------------------------------------------------------------

	std::string String::narrow() const
	{
		return Unicode::Narrow(*this);
	}

	std::string String::toUTF8() const
	{
		return Unicode::ToUTF8(*this);
	}

	std::u16string String::toWstr() const
	{
		return Unicode::ToWstring(*this);
	}

	std::u16string String::toUTF16() const
	{
		return Unicode::ToUTF16(*this);
	}

	uint64 String::hash() const noexcept
	{
		return HashString(*this);
	}

	// ---- Streams -----------------------------------------------------------------------------------------

	std::ostream& operator<<(std::ostream& os, const String& text)
	{
		return os << Unicode::Narrow(text);
	}

	std::ostream& operator<<(std::ostream& os, const StringView text)
	{
		return os << Unicode::Narrow(text);
	}

	std::wistream& operator>>(std::wistream& is, String& text)
	{
		std::wstring word;
		is >> word;
		// The target is overwritten even when no word could be read, so callers should check the
		// stream's state rather than expect the old text to remain.
		text = Unicode::FromWide(word);
		return is;
	}

	void PrintTo(const String& text, std::ostream* os)
	{
		PrintTo(text.view(), os);
	}

	void PrintTo(const StringView text, std::ostream* os)
	{
		*os << 'U' << '"' << Unicode::ToUTF8(text) << '"';
	}
}
