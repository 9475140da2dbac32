// INI: load; what loads and saves must load back the same.
#include <cstdlib>
#include "FuzzSupport.hpp"
#include "base/INI.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("game.ini", std::string{ "x=1\n; comment\n[Window]\nWidth = 640\nTitle=a = b\n# other\n[]\ny=2\n" });
		seeds.add("bom.ini", std::string{ "\xEF\xBB\xBF[s]\r\nk=v\r\n[t]\r\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		INI ini;
		// A document that save refuses (a value with a line break, a key with '=') stops here.
		const String saved = ScratchFile(nullptr, 0, ".saved.ini");
		if ((not ini.load(ScratchFile(data, size, ".ini"))) || (not ini.save(saved)))
		{
			return;
		}
		const INI again{ saved };
		if (again.sections().size() != ini.sections().size())
		{
			std::abort();
		}
		for (const INISection& section : ini.sections())
		{
			for (const INIKey& key : section.keys)
			{
				if (again.getValue(section.section, key.key) != key.value)
				{
					std::abort();
				}
			}
		}
	}
}
