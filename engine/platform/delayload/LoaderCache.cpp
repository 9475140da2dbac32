#include "platform/delayload/LoaderCache.hpp"
#include <algorithm>
#include <cstring>

namespace qrv::platform::delayload
{
	namespace
	{
		constexpr char Magic[] = "glibc-ld.so.cache1.1";

		// The header of the format, and one entry.
		constexpr size_t HeaderSize = 48;

		constexpr size_t EntrySize = 24;

		struct Entry
		{
			std::int32_t flags;
			std::uint32_t key;
			std::uint32_t value;
			std::uint32_t osVersion;
			std::uint64_t hwcap;
		};
		static_assert(sizeof(Entry) == EntrySize);

		// An ELF library of the C library's kind, for x86-64: the only entries this loader takes.
		constexpr std::int32_t ThisKind = 0x0303;

		// The loader's order of names, which ldconfig sorts the entries by (backwards): digits are
		// compared as numbers, so "libfoo.so.10" follows "libfoo.so.9".
		[[nodiscard]] int Compare(const std::string_view a, const std::string_view b) noexcept
		{
			size_t i = 0, j = 0;
			const auto digit = [](const std::string_view s, const size_t k) { return (k < s.size()) && (s[k] >= '0') && (s[k] <= '9'); };
			// Characters compared as the loader's (signed) chars.
			const auto at = [](const std::string_view s, const size_t k) { return (k < s.size()) ? static_cast<int>(static_cast<signed char>(s[k])) : 0; };

			while (i < a.size())
			{
				if (digit(a, i))
				{
					if (not digit(b, j))
					{
						return 1;
					}
					// As numbers: the longer run of digits (leading zeros aside) is the greater.
					std::uint64_t x = 0, y = 0;
					bool xBig = false, yBig = false;
					for (; digit(a, i); ++i)
					{
						xBig = (xBig || __builtin_mul_overflow(x, 10, &x) || __builtin_add_overflow(x, (a[i] - '0'), &x));
					}
					for (; digit(b, j); ++j)
					{
						yBig = (yBig || __builtin_mul_overflow(y, 10, &y) || __builtin_add_overflow(y, (b[j] - '0'), &y));
					}
					if ((xBig != yBig) || (x != y))
					{
						return ((xBig && (not yBig)) || ((xBig == yBig) && (x > y))) ? 1 : -1;
					}
				}
				else if (digit(b, j))
				{
					return -1;
				}
				else if (at(a, i) != at(b, j))
				{
					return (at(a, i) - at(b, j));
				}
				else
				{
					++i;
					++j;
				}
			}
			return (0 - at(b, j));
		}
	}

	std::optional<LoaderCache> LoaderCache::Read(const std::span<const std::uint8_t> file) noexcept
	{
		if ((file.size() < HeaderSize) || (std::memcmp(file.data(), Magic, (sizeof(Magic) - 1)) != 0))
		{
			return std::nullopt;
		}

		std::uint32_t count = 0;
		std::memcpy(&count, (file.data() + 20), sizeof(count));

		// The byte order the cache was written in: unset (older writers) or little-endian.
		const std::uint8_t order = (file[28] & 3);
		if (((order != 0) && (order != 2)) || (((file.size() - HeaderSize) / EntrySize) < count))
		{
			return std::nullopt;
		}

		LoaderCache cache;
		cache.m_file = file;
		cache.m_count = count;
		return cache;
	}

	std::optional<std::string_view> LoaderCache::string(const std::uint32_t offset) const noexcept
	{
		if (offset >= m_file.size())
		{
			return std::nullopt;
		}
		const auto begin = (m_file.begin() + offset);
		const auto end = std::find(begin, m_file.end(), std::uint8_t{ 0 });
		if (end == m_file.end())
		{
			return std::nullopt;
		}
		return std::string_view{ reinterpret_cast<const char*>(&*begin), static_cast<size_t>(end - begin) };
	}

	LoaderCache::Lookup LoaderCache::find(const std::string_view soname) const noexcept
	{
		const auto entry = [&](const std::uint32_t i)
			{
				Entry e{};
				std::memcpy(&e, (m_file.data() + HeaderSize + (size_t{ i } * EntrySize)), EntrySize);
				return e;
			};
		const Lookup damaged{ Answer::CannotTell, {} };

		// The loader's binary search (its entries sorted backwards), then the first entry of the
		// run of equal names, from which it takes the first of its kind.
		std::int64_t left = 0, right = (std::int64_t{ m_count } - 1);
		while (left <= right)
		{
			std::int64_t middle = ((left + right) / 2);
			const std::optional<std::string_view> key = string(entry(static_cast<std::uint32_t>(middle)).key);
			if (not key)
			{
				return damaged;
			}
			const int order = Compare(soname, *key);
			if (order == 0)
			{
				const std::int64_t found = middle;
				while (middle > 0)
				{
					const std::optional<std::string_view> before = string(entry(static_cast<std::uint32_t>(middle - 1)).key);
					if ((not before) || (Compare(soname, *before) != 0))
					{
						break;
					}
					--middle;
				}
				for (; middle <= right; ++middle)
				{
					const Entry e = entry(static_cast<std::uint32_t>(middle));
					if (middle > found)
					{
						const std::optional<std::string_view> next = string(e.key);
						if ((not next) || (Compare(soname, *next) != 0))
						{
							break;
						}
					}
					if (e.flags != ThisKind)
					{
						continue;
					}
					// Entries for a processor level, a platform or a kernel version are weighed
					// against this machine by the loader.
					if ((e.hwcap != 0) || (e.osVersion != 0))
					{
						return damaged;
					}
					const std::optional<std::string_view> path = string(e.value);
					if (not path)
					{
						return damaged;
					}
					return Lookup{ Answer::Found, *path };
				}
				return Lookup{};
			}
			if (order < 0)
			{
				left = (middle + 1);
			}
			else
			{
				right = (middle - 1);
			}
		}
		return Lookup{};
	}
}
