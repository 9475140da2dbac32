#include "base/EmbeddedResource.hpp"
#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <string>
#include <vector>
#include "base/Unicode.hpp"

// The linker defines these for the section that morvane_embed_resources() fills. They are weak: an
// executable without resources has no such section, and both addresses are then null.
extern "C"
{
	extern const unsigned char __start_morvane_resources[] __attribute__((weak));
	extern const unsigned char __stop_morvane_resources[] __attribute__((weak));
}

namespace qrv
{
	String Resource(const String& path)
	{
		if (!path.empty() && (path[0] == U'/'))
		{
			return path;
		}
		String result{ U"/" };
		result.append(path);
		return result;
	}

	namespace
	{
		// The layout written by tools/respack (see there): little-endian, 16-byte aligned parts.
		constexpr char ArchiveMagic[8] = { 'M', 'R', 'V', 'R', 'E', 'S', '1', '\0' };
		constexpr size_t HeaderSize = 32;
		constexpr size_t EntrySize = 32;

		uint32 Load32(const unsigned char* p) noexcept
		{
			return (uint32{ p[0] } | (uint32{ p[1] } << 8) | (uint32{ p[2] } << 16) | (uint32{ p[3] } << 24));
		}

		uint64 Load64(const unsigned char* p) noexcept
		{
			return (uint64{ Load32(p) } | (uint64{ Load32(p + 4) } << 32));
		}

		struct Archive
		{
			const unsigned char* base = nullptr;
			uint32 count = 0;
			const unsigned char* names = nullptr;

			std::string_view name(uint32 i) const noexcept
			{
				const unsigned char* entry = base + HeaderSize + (EntrySize * i);
				return { reinterpret_cast<const char*>(names + Load32(entry)), Load32(entry + 4) };
			}

			EmbeddedResource resource(uint32 i) const noexcept
			{
				const unsigned char* entry = base + HeaderSize + (EntrySize * i);
				return { base + Load64(entry + 8), static_cast<int64>(Load64(entry + 16)) };
			}

			// The first entry whose name is not below key (entries are sorted by their bytes).
			uint32 lowerBound(std::string_view key) const noexcept
			{
				uint32 first = 0;
				uint32 n = count;
				while (n > 0)
				{
					const uint32 half = n / 2;
					if (name(first + half) < key)
					{
						first += (half + 1);
						n -= (half + 1);
					}
					else
					{
						n = half;
					}
				}
				return first;
			}
		};

		// Walks the section once: archives follow each other, each padded to 16 bytes. Anything that
		// does not look like an archive ends the walk rather than being trusted.
		std::vector<Archive> FindArchives()
		{
			std::vector<Archive> archives;
			const unsigned char* p = __start_morvane_resources;
			const unsigned char* end = __stop_morvane_resources;
			if ((p == nullptr) || (end == nullptr))
			{
				return archives;
			}

			while (static_cast<size_t>(end - p) >= HeaderSize)
			{
				if (std::memcmp(p, ArchiveMagic, sizeof(ArchiveMagic)) != 0)
				{
					if (*p == 0)
					{
						p += 16;
						continue;
					}
					break;
				}

				const uint64 total = Load64(p + 8);
				const uint32 count = Load32(p + 16);
				const uint32 namesOffset = Load32(p + 20);
				if ((total < HeaderSize) || (total > static_cast<uint64>(end - p))
					|| (namesOffset < (HeaderSize + (uint64{ count } * EntrySize))) || (namesOffset > total))
				{
					break;
				}

				archives.push_back({ p, count, p + namesOffset });
				p += total;
			}
			return archives;
		}

		const std::vector<Archive>& Archives()
		{
			static const std::vector<Archive> archives = FindArchives();
			return archives;
		}

		// The stored form of a name: UTF-8 with ASCII letters in upper case.
		std::string StoredName(StringView name)
		{
			String upper{ name };
			for (auto& ch : upper)
			{
				if ((U'a' <= ch) && (ch <= U'z'))
				{
					ch = (ch - U'a' + U'A');
				}
			}
			return Unicode::ToUTF8(upper);
		}

		bool HasTopLevelFolder(std::string_view folderWithSlash)
		{
			for (const Archive& archive : Archives())
			{
				const uint32 i = archive.lowerBound(folderWithSlash);
				if ((i < archive.count) && archive.name(i).starts_with(folderWithSlash))
				{
					return true;
				}
			}
			return false;
		}
	}

	namespace EmbeddedResources
	{
		bool IsResourcePath(const StringView path) noexcept
		{
			if (path.empty() || (path[0] != U'/') || Archives().empty())
			{
				return false;
			}

			const size_t slash = path.find(U'/', 1);
			const StringView first = path.substr(1, (slash == StringView::npos) ? StringView::npos : (slash - 1));
			if (first.empty())
			{
				return false;
			}

			try
			{
				std::string key = StoredName(first);
				key.push_back('/');
				return HasTopLevelFolder(key);
			}
			catch (...)
			{
				return false; // out of memory while upper-casing: not a resource we can name
			}
		}

		namespace
		{
			// The hidden name, published whole: lookups read it without a lock. The names given
			// are kept for the life of the process (tests hide a few), so a lookup never reads one
			// that is being freed.
			std::atomic<const std::string*> g_hidden{ nullptr };
		}

		void HideForTesting(const StringView path)
		{
			static std::list<std::string> names;
			if (path.isEmpty())
			{
				g_hidden.store(nullptr, std::memory_order_release);
				return;
			}
			names.push_back(StoredName(path.substr(1)));
			g_hidden.store(&names.back(), std::memory_order_release);
		}

		Optional<EmbeddedResource> Find(const StringView path)
		{
			if (!IsResourcePath(path))
			{
				return none;
			}

			const std::string key = StoredName(path.substr(1));
			if (const std::string* hidden = g_hidden.load(std::memory_order_acquire); hidden && (key == *hidden))
			{
				return none;
			}

			for (const Archive& archive : Archives())
			{
				const uint32 i = archive.lowerBound(key);
				if ((i < archive.count) && (archive.name(i) == key))
				{
					return archive.resource(i);
				}
			}
			return none;
		}

		size_t Count() noexcept
		{
			size_t n = 0;
			for (const Archive& archive : Archives())
			{
				n += archive.count;
			}
			return n;
		}
	}
}
