// A small cache of the dynamic loader (/etc/ld.so.cache in the format glibc reads) made byte by
// byte: the header, the entries in the order given (ldconfig sorts them by name, backwards), and
// the strings they point at. Shared by the tests of LoaderCache and its fuzz harness's seeds.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qrv::test
{
	struct CacheEntry
	{
		std::string name;

		std::string path;

		/// 0x0303 for an x86-64 library of the C library, 0x0003 for one of i386.
		std::int32_t flags = 0x0303;

		std::uint64_t hwcap = 0;
	};

	inline std::vector<std::uint8_t> MakeLoaderCache(const std::vector<CacheEntry>& entries)
	{
		constexpr size_t Header = 48, Entry = 24;
		std::vector<std::uint8_t> out(Header + entries.size() * Entry, 0);
		std::memcpy(out.data(), "glibc-ld.so.cache1.1", 20);
		const auto put32 = [&](const size_t at, const std::uint32_t v) { std::memcpy(out.data() + at, &v, 4); };
		const auto text = [&](const std::string& s)
			{
				const auto at = static_cast<std::uint32_t>(out.size());
				out.insert(out.end(), s.begin(), s.end());
				out.push_back(0);
				return at;
			};
		put32(20, static_cast<std::uint32_t>(entries.size()));
		out[28] = 2;
		const size_t stringsStart = out.size();
		for (size_t i = 0; i < entries.size(); ++i)
		{
			const size_t at = (Header + i * Entry);
			const std::uint32_t key = text(entries[i].name);
			const std::uint32_t value = text(entries[i].path);
			std::memcpy(out.data() + at, &entries[i].flags, 4);
			put32(at + 4, key);
			put32(at + 8, value);
			std::memcpy(out.data() + at + 16, &entries[i].hwcap, 8);
		}
		put32(24, static_cast<std::uint32_t>(out.size() - stringsStart));
		return out;
	}
}
