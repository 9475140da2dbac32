// The conversions between UTF-8, UTF-16 and UTF-32, and the parsers of numbers and booleans.
#include <string_view>
#include "FuzzSupport.hpp"
#include "base/Parse.hpp"
#include "base/Unicode.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("utf8", std::string{ "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80" });
		// Spaces, a sign and a radix prefix in one number.
		seeds.add("int", std::string{ "  -0x7fffffff " });
		seeds.add("float", std::string{ "1.5e-3" });
		seeds.add("bool", std::string{ "TRUE" });
		seeds.add("radix", std::string{ "0b1011" });
	}

	// One input drives both halves: its bytes are converted, and the text decoded from them goes
	// to the parsers. Its length also picks a radix, size % 37, so 40 bytes ask for radix 3 and
	// the range 0 to 36 includes radices that make no sense.
	void FuzzOne(const uint8* data, const size_t size)
	{
		const std::string_view bytes{ reinterpret_cast<const char*>(data), size };
		const String text = Unicode::FromUTF8(bytes);
		(void)Unicode::ToUTF8(text);
		const std::u16string utf16 = Unicode::ToUTF16(text);
		(void)Unicode::FromUTF16(utf16);
		(void)Unicode::UTF8ToUTF16(bytes);
		// An odd last byte is left out: 5 bytes give 2 units. Arbitrary units may hold unpaired
		// surrogates, which valid UTF-8 never yields.
		const std::u16string_view units{ reinterpret_cast<const char16_t*>(data), size / 2 };
		(void)Unicode::UTF16ToUTF8(units);
		(void)Unicode::FromUTF16(units);
		(void)Unicode::Widen(bytes);
		(void)Unicode::Narrow(text);
		(void)Unicode::WidenAscii(bytes);

		(void)ParseIntOpt<int32>(text);
		(void)ParseIntOpt<uint64>(text);
		(void)ParseIntOpt<int8>(text, 16);
		(void)ParseIntOpt<int64>(text, (size % 37));
		(void)ParseBoolOpt(text);
		(void)ParseFloatOpt<double>(text);
		(void)ParseFloatOpt<float>(text);
		// Only ParseError is expected here; an exception of another type leaves FuzzOne and counts
		// as a failure.
		try
		{
			(void)ParseInt<int16>(text);
		}
		catch (const ParseError&)
		{
			// the throwing form's normal answer to bad text
		}
	}
}
