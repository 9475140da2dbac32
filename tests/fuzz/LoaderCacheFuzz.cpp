// The dynamic loader's cache read from its bytes, as the load proof reads /etc/ld.so.cache: the
// header and every entry and string come from the input, and names are looked up by the loader's
// binary search.
#include <fstream>
#include <iterator>
#include "FuzzSupport.hpp"
#include "platform/delayload/LoaderCache.hpp"
#include "platform/delayload/LoaderCacheImage.hpp"

namespace qrv::fuzz
{
	namespace
	{
		const char* const Names[] = { "libz.so.1", "libfoo.so.1", "libfoo.so.10", "libbar.so.2", "libc.so.6", "", "libfoo.so" };
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("small.cache", test::MakeLoaderCache({
			{ "libzeta.so.1", "/lib/zeta" },
			{ "libfoo.so.10", "/lib/foo10" },
			{ "libfoo.so.1", "/lib32/foo1", 0x0003 },
			{ "libfoo.so.1", "/lib/foo1" },
			{ "libbar.so.2", "/lib/x86-64-v3/bar2", 0x0303, (1ull << 62) },
			{ "libbar.so.2", "/lib/bar2" },
		}));
		std::ifstream file{ "/etc/ld.so.cache", std::ios::binary };
		if (file)
		{
			seeds.add("machine.cache", Bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} });
		}
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const auto cache = platform::delayload::LoaderCache::Read({ data, size });
		if (not cache)
		{
			return;
		}
		for (const char* name : Names)
		{
			(void)cache->find(name);
		}
		// And a name the input's own last bytes spell.
		const size_t length = std::min<size_t>(size, 20);
		(void)cache->find(std::string_view{ reinterpret_cast<const char*>(data + size - length), length });
	}
}
