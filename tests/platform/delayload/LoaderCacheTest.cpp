// The dynamic loader's cache read from its bytes as the loader reads it: an entry of this
// processor's kind found by the loader's own search (names ordered with their numbers as numbers),
// the first of its kind where a name has several, none for a name it lacks; entries the loader
// weighs by processor level cannot be told, and damaged bytes answer nothing. The machine's own cache
// gives the files the loader took.
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <link.h>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>
#include "platform/delayload/LoaderCache.hpp"
#include "platform/delayload/MappedFile.hpp"
#include "platform/delayload/LoaderCacheImage.hpp"

namespace qrv::test
{
	namespace
	{
		using platform::delayload::LoaderCache;
		using Answer = LoaderCache::Answer;

		// Sorted as ldconfig sorts: by name, backwards, numbers as numbers.
		const std::vector<CacheEntry> Entries{
			{ "libzeta.so.1", "/lib/zeta" },
			{ "libfoo.so.10", "/lib/foo10" },
			{ "libfoo.so.9", "/lib/foo9" },
			{ "libfoo.so.1", "/lib32/foo1", 0x0003 },
			{ "libfoo.so.1", "/lib/foo1" },
			{ "libfoo.so.1", "/lib/other/foo1" },
			{ "libbar.so.2", "/lib/x86-64-v3/bar2", 0x0303, (1ull << 62) },
			{ "libbar.so.2", "/lib/bar2" },
			{ "libalpha.so.0", "/lib32/alpha", 0x0003 },
			{ "liba.so.5", "/lib/a5" },
		};
	}

	TEST(LoaderCache, ALibraryIsFoundAsTheLoaderFindsIt)
	{
		const std::vector<std::uint8_t> bytes = MakeLoaderCache(Entries);
		const std::optional<LoaderCache> cache = LoaderCache::Read(bytes);
		ASSERT_TRUE(cache);

		const struct
		{
			const char* name;
			Answer answer;
			const char* path;
		} cases[] = {
			{ "libzeta.so.1", Answer::Found, "/lib/zeta" },
			{ "libfoo.so.10", Answer::Found, "/lib/foo10" },
			{ "libfoo.so.9", Answer::Found, "/lib/foo9" },
			// The first x86-64 entry of the name: the i386 one before it is passed over.
			{ "libfoo.so.1", Answer::Found, "/lib/foo1" },
			{ "liba.so.5", Answer::Found, "/lib/a5" },
			// Only an i386 entry, or none at all.
			{ "libalpha.so.0", Answer::NotThere, "" },
			{ "libfoo.so.2", Answer::NotThere, "" },
			{ "libfoo.so", Answer::NotThere, "" },
			{ "", Answer::NotThere, "" },
			// An entry for a processor level comes first: the loader weighs it against this machine.
			{ "libbar.so.2", Answer::CannotTell, "" },
		};
		for (const auto& c : cases)
		{
			const LoaderCache::Lookup lookup = cache->find(c.name);
			EXPECT_EQ(lookup.answer, c.answer) << c.name;
			EXPECT_EQ(lookup.path, c.path) << c.name;
		}
	}

	TEST(LoaderCache, DamagedBytesAnswerNothingAndReadNothingOutsideThem)
	{
		std::vector<std::uint8_t> bytes = MakeLoaderCache(Entries);
		EXPECT_FALSE(LoaderCache::Read(std::span{ bytes }.first(47)));
		EXPECT_FALSE(LoaderCache::Read({}));

		std::vector<std::uint8_t> otherMagic = bytes;
		otherMagic[0] = 'G';
		EXPECT_FALSE(LoaderCache::Read(otherMagic));

		std::vector<std::uint8_t> bigEndian = bytes;
		bigEndian[28] = 3;
		EXPECT_FALSE(LoaderCache::Read(bigEndian));

		// More entries than the bytes hold.
		std::vector<std::uint8_t> tooMany = bytes;
		const std::uint32_t count = 1000000;
		std::memcpy(tooMany.data() + 20, &count, 4);
		EXPECT_FALSE(LoaderCache::Read(tooMany));

		// A name or path that points past the end, or does not end in the bytes.
		for (const size_t field : { size_t{ 4 }, size_t{ 8 } })
		{
			std::vector<std::uint8_t> damaged = bytes;
			const std::uint32_t beyond = UINT32_MAX - 3;
			for (size_t i = 0; i < Entries.size(); ++i)
			{
				std::memcpy(damaged.data() + 48 + i * 24 + field, &beyond, 4);
			}
			const std::optional<LoaderCache> cache = LoaderCache::Read(damaged);
			ASSERT_TRUE(cache);
			EXPECT_EQ(cache->find("libfoo.so.1").answer, Answer::CannotTell) << field;
		}
		std::vector<std::uint8_t> unterminated = bytes;
		unterminated.back() = 'x';
		const std::optional<LoaderCache> cache = LoaderCache::Read(unterminated);
		ASSERT_TRUE(cache);
		EXPECT_NE(cache->find("liba.so.5").answer, Answer::Found);
	}

	// Every library this process loaded from a system folder that the machine's cache names: the
	// cache gives the file the loader took (the same file, by its real path).
	TEST(LoaderCache, TheMachinesCacheNamesTheFilesTheLoaderTook)
	{
		const platform::delayload::MappedFile file{ "/etc/ld.so.cache" };
		const std::optional<LoaderCache> cache = LoaderCache::Read(file.bytes());
		if (file.bytes().empty())
		{
			GTEST_SKIP() << "this machine has no loader cache";
		}
		ASSERT_TRUE(cache);

		std::vector<std::string> loaded;
		dl_iterate_phdr([](dl_phdr_info* info, size_t, void* data)
			{
				if (info->dlpi_name && (info->dlpi_name[0] == '/'))
				{
					static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
				}
				return 0;
			}, &loaded);

		size_t found = 0;
		for (const std::string& path : loaded)
		{
			const std::string name = path.substr(path.rfind('/') + 1);
			const LoaderCache::Lookup lookup = cache->find(name);
			if ((lookup.answer != Answer::Found) || name.starts_with("ld-linux"))
			{
				continue;
			}
			char* real = ::realpath(path.c_str(), nullptr);
			char* cached = ::realpath(std::string{ lookup.path }.c_str(), nullptr);
			ASSERT_TRUE(real && cached) << name;
			EXPECT_STREQ(real, cached) << name;
			std::free(real);
			std::free(cached);
			++found;
		}
		EXPECT_GT(found, 5u);
	}
}
