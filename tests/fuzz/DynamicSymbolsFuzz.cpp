// A shared object's dynamic symbols read from its file, as the start-up check reads FFmpeg's
// libraries: the header, program headers, dynamic section, symbol, string and version tables and
// both kinds of hash table come from the input, and every name asked for is looked up in them.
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
	}
}
