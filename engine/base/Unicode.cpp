/*
 * Converts text between UTF-8, UTF-16 and UTF-32, and hashes it. The decoding walkers pass code
 * points to a callback, and most conversions walk the input twice: once to measure the result,
 * once to fill it. The length helpers must therefore agree exactly with the encoders, or the
 * second pass would leave the buffer. Bad input does not stop a conversion; what cannot be decoded
 * or encoded becomes U+FFFD. The byte-at-a-time decoder uses the same sequence rules as the
 * whole-text one.
 */
#include "Unicode.hpp"
#include <bit>

namespace qrv
{
	namespace
	{
		constexpr char32 Replacement = U'\uFFFD';

		[[nodiscard]] constexpr bool IsContinuation(uint8 byte) noexcept
		{
			return (byte & 0xC0) == 0x80;
		}

		struct Decoded
		{
			char32 codePoint;

			// Bytes taken; 0 when the sequence at this position cannot be decoded.
			size_t length;
		};

		// Decodes one UTF-8 sequence from `s` with `n` (>= 1) bytes remaining.
		[[nodiscard]] inline Decoded DecodeOne(const uint8* s, const size_t n) noexcept
		{
			const uint8 lead = s[0];

			if (lead < 0x80)
			{
				return{ lead, 1 };
			}

			if (lead < 0xC0)
			{
				// 0x80 to 0xBF are continuation bytes and cannot begin a sequence.
				return{ 0, 0 };
			}

			if (lead < 0xE0)
			{
				if ((n < 2) || (not IsContinuation(s[1])))
				{
					return{ 0, 0 };
				}

				// C3 A9 gives (3 << 6) | 0x29, which is U+00E9.
				const char32 value = (char32(lead & 0x1F) << 6) | char32(s[1] & 0x3F);
				// The lower bound rejects overlong forms: C0 80 would yield 0, which has to be
				// written as a single byte.
				return (0x80 <= value) ? Decoded{ value, 2 } : Decoded{ 0, 0 };
			}

			if (lead < 0xF0)
			{
				if ((n < 3) || (not IsContinuation(s[1])) || (not IsContinuation(s[2])))
				{
					return{ 0, 0 };
				}

				const char32 value = (char32(lead & 0x0F) << 12) | (char32(s[1] & 0x3F) << 6) | char32(s[2] & 0x3F);
				// Encoded surrogates are let through: ED A0 80 decodes to U+D800. Widen() replaces
				// them afterwards.
				return (0x800 <= value) ? Decoded{ value, 3 } : Decoded{ 0, 0 };
			}

			if (lead < 0xF8)
			{
				if ((n < 4) || (not IsContinuation(s[1])) || (not IsContinuation(s[2])) || (not IsContinuation(s[3])))
				{
					return{ 0, 0 };
				}

				const char32 value = (char32(lead & 0x07) << 18) | (char32(s[1] & 0x3F) << 12)
					| (char32(s[2] & 0x3F) << 6) | char32(s[3] & 0x3F);
				// F4 90 80 80 would give 0x110000, just past the last code point, and is refused.
				return ((0x10000 <= value) && (value <= 0x10FFFF)) ? Decoded{ value, 4 } : Decoded{ 0, 0 };
			}

			return{ 0, 0 };
		}

		// Calls `emit(codePoint)` for each decoded position; an undecodable position gives U+FFFD and
		// moves on by one byte.
		template <class Emit>
		inline void DecodeUTF8(const std::string_view text, Emit&& emit)
		{
			const uint8* s = reinterpret_cast<const uint8*>(text.data());
			const uint8* const end = s + text.size();

			while (s < end)
			{
				// A shortcut for ASCII, with the same result as DecodeOne.
				if (*s < 0x80)
				{
					emit(char32(*s++));
					continue;
				}

				const Decoded d = DecodeOne(s, static_cast<size_t>(end - s));

				if (d.length)
				{
					emit(d.codePoint);
					s += d.length;
				}
				else
				{
					// Moving on by a single byte lets decoding pick up at the next valid lead. A
					// text cut off after E2 82 gives two U+FFFD, one for each byte.
					emit(Replacement);
					++s;
				}
			}
		}

		// The number of bytes EncodeUTF8 writes for the same value; change the two together.
		[[nodiscard]] constexpr size_t UTF8Length(const char32 ch) noexcept
		{
			if (ch < 0x80)
			{
				return 1;
			}
			else if (ch < 0x800)
			{
				return 2;
			}
			else if (ch < 0x10000)
			{
				return 3;
			}
			else if (ch <= 0x10FFFF)
			{
				return 4;
			}
			else
			{
				return 3; // U+FFFD
			}
		}

		[[nodiscard]] constexpr size_t UTF16Length(const char32 ch) noexcept
		{
			// Values above U+10FFFF count as one unit because EncodeUTF16 writes U+FFFD for them.
			return ((0x10000 <= ch) && (ch <= 0x10FFFF)) ? 2 : 1;
		}

		// Walks UTF-16 text: a valid pair gives one code point, every other surrogate unit U+FFFD.
		template <class Emit>
		inline void DecodeUTF16(const std::u16string_view text, Emit&& emit)
		{
			const char16_t* s = text.data();
			const char16_t* const end = s + text.size();

			while (s < end)
			{
				const char32 unit = *s++;

				if (not Unicode::IsSurrogate(unit))
				{
					emit(unit);
				}
				else if (Unicode::IsHighSurrogate(unit) && (s < end) && Unicode::IsLowSurrogate(*s))
				{
					// D83D DE00 gives ((0x3D << 10) | 0x200) + 0x10000, which is U+1F600.
					emit((((unit - 0xD800) << 10) | (char32(*s) - 0xDC00)) + 0x10000);
					++s;
				}
				else
				{
					// Only the one unit is consumed, so a high surrogate followed by "A" gives
					// U+FFFD and then "A".
					emit(Replacement);
				}
			}
		}

		// The code points the system would see in `text` after a round trip through UTF-16: a pair of
		// surrogate units joins, every other surrogate or out-of-range unit becomes U+FFFD.
		template <class Emit>
		inline void NormaliseForSystem(const StringView text, Emit&& emit)
		{
			const char32* s = text.data();
			const char32* const end = s + text.size();

			while (s < end)
			{
				const char32 unit = *s++;

				// This test comes first so that values beyond Unicode never reach the surrogate
				// checks.
				if (0x10FFFF < unit)
				{
					emit(Replacement);
				}
				else if (not Unicode::IsSurrogate(unit))
				{
					emit(unit);
				}
				else if (Unicode::IsHighSurrogate(unit) && (s < end) && Unicode::IsLowSurrogate(*s))
				{
					emit((((unit - 0xD800) << 10) | (*s - 0xDC00)) + 0x10000);
					++s;
				}
				else
				{
					emit(Replacement);
				}
			}
		}
	}

	// ---- UTF8Decoder -------------------------------------------------------------------------------

	bool UTF8Decoder::put(const uint8 byte) noexcept
	{
		bytes[count++] = byte;

		// A length of 0 never matches, since count is at least 1 here. A match means that the
		// bytes gathered so far form exactly one sequence.
		if (const Decoded d = DecodeOne(bytes, count); d.length == count)
		{
			codePoint = d.codePoint;
			count = 0;
			return true;
		}

		// An incomplete sequence and an invalid one look alike at this point, so the verdict waits
		// for the fourth byte.
		if (count < 4)
		{
			return false;
		}

		codePoint = Replacement;
		// Starting over at the fourth byte keeps count between 0 and 3 from one call to the next.
		count = 0;
		return true;
	}

	// ---- Hashing -----------------------------------------------------------------------------------

	uint64 FNV1a64(const void* data, const size_t size) noexcept
	{
		constexpr uint64 OffsetBasis = 0xcbf29ce484222325ULL;
		constexpr uint64 Prime = 0x100000001b3ULL;

		const uint8* p = static_cast<const uint8*>(data);
		uint64 hash = OffsetBasis;

		for (size_t i = 0; i < size; ++i)
		{
			// The XOR comes before the multiplication, as FNV-1a requires; swapping them would
			// change the hashes. Empty input returns the offset basis, and the product wraps
			// modulo 2^64.
			hash ^= p[i];
			hash *= Prime;
		}

		return hash;
	}

	uint64 HashString(const StringView text) noexcept
	{
		static_assert(std::endian::native == std::endian::little, "the text hash is defined over little-endian units");
		// The hash covers the four bytes of each unit, so "A" is hashed as 41 00 00 00 and differs
		// from FNV1a64 over its UTF-8 form.
		return FNV1a64(text.data(), text.size() * sizeof(char32));
	}

	uint64 StringView::hash() const noexcept
	{
		return HashString(*this);
	}

	namespace Unicode
	{
		// ---- UTF-8 ---------------------------------------------------------------------------------

		String FromUTF8(const std::string_view text)
		{
			size_t length = 0;
			// Both passes run the same decoder over the same text, so the second writes exactly
			// `length` characters.
			DecodeUTF8(text, [&](char32) { ++length; });

			String result(length, U'\0');
			char32* out = result.data();
			DecodeUTF8(text, [&](const char32 ch) { *out++ = ch; });
			return result;
		}

		String FromUTF8(const char* text)
		{
			// A null pointer is read as empty text.
			return FromUTF8(std::string_view{ text ? text : "" });
		}

		String FromUTF8(const std::u8string_view text)
		{
			return FromUTF8(std::string_view{ reinterpret_cast<const char*>(text.data()), text.size() });
		}

		// Writes 1 to 4 bytes without a terminator and returns their number; `out` must have room
		// for them.
		size_t EncodeUTF8(char32 ch, char* out) noexcept
		{
			if (ch < 0x80)
			{
				out[0] = static_cast<char>(ch);
				return 1;
			}
			else if (ch < 0x800)
			{
				out[0] = static_cast<char>(0xC0 | (ch >> 6));
				out[1] = static_cast<char>(0x80 | (ch & 0x3F));
				return 2;
			}
			else if (ch < 0x10000)
			{
				// U+20AC becomes E2 82 AC. Surrogate values also land in this branch and are
				// encoded like other three-byte values.
				out[0] = static_cast<char>(0xE0 | (ch >> 12));
				out[1] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
				out[2] = static_cast<char>(0x80 | (ch & 0x3F));
				return 3;
			}
			else if (ch <= 0x10FFFF)
			{
				out[0] = static_cast<char>(0xF0 | (ch >> 18));
				out[1] = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
				out[2] = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
				out[3] = static_cast<char>(0x80 | (ch & 0x3F));
				return 4;
			}
			else
			{
				// These are the three bytes of U+FFFD.
				out[0] = '\xEF';
				out[1] = '\xBF';
				out[2] = '\xBD';
				return 3;
			}
		}

		std::string ToUTF8(const StringView text)
		{
			size_t length = 0;
			for (const char32 ch : text)
			{
				length += UTF8Length(ch);
			}

			std::string result(length, '\0');
			char* out = result.data();
			for (const char32 ch : text)
			{
				out += EncodeUTF8(ch, out);
			}
			return result;
		}

		// ---- UTF-16 --------------------------------------------------------------------------------

		String FromUTF16(const std::u16string_view text)
		{
			size_t length = 0;
			DecodeUTF16(text, [&](char32) { ++length; });

			String result(length, U'\0');
			char32* out = result.data();
			DecodeUTF16(text, [&](const char32 ch) { *out++ = ch; });
			return result;
		}

		String FromWstring(const std::u16string_view text)
		{
			return FromUTF16(text);
		}

		size_t EncodeUTF16(const char32 ch, char16_t* out) noexcept
		{
			if (ch < 0x10000)
			{
				// A lone surrogate value is written unchanged, without replacement.
				out[0] = static_cast<char16_t>(ch);
				return 1;
			}
			else if (ch <= 0x10FFFF)
			{
				// 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset after the shift.
				// U+1F600 gives 0x7D + 0xD7C0 = D83D, and the low unit is DE00.
				out[0] = static_cast<char16_t>((ch >> 10) + 0xD7C0);
				out[1] = static_cast<char16_t>((ch & 0x3FF) | 0xDC00);
				return 2;
			}
			else
			{
				out[0] = u'\uFFFD';
				return 1;
			}
		}

		std::u16string ToUTF16(const StringView text)
		{
			size_t length = 0;
			for (const char32 ch : text)
			{
				length += UTF16Length(ch);
			}

			std::u16string result(length, u'\0');
			char16_t* out = result.data();
			for (const char32 ch : text)
			{
				out += EncodeUTF16(ch, out);
			}
			return result;
		}

		std::u16string ToWstring(const StringView text)
		{
			return ToUTF16(text);
		}

		std::u16string UTF8ToUTF16(const std::string_view text)
		{
			size_t length = 0;
			// A code point above U+FFFF adds two units, matching the pair that the second pass
			// writes.
			DecodeUTF8(text, [&](const char32 ch) { length += UTF16Length(ch); });

			std::u16string result(length, u'\0');
			char16_t* out = result.data();
			DecodeUTF8(text, [&](const char32 ch) { out += EncodeUTF16(ch, out); });
			return result;
		}

		std::string UTF16ToUTF8(const std::u16string_view text)
		{
			size_t length = 0;
			DecodeUTF16(text, [&](const char32 ch) { length += UTF8Length(ch); });

			std::string result(length, '\0');
			char* out = result.data();
			DecodeUTF16(text, [&](const char32 ch) { out += EncodeUTF8(ch, out); });
			return result;
		}

		// ---- wchar_t ---------------------------------------------------------------------------------

		String FromWide(const std::wstring_view text)
		{
			// With equal sizes each unit maps to one wchar_t, so the copy neither joins, splits
			// nor checks anything.
			static_assert(sizeof(wchar_t) == sizeof(char32));
			String result(text.size(), U'\0');
			for (size_t i = 0; i < text.size(); ++i)
			{
				result[i] = static_cast<char32>(text[i]);
			}
			return result;
		}

		std::wstring ToWide(const StringView text)
		{
			std::wstring result(text.size(), L'\0');
			for (size_t i = 0; i < text.size(); ++i)
			{
				result[i] = static_cast<wchar_t>(text[i]);
			}
			return result;
		}

		// ---- ANSI code page ----------------------------------------------------------------------------

		std::string Narrow(const StringView text)
		{
			size_t length = 0;
			// Unlike ToUTF8, this joins two surrogate units into one code point first: D83D DE00
			// gives the four bytes of U+1F600, not three bytes for each half.
			NormaliseForSystem(text, [&](const char32 ch) { length += UTF8Length(ch); });

			std::string result(length, '\0');
			char* out = result.data();
			NormaliseForSystem(text, [&](const char32 ch) { out += EncodeUTF8(ch, out); });
			return result;
		}

		String Widen(const std::string_view text)
		{
			String result = FromUTF8(text);

			for (char32& ch : result)
			{
				// FromUTF8 can yield surrogates from encoded ones. Replacing them in place keeps
				// the length, so ED A0 80 ends up as one U+FFFD.
				if (IsSurrogate(ch))
				{
					ch = Replacement;
				}
			}

			return result;
		}

		String WidenAscii(const std::string_view text)
		{
			return WidenAscii(text.data(), text.data() + text.size());
		}

		String WidenAscii(const char* first, const char* last)
		{
			// `last` must not lie before `first`; equal pointers give an empty string.
			String result(static_cast<size_t>(last - first), U'\0');
			char32* out = result.data();

			for (; first != last; ++first)
			{
				*out++ = static_cast<char32>(static_cast<int32>(static_cast<int8>(*first)));
			}

			return result;
		}
	}
}
