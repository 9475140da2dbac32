// The game's tile-map loader. An empty file (the game's error box and exit) is left out; a cell
// that is not an integer throws ParseError, which the game lets end the program with its message.
#include <string>
#include "FuzzSupport.hpp"
#include "base/CSV.hpp"
#include "base/Error.hpp"
#include "stages/MapLoader.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("stage.csv", std::string{ "255,255,1,2,2\n0,0x10,3,255,255\n7,7,7,7,7\n\n" });
		seeds.add("ragged.csv", std::string{ "1,2,3\n4\n5,6,7,8\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const String path = ScratchFile(data, size, ".csv");
		if (CSV{ path, U",", U"\"", U"\\" }.isEmpty())
		{
			return;
		}
		try
		{
			(void)loadMap(path);
		}
		catch (const ParseError&)
		{
			// the game's answer to a bad cell
		}
	}
}
