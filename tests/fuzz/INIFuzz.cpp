// INI: load; what loads and saves must load back the same (but for an empty section of empty name,
// which has no header to save).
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
		const String saved = ScratchFile(nullptr, 0, ".saved.ini");
		if ((not ini.load(ScratchFile(data, size, ".ini"))) || (not ini.save(saved)))
		{
			return;
		}
		// An empty section of empty name saves as an empty line, and only it does not come back.
		const INI again{ saved };
		bool emptyGlobal = false;
		for (const INISection& section : ini.sections())
		{
			emptyGlobal = (emptyGlobal || (section.section.empty() && section.keys.empty()));
		}
		if ((again.sections().size() + (emptyGlobal ? 1 : 0)) != ini.sections().size())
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
