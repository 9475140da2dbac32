#include "platform/delayload/DynamicSymbols.hpp"
#include <elf.h>
#include <cstring>

namespace qrv::platform::delayload
{
	namespace
	{
		template <class T>
		[[nodiscard]] bool Load(const std::span<const std::uint8_t> file, const std::uint64_t offset, T& value) noexcept
		{
			if ((offset > file.size()) || (sizeof(T) > (file.size() - offset)))
			{
				return false;
			}

			std::memcpy(&value, (file.data() + offset), sizeof(T));
			return true;
		}

		// a + b * c, false when it does not fit.
		[[nodiscard]] bool Offset(const std::uint64_t a, const std::uint64_t b, const std::uint64_t c, std::uint64_t& out) noexcept
		{
			std::uint64_t product = 0;
			return ((not __builtin_mul_overflow(b, c, &product)) && (not __builtin_add_overflow(a, product, &out)));
		}

		[[nodiscard]] std::uint32_t GNUHash(const std::string_view name) noexcept
		{
			std::uint32_t h = 5381;

			for (const char c : name)
			{
				h = ((h << 5) + h + static_cast<unsigned char>(c));
			}

			return h;
		}

		[[nodiscard]] std::uint32_t SysVHash(const std::string_view name) noexcept
		{
			std::uint32_t h = 0;

			for (const char c : name)
			{
				h = ((h << 4) + static_cast<unsigned char>(c));
				const std::uint32_t high = (h & 0xF0000000u);
				h ^= (high >> 24);
				h &= ~high;
			}

			return h;
		}

		struct GNUHashHeader
		{
			std::uint32_t buckets;
			std::uint32_t firstSymbol;
			std::uint32_t bloomWords;
			std::uint32_t bloomShift;
		};

		struct SysVHashHeader
		{
			std::uint32_t buckets;
			std::uint32_t chains;
		};

		// The file offset of an address of the loaded image, through the loadable segment that
		// holds it in the file.
		[[nodiscard]] bool FileOffset(const std::span<const std::uint8_t> file, const Elf64_Ehdr& header, const std::uint64_t address,
			std::uint64_t& offset) noexcept
		{
			for (std::uint32_t i = 0; i < header.e_phnum; ++i)
			{
				std::uint64_t at = 0;
				Elf64_Phdr segment{};

				if ((not Offset(header.e_phoff, i, sizeof(Elf64_Phdr), at)) || (not Load(file, at, segment)))
				{
					return false;
				}

				if ((segment.p_type == PT_LOAD) && (address >= segment.p_vaddr) && ((address - segment.p_vaddr) < segment.p_filesz))
				{
					return ((not __builtin_add_overflow(segment.p_offset, (address - segment.p_vaddr), &offset)) && (offset <= file.size()));
				}
			}

			return false;
		}
	}

	std::optional<DynamicSymbols> DynamicSymbols::Read(const std::span<const std::uint8_t> file) noexcept
	{
#if defined(__x86_64__)
		Elf64_Ehdr header{};

		if ((not Load(file, 0, header)) || (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) || (header.e_ident[EI_CLASS] != ELFCLASS64)
			|| (header.e_ident[EI_DATA] != ELFDATA2LSB) || (header.e_ident[EI_VERSION] != EV_CURRENT) || (header.e_type != ET_DYN)
			|| (header.e_machine != EM_X86_64) || (header.e_phentsize != sizeof(Elf64_Phdr)) || (header.e_phnum == 0)
			|| (header.e_phnum == PN_XNUM))
		{
			return std::nullopt;
		}

		// The dynamic section, as the loader finds it: through its program header.
		std::optional<Elf64_Phdr> dynamic;

		for (std::uint32_t i = 0; (i < header.e_phnum) && (not dynamic); ++i)
		{
			std::uint64_t at = 0;
			Elf64_Phdr segment{};

			if ((not Offset(header.e_phoff, i, sizeof(Elf64_Phdr), at)) || (not Load(file, at, segment)))
			{
				return std::nullopt;
			}

			if (segment.p_type == PT_DYNAMIC)
			{
				dynamic = segment;
			}
		}

		if (not dynamic)
		{
			return std::nullopt;
		}

		std::optional<std::uint64_t> symbols, strings, stringsSize, versions, gnuHash, sysvHash;

		for (std::uint64_t i = 0; i < (dynamic->p_filesz / sizeof(Elf64_Dyn)); ++i)
		{
			std::uint64_t at = 0;
			Elf64_Dyn entry{};

			if ((not Offset(dynamic->p_offset, i, sizeof(Elf64_Dyn), at)) || (not Load(file, at, entry)))
			{
				return std::nullopt;
			}

			if (entry.d_tag == DT_NULL)
			{
				break;
			}

			switch (entry.d_tag)
			{
			case DT_SYMTAB:
				symbols = entry.d_un.d_ptr;
				break;
			case DT_STRTAB:
				strings = entry.d_un.d_ptr;
				break;
			case DT_STRSZ:
				stringsSize = entry.d_un.d_val;
				break;
			case DT_SYMENT:
				if (entry.d_un.d_val != sizeof(Elf64_Sym))
				{
					return std::nullopt;
				}
				break;
			case DT_VERSYM:
				versions = entry.d_un.d_ptr;
				break;
			case DT_GNU_HASH:
				gnuHash = entry.d_un.d_ptr;
				break;
			case DT_HASH:
				sysvHash = entry.d_un.d_ptr;
				break;
			default:
				break;
			}
		}

		if ((not symbols) || (not strings) || (not stringsSize) || ((not gnuHash) && (not sysvHash)))
		{
			return std::nullopt;
		}

		DynamicSymbols result;
		result.m_file = file;
		result.m_stringsSize = *stringsSize;

		if ((not FileOffset(file, header, *symbols, result.m_symbols)) || (not FileOffset(file, header, *strings, result.m_strings))
			|| result.bytes(result.m_strings, result.m_stringsSize).empty())
		{
			return std::nullopt;
		}

		if (versions)
		{
			std::uint64_t offset = 0;

			if (not FileOffset(file, header, *versions, offset))
			{
				return std::nullopt;
			}

			result.m_versions = offset;
		}

		// The loader reads GNU's table where there is one, and only then the older one; each is
		// checked whole up to its chains, whose length only the lookups find out.
		if (gnuHash)
		{
			std::uint64_t offset = 0;
			GNUHashHeader table{};
			std::uint64_t tableSize = 0;

			if ((not FileOffset(file, header, *gnuHash, offset)) || (not Load(file, offset, table)) || (table.buckets == 0)
				|| (table.bloomWords == 0) || (table.bloomShift >= 32)
				|| (not Offset(sizeof(GNUHashHeader) + (std::uint64_t{ table.buckets } * 4), table.bloomWords, sizeof(std::uint64_t), tableSize))
				|| result.bytes(offset, tableSize).empty())
			{
				return std::nullopt;
			}

			result.m_gnuHash = offset;
		}
		else
		{
			std::uint64_t offset = 0;
			SysVHashHeader table{};

			if ((not FileOffset(file, header, *sysvHash, offset)) || (not Load(file, offset, table)) || (table.buckets == 0)
				|| result.bytes(offset, (sizeof(SysVHashHeader) + ((std::uint64_t{ table.buckets } + table.chains) * 4))).empty())
			{
				return std::nullopt;
			}

			result.m_sysvHash = offset;
		}

		return result;
#else
		(void)file;
		return std::nullopt;
#endif
	}

	std::span<const std::uint8_t> DynamicSymbols::bytes(const std::uint64_t offset, const std::uint64_t length) const noexcept
	{
		if ((length == 0) || (offset > m_file.size()) || (length > (m_file.size() - offset)))
		{
			return{};
		}

		return m_file.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
	}

	bool DynamicSymbols::defines(const std::string_view name) const noexcept
	{
		if (name.empty())
		{
			return false;
		}

		return (m_gnuHash ? definesByGNUHash(name) : definesBySysVHash(name));
	}

	bool DynamicSymbols::matches(const std::uint32_t index, const std::string_view name) const noexcept
	{
		std::uint64_t at = 0;
		Elf64_Sym symbol{};

		if ((not Offset(m_symbols, index, sizeof(Elf64_Sym), at)) || (not Load(m_file, at, symbol)))
		{
			return false;
		}

		// What dlsym gives: defined here, of a kind a name may be bound to, global, weak or unique,
		// and with an address (a version's own name has the value 0 and is never found).
		const unsigned kind = ELF64_ST_TYPE(symbol.st_info);
		const unsigned binding = ELF64_ST_BIND(symbol.st_info);
		constexpr unsigned Kinds = ((1u << STT_NOTYPE) | (1u << STT_OBJECT) | (1u << STT_FUNC) | (1u << STT_COMMON) | (1u << STT_TLS) | (1u << STT_GNU_IFUNC));

		if ((symbol.st_shndx == SHN_UNDEF) || ((symbol.st_value == 0) && (kind != STT_TLS))
			|| ((kind >= 32) || (((1u << kind) & Kinds) == 0))
			|| ((binding != STB_GLOBAL) && (binding != STB_WEAK) && (binding != STB_GNU_UNIQUE)))
		{
			return false;
		}

		// A name asked for without a version never finds a hidden one (an older version kept for
		// programs linked against it).
		if (m_versions)
		{
			std::uint16_t version = 0;

			if ((not Offset(*m_versions, index, sizeof(version), at)) || (not Load(m_file, at, version)) || ((version & 0x8000) != 0))
			{
				return false;
			}
		}

		if (symbol.st_name >= m_stringsSize)
		{
			return false;
		}

		// The name and its terminating NUL, inside the string table.
		const std::span<const std::uint8_t> text = bytes((m_strings + symbol.st_name), (name.size() + 1));
		return ((not text.empty()) && ((symbol.st_name + name.size()) < m_stringsSize) && (std::memcmp(text.data(), name.data(), name.size()) == 0)
			&& (text[name.size()] == 0));
	}

	bool DynamicSymbols::definesByGNUHash(const std::string_view name) const noexcept
	{
		GNUHashHeader table{};

		if (not Load(m_file, *m_gnuHash, table))
		{
			return false;
		}

		const std::uint32_t hash = GNUHash(name);
		const std::uint64_t bloom = (*m_gnuHash + sizeof(GNUHashHeader));
		const std::uint64_t buckets = (bloom + (std::uint64_t{ table.bloomWords } * sizeof(std::uint64_t)));
		const std::uint64_t chains = (buckets + (std::uint64_t{ table.buckets } * 4));

		// The filter first, as the loader reads it: one word, two bits of the hash.
		std::uint64_t word = 0;

		if (not Load(m_file, (bloom + (((hash / 64) & (table.bloomWords - 1)) * sizeof(std::uint64_t))), word))
		{
			return false;
		}

		if ((((word >> (hash % 64)) & (word >> ((hash >> table.bloomShift) % 64))) & 1) == 0)
		{
			return false;
		}

		std::uint32_t index = 0;

		if ((not Load(m_file, (buckets + (std::uint64_t{ hash % table.buckets } * 4)), index)) || (index == 0) || (index < table.firstSymbol))
		{
			return false;
		}

		// The bucket's chain: the hashes of its symbols, one after another, the last one's lowest
		// bit set. Every step moves on through the file, so a chain without an end stops at the
		// file's end.
		for (std::uint64_t i = index;; ++i)
		{
			std::uint64_t at = 0;
			std::uint32_t chained = 0;

			if ((i > UINT32_MAX) || (not Offset(chains, (i - table.firstSymbol), 4, at)) || (not Load(m_file, at, chained)))
			{
				return false;
			}

			if ((((chained ^ hash) >> 1) == 0) && matches(static_cast<std::uint32_t>(i), name))
			{
				return true;
			}

			if ((chained & 1) != 0)
			{
				return false;
			}
		}
	}

	bool DynamicSymbols::definesBySysVHash(const std::string_view name) const noexcept
	{
		SysVHashHeader table{};

		if (not Load(m_file, *m_sysvHash, table))
		{
			return false;
		}

		const std::uint64_t buckets = (*m_sysvHash + sizeof(SysVHashHeader));
		const std::uint64_t chains = (buckets + (std::uint64_t{ table.buckets } * 4));
		std::uint32_t index = 0;

		if (not Load(m_file, (buckets + (std::uint64_t{ SysVHash(name) % table.buckets } * 4)), index))
		{
			return false;
		}

		// A chain that loops comes back within as many steps as there are chain entries.
		for (std::uint32_t steps = 0; (index != STN_UNDEF) && (index < table.chains) && (steps < table.chains); ++steps)
		{
			if (matches(index, name))
			{
				return true;
			}

			if (not Load(m_file, (chains + (std::uint64_t{ index } * 4)), index))
			{
				return false;
			}
		}

		return false;
	}
}
