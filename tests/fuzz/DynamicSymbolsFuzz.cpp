// A shared object's dynamic symbols read from its file, as the start-up check reads FFmpeg's
// libraries: the header, program headers, dynamic section, symbol, string and version tables and
// both kinds of hash table come from the input, and every name asked for is looked up in them;
// and what the load proof reads of it: the objects it needs, its run paths, the versions it needs
// and defines, the names its relocations bind, each bound as the loader binds it, and how its
// segments, notes and relocations lie.
#include <link.h>
#include <fstream>
#include <iterator>
#include "FuzzSupport.hpp"
#include "platform/delayload/DynamicSymbols.hpp"
#include "platform/delayload/SharedObjectImage.hpp"

namespace qrv::fuzz
{
	namespace
	{
		const std::vector<test::ImageSymbol> Symbols{
			{ "avcodec_open2" },
			{ "av_packet_alloc" },
			{ "swr_convert", true, STB_WEAK },
			{ "av_log", false },
			{ "av_hidden", true, STB_GLOBAL, STT_FUNC, true },
			{ "av_local", true, STB_LOCAL },
			{ "av_frame_alloc", true, STB_GLOBAL, STT_OBJECT },
		};
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("gnu-hash.so", test::MakeSharedObject(Symbols, test::HashStyle::GNU).bytes);
		seeds.add("sysv-hash.so", test::MakeSharedObject(Symbols, test::HashStyle::SysV).bytes);
		seeds.add("both-hashes.so", test::MakeSharedObject(Symbols, test::HashStyle::Both).bytes);

		// A real library: one the process has loaded that needs others, with versions and
		// relocations of every common kind.
		std::string path;
		dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data)
			{
				const std::string_view name = (info->dlpi_name ? info->dlpi_name : "");
				if (name.ends_with("/libz.so.1"))
				{
					*static_cast<std::string*>(data) = name;
				}
				return 0;
			}, &path);
		if (not path.empty())
		{
			std::ifstream file{ path, std::ios::binary };
			seeds.add("libz.so.1", Bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} });
		}
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const auto symbols = platform::delayload::DynamicSymbols::Read({ data, size });

		if (not symbols)
		{
			return;
		}

		for (const auto& symbol : Symbols)
		{
			(void)symbols->defines(symbol.name);
		}

		// And a name the input's own last bytes spell.
		const size_t length = std::min<size_t>(size, 24);
		(void)symbols->defines(std::string_view{ reinterpret_cast<const char*>(data + size - length), length });

		// What the load proof reads.
		size_t total = 0;
		for (const std::string_view needed : symbols->needed())
		{
			total += needed.size();
		}
		for (const auto& text : { symbols->soname(), symbols->runPath(), symbols->rPath() })
		{
			total += (text ? text->size() : 0);
		}
		(void)symbols->noDefaultLibraries();
		total += symbols->unmodelled().size();
		(void)symbols->isaLevelsNeeded();
		(void)symbols->abiTag();
		(void)symbols->hasTLS();
		(void)symbols->executableStack();
		(void)symbols->staticTLSBytes();
		(void)symbols->hasVersionDefinitions();
		for (const platform::delayload::VersionNeed& need : symbols->versionNeeds())
		{
			total += need.file.size();
			(void)symbols->definesVersion(need.name);
			(void)symbols->binds(platform::delayload::HashedName::Of("avcodec_open2"), &need);
		}
		if (const auto references = symbols->references())
		{
			for (const platform::delayload::SymbolReference& reference : *references)
			{
				(void)symbols->binds(platform::delayload::HashedName::Of(reference.name), reference.version);
			}
		}
		for (const auto& symbol : Symbols)
		{
			(void)symbols->binds(platform::delayload::HashedName::Of(symbol.name), nullptr);
		}
		(void)total;
	}
}
