#include "platform/delayload/DynamicSymbols.hpp"
#include <elf.h>
#include <algorithm>
#include <cstring>

namespace qrv::platform::delayload
{
	namespace
	{
		// The page size of x86-64, by which the loader maps segments.
		constexpr std::uint64_t PageSize = 4096;

		// Beyond these the loader's mappings may fail for want of address space or memory, which
		// the proof does not weigh.
		constexpr std::uint64_t MostImageSize = (std::uint64_t{ 1 } << 30);

		constexpr std::uint64_t MostSegmentAlignment = (std::uint64_t{ 1 } << 26);

		// GNU_PROPERTY_X86_FEATURE_2_USED: what the object uses, which the loader does not weigh.
		constexpr std::uint32_t X86Features2Used = 0xc0010001;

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

		[[nodiscard]] constexpr std::uint64_t AlignUp(const std::uint64_t value, const std::uint64_t alignment) noexcept
		{
			return ((value + (alignment - 1)) & ~(alignment - 1));
		}

		[[nodiscard]] constexpr bool PowerOfTwo(const std::uint64_t value) noexcept
		{
			return ((value != 0) && ((value & (value - 1)) == 0));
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

		// The bytes a relocation of this type writes; 0 for a type the proof does not model.
		[[nodiscard]] std::uint64_t Width(const std::uint32_t type) noexcept
		{
			switch (type)
			{
			case R_X86_64_64:
			case R_X86_64_GLOB_DAT:
			case R_X86_64_JUMP_SLOT:
			case R_X86_64_RELATIVE:
			case R_X86_64_DTPMOD64:
			case R_X86_64_DTPOFF64:
			case R_X86_64_TPOFF64:
			case R_X86_64_SIZE64:
				return 8;
			case R_X86_64_TLSDESC:
				return 16;
			case R_X86_64_PC32:
			case R_X86_64_32:
			case R_X86_64_SIZE32:
				return 4;
			default:
				return 0;
			}
		}

		[[nodiscard]] bool ThreadLocal(const std::uint32_t type) noexcept
		{
			return ((type == R_X86_64_DTPMOD64) || (type == R_X86_64_DTPOFF64) || (type == R_X86_64_TPOFF64) || (type == R_X86_64_TLSDESC));
		}
	}

	void DynamicSymbols::unmodelled(const std::string_view what) noexcept
	{
		if (m_unmodelled.empty())
		{
			m_unmodelled = what;
		}
	}

	std::optional<std::uint64_t> DynamicSymbols::fileOffset(const std::uint64_t address, const std::uint64_t length) const noexcept
	{
		for (const Segment& segment : m_segments)
		{
			if ((address >= segment.address) && ((address - segment.address) <= segment.fileSize)
				&& (length <= (segment.fileSize - (address - segment.address))))
			{
				return (segment.offset + (address - segment.address));
			}
		}
		return std::nullopt;
	}

	bool DynamicSymbols::mapped(const std::uint64_t address, const std::uint64_t length, const std::uint32_t flags) const noexcept
	{
		for (const Segment& segment : m_segments)
		{
			if ((address >= segment.address) && ((address - segment.address) <= segment.memorySize)
				&& (length <= (segment.memorySize - (address - segment.address))))
			{
				return ((segment.flags & flags) == flags);
			}
		}
		return false;
	}

	bool DynamicSymbols::readSegments(const std::span<const std::uint8_t> file, const std::uint16_t count, const std::uint64_t at,
		std::optional<Segment>& dynamic)
	{
		std::optional<Elf64_Phdr> tls, relro;
		std::vector<Elf64_Phdr> notes;
		int dynamics = 0, tlsSegments = 0, relros = 0;

		for (std::uint32_t i = 0; i < count; ++i)
		{
			std::uint64_t where = 0;
			Elf64_Phdr segment{};
			if ((not Offset(at, i, sizeof(Elf64_Phdr), where)) || (not Load(file, where, segment)))
			{
				return false;
			}

			switch (segment.p_type)
			{
			case PT_LOAD:
			{
				// As the loader maps it: page by page, from the file up to its file size, zeros up to
				// its memory size, each segment above the one before.
				std::uint64_t fileEnd = 0, memoryEnd = 0;
				if (((segment.p_vaddr - segment.p_offset) % PageSize) != 0)
				{
					unmodelled("a segment's address and file offset differ by other than whole pages");
				}
				if (segment.p_filesz > segment.p_memsz)
				{
					unmodelled("a segment larger in the file than in memory");
				}
				if (__builtin_add_overflow(segment.p_offset, segment.p_filesz, &fileEnd) || (fileEnd > file.size()))
				{
					unmodelled("a segment that reaches past the end of the file");
				}
				if (__builtin_add_overflow(segment.p_vaddr, segment.p_memsz, &memoryEnd) || (memoryEnd > (std::uint64_t{ 1 } << 47)))
				{
					unmodelled("a segment beyond the address space");
				}
				if (PowerOfTwo(segment.p_align) && (segment.p_align > MostSegmentAlignment))
				{
					unmodelled("a segment aligned to more than the loader is sure to map");
				}
				if ((not m_segments.empty())
					&& ((segment.p_vaddr & ~(PageSize - 1)) < AlignUp((m_segments.back().address + m_segments.back().memorySize), PageSize)))
				{
					unmodelled("loadable segments that overlap or are out of order");
				}
				m_segments.push_back(Segment{ segment.p_vaddr, segment.p_offset, segment.p_filesz, segment.p_memsz, segment.p_flags });
				break;
			}
			case PT_DYNAMIC:
				++dynamics;
				dynamic = Segment{ segment.p_vaddr, segment.p_offset, segment.p_filesz, segment.p_memsz, segment.p_flags };
				break;
			case PT_TLS:
				++tlsSegments;
				tls = segment;
				break;
			case PT_GNU_RELRO:
				++relros;
				relro = segment;
				break;
			case PT_GNU_STACK:
				m_executableStack = (m_executableStack || ((segment.p_flags & PF_X) != 0));
				break;
			case PT_NOTE:
			case PT_GNU_PROPERTY:
				notes.push_back(segment);
				break;
			default:
				break;
			}
		}

		if (m_segments.empty())
		{
			return false;
		}
		const Segment& first = m_segments.front();
		const Segment& last = m_segments.back();
		if ((AlignUp((last.address + last.memorySize), PageSize) - (first.address & ~(PageSize - 1))) > MostImageSize)
		{
			unmodelled("an image larger than the loader is sure to map");
		}

		// The loader takes the last of each of these: one alone is what the proof models.
		if ((dynamics > 1) || (tlsSegments > 1) || (relros > 1))
		{
			unmodelled("more than one dynamic, TLS or RELRO segment");
		}
		if (relro && (relro->p_memsz > 0) && (not mapped(relro->p_vaddr, relro->p_memsz, 0)))
		{
			unmodelled("a RELRO region outside its segment");
		}
		if (tls && (tls->p_memsz > 0))
		{
			m_hasTLS = true;
			if ((not PowerOfTwo(tls->p_align)) || (tls->p_align > PageSize) || (tls->p_memsz > UINT32_MAX) || (tls->p_filesz > tls->p_memsz)
				|| ((tls->p_filesz > 0) && (not mapped(tls->p_vaddr, tls->p_filesz, PF_R))))
			{
				unmodelled("a TLS segment the loader would not lay out");
			}
			else
			{
				m_staticTLS = AlignUp(tls->p_memsz, tls->p_align);
			}
		}

		// The notes the loader reads: the ABI tag, by which it may pass the file over, and the
		// properties, by which it may refuse it.
		for (const Elf64_Phdr& note : notes)
		{
			// The loader reads the properties from memory, as long as the segment is there, and the
			// ABI tag from the file: both the same bytes.
			const std::uint64_t align = ((note.p_align < 4) ? 4 : note.p_align);
			const std::span<const std::uint8_t> body = bytes(note.p_offset, note.p_filesz);
			if (note.p_memsz != note.p_filesz)
			{
				unmodelled("a note the loader reads elsewhere than the file holds it");
				continue;
			}
			if ((note.p_filesz == 0) || ((align != 4) && (align != 8)))
			{
				continue;
			}
			if (body.empty() || (fileOffset(note.p_vaddr, note.p_filesz) != note.p_offset))
			{
				unmodelled("a note the loader reads elsewhere than the file holds it");
				continue;
			}
			for (std::uint64_t pos = 0; pos < body.size();)
			{
				std::uint32_t head[3] = {};
				if (not Load(body, pos, head))
				{
					unmodelled("a note the proof cannot read");
					break;
				}
				const std::uint64_t name = (pos + 12);
				const std::uint64_t description = AlignUp((name + head[0]), align);
				if ((description > body.size()) || (head[1] > (body.size() - description)))
				{
					unmodelled("a note the proof cannot read");
					break;
				}
				const std::uint64_t next = AlignUp((description + head[1]), align);
				const bool gnu = ((head[0] == 4) && (std::memcmp((body.data() + name), "GNU", 4) == 0));
				if (gnu && (head[2] == NT_GNU_ABI_TAG) && (head[1] >= 16))
				{
					std::array<std::uint32_t, 4> tag{};
					std::memcpy(tag.data(), (body.data() + description), sizeof(tag));
					m_abiTag = tag;
				}
				else if (gnu && (head[2] == NT_GNU_PROPERTY_TYPE_0))
				{
					if (align != 8)
					{
						unmodelled("a property note the proof cannot read");
					}
					for (std::uint64_t p = 0; p < head[1];)
					{
						std::uint32_t property[2] = {};
						if (((head[1] - p) < 8) || (not Load(body.subspan(description, head[1]), p, property)) || (property[1] > (head[1] - p - 8)))
						{
							unmodelled("a property note the proof cannot read");
							break;
						}
						const std::uint32_t type = property[0], size = property[1];
						if ((type == GNU_PROPERTY_X86_ISA_1_NEEDED) && (size == 4))
						{
							std::uint32_t levels = 0;
							std::memcpy(&levels, (body.data() + description + p + 8), 4);
							m_isaNeeded |= levels;
						}
						else if ((type != GNU_PROPERTY_X86_ISA_1_USED) && (type != X86Features2Used) && (type != GNU_PROPERTY_X86_FEATURE_1_AND)
							&& (type != GNU_PROPERTY_STACK_SIZE))
						{
							unmodelled("a property that asks the loader for more than its ISA level");
						}
						p = AlignUp((p + 8 + size), 8);
					}
				}
				pos = next;
			}
		}
		return true;
	}

	std::optional<DynamicSymbols> DynamicSymbols::Read(const std::span<const std::uint8_t> file) noexcept
	{
#if defined(__x86_64__)
		Elf64_Ehdr header{};

		// The header as the loader checks it, in the identification, its version and its kind.
		if ((not Load(file, 0, header)) || (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) || (header.e_ident[EI_CLASS] != ELFCLASS64)
			|| (header.e_ident[EI_DATA] != ELFDATA2LSB) || (header.e_ident[EI_VERSION] != EV_CURRENT)
			|| std::any_of((header.e_ident + EI_PAD), (header.e_ident + EI_NIDENT), [](const unsigned char b) { return (b != 0); })
			|| (header.e_version != EV_CURRENT) || (header.e_type != ET_DYN) || (header.e_machine != EM_X86_64)
			|| (header.e_phentsize != sizeof(Elf64_Phdr)) || (header.e_phnum == 0) || (header.e_phnum == PN_XNUM))
		{
			return std::nullopt;
		}

		DynamicSymbols result;
		result.m_file = file;
		if (((header.e_ident[EI_OSABI] != ELFOSABI_SYSV) && (header.e_ident[EI_OSABI] != ELFOSABI_GNU)) || (header.e_ident[EI_ABIVERSION] != 0))
		{
			result.unmodelled("an OS ABI of its own");
		}

		// The dynamic section, as the loader finds it: through its program header, at its address.
		std::optional<Segment> dynamic;
		if ((not result.readSegments(file, header.e_phnum, header.e_phoff, dynamic)) || (not dynamic))
		{
			return std::nullopt;
		}
		if (result.fileOffset(dynamic->address, dynamic->fileSize) != dynamic->offset)
		{
			result.unmodelled("a dynamic section the loader reads elsewhere than the file holds it");
		}
		if (((dynamic->flags & PF_W) != 0) && (not result.mapped(dynamic->address, dynamic->fileSize, PF_W)))
		{
			result.unmodelled("a dynamic section the loader would write in read-only memory");
		}

		std::optional<std::uint64_t> symbols, strings, stringsSize, versions, gnuHash, sysvHash;
		std::optional<std::uint64_t> soname, runPath, rPath, verneed, verdef, rela, relaSize, jmprel, jmprelSize, relr, relrSize;
		std::uint64_t relaCount = 0, flags = 0, flags1 = 0;
		std::vector<std::uint64_t> needed;
		std::vector<std::pair<std::uint64_t, std::uint64_t>> called, lists;
		std::optional<std::uint64_t> initArray, initArraySize, finiArray, finiArraySize, relaEntry, relrEntry, pltKind;
		bool textRelocations = false, ended = false;

		for (std::uint64_t i = 0; i < (dynamic->fileSize / sizeof(Elf64_Dyn)); ++i)
		{
			std::uint64_t at = 0;
			Elf64_Dyn entry{};

			if ((not Offset(dynamic->offset, i, sizeof(Elf64_Dyn), at)) || (not Load(file, at, entry)))
			{
				return std::nullopt;
			}

			if (entry.d_tag == DT_NULL)
			{
				ended = true;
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
				relaEntry = entry.d_un.d_val;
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
				result.unmodelled("relocations of the REL format");
				break;
			case DT_RELR:
				relr = entry.d_un.d_ptr;
				break;
			case DT_RELRSZ:
				relrSize = entry.d_un.d_val;
				break;
			case DT_RELRENT:
				relrEntry = entry.d_un.d_val;
				break;
			case DT_TEXTREL:
				textRelocations = true;
				break;
			case DT_FLAGS:
				flags = entry.d_un.d_val;
				break;
			case DT_FLAGS_1:
				flags1 = entry.d_un.d_val;
				break;
			case DT_AUDIT:
			case DT_DEPAUDIT:
				result.unmodelled("auditing libraries");
				break;
			case DT_PREINIT_ARRAY:
			case DT_PREINIT_ARRAYSZ:
				result.unmodelled("functions to run before the program's own");
				break;
			case DT_INIT:
			case DT_FINI:
				called.emplace_back(entry.d_un.d_ptr, 1);
				break;
			case DT_INIT_ARRAY:
				initArray = entry.d_un.d_ptr;
				break;
			case DT_INIT_ARRAYSZ:
				initArraySize = entry.d_un.d_val;
				break;
			case DT_FINI_ARRAY:
				finiArray = entry.d_un.d_ptr;
				break;
			case DT_FINI_ARRAYSZ:
				finiArraySize = entry.d_un.d_val;
				break;
			default:
				break;
			}
		}

		if ((not symbols) || (not strings) || (not stringsSize) || ((not gnuHash) && (not sysvHash)))
		{
			return std::nullopt;
		}
		// Without its end the loader reads on past the section. Each table of relocations needs the
		// size of its entries, which the loader checks, and the PLT's its format.
		if (not ended)
		{
			result.unmodelled("a dynamic section without its end");
		}
		if ((rela && (relaEntry != sizeof(Elf64_Rela))) || (relr && (relrEntry != sizeof(Elf64_Relr))) || (jmprel && (pltKind != DT_RELA))
			|| (pltKind && (*pltKind != DT_RELA)))
		{
			result.unmodelled("relocations without the size or format of their entries the loader reads");
		}

		result.m_stringsSize = *stringsSize;
		const std::optional<std::uint64_t> symbolsAt = result.fileOffset(*symbols, sizeof(Elf64_Sym));
		const std::optional<std::uint64_t> stringsAt = result.fileOffset(*strings, *stringsSize);
		if ((not symbolsAt) || (not stringsAt) || (*stringsSize == 0))
		{
			return std::nullopt;
		}
		result.m_symbols = *symbolsAt;
		result.m_strings = *stringsAt;

		// The loader reads GNU's table where there is one, and only then the older one. The last
		// chain of GNU's, which ends with the last symbol, tells how many there are.
		if (gnuHash)
		{
			GNUHashHeader table{};
			std::uint64_t tableSize = 0;
			const std::optional<std::uint64_t> at = result.fileOffset(*gnuHash, sizeof(table));

			if ((not at) || (not Load(file, *at, table)) || (table.buckets == 0) || (table.bloomWords == 0) || (table.bloomShift >= 32)
				|| (not Offset(sizeof(GNUHashHeader) + (std::uint64_t{ table.buckets } * 4), table.bloomWords, sizeof(std::uint64_t), tableSize))
				|| (result.fileOffset(*gnuHash, tableSize) != at))
			{
				return std::nullopt;
			}

			result.m_gnuHash = *at;

			const std::uint64_t buckets = (*at + sizeof(GNUHashHeader) + (std::uint64_t{ table.bloomWords } * sizeof(std::uint64_t)));
			std::uint32_t highest = 0;
			for (std::uint32_t b = 0; b < table.buckets; ++b)
			{
				std::uint32_t index = 0;
				(void)Load(file, (buckets + (std::uint64_t{ b } * 4)), index);
				highest = std::max(highest, index);
			}
			// With every bucket empty, the count is not told (the symbols need not end at the
			// first one hashed).
			bool ends = (highest == 0);
			if (highest >= table.firstSymbol)
			{
				for (std::uint64_t i = highest; (i - highest) < (file.size() / 4); ++i)
				{
					std::uint32_t chained = 0;
					const std::optional<std::uint64_t> link = result.fileOffset((*gnuHash + tableSize + ((i - table.firstSymbol) * 4)), 4);
					if ((not link) || (not Load(file, *link, chained)))
					{
						break;
					}
					if ((chained & 1) != 0)
					{
						result.m_symbolCount = (i + 1);
						ends = true;
						break;
					}
				}
			}
			if (not ends)
			{
				result.unmodelled("a hash table whose chains do not end");
			}
		}
		else
		{
			SysVHashHeader table{};
			const std::optional<std::uint64_t> at = result.fileOffset(*sysvHash, sizeof(table));

			if ((not at) || (not Load(file, *at, table)) || (table.buckets == 0)
				|| (result.fileOffset(*sysvHash, (sizeof(SysVHashHeader) + ((std::uint64_t{ table.buckets } + table.chains) * 4))) != at))
			{
				return std::nullopt;
			}

			result.m_sysvHash = *at;
			result.m_symbolCount = table.chains;
		}

		// The symbols, and their versions, whole where the loader reads them.
		std::uint64_t symbolBytes = 0;
		if ((not Offset(0, result.m_symbolCount, sizeof(Elf64_Sym), symbolBytes)) || (result.fileOffset(*symbols, symbolBytes) != symbolsAt))
		{
			result.unmodelled("a symbol table larger than its segment");
		}
		if (versions)
		{
			const std::optional<std::uint64_t> at = result.fileOffset(*versions, 2);
			if (not at)
			{
				return std::nullopt;
			}
			if (result.fileOffset(*versions, (result.m_symbolCount * 2)) != at)
			{
				result.unmodelled("a version table larger than its segment");
			}
			result.m_versions = at;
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
		result.m_flags = flags;
		result.m_flags1 = flags1;
		if ((flags1 & DF_1_PIE) != 0)
		{
			result.unmodelled("it is a program (DF_1_PIE), which the loader does not open");
		}
		if ((flags1 & DF_1_NOOPEN) != 0)
		{
			result.unmodelled("a flag that it may not be opened");
		}
		textRelocations = (textRelocations || ((flags & DF_TEXTREL) != 0));
		if (textRelocations)
		{
			result.unmodelled("relocations in its code, which a security policy may refuse");
		}

		// The functions the loader calls once it has loaded it, and the lists it reads them from:
		// each entry of a list is to be relocated into the object's code (readRelocations).
		std::vector<std::uint64_t> entries;
		for (const auto& [list, size] : { std::pair{ initArray, initArraySize }, std::pair{ finiArray, finiArraySize } })
		{
			if (list.has_value() != size.has_value())
			{
				result.unmodelled("a list of functions without its size");
			}
			else if (list && (*size > 0) && (((*size % 8) != 0) || (*size > 65536) || (not result.mapped(*list, *size, PF_R))))
			{
				result.unmodelled("a list of functions outside the object");
			}
			else if (list)
			{
				for (std::uint64_t at = 0; at < *size; at += 8)
				{
					entries.push_back(*list + at);
				}
			}
		}
		std::sort(entries.begin(), entries.end());
		for (const auto& [address, length] : called)
		{
			if (not result.mapped(address, length, PF_X))
			{
				result.unmodelled("a function the loader calls outside the object's code");
			}
		}

		// The relocation tables, each whole in the file.
		const auto relocations = [&](const std::optional<std::uint64_t> address, const std::optional<std::uint64_t> size, Relocations& table)
			{
				if (address.has_value() != size.has_value())
				{
					result.unmodelled("relocations without their size");
				}
				if ((not address) || (not size) || (*size == 0))
				{
					return true;
				}
				const std::optional<std::uint64_t> at = result.fileOffset(*address, *size);
				if (not at)
				{
					return false;
				}
				table.offset = *at;
				table.size = *size;
				return true;
			};
		if ((not relocations(rela, relaSize, result.m_rela)) || (not relocations(jmprel, jmprelSize, result.m_plt))
			|| (not relocations(relr, relrSize, result.m_relr)))
		{
			return std::nullopt;
		}

		// Only what is marked so goes in the threads' static TLS block at once.
		if ((flags & DF_STATIC_TLS) == 0)
		{
			result.m_staticTLS = 0;
		}

		if ((not result.readVersionTables(verneed, verdef)) || (not result.readRelocations(relaCount, textRelocations, entries)))
		{
			return std::nullopt;
		}

		// Each symbol's version as the loader reads it: an index past its table of versions reads
		// past that table, and a versioned look-up in an object without one reads none.
		if ((verneed || verdef) && (not result.m_versions))
		{
			result.unmodelled("versions without a version for each symbol");
		}
		if (result.m_versions)
		{
			if (result.m_versionTable.empty())
			{
				result.unmodelled("symbol versions without a table of them");
			}
			for (std::uint64_t i = 0; i < result.m_symbolCount; ++i)
			{
				const std::optional<std::uint16_t> version = result.versionOf(static_cast<std::uint32_t>(i));
				if (version && ((*version & 0x7FFF) >= 2) && ((*version & 0x7FFF) >= result.m_versionTable.size()))
				{
					result.unmodelled("a symbol of a version the object does not name");
					break;
				}
			}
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

	bool DynamicSymbols::isDefinition(const std::uint32_t index, const std::string_view name, const bool byAddress) const noexcept
	{
		std::uint64_t at = 0;
		Elf64_Sym symbol{};

		if ((not Offset(m_symbols, index, sizeof(Elf64_Sym), at)) || (not Load(m_file, at, symbol)))
		{
			return false;
		}

		// What the loader binds to: defined here, of a kind a name may be bound to, global, weak or
		// unique, and with an address, or absolute (as a version's own name is). dlsym gives the
		// address, so one of 0 is not found there.
		const unsigned kind = ELF64_ST_TYPE(symbol.st_info);
		const unsigned binding = ELF64_ST_BIND(symbol.st_info);
		constexpr unsigned Kinds = ((1u << STT_NOTYPE) | (1u << STT_OBJECT) | (1u << STT_FUNC) | (1u << STT_COMMON) | (1u << STT_TLS) | (1u << STT_GNU_IFUNC));

		if ((symbol.st_shndx == SHN_UNDEF) || ((symbol.st_value == 0) && ((symbol.st_shndx != SHN_ABS) || byAddress) && (kind != STT_TLS))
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

	std::string_view DynamicSymbols::versionName(const std::uint16_t index) const noexcept
	{
		return ((index < m_versionTable.size()) ? m_versionTable[index].name : std::string_view{});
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
			// at the file's end (the object then counts as one the proof does not model).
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

	bool DynamicSymbols::lookUp(const HashedName& hashed, const VersionNeed* version, const bool asDlsym) const noexcept
	{
		const std::string_view name = hashed.name;
		// As the loader matches a definition: in an object without versions any definition; else a
		// versioned name takes its version, or a definition of no version that is not hidden (unless
		// the name asked for is hidden itself); a plain name takes a definition of no version (index
		// 0 or 1, and 2 too for a relocation, hidden or not), or the one version not hidden when
		// there is exactly one.
		size_t versioned = 0;
		const bool direct = forEachCandidate(hashed, [&](const std::uint32_t index)
			{
				if (not isDefinition(index, name, asDlsym))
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
				if (version)
				{
					const std::string_view defined = versionName(number);
					return ((defined == version->name) || ((not version->hidden) && defined.empty() && (not hiddenHere)));
				}
				if (number < (asDlsym ? 2 : 3))
				{
					return true;
				}
				versioned += (hiddenHere ? 0 : 1);
				return false;
			});
		return (direct || ((not version) && (versioned == 1)));
	}

	bool DynamicSymbols::defines(const std::string_view name) const noexcept
	{
		return lookUp(HashedName::Of(name), nullptr, true);
	}

	bool DynamicSymbols::binds(const HashedName& hashed, const VersionNeed* version) const noexcept
	{
		return lookUp(hashed, version, false);
	}

	bool DynamicSymbols::noDefaultLibraries() const noexcept
	{
		return ((m_flags1 & DF_1_NODEFLIB) != 0);
	}

	bool DynamicSymbols::definesVersion(const std::string_view name) const noexcept
	{
		return (not name.empty()) && (std::find(m_definedVersions.begin(), m_definedVersions.end(), name) != m_definedVersions.end());
	}

	bool DynamicSymbols::readVersionTables(const std::optional<std::uint64_t> verneed, const std::optional<std::uint64_t> verdef)
	{
		// Each walk follows the records' own next offsets through memory, as the loader does (a
		// need's count of versions is not read); a file has fewer records than bytes, so the walks
		// end. The loader matches a version by its hash and its name: one whose hash is not its
		// name's is beyond what the proof models.
		std::uint64_t steps = 0;
		const std::uint64_t most = (m_file.size() / 8);
		const auto place = [&](const VersionNeed& version)
			{
				if (version.index < 2)
				{
					unmodelled("a version at the index of no version");
					return;
				}
				if (m_versionTable.size() <= version.index)
				{
					m_versionTable.resize(version.index + size_t{ 1 });
				}
				if (not m_versionTable[version.index].name.empty())
				{
					unmodelled("two versions at one index");
				}
				m_versionTable[version.index] = version;
			};

		if (verneed)
		{
			for (std::uint64_t address = *verneed;;)
			{
				Elf64_Verneed need{};
				const std::optional<std::uint64_t> at = fileOffset(address, sizeof(need));
				if ((++steps > most) || (not at) || (not Load(m_file, *at, need)))
				{
					return false;
				}
				// Only the first record format is known to the loader; it refuses any other.
				if (need.vn_version != 1)
				{
					unmodelled("a version record format of its own");
				}
				const std::optional<std::string_view> file = string(need.vn_file);
				std::uint64_t auxAddress = 0;
				if ((not file) || __builtin_add_overflow(address, need.vn_aux, &auxAddress))
				{
					return false;
				}
				for (;;)
				{
					Elf64_Vernaux aux{};
					const std::optional<std::uint64_t> auxAt = fileOffset(auxAddress, sizeof(aux));
					if ((++steps > most) || (not auxAt) || (not Load(m_file, *auxAt, aux)))
					{
						return false;
					}
					const std::optional<std::string_view> name = string(aux.vna_name);
					if (not name)
					{
						return false;
					}
					if (aux.vna_hash != SysVHash(*name))
					{
						unmodelled("a version need whose hash is not its name's");
					}
					m_versionNeeds.push_back(VersionNeed{ *file, *name, static_cast<std::uint16_t>(aux.vna_other & 0x7FFF),
						((aux.vna_flags & VER_FLG_WEAK) != 0), ((aux.vna_other & 0x8000) != 0) });
					place(m_versionNeeds.back());
					if ((aux.vna_next == 0) || __builtin_add_overflow(auxAddress, aux.vna_next, &auxAddress))
					{
						break;
					}
				}
				if ((need.vn_next == 0) || __builtin_add_overflow(address, need.vn_next, &address))
				{
					break;
				}
			}
		}

		if (verdef)
		{
			for (std::uint64_t address = *verdef;;)
			{
				Elf64_Verdef definition{};
				Elf64_Verdaux aux{};
				std::uint64_t auxAddress = 0;
				const std::optional<std::uint64_t> at = fileOffset(address, sizeof(definition));
				if ((++steps > most) || (not at) || (not Load(m_file, *at, definition)) || __builtin_add_overflow(address, definition.vd_aux, &auxAddress))
				{
					return false;
				}
				const std::optional<std::uint64_t> auxAt = fileOffset(auxAddress, sizeof(aux));
				if ((not auxAt) || (not Load(m_file, *auxAt, aux)))
				{
					return false;
				}
				if (definition.vd_version != 1)
				{
					unmodelled("a version record format of its own");
				}
				const std::optional<std::string_view> name = string(aux.vda_name);
				if (not name)
				{
					return false;
				}
				if (definition.vd_hash != SysVHash(*name))
				{
					unmodelled("a version whose hash is not its name's");
				}
				m_definedVersions.push_back(*name);
				// The base (the object's own name) is no version a symbol is matched by.
				if ((definition.vd_flags & VER_FLG_BASE) == 0)
				{
					place(VersionNeed{ {}, *name, static_cast<std::uint16_t>(definition.vd_ndx & 0x7FFF), false, false });
				}
				if ((definition.vd_next == 0) || __builtin_add_overflow(address, definition.vd_next, &address))
				{
					break;
				}
			}
			m_hasVersionDefinitions = true;
		}

		return true;
	}

	bool DynamicSymbols::readRelocations(const std::uint64_t relativeCount, const bool textRelocations, const std::vector<std::uint64_t>& functions)
	{
		// Every entry as the loader applies it: the first `relativeCount` without reading their
		// type, the others by type, each writing where the object's memory may be written.
		const std::uint32_t writable = (textRelocations ? 0u : static_cast<std::uint32_t>(PF_W));
		// Relocations come in order of address: the segment of the last one is tried first.
		const Segment* last = nullptr;
		const auto writes = [&](const std::uint64_t address, const std::uint64_t width)
			{
				if ((not last) || (address < last->address) || ((address - last->address) > last->memorySize)
					|| (width > (last->memorySize - (address - last->address))))
				{
					last = nullptr;
					for (const Segment& segment : m_segments)
					{
						if ((address >= segment.address) && ((address - segment.address) <= segment.memorySize)
							&& (width <= (segment.memorySize - (address - segment.address))))
						{
							last = &segment;
							break;
						}
					}
				}
				return (last && ((last->flags & writable) == writable));
			};
		std::vector<std::uint8_t> named;
		const std::uint64_t most = (m_file.size() / sizeof(Elf64_Sym));

		// An entry of the lists of functions the loader calls is relocated relative, into code:
		// else the loader calls what the file holds there.
		std::vector<bool> relocated(functions.size(), false);
		constexpr std::uint64_t AnotherObjectsFunction = UINT64_MAX;
		const auto relative = [&](const std::uint64_t address, const std::uint64_t target)
			{
				const auto slot = std::lower_bound(functions.begin(), functions.end(), address);
				if ((slot != functions.end()) && (*slot == address) && ((target == AnotherObjectsFunction) || mapped(target, 1, PF_X)))
				{
					relocated[static_cast<size_t>(slot - functions.begin())] = true;
				}
			};
		enum : std::uint8_t { Named = 1, Local = 2, InitialExec = 4 };

		if (relativeCount > (m_rela.size / sizeof(Elf64_Rela)))
		{
			unmodelled("more relocations counted relative than there are");
		}
		for (const Relocations* table : { &m_rela, &m_plt })
		{
			if ((table->size % sizeof(Elf64_Rela)) != 0)
			{
				unmodelled("a relocation table of part of an entry");
			}
			const std::uint64_t count = (table->size / sizeof(Elf64_Rela));
			for (std::uint64_t i = 0; i < count; ++i)
			{
				Elf64_Rela entry{};
				if (not Load(m_file, (table->offset + (i * sizeof(Elf64_Rela))), entry))
				{
					return false;
				}
				const auto type = static_cast<std::uint32_t>(ELF64_R_TYPE(entry.r_info));
				const auto symbol = static_cast<std::uint64_t>(ELF64_R_SYM(entry.r_info));
				if ((table == &m_rela) && (i < relativeCount) && (type != R_X86_64_RELATIVE))
				{
					unmodelled("a relocation counted relative that is not");
				}
				if (type == R_X86_64_NONE)
				{
					continue;
				}
				const std::uint64_t width = Width(type);
				if (width == 0)
				{
					unmodelled((type == R_X86_64_IRELATIVE) ? std::string_view{ "a relocation that runs a function of the object" }
						: std::string_view{ "a relocation of a kind the proof does not read" });
					continue;
				}
				if (not writes(entry.r_offset, width))
				{
					unmodelled("a relocation that writes outside the object's writable memory");
				}
				if (ThreadLocal(type))
				{
					if ((type == R_X86_64_TPOFF64) && ((m_flags & DF_STATIC_TLS) == 0))
					{
						unmodelled("initial-exec TLS without the static TLS flag");
					}
					if ((symbol == 0) && (not m_hasTLS))
					{
						unmodelled("a TLS relocation of its own without a TLS segment");
					}
				}
				if (type == R_X86_64_RELATIVE)
				{
					relative(entry.r_offset, static_cast<std::uint64_t>(entry.r_addend));
				}
				else if ((type == R_X86_64_64) && (symbol != 0))
				{
					// A function of its own by name (its address here, unless another object's
					// comes first), or another object's function, which the binding proves there.
					Elf64_Sym named{};
					std::uint64_t at = 0;
					if (Offset(m_symbols, symbol, sizeof(Elf64_Sym), at) && Load(m_file, at, named))
					{
						const bool own = (named.st_shndx != SHN_UNDEF);
						const bool strong = ((ELF64_ST_BIND(named.st_info) != STB_WEAK) && (ELF64_ST_TYPE(named.st_info) == STT_FUNC) && (entry.r_addend == 0));
						if (own ? (named.st_shndx != SHN_ABS) : strong)
						{
							relative(entry.r_offset, (own ? (named.st_value + static_cast<std::uint64_t>(entry.r_addend)) : AnotherObjectsFunction));
						}
					}
				}
				if ((symbol == 0) || (type == R_X86_64_RELATIVE))
				{
					continue;
				}
				if ((symbol >= most) || ((m_symbolCount > 0) && (symbol >= m_symbolCount)))
				{
					unmodelled("a relocation naming a symbol past the table");
					continue;
				}
				if (named.size() <= symbol)
				{
					named.resize(symbol + 1, 0);
				}
				named[symbol] |= static_cast<std::uint8_t>(Named | (ThreadLocal(type) ? Local : 0) | ((type == R_X86_64_TPOFF64) ? InitialExec : 0));
			}
		}

		// The packed relative ones: an address, then bitmaps of the words that follow it. The
		// loader takes them only from an object that asks for the version of the C library that
		// reads them.
		if (m_relr.size > 0)
		{
			if ((m_relr.size % sizeof(Elf64_Relr)) != 0)
			{
				unmodelled("a relocation table of part of an entry");
			}
			if (std::none_of(m_versionNeeds.begin(), m_versionNeeds.end(), [](const VersionNeed& need) { return (need.name == "GLIBC_ABI_DT_RELR"); }))
			{
				unmodelled("packed relative relocations without the version that reads them");
			}
			std::optional<std::uint64_t> where;
			for (std::uint64_t i = 0; i < (m_relr.size / sizeof(Elf64_Relr)); ++i)
			{
				Elf64_Relr entry = 0;
				if (not Load(m_file, (m_relr.offset + (i * sizeof(Elf64_Relr))), entry))
				{
					return false;
				}
				// The packed ones add the load address to what the file holds.
				const auto packed = [&](const std::uint64_t address)
					{
						std::uint64_t held = 0;
						const std::optional<std::uint64_t> at = fileOffset(address, 8);
						if (not writes(address, 8))
						{
							unmodelled("a relocation that writes outside the object's writable memory");
						}
						else if (at && Load(m_file, *at, held))
						{
							relative(address, held);
						}
					};
				if ((entry & 1) == 0)
				{
					packed(entry);
					where = (entry + 8);
					continue;
				}
				if (not where)
				{
					unmodelled("packed relative relocations that start without an address");
					break;
				}
				for (std::uint64_t bit = 1; bit < 64; ++bit)
				{
					if (((entry >> bit) & 1) != 0)
					{
						packed(*where + ((bit - 1) * 8));
					}
				}
				*where += (63 * 8);
			}
		}
		if (std::find(relocated.begin(), relocated.end(), false) != relocated.end())
		{
			unmodelled("a function the loader calls that is not relocated into the object's code");
		}

		for (std::uint32_t index = 1; index < named.size(); ++index)
		{
			if (named[index] != 0)
			{
				m_referenced.push_back(Referenced{ index, ((named[index] & Local) != 0), ((named[index] & InitialExec) != 0) });
			}
		}
		return true;
	}

	std::optional<std::vector<SymbolReference>> DynamicSymbols::references() const
	{
		std::vector<SymbolReference> references;
		for (const Referenced& referenced : m_referenced)
		{
			std::uint64_t at = 0;
			Elf64_Sym symbol{};
			if ((not Offset(m_symbols, referenced.symbol, sizeof(Elf64_Sym), at)) || (not Load(m_file, at, symbol)))
			{
				return std::nullopt;
			}
			// The loader looks up a name that is not local, not weak and visible outside the
			// object; a definition of its own too, by its name.
			const unsigned binding = ELF64_ST_BIND(symbol.st_info);
			if ((binding == STB_LOCAL) || (binding == STB_WEAK) || (ELF64_ST_VISIBILITY(symbol.st_other) != STV_DEFAULT))
			{
				continue;
			}
			const std::optional<std::string_view> name = string(symbol.st_name);
			if ((not name) || name->empty())
			{
				return std::nullopt;
			}
			SymbolReference reference{ *name, nullptr, (symbol.st_shndx != SHN_UNDEF), referenced.threadLocal, referenced.initialExec };
			if (m_versions)
			{
				const std::optional<std::uint16_t> entry = versionOf(referenced.symbol);
				if (not entry)
				{
					return std::nullopt;
				}
				if (const std::uint16_t number = (*entry & 0x7FFF); number >= 2)
				{
					if ((number >= m_versionTable.size()) || m_versionTable[number].name.empty())
					{
						return std::nullopt;
					}
					reference.version = &m_versionTable[number];
				}
			}
			references.push_back(reference);
		}
		return references;
	}
}
