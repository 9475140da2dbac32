#include "platform/delayload/DynamicSymbols.hpp"
#include <elf.h>
#include <algorithm>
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
		std::optional<std::uint64_t> soname, runPath, rPath, verneed, verdef, rela, relaSize, jmprel, jmprelSize;
		std::uint64_t relaCount = 0, pltKind = DT_RELA, flags = 0, flags1 = 0;
		std::vector<std::uint64_t> needed;
		bool asksMore = false, unreadRelocations = false;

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
			case DT_NEEDED:
				if (needed.size() >= 4096)
				{
					return std::nullopt;
				}
				needed.push_back(entry.d_un.d_val);
				break;
			case DT_SONAME:
				soname = entry.d_un.d_val;
				break;
			case DT_RUNPATH:
				runPath = entry.d_un.d_val;
				break;
			case DT_RPATH:
				rPath = entry.d_un.d_val;
				break;
			case DT_VERNEED:
				verneed = entry.d_un.d_ptr;
				break;
			case DT_VERDEF:
				verdef = entry.d_un.d_ptr;
				break;
			case DT_RELA:
				rela = entry.d_un.d_ptr;
				break;
			case DT_RELASZ:
				relaSize = entry.d_un.d_val;
				break;
			case DT_RELAENT:
				unreadRelocations = (unreadRelocations || (entry.d_un.d_val != sizeof(Elf64_Rela)));
				break;
			case DT_RELACOUNT:
				relaCount = entry.d_un.d_val;
				break;
			case DT_JMPREL:
				jmprel = entry.d_un.d_ptr;
				break;
			case DT_PLTRELSZ:
				jmprelSize = entry.d_un.d_val;
				break;
			case DT_PLTREL:
				pltKind = entry.d_un.d_val;
				break;
			case DT_REL:
			case DT_RELSZ:
				unreadRelocations = true;
				break;
			case DT_FLAGS:
				flags = entry.d_un.d_val;
				break;
			case DT_FLAGS_1:
				flags1 = entry.d_un.d_val;
				break;
			case DT_AUDIT:
			case DT_DEPAUDIT:
				asksMore = true;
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

		// What the loader reads to load it. Each string ends within the string table.
		for (const std::uint64_t name : needed)
		{
			const std::optional<std::string_view> text = result.string(name);
			if (not text)
			{
				return std::nullopt;
			}
			result.m_needed.push_back(*text);
		}
		for (const auto& [offset, field] : { std::pair{ soname, &result.m_soname }, std::pair{ runPath, &result.m_runPath }, std::pair{ rPath, &result.m_rPath } })
		{
			if (offset)
			{
				*field = result.string(*offset);
				if (not *field)
				{
					return std::nullopt;
				}
			}
		}
		result.m_flags1 = flags1;

		// The relocation tables, each whole in the file.
		const auto relocations = [&](const std::optional<std::uint64_t> address, const std::optional<std::uint64_t> size, Relocations& table)
			{
				if ((not address) || (not size) || (*size == 0))
				{
					return true;
				}
				std::uint64_t offset = 0;
				if ((not FileOffset(file, header, *address, offset)) || result.bytes(offset, *size).empty())
				{
					return false;
				}
				table.offset = offset;
				table.size = *size;
				return true;
			};
		if ((not relocations(rela, relaSize, result.m_rela)) || (not relocations(jmprel, jmprelSize, result.m_plt)))
		{
			return std::nullopt;
		}
		result.m_rela.relative = relaCount;
		result.m_unreadRelocations = (unreadRelocations || (jmprel && (pltKind != DT_RELA)) || (rela.has_value() != relaSize.has_value()));

		// The segments the loader treats apart: thread-local storage in the static block, and an
		// executable stack.
		for (std::uint32_t i = 0; i < header.e_phnum; ++i)
		{
			std::uint64_t at = 0;
			Elf64_Phdr segment{};
			if ((not Offset(header.e_phoff, i, sizeof(Elf64_Phdr), at)) || (not Load(file, at, segment)))
			{
				return std::nullopt;
			}
			if ((segment.p_type == PT_TLS) && ((flags & DF_STATIC_TLS) != 0))
			{
				const std::uint64_t align = std::max<std::uint64_t>(segment.p_align, 1);
				if ((segment.p_memsz > (UINT32_MAX)) || (align > 4096))
				{
					asksMore = true;
				}
				else
				{
					result.m_staticTLS = (((segment.p_memsz + align - 1) / align) * align);
				}
			}
			if ((segment.p_type == PT_GNU_STACK) && ((segment.p_flags & PF_X) != 0))
			{
				result.m_executableStack = true;
			}
		}
		result.m_asksMore = (asksMore || ((flags1 & DF_1_NOOPEN) != 0) || (header.e_ident[EI_OSABI] != ELFOSABI_SYSV && header.e_ident[EI_OSABI] != ELFOSABI_GNU)
			|| (header.e_ident[EI_ABIVERSION] != 0));

		std::optional<std::uint64_t> verneedOffset, verdefOffset;
		for (const auto& [address, offset] : { std::pair{ verneed, &verneedOffset }, std::pair{ verdef, &verdefOffset } })
		{
			if (address)
			{
				std::uint64_t at = 0;
				if (not FileOffset(file, header, *address, at))
				{
					return std::nullopt;
				}
				*offset = at;
			}
		}
		if (not result.readVersionTables(verneedOffset, verdefOffset))
		{
			return std::nullopt;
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

	std::optional<std::string_view> DynamicSymbols::string(const std::uint64_t offset) const noexcept
	{
		if (offset >= m_stringsSize)
		{
			return std::nullopt;
		}

		const std::span<const std::uint8_t> rest = bytes((m_strings + offset), (m_stringsSize - offset));
		const void* end = (rest.empty() ? nullptr : std::memchr(rest.data(), 0, rest.size()));
		if (not end)
		{
			return std::nullopt;
		}

		return std::string_view{ reinterpret_cast<const char*>(rest.data()), static_cast<size_t>(static_cast<const std::uint8_t*>(end) - rest.data()) };
	}

	bool DynamicSymbols::isDefinition(const std::uint32_t index, const std::string_view name) const noexcept
	{
		std::uint64_t at = 0;
		Elf64_Sym symbol{};

		if ((not Offset(m_symbols, index, sizeof(Elf64_Sym), at)) || (not Load(m_file, at, symbol)))
		{
			return false;
		}

		// What the loader binds to: defined here, of a kind a name may be bound to, global, weak or
		// unique, and with an address (a version's own name has the value 0 and is never found).
		const unsigned kind = ELF64_ST_TYPE(symbol.st_info);
		const unsigned binding = ELF64_ST_BIND(symbol.st_info);
		constexpr unsigned Kinds = ((1u << STT_NOTYPE) | (1u << STT_OBJECT) | (1u << STT_FUNC) | (1u << STT_COMMON) | (1u << STT_TLS) | (1u << STT_GNU_IFUNC));

		if ((symbol.st_shndx == SHN_UNDEF) || ((symbol.st_value == 0) && (kind != STT_TLS))
			|| ((kind >= 32) || (((1u << kind) & Kinds) == 0))
			|| ((binding != STB_GLOBAL) && (binding != STB_WEAK) && (binding != STB_GNU_UNIQUE)))
		{
			return false;
		}

		// The name and its terminating NUL, inside the string table.
		std::uint64_t end = 0;
		if (__builtin_add_overflow(std::uint64_t{ symbol.st_name }, name.size(), &end) || (end >= m_stringsSize))
		{
			return false;
		}
		const std::span<const std::uint8_t> text = bytes((m_strings + symbol.st_name), (name.size() + 1));
		return ((not text.empty()) && (std::memcmp(text.data(), name.data(), name.size()) == 0) && (text[name.size()] == 0));
	}

	std::optional<std::uint16_t> DynamicSymbols::versionOf(const std::uint32_t index) const noexcept
	{
		std::uint64_t at = 0;
		std::uint16_t version = 0;

		if ((not m_versions) || (not Offset(*m_versions, index, sizeof(version), at)) || (not Load(m_file, at, version)))
		{
			return std::nullopt;
		}

		return version;
	}

	bool DynamicSymbols::matches(const std::uint32_t index, const std::string_view name) const noexcept
	{
		if (not isDefinition(index, name))
		{
			return false;
		}

		// A name asked for without a version never finds a hidden one (an older version kept for
		// programs linked against it).
		if (m_versions)
		{
			const std::optional<std::uint16_t> version = versionOf(index);
			return (version && ((*version & 0x8000) == 0));
		}

		return true;
	}

	HashedName HashedName::Of(const std::string_view name) noexcept
	{
		return HashedName{ name, GNUHash(name) };
	}

	template <class Visit>
	bool DynamicSymbols::forEachCandidate(const HashedName& name, Visit&& visit) const noexcept
	{
		if (name.name.empty())
		{
			return false;
		}

		if (m_gnuHash)
		{
			GNUHashHeader table{};

			if (not Load(m_file, *m_gnuHash, table))
			{
				return false;
			}

			const std::uint32_t hash = name.gnu;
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

			// The bucket's chain: the hashes of its symbols, one after another, the last one's
			// lowest bit set. Every step moves on through the file, so a chain without an end stops
			// at the file's end.
			for (std::uint64_t i = index;; ++i)
			{
				std::uint64_t at = 0;
				std::uint32_t chained = 0;

				if ((i > UINT32_MAX) || (not Offset(chains, (i - table.firstSymbol), 4, at)) || (not Load(m_file, at, chained)))
				{
					return false;
				}

				if ((((chained ^ hash) >> 1) == 0) && visit(static_cast<std::uint32_t>(i)))
				{
					return true;
				}

				if ((chained & 1) != 0)
				{
					return false;
				}
			}
		}

		SysVHashHeader table{};

		if (not Load(m_file, *m_sysvHash, table))
		{
			return false;
		}

		const std::uint64_t buckets = (*m_sysvHash + sizeof(SysVHashHeader));
		const std::uint64_t chains = (buckets + (std::uint64_t{ table.buckets } * 4));
		std::uint32_t index = 0;

		if (not Load(m_file, (buckets + (std::uint64_t{ SysVHash(name.name) % table.buckets } * 4)), index))
		{
			return false;
		}

		// A chain that loops comes back within as many steps as there are chain entries.
		for (std::uint32_t steps = 0; (index != STN_UNDEF) && (index < table.chains) && (steps < table.chains); ++steps)
		{
			if (visit(index))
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

	bool DynamicSymbols::defines(const std::string_view name) const noexcept
	{
		return forEachCandidate(HashedName::Of(name), [&](const std::uint32_t index) { return matches(index, name); });
	}

	bool DynamicSymbols::noDefaultLibraries() const noexcept
	{
		return ((m_flags1 & DF_1_NODEFLIB) != 0);
	}

	bool DynamicSymbols::definesVersion(const std::string_view name) const noexcept
	{
		return (std::find(m_versionNames.begin(), m_versionNames.end(), name) != m_versionNames.end()) && (not name.empty());
	}

	bool DynamicSymbols::binds(const HashedName& hashed, const VersionNeed* version) const noexcept
	{
		const std::string_view name = hashed.name;
		// As the loader matches a definition for a relocation: in an object without versions any
		// definition; else a versioned reference takes its version, or a definition of no version
		// that is not hidden (unless the reference itself is hidden); a plain reference takes a
		// definition of no version (index 0 to 2), or the one non-hidden version when there is
		// exactly one.
		size_t versioned = 0;
		const bool direct = forEachCandidate(hashed, [&](const std::uint32_t index)
			{
				if (not isDefinition(index, name))
				{
					return false;
				}
				if (not m_versions)
				{
					return true;
				}
				const std::optional<std::uint16_t> entry = versionOf(index);
				if (not entry)
				{
					return false;
				}
				const std::uint16_t number = (*entry & 0x7FFF);
				const bool hiddenHere = ((*entry & 0x8000) != 0);
				const std::string_view defined = ((number < m_versionNames.size()) ? m_versionNames[number] : std::string_view{});
				if (version)
				{
					return ((defined == version->name) || ((not version->hidden) && defined.empty() && (not hiddenHere)));
				}
				if (number < 3)
				{
					return true;
				}
				versioned += (hiddenHere ? 0 : 1);
				return false;
			});
		return (direct || ((not version) && (versioned == 1)));
	}

	bool DynamicSymbols::readVersionTables(const std::optional<std::uint64_t> verneed, const std::optional<std::uint64_t> verdef)
	{
		// Each walk follows the records' own next offsets, as the loader does; a file has fewer
		// records than bytes, so the walks end.
		std::uint64_t steps = 0;
		const std::uint64_t most = (m_file.size() / 8);

		if (verneed)
		{
			for (std::uint64_t at = *verneed;;)
			{
				Elf64_Verneed need{};
				if ((++steps > most) || (not Load(m_file, at, need)))
				{
					return false;
				}
				// Only the first record format is known to the loader; it refuses any other.
				if (need.vn_version != 1)
				{
					m_asksMore = true;
				}
				const std::optional<std::string_view> file = string(need.vn_file);
				if (not file)
				{
					return false;
				}
				std::uint64_t auxAt = 0;
				if (__builtin_add_overflow(at, need.vn_aux, &auxAt))
				{
					return false;
				}
				for (std::uint32_t i = 0; i < need.vn_cnt; ++i)
				{
					Elf64_Vernaux aux{};
					if ((++steps > most) || (not Load(m_file, auxAt, aux)))
					{
						return false;
					}
					const std::optional<std::string_view> name = string(aux.vna_name);
					if (not name)
					{
						return false;
					}
					m_versionNeeds.push_back(VersionNeed{ *file, *name, static_cast<std::uint16_t>(aux.vna_other & 0x7FFF),
						((aux.vna_flags & VER_FLG_WEAK) != 0), ((aux.vna_other & 0x8000) != 0) });
					if ((aux.vna_next == 0) || __builtin_add_overflow(auxAt, aux.vna_next, &auxAt))
					{
						break;
					}
				}
				if ((need.vn_next == 0) || __builtin_add_overflow(at, need.vn_next, &at))
				{
					break;
				}
			}
		}

		if (verdef)
		{
			for (std::uint64_t at = *verdef;;)
			{
				Elf64_Verdef definition{};
				Elf64_Verdaux aux{};
				std::uint64_t auxAt = 0;
				if ((++steps > most) || (not Load(m_file, at, definition)) || __builtin_add_overflow(at, definition.vd_aux, &auxAt)
					|| (not Load(m_file, auxAt, aux)))
				{
					return false;
				}
				if (definition.vd_version != 1)
				{
					m_asksMore = true;
				}
				const std::optional<std::string_view> name = string(aux.vda_name);
				if (not name)
				{
					return false;
				}
				const std::uint16_t number = (definition.vd_ndx & 0x7FFF);
				if (m_versionNames.size() <= number)
				{
					m_versionNames.resize(number + 1);
				}
				// The base (the object's own name) is no version a symbol is matched by.
				if ((definition.vd_flags & VER_FLG_BASE) == 0)
				{
					m_versionNames[number] = *name;
				}
				if ((definition.vd_next == 0) || __builtin_add_overflow(at, definition.vd_next, &at))
				{
					break;
				}
			}
			// An object whose only definition is its base still has versions.
			if (m_versionNames.empty())
			{
				m_versionNames.resize(1);
			}
		}

		return true;
	}

	std::optional<std::vector<SymbolReference>> DynamicSymbols::references() const
	{
		if (m_unreadRelocations)
		{
			return std::nullopt;
		}

		// The symbols the relocations name, of the types the loader takes; a copy relocation or a
		// type it does not know leaves nothing to tell.
		std::vector<std::uint32_t> indices;
		for (const Relocations* table : { &m_rela, &m_plt })
		{
			const std::uint64_t count = (table->size / sizeof(Elf64_Rela));
			for (std::uint64_t i = ((table == &m_rela) ? std::min(table->relative, count) : 0); i < count; ++i)
			{
				Elf64_Rela entry{};
				if (not Load(m_file, (table->offset + (i * sizeof(Elf64_Rela))), entry))
				{
					return std::nullopt;
				}
				switch (ELF64_R_TYPE(entry.r_info))
				{
				case R_X86_64_NONE:
				case R_X86_64_RELATIVE:
					continue;
				case R_X86_64_64:
				case R_X86_64_PC32:
				case R_X86_64_GLOB_DAT:
				case R_X86_64_JUMP_SLOT:
				case R_X86_64_32:
				case R_X86_64_DTPMOD64:
				case R_X86_64_DTPOFF64:
				case R_X86_64_TPOFF64:
				case R_X86_64_SIZE32:
				case R_X86_64_SIZE64:
				case R_X86_64_TLSDESC:
				case R_X86_64_IRELATIVE:
					break;
				default:
					return std::nullopt;
				}
				if (const std::uint32_t index = static_cast<std::uint32_t>(ELF64_R_SYM(entry.r_info)); index != 0)
				{
					indices.push_back(index);
				}
			}
		}
		// Each symbol once, in the order of the table; an index past what the file could hold is
		// no symbol.
		const std::uint64_t most = (m_file.size() / sizeof(Elf64_Sym));
		std::vector<bool> named(indices.empty() ? 0 : (*std::max_element(indices.begin(), indices.end()) + size_t{ 1 }));
		if (named.size() > most)
		{
			return std::nullopt;
		}
		for (const std::uint32_t index : indices)
		{
			named[index] = true;
		}

		std::vector<SymbolReference> references;
		for (std::uint32_t index = 1; index < named.size(); ++index)
		{
			if (not named[index])
			{
				continue;
			}
			std::uint64_t at = 0;
			Elf64_Sym symbol{};
			if ((not Offset(m_symbols, index, sizeof(Elf64_Sym), at)) || (not Load(m_file, at, symbol)))
			{
				return std::nullopt;
			}
			if ((symbol.st_shndx != SHN_UNDEF) || (ELF64_ST_BIND(symbol.st_info) == STB_WEAK))
			{
				continue;
			}
			const std::optional<std::string_view> name = string(symbol.st_name);
			if ((not name) || name->empty())
			{
				return std::nullopt;
			}
			SymbolReference reference{ *name, nullptr };
			if (m_versions)
			{
				const std::optional<std::uint16_t> entry = versionOf(index);
				if (not entry)
				{
					return std::nullopt;
				}
				if (const std::uint16_t number = (*entry & 0x7FFF); number >= 2)
				{
					const auto need = std::find_if(m_versionNeeds.begin(), m_versionNeeds.end(), [&](const VersionNeed& n) { return (n.index == number); });
					if (need == m_versionNeeds.end())
					{
						return std::nullopt;
					}
					reference.version = &*need;
				}
			}
			references.push_back(reference);
		}
		return references;
	}
}
