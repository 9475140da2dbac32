// Conversions between the engine's UTF-32 text and UTF-8, UTF-16 and the ANSI code page, and the
// one text hash. Conversions never fail: text that cannot be decoded becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include "Common.hpp"
#include "String.hpp"
#include "StringView.hpp"

namespace qrv
{
	/// Byte-by-byte UTF-8 decoder (for readers that get their bytes one at a time).
	struct UTF8Decoder
	{
		uint8 bytes[4] = {}; ///< The bytes of the sequence gathered so far.

		size_t count = 0; ///< How many of `bytes` are in use.

		char32 codePoint = 0; ///< The last completed code point.

		/// Adds one byte. True when `codePoint` holds a newly completed code point. A sequence that
		/// cannot be decoded is reported only once four bytes have gathered, as one U+FFFD.
		bool put(uint8 byte) noexcept;
	};

	/// FNV-1a 64 over `size` bytes.
	[[nodiscard]] uint64 FNV1a64(const void* data, size_t size) noexcept;

	/// FNV-1a 64 over the units' bytes (four little-endian bytes a unit). The hash of every String key.
	[[nodiscard]] uint64 HashString(StringView text) noexcept;

	/// Conversions between UTF-32 text and UTF-8, UTF-16, wide and ANSI text, and text classification.
	namespace Unicode
	{
		using qrv::FNV1a64;
		using qrv::HashString;
		using qrv::UTF8Decoder;

		/// U+FFFD, which stands for text that cannot be decoded.
		inline constexpr char32 ReplacementCharacter = U'\uFFFD';

		// ---- UTF-8 ---------------------------------------------------------------------------------

		/// UTF-8 text as a String.
		/// An undecodable byte gives one U+FFFD and decoding resumes at the next byte. Encoded surrogate
		/// values (ED A0 80 ...) are kept as they are.
		///@{
		[[nodiscard]] String FromUTF8(std::string_view text);

		[[nodiscard]] String FromUTF8(const char* text);

		[[nodiscard]] String FromUTF8(std::u8string_view text);
		///@}

		/// The text in UTF-8.
		/// Units above U+10FFFF become EF BF BD; surrogate values are encoded like any other unit.
		[[nodiscard]] std::string ToUTF8(StringView text);

		/// Writes one unit as 1-4 bytes at `out` and returns the number of bytes written.
		size_t EncodeUTF8(char32 codePoint, char* out) noexcept;

		// ---- UTF-16 --------------------------------------------------------------------------------

		/// UTF-16 text as a String.
		/// A high surrogate followed by a low one gives one code point; every other surrogate unit
		/// gives U+FFFD.
		[[nodiscard]] String FromUTF16(std::u16string_view text);

		/// UTF-16 text as a String, the same as FromUTF16().
		[[nodiscard]] String FromWstring(std::u16string_view text);

		/// The text in UTF-16.
		/// Units up to U+FFFF are copied (surrogate values included), U+10000-U+10FFFF become a pair,
		/// anything above becomes U+FFFD.
		[[nodiscard]] std::u16string ToUTF16(StringView text);

		/// The text in UTF-16, the same as ToUTF16().
		[[nodiscard]] std::u16string ToWstring(StringView text);

		/// UTF-8 text converted to UTF-16.
		[[nodiscard]] std::u16string UTF8ToUTF16(std::string_view text);

		/// UTF-16 text converted to UTF-8.
		[[nodiscard]] std::string UTF16ToUTF8(std::u16string_view text);

		/// Writes one unit as 1-2 UTF-16 units at `out` and returns the number of units written.
		size_t EncodeUTF16(char32 codePoint, char16_t* out) noexcept;

		// ---- wchar_t (32-bit on this platform: wide streams carry UTF-32) ----------------------------

		/// Wide text (UTF-32 here) as a String.
		[[nodiscard]] String FromWide(std::wstring_view text);

		/// The text as a wide string (UTF-32 here).
		[[nodiscard]] std::wstring ToWide(StringView text);

		// ---- ANSI code page (UTF-8 on this platform) -------------------------------------------------

		/// The text in the ANSI code page (UTF-8 here).
		/// The text as the system would convert UTF-16 to the code page: a surrogate pair becomes one
		/// character and every other surrogate value or unit above U+10FFFF becomes U+FFFD, so the
		/// result is always valid UTF-8.
		[[nodiscard]] std::string Narrow(StringView text);

		/// Text in the code page to String: invalid bytes and encoded surrogates become U+FFFD.
		[[nodiscard]] String Widen(std::string_view text);

		/// One unit per byte, the byte taken as a signed 8-bit value (0xE9 becomes 0xFFFFFFE9). For
		/// ASCII text such as number text.
		///@{
		[[nodiscard]] String WidenAscii(std::string_view text);

		[[nodiscard]] String WidenAscii(const char* first, const char* last);
		///@}

		// ---- Classification --------------------------------------------------------------------------

		/// True for U+D800 to U+DBFF.
		[[nodiscard]] constexpr bool IsHighSurrogate(char32 ch) noexcept { return (0xD800 <= ch) && (ch <= 0xDBFF); }

		/// True for U+DC00 to U+DFFF.
		[[nodiscard]] constexpr bool IsLowSurrogate(char32 ch) noexcept { return (0xDC00 <= ch) && (ch <= 0xDFFF); }

		/// True for U+D800 to U+DFFF.
		[[nodiscard]] constexpr bool IsSurrogate(char32 ch) noexcept { return (0xD800 <= ch) && (ch <= 0xDFFF); }
	}
}
