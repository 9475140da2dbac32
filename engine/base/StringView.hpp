// StringView: a non-owning {pointer, length} view of UTF-32 text.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include "Common.hpp"

namespace qrv
{
	/// A non-owning view of UTF-32 text.
	/// The whole std::u32string_view interface, plus construction from a zero-terminated literal,
	/// a std::u32string (and therefore a String) and a std::u32string_view. A view made from a
	/// literal ends at its first zero unit.
	class StringView : public std::u32string_view
	{
	public:
		using base_type = std::u32string_view; ///< The standard view this extends.

		using base_type::npos;

		/// Makes an empty view.
		constexpr StringView() noexcept = default;

		/// Copies a view.
		constexpr StringView(const StringView&) noexcept = default;

		/// Views the same text as a std::u32string_view.
		constexpr StringView(base_type view) noexcept : base_type{ view } {}

		/// Views a zero-terminated text, up to its first zero unit.
		constexpr StringView(const char32* text) noexcept : base_type{ text } {}

		/// Views `length` units from `text`.
		constexpr StringView(const char32* text, size_t length) noexcept : base_type{ text, length } {}

		/// A null pointer is no text: constructing from one does not compile.
		constexpr StringView(std::nullptr_t) = delete;

		/// Views the text of a string (valid while the string is unchanged).
		StringView(const std::u32string& text) noexcept : base_type{ text.data(), text.size() } {}

		/// Copies a view.
		constexpr StringView& operator=(const StringView&) noexcept = default;

		/// A view of `count` units from `pos` (to the end by default).
		[[nodiscard]] constexpr StringView substr(size_t pos = 0, size_t count = npos) const
		{
			return StringView{ base_type::substr(pos, count) };
		}

		/// The view as a std::u32string_view.
		[[nodiscard]] constexpr const base_type& view() const noexcept { return *this; }

		/// True when the view has no units.
		[[nodiscard]] constexpr bool isEmpty() const noexcept { return empty(); }

		/// A hash of the text, equal to String::hash() of the same text.
		/// FNV-1a over the units' bytes (see Unicode.hpp).
		[[nodiscard]] uint64 hash() const noexcept;

		/// True when both views hold the same units.
		[[nodiscard]] friend constexpr bool operator==(StringView a, StringView b) noexcept
		{
			return a.view() == b.view();
		}

		/// Orders views unit by unit.
		[[nodiscard]] friend constexpr auto operator<=>(StringView a, StringView b) noexcept
		{
			return a.view() <=> b.view();
		}
	};

	/// Writes the text in the ANSI code page (UTF-8 here).
	std::ostream& operator<<(std::ostream& os, StringView text);
}

/// \cond
/// Hashes a view with StringView::hash().
template <>
struct std::hash<qrv::StringView>
{
	/// The view's hash().
	[[nodiscard]] size_t operator()(qrv::StringView text) const noexcept { return static_cast<size_t>(text.hash()); }
};
/// \endcond
