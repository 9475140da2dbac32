// The text reader: encoding detection, then characters, lines and the rest, over the same bytes.
#include <memory>
#include "FuzzSupport.hpp"
#include "base/TextReader.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		// The literal is split after the mark because a hex escape would otherwise take the
		// following 'a' as another digit.
		seeds.add("utf8bom.txt", std::string{ "\xEF\xBB\xBF" "a\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80\r\nline two\n" });
		// 3D D8 00 DE is the surrogate pair D83D DE00, low bytes first: one character, U+1F600,
		// from two units.
		seeds.add("utf16le.txt", Bytes{ 0xFF, 0xFE, 'a', 0, 0x3D, 0xD8, 0x00, 0xDE, '\n', 0, 'b', 0 });
		seeds.add("utf16be.txt", Bytes{ 0xFE, 0xFF, 0, 'a', 0xD8, 0x3D, 0xDE, 0x00, 0, '\r', 0, '\n' });
		seeds.add("plain.txt", std::string{ "no mark\nlast" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		for (int mode = 0; mode < 3; ++mode)
		{
			// Each mode gets a new reader, since the one before has used up its input.
			TextReader reader{ std::make_unique<MemoryViewReader>(ReaderOf(data, size)) };
			String text;
			switch (mode)
			{
			case 0:
				while (reader.readLine(text)) {}
				break;
			case 1:
				for (char32 ch; reader.readChar(ch);) {}
				break;
			default:
				(void)reader.readChar();
				(void)reader.readAll(text);
				break;
			}
		}
	}
}
