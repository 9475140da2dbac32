// StringView: a non-owning {pointer, length} view of UTF-32 text.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include "Common.hpp"

namespace qrv
{
	// The whole std::u32string_view interface, plus construction from a zero-terminated literal,
	// a std::u32string (and therefore a String) and a std::u32string_view. A view made from a
	// literal ends at its first zero unit.
	class StringView : public std::u32string_view
	{
	public:
		using base_type = std::u32string_view;

		using base_type::npos;

		constexpr StringView() noexcept = default;

		constexpr StringView(const StringView&) noexcept = default;

		constexpr StringView(base_type view) noexcept : base_type{ view } {}

		constexpr StringView(const char32* text) noexcept : base_type{ text } {}

		constexpr StringView(const char32* text, size_t length) noexcept : base_type{ text, length } {}

		constexpr StringView(std::nullptr_t) = delete;

		StringView(const std::u32string& text) noexcept : base_type{ text.data(), text.size() } {}

		constexpr StringView& operator=(const StringView&) noexcept = default;

		[[nodiscard]] constexpr StringView substr(size_t pos = 0, size_t count = npos) const
		{
			return StringView{ base_type::substr(pos, count) };
		}

		[[nodiscard]] constexpr const base_type& view() const noexcept { return *this; }

		[[nodiscard]] constexpr bool isEmpty() const noexcept { return empty(); }

		// FNV-1a over the units' bytes (see Unicode.hpp).
		[[nodiscard]] uint64 hash() const noexcept;

		[[nodiscard]] friend constexpr bool operator==(StringView a, StringView b) noexcept
		{
			return a.view() == b.view();
		}

		[[nodiscard]] friend constexpr auto operator<=>(StringView a, StringView b) noexcept
		{
			return a.view() <=> b.view();
		}
	};

	// Writes the text in the ANSI code page (UTF-8 here).
	std::ostream& operator<<(std::ostream& os, StringView text);
}

template <>
struct std::hash<qrv::StringView>
{
	[[nodiscard]] size_t operator()(qrv::StringView text) const noexcept { return static_cast<size_t>(text.hash()); }
};
