// String: the engine's one text type, an owned sequence of UTF-32 code units.
#pragma once

#include <compare>
#include <iosfwd>
#include <string>
#include <type_traits>
#include <utility>
#include "Array.hpp"
#include "Common.hpp"
#include "StringView.hpp"

namespace qrv
{
	/// A std::u32string with the engine's text members. Positions, lengths and counts are code units;
	/// nothing here normalises, folds or interprets text beyond ASCII letter case, so surrogate values
	/// and values above U+10FFFF are stored like any other unit.
	///
	/// The std::u32string members that return the string itself (append, assign, insert, erase, +=)
	/// return String& here, so calls chain with the engine members.
	class String : public std::u32string
	{
	public:
		using base_type = std::u32string; ///< The standard string this extends.
		using base_type::npos;

		using base_type::base_type;

		/// Makes an empty string, or copies or takes the text of another string, view or null-terminated array.
		///@{
		String() noexcept = default;

		String(const String&) = default;

		String(String&&) noexcept = default;

		String(const base_type& text) : base_type(text) {}

		String(base_type&& text) noexcept : base_type(std::move(text)) {}

		String(StringView text) : base_type(text.data(), text.size()) {}

		String(std::u32string_view text) : base_type(text.data(), text.size()) {}

		String(const char32* text) : base_type(text) {}
		///@}

		/// A null pointer is no text: constructing from one does not compile.
		String(std::nullptr_t) = delete;

		/// Replaces the text with a copy of another string, view, null-terminated array or one character.
		///@{
		String& operator=(const String&) = default;

		String& operator=(String&&) noexcept = default;

		String& operator=(const base_type& text) { base_type::operator=(text); return *this; }

		String& operator=(base_type&& text) noexcept { base_type::operator=(std::move(text)); return *this; }

		String& operator=(StringView text) { base_type::assign(text.data(), text.size()); return *this; }

		String& operator=(const char32* text) { base_type::operator=(text); return *this; }

		String& operator=(char32 ch) { base_type::operator=(ch); return *this; }
		///@}

		// ---- std members that return the string itself -------------------------------------------

		/// Replaces the text as std::u32string::assign does; returns *this.
		template <class... Args>
		String& assign(Args&&... args) { base_type::assign(std::forward<Args>(args)...); return *this; }

		/// Appends text as std::u32string::append does, or a view; returns *this.
		///@{
		template <class... Args>
		String& append(Args&&... args) { base_type::append(std::forward<Args>(args)...); return *this; }

		String& append(StringView text) { base_type::append(text.data(), text.size()); return *this; }
		///@}

		/// Appends a string, view, null-terminated array, character or list of units; returns *this.
		///@{
		String& operator+=(const String& text) { base_type::append(text); return *this; }

		String& operator+=(const base_type& text) { base_type::append(text); return *this; }

		String& operator+=(StringView text) { base_type::append(text.data(), text.size()); return *this; }

		String& operator+=(const char32* text) { base_type::append(text); return *this; }

		String& operator+=(char32 ch) { base_type::push_back(ch); return *this; }

		String& operator+=(std::initializer_list<char32> units) { base_type::append(units); return *this; }
		///@}

		/// Inserts text as std::u32string::insert does.
		/// Index forms return String&, iterator forms return an iterator, as for std::u32string.
		template <class... Args>
		decltype(auto) insert(Args&&... args)
		{
#if defined(__GNUC__) && !defined(__clang__)
	// GCC 12 reports a false overlap or overflow in std::basic_string::insert at -O2 (GCC bugs
	// 105329, 105651).
	#pragma GCC diagnostic push
	#pragma GCC diagnostic ignored "-Wrestrict"
	#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
			if constexpr (std::is_same_v<decltype(base_type::insert(std::forward<Args>(args)...)), base_type&>)
			{
				base_type::insert(std::forward<Args>(args)...);
				return static_cast<String&>(*this);
			}
			else
			{
				return base_type::insert(std::forward<Args>(args)...);
			}
#if defined(__GNUC__) && !defined(__clang__)
	#pragma GCC diagnostic pop
#endif
		}

		/// Erases `count` units from `pos` (returns *this), or the units at an iterator or range (returns the iterator after them).
		///@{
		String& erase(size_t pos = 0, size_t count = npos) { base_type::erase(pos, count); return *this; }

		iterator erase(const_iterator pos) { return base_type::erase(pos); }

		iterator erase(const_iterator first, const_iterator last) { return base_type::erase(first, last); }
		///@}

		using base_type::replace;

		// ---- Views and properties -----------------------------------------------------------------

		/// A view of the whole text (valid while the string is unchanged).
		[[nodiscard]] StringView view() const noexcept { return StringView{ data(), size() }; }

		/// True when the string has no units.
		[[nodiscard]] bool isEmpty() const noexcept { return empty(); }

		/// True when the string has at least one unit.
		[[nodiscard]] explicit operator bool() const noexcept { return !empty(); }

		/// The text as a std::u32string (moved out of a temporary).
		///@{
		[[nodiscard]] const base_type& str() const& noexcept { return *this; }

		[[nodiscard]] base_type&& str() && noexcept { return std::move(*this); }
		///@}

		// ---- Search --------------------------------------------------------------------------------

		/// True when `text` occurs somewhere; an empty text always occurs.
		///@{
		[[nodiscard]] bool includes(StringView text) const noexcept;

		[[nodiscard]] bool includes(char32 ch) const noexcept;
		///@}

		/// Position of the first occurrence of a text or character at or after `pos`, or npos.
		///@{
		[[nodiscard]] size_t indexOf(StringView text, size_t pos = 0) const noexcept;

		[[nodiscard]] size_t indexOf(char32 ch, size_t pos = 0) const noexcept;
		///@}

		/// Position of the last occurrence of a text or character starting at or before `pos`, or npos.
		///@{
		[[nodiscard]] size_t lastIndexOf(StringView text, size_t pos = npos) const noexcept;

		[[nodiscard]] size_t lastIndexOf(char32 ch, size_t pos = npos) const noexcept;
		///@}

		// A character set is a view whose units are the members of the set.
		/// Position of the first unit at or after `pos` that is in `set`, or npos.
		[[nodiscard]] size_t indexOfAny(StringView set, size_t pos = 0) const noexcept;

		/// Position of the first unit at or after `pos` that is not in `set`, or npos.
		[[nodiscard]] size_t indexNotOfAny(StringView set, size_t pos = 0) const noexcept;

		/// Position of the last unit at or before `pos` that is in `set`, or npos.
		[[nodiscard]] size_t lastIndexOfAny(StringView set, size_t pos = npos) const noexcept;

		/// Position of the last unit at or before `pos` that is not in `set`, or npos.
		[[nodiscard]] size_t lastIndexNotOfAny(StringView set, size_t pos = npos) const noexcept;

		/// Number of units equal to `ch`.
		[[nodiscard]] size_t count(char32 ch) const noexcept;

		// ---- In-place edits --------------------------------------------------------------------------

		/// ASCII upper-case letters become lower case; every other unit is unchanged.
		String& lowercase() noexcept;

		/// ASCII lower-case letters become upper case; every other unit is unchanged.
		String& uppercase() noexcept;

		/// Erases every unit equal to `ch`, keeping the order of the rest.
		String& remove(char32 ch) noexcept;

		/// Replaces every unit equal to `oldChar` by `newChar`.
		String& replace(char32 oldChar, char32 newChar) noexcept;

		/// Replaces every occurrence of `oldText` by `newText`.
		/// Occurrences are taken from left to right and never overlap. An empty `oldText` leaves the
		/// string unchanged.
		String& replace(StringView oldText, StringView newText);

		/// Removes white space from both ends.
		/// White space here is U+0000-U+0020 and U+007F-U+009F.
		String& trim() noexcept;

		/// Removes white space from the end.
		String& rtrim() noexcept;

		// ---- Copies with edits (on a temporary, its storage is reused) -------------------------------

		/// A copy of `count` units from `pos` (to the end by default).
		///@{
		[[nodiscard]] String substr(size_t pos = 0, size_t count = npos) const&;

		[[nodiscard]] String substr(size_t pos = 0, size_t count = npos) &&;
		///@}

		/// A copy with ASCII letters in lower case.
		///@{
		[[nodiscard]] String lowercased() const&;

		[[nodiscard]] String lowercased() &&;
		///@}

		/// A copy with ASCII letters in upper case.
		///@{
		[[nodiscard]] String uppercased() const&;

		[[nodiscard]] String uppercased() &&;
		///@}

		/// A copy without the units equal to `ch`.
		///@{
		[[nodiscard]] String removed(char32 ch) const&;

		[[nodiscard]] String removed(char32 ch) &&;
		///@}

		/// A copy with every `oldChar` (or non-overlapping `oldText`) replaced by `newChar` (or `newText`).
		///@{
		[[nodiscard]] String replaced(char32 oldChar, char32 newChar) const&;

		[[nodiscard]] String replaced(char32 oldChar, char32 newChar) &&;

		[[nodiscard]] String replaced(StringView oldText, StringView newText) const;
		///@}

		/// A copy without white space at either end.
		///@{
		[[nodiscard]] String trimmed() const&;

		[[nodiscard]] String trimmed() &&;
		///@}

		/// A copy without white space at the end.
		///@{
		[[nodiscard]] String rtrimmed() const&;

		[[nodiscard]] String rtrimmed() &&;
		///@}

		/// Inserts `fill` at the front until the string is `length` long.
		///@{
		[[nodiscard]] String leftPadded(size_t length, char32 fill = U' ') const&;

		[[nodiscard]] String leftPadded(size_t length, char32 fill = U' ') &&;
		///@}

		/// Replaces " & ' < > by their XML entities.
		[[nodiscard]] String xmlEscaped() const;

		/// Splits the text at every `separator`.
		/// n separators give n + 1 elements, empty ones included; an empty string gives none.
		[[nodiscard]] Array<String> split(char32 separator) const;

		// ---- Conversions (see Unicode.hpp) -----------------------------------------------------------

		/// The text in the ANSI code page (UTF-8 on this platform).
		[[nodiscard]] std::string narrow() const;

		/// The text in UTF-8.
		[[nodiscard]] std::string toUTF8() const;

		/// The text in UTF-16.
		[[nodiscard]] std::u16string toWstr() const;

		/// The text in UTF-16.
		[[nodiscard]] std::u16string toUTF16() const;

		/// A hash of the text.
		/// FNV-1a 64 over the units' bytes.
		[[nodiscard]] uint64 hash() const noexcept;

		// ---- Comparison ------------------------------------------------------------------------------

		/// Compares the units in order with a string, view or null-terminated array.
		///@{
		[[nodiscard]] friend bool operator==(const String& a, const String& b) noexcept { return a.view() == b.view(); }

		[[nodiscard]] friend bool operator==(const String& a, const base_type& b) noexcept { return a.view() == StringView{ b }; }

		[[nodiscard]] friend bool operator==(const String& a, StringView b) noexcept { return a.view() == b; }

		[[nodiscard]] friend bool operator==(const String& a, const char32* b) noexcept { return a.view() == StringView{ b }; }

		[[nodiscard]] friend bool operator==(const String& a, std::u32string_view b) noexcept { return a.view() == StringView{ b }; }

		[[nodiscard]] friend auto operator<=>(const String& a, const String& b) noexcept { return a.view() <=> b.view(); }

		[[nodiscard]] friend auto operator<=>(const String& a, const base_type& b) noexcept { return a.view() <=> StringView{ b }; }

		[[nodiscard]] friend auto operator<=>(const String& a, StringView b) noexcept { return a.view() <=> b; }

		[[nodiscard]] friend auto operator<=>(const String& a, const char32* b) noexcept { return a.view() <=> StringView{ b }; }

		[[nodiscard]] friend auto operator<=>(const String& a, std::u32string_view b) noexcept { return a.view() <=> StringView{ b }; }
		///@}

		// ---- Concatenation ---------------------------------------------------------------------------

		/// Joins two texts into a new string (reusing the storage of a temporary operand).
		///@{
		[[nodiscard]] friend String operator+(const String& a, const String& b) { return Concat(a, b); }

		[[nodiscard]] friend String operator+(String&& a, const String& b) { return std::move(a.append(b)); }

		[[nodiscard]] friend String operator+(const String& a, String&& b) { return std::move(b.insert(0, a)); }

		[[nodiscard]] friend String operator+(String&& a, String&& b) { return std::move(a.append(b)); }

		[[nodiscard]] friend String operator+(const String& a, StringView b) { return Concat(a, b); }

		[[nodiscard]] friend String operator+(String&& a, StringView b) { return std::move(a.append(b)); }

		[[nodiscard]] friend String operator+(StringView a, const String& b) { return Concat(a, b); }

		[[nodiscard]] friend String operator+(StringView a, String&& b) { return std::move(b.insert(0, a.data(), a.size())); }

		[[nodiscard]] friend String operator+(const String& a, const char32* b) { return Concat(a, StringView{ b }); }

		[[nodiscard]] friend String operator+(String&& a, const char32* b) { return std::move(a.append(b)); }

		[[nodiscard]] friend String operator+(const char32* a, const String& b) { return Concat(StringView{ a }, b); }

		[[nodiscard]] friend String operator+(const char32* a, String&& b) { return std::move(b.insert(0, a)); }

		[[nodiscard]] friend String operator+(const String& a, const base_type& b) { return Concat(a, StringView{ b }); }

		[[nodiscard]] friend String operator+(String&& a, const base_type& b) { return std::move(a.append(b)); }

		[[nodiscard]] friend String operator+(const String& a, char32 b) { String s; s.reserve(a.size() + 1); s.base_type::append(a); s.push_back(b); return s; }

		[[nodiscard]] friend String operator+(String&& a, char32 b) { a.push_back(b); return std::move(a); }

		[[nodiscard]] friend String operator+(char32 a, const String& b) { String s; s.reserve(b.size() + 1); s.push_back(a); s.base_type::append(b); return s; }

		[[nodiscard]] friend String operator+(char32 a, String&& b) { b.insert(b.begin(), a); return std::move(b); }
		///@}

	private:
		[[nodiscard]] static String Concat(StringView a, StringView b);
	};

	/// Writes the string in the ANSI code page (UTF-8 here).
	std::ostream& operator<<(std::ostream& os, const String& text);

	/// Reads one white-space-delimited word from a wide stream (whose units are UTF-32 here).
	std::wistream& operator>>(std::wistream& is, String& text);

	/// Readable values in GoogleTest failure messages (found there by argument-dependent lookup):
	/// the text in quotes, as UTF-8.
	///@{
	void PrintTo(const String& text, std::ostream* os);

	void PrintTo(StringView text, std::ostream* os);
	///@}

	inline namespace Literals
	{
		inline namespace StringLiterals
		{
			/// Makes a String from a U"..." literal.
			[[nodiscard]] inline String operator""_s(const char32* text, size_t length) { return String(text, length); }
		}
	}
}

/// \cond
/// Hashes strings and views alike, so unordered containers can be searched with a view.
template <>
struct std::hash<qrv::String>
{
	using is_transparent = void; ///< Allows lookup by StringView.

	/// The text's hash().
	[[nodiscard]] size_t operator()(qrv::StringView text) const noexcept { return static_cast<size_t>(text.hash()); }
};
/// \endcond
