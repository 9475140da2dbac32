// A small x86-64 shared object made byte by byte, laid out as a linker lays one out but holding only
// what the dynamic loader reads to find a name: the headers, two loadable segments (the tables at
// addresses that differ from their file offsets), the dynamic section, the symbol, string and
// version tables, and GNU's hash table, the older one, or both. Shared by the tests of
// DynamicSymbols and its fuzz harness's seeds.
#pragma once
#include <elf.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qrv::test
{
	struct ImageSymbol
	{
		std::string name;

		bool defined = true;

		unsigned char binding = STB_GLOBAL;

		unsigned char kind = STT_FUNC;

		/// Only an older version of the name is here, which a plain look-up never finds.
		bool hiddenVersion = false;
	};

	enum class HashStyle
	{
		GNU,
		SysV,
		Both,
	};

	struct SharedObjectImage
	{
		std::vector<std::uint8_t> bytes;

		/// File offsets of the parts, for tests that damage one.
		size_t dynamic = 0;

		size_t gnuHash = 0;

		size_t sysvHash = 0;

		size_t strings = 0;
	};

	inline std::uint32_t ImageGNUHash(const std::string& name)
	{
		std::uint32_t h = 5381;
		for (const char c : name)
		{
			h = (h * 33) + static_cast<unsigned char>(c);
		}
		return h;
	}

	inline std::uint32_t ImageSysVHash(const std::string& name)
	{
		std::uint32_t h = 0;
		for (const char c : name)
		{
			h = (h << 4) + static_cast<unsigned char>(c);
			const std::uint32_t high = (h & 0xF0000000u);
			h ^= (high >> 24);
			h &= ~high;
		}
		return h;
	}

	inline SharedObjectImage MakeSharedObject(std::vector<ImageSymbol> symbols, const HashStyle style = HashStyle::GNU)
	{
		constexpr std::uint64_t TablesAddress = 0x200000;
		constexpr std::uint32_t Buckets = 3;
		constexpr std::uint32_t BloomShift = 6;

		// Undefined names first: GNU's table hashes only those from its first symbol on, ordered
		// by bucket.
		std::stable_sort(symbols.begin(), symbols.end(), [&](const ImageSymbol& a, const ImageSymbol& b)
			{
				if (a.defined != b.defined)
				{
					return (not a.defined);
				}
				return (a.defined && ((ImageGNUHash(a.name) % Buckets) < (ImageGNUHash(b.name) % Buckets)));
			});
		const auto firstDefined = static_cast<std::uint32_t>(1 + std::count_if(symbols.begin(), symbols.end(), [](const ImageSymbol& s) { return not s.defined; }));
		const auto count = static_cast<std::uint32_t>(symbols.size() + 1);

		std::vector<std::uint8_t> out(sizeof(Elf64_Ehdr) + 3 * sizeof(Elf64_Phdr), 0);
		const auto align = [&] { out.resize((out.size() + 7) & ~size_t{ 7 }, 0); };
		const auto put = [&](const void* data, const size_t size) { const auto* p = static_cast<const std::uint8_t*>(data); out.insert(out.end(), p, p + size); };
		const auto put32 = [&](const std::uint32_t v) { put(&v, 4); };
		const auto address = [&](const size_t offset) { return TablesAddress + offset; };
		const size_t tables = out.size();
		SharedObjectImage image;

		// The strings: the empty one, then each name.
		image.strings = out.size();
		std::vector<std::uint32_t> nameAt;
		out.push_back(0);
		for (const ImageSymbol& s : symbols)
		{
			nameAt.push_back(static_cast<std::uint32_t>(out.size() - image.strings));
			put(s.name.c_str(), s.name.size() + 1);
		}
		const size_t stringsSize = (out.size() - image.strings);
		align();

		const size_t symbolTable = out.size();
		const Elf64_Sym none{};
		put(&none, sizeof(none));
		for (size_t i = 0; i < symbols.size(); ++i)
		{
			Elf64_Sym symbol{};
			symbol.st_name = nameAt[i];
			symbol.st_info = ELF64_ST_INFO(symbols[i].binding, symbols[i].kind);
			symbol.st_shndx = (symbols[i].defined ? 12 : SHN_UNDEF);
			symbol.st_value = (symbols[i].defined ? (0x1000 + 16 * i) : 0);
			symbol.st_size = 16;
			put(&symbol, sizeof(symbol));
		}

		const size_t versions = out.size();
		for (std::uint32_t i = 0; i < count; ++i)
		{
			const std::uint16_t version = ((i == 0) ? 0 : (symbols[i - 1].hiddenVersion ? 0x8002 : 1));
			put(&version, 2);
		}
		align();

		if (style != HashStyle::SysV)
		{
			image.gnuHash = out.size();
			std::uint64_t bloom = 0;
			std::vector<std::uint32_t> buckets(Buckets, 0), chains;
			for (std::uint32_t i = firstDefined; i < count; ++i)
			{
				const std::uint32_t h = ImageGNUHash(symbols[i - 1].name);
				bloom |= (std::uint64_t{ 1 } << (h % 64)) | (std::uint64_t{ 1 } << ((h >> BloomShift) % 64));
				const bool lastOfBucket = ((i + 1) == count) || ((ImageGNUHash(symbols[i].name) % Buckets) != (h % Buckets));
				if (buckets[h % Buckets] == 0)
				{
					buckets[h % Buckets] = i;
				}
				chains.push_back(lastOfBucket ? (h | 1) : (h & ~1u));
			}
			put32(Buckets);
			put32(firstDefined);
			put32(1);
			put32(BloomShift);
			put(&bloom, sizeof(bloom));
			for (const std::uint32_t b : buckets)
			{
				put32(b);
			}
			for (const std::uint32_t c : chains)
			{
				put32(c);
			}
			align();
		}

		if (style != HashStyle::GNU)
		{
			image.sysvHash = out.size();
			std::vector<std::uint32_t> buckets(Buckets, 0), chains(count, 0);
			for (std::uint32_t i = count - 1; i >= 1; --i)
			{
				const std::uint32_t b = ImageSysVHash(symbols[i - 1].name) % Buckets;
				chains[i] = buckets[b];
				buckets[b] = i;
			}
			put32(Buckets);
			put32(count);
			for (const std::uint32_t b : buckets)
			{
				put32(b);
			}
			for (const std::uint32_t c : chains)
			{
				put32(c);
			}
			align();
		}

		image.dynamic = out.size();
		std::vector<Elf64_Dyn> entries{ { DT_SYMTAB, { address(symbolTable) } }, { DT_STRTAB, { address(image.strings) } },
			{ DT_STRSZ, { stringsSize } }, { DT_SYMENT, { sizeof(Elf64_Sym) } }, { DT_VERSYM, { address(versions) } } };
		if (image.gnuHash)
		{
			entries.push_back({ DT_GNU_HASH, { address(image.gnuHash) } });
		}
		if (image.sysvHash)
		{
			entries.push_back({ DT_HASH, { address(image.sysvHash) } });
		}
		entries.push_back({ DT_NULL, { 0 } });
		put(entries.data(), entries.size() * sizeof(Elf64_Dyn));

		Elf64_Ehdr header{};
		std::memcpy(header.e_ident, ELFMAG, SELFMAG);
		header.e_ident[EI_CLASS] = ELFCLASS64;
		header.e_ident[EI_DATA] = ELFDATA2LSB;
		header.e_ident[EI_VERSION] = EV_CURRENT;
		header.e_type = ET_DYN;
		header.e_machine = EM_X86_64;
		header.e_version = EV_CURRENT;
		header.e_phoff = sizeof(Elf64_Ehdr);
		header.e_ehsize = sizeof(Elf64_Ehdr);
		header.e_phentsize = sizeof(Elf64_Phdr);
		header.e_phnum = 3;
		std::memcpy(out.data(), &header, sizeof(header));

		const Elf64_Phdr segments[3] = {
			{ PT_LOAD, PF_R, 0, 0, 0, tables, tables, 0x1000 },
			{ PT_LOAD, PF_R, tables, address(tables), address(tables), (out.size() - tables), (out.size() - tables), 0x1000 },
			{ PT_DYNAMIC, PF_R, image.dynamic, address(image.dynamic), address(image.dynamic), (out.size() - image.dynamic),
				(out.size() - image.dynamic), 8 },
		};
		std::memcpy(out.data() + sizeof(Elf64_Ehdr), segments, sizeof(segments));
		image.bytes = std::move(out);
		return image;
	}
}
