// What a shared object's file offers the dynamic loader by name, read from the file's bytes without
// loading it: the dynamic section its program headers point at, and from there the symbol table, the
// string table and the hash table the loader itself looks names up in (GNU's, else the older one).
// The start-up checks use it to prove that a library has every function the program calls before
// its first call opens it, at the cost of reading a few pages instead of loading the library and all
// it needs; and what the loader reads to load it (what it needs, its run paths, its versions, the
// names its relocations bind, how its segments are laid out), so that LoadProof can tell whether it
// would load. The bytes are untrusted: every offset, size and index is checked against them, and
// every table is read where the loader reads it, through the segment that maps it.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qrv::platform::delayload
{
	/// A version an object's symbols are named by (its DT_VERNEED, of another object, or its own
	/// DT_VERDEF), by the index its symbols give.
	struct VersionNeed
	{
		/// The SONAME of the object that is to define it; empty for a version the object defines.
		std::string_view file;

		std::string_view name;

		std::uint16_t index = 0;

		/// A weak need: the loader goes on without it.
		bool weak = false;

		/// Bound only to a definition of exactly this version.
		bool hidden = false;
	};

	/// A name with its hash (GNU's table's), worked out once for look-ups in many objects.
	struct HashedName
	{
		std::string_view name;

		std::uint32_t gnu = 0;

		[[nodiscard]] static HashedName Of(std::string_view name) noexcept;
	};

	/// A name an object's relocations make the loader look up: undefined here, or defined here and
	/// global (the loader looks those up too, and finds this definition unless one comes first);
	/// never weak, whose look-up may fail.
	struct SymbolReference
	{
		std::string_view name;

		/// The version it is bound to; none for a plain name.
		const VersionNeed* version = nullptr;

		/// Defined by the object itself.
		bool own = false;

		/// Named by a relocation of thread-local storage: it binds to an object's TLS block.
		bool threadLocal = false;

		/// Named by an initial-exec one (R_X86_64_TPOFF64): the object it binds to needs room in the
		/// threads' static block.
		bool initialExec = false;
	};

	class DynamicSymbols
	{
	public:
		/// The tables of a shared object of this program's kind (64-bit, little-endian, x86-64, the
		/// header the loader takes); nothing when the bytes are no such object, or its tables do not
		/// lie whole within them.
		[[nodiscard]] static std::optional<DynamicSymbols> Read(std::span<const std::uint8_t> file) noexcept;

		/// Whether the loader finds a definition of this name here when asked by the plain name, as
		/// `dlsym` asks: a function or object that is defined, global or weak; where the object has
		/// versions, one of the base (hidden or not), or the one not hidden when there is exactly one.
		[[nodiscard]] bool defines(std::string_view name) const noexcept;

		// ---- What the loader reads to load the object ----

		/// The names of the objects it needs (DT_NEEDED), in its order.
		[[nodiscard]] std::span<const std::string_view> needed() const noexcept { return m_needed; }

		[[nodiscard]] std::optional<std::string_view> soname() const noexcept { return m_soname; }

		/// Its run path (DT_RUNPATH), searched for what it needs after LD_LIBRARY_PATH.
		[[nodiscard]] std::optional<std::string_view> runPath() const noexcept { return m_runPath; }

		/// Its older run path (DT_RPATH), searched before LD_LIBRARY_PATH; none when it has a DT_RUNPATH,
		/// which the loader then takes alone.
		[[nodiscard]] std::optional<std::string_view> rPath() const noexcept { return m_runPath ? std::nullopt : m_rPath; }

		/// DF_1_NODEFLIB: what it needs is not looked for in the loader's cache or system folders.
		[[nodiscard]] bool noDefaultLibraries() const noexcept;

		/// What loading it asks of the loader beyond mapping, binding and running it as the proof
		/// models (auditing libraries, a refusal to be opened, a program's flag, an OS ABI or a
		/// record format of its own, a layout of segments or tables the loader would refuse or read
		/// otherwise, relocations it does not read or that write outside the object, a property
		/// note it does not read), in a few words; empty when nothing.
		[[nodiscard]] std::string_view unmodelled() const noexcept { return m_unmodelled; }

		[[nodiscard]] bool asksMoreOfTheLoader() const noexcept { return (not m_unmodelled.empty()); }

		/// Whether it asks for an executable stack (PT_GNU_STACK with PF_X): the loader then makes
		/// every thread's stack executable, which a security policy may refuse.
		[[nodiscard]] bool executableStack() const noexcept { return m_executableStack; }

		/// The bytes of thread-local storage it needs in the threads' static block (its TLS segment,
		/// when it is marked DF_STATIC_TLS, rounded up to its alignment); 0 for none.
		[[nodiscard]] std::uint64_t staticTLSBytes() const noexcept { return m_staticTLS; }

		/// Whether it has a block of thread-local storage of its own (a TLS segment that is not empty).
		[[nodiscard]] bool hasTLS() const noexcept { return m_hasTLS; }

		/// The x86 ISA levels its GNU property note says it needs (GNU_PROPERTY_X86_ISA_1_NEEDED); 0
		/// for none.
		[[nodiscard]] std::uint32_t isaLevelsNeeded() const noexcept { return m_isaNeeded; }

		/// Its ABI note (NT_GNU_ABI_TAG): the OS, then the oldest kernel version (three numbers);
		/// none without one.
		[[nodiscard]] std::optional<std::array<std::uint32_t, 4>> abiTag() const noexcept { return m_abiTag; }

		/// The versions it needs of other objects.
		[[nodiscard]] std::span<const VersionNeed> versionNeeds() const noexcept { return m_versionNeeds; }

		/// Whether it defines versions at all (an object without any satisfies every version need).
		[[nodiscard]] bool hasVersionDefinitions() const noexcept { return m_hasVersionDefinitions; }

		/// Whether it defines this version, as the loader matches a need (its base, its own name,
		/// too).
		[[nodiscard]] bool definesVersion(std::string_view name) const noexcept;

		/// Whether a relocation bound to this name (and version) finds its definition here, as the
		/// loader matches it: a plain name takes an unversioned definition, or the one version
		/// when there is exactly one; a versioned name that version, or an unversioned definition.
		[[nodiscard]] bool binds(const HashedName& name, const VersionNeed* version) const noexcept;

		/// Every name its relocations make the loader look up, each once; nothing when one of them
		/// cannot be read whole.
		[[nodiscard]] std::optional<std::vector<SymbolReference>> references() const;

	private:
		DynamicSymbols() = default;

		struct Segment
		{
			std::uint64_t address = 0;

			std::uint64_t offset = 0;

			std::uint64_t fileSize = 0;

			std::uint64_t memorySize = 0;

			std::uint32_t flags = 0;
		};

		/// The file offset of the `length` bytes at `address` of the loaded image, when one loadable
		/// segment maps all of them from the file.
		[[nodiscard]] std::optional<std::uint64_t> fileOffset(std::uint64_t address, std::uint64_t length) const noexcept;

		/// Whether the `length` bytes at `address` lie within one loadable segment's memory, one
		/// with all of `flags`.
		[[nodiscard]] bool mapped(std::uint64_t address, std::uint64_t length, std::uint32_t flags) const noexcept;

		/// The bytes at file offset `offset`, `length` long; empty when they are not all there.
		[[nodiscard]] std::span<const std::uint8_t> bytes(std::uint64_t offset, std::uint64_t length) const noexcept;

		/// The NUL-terminated string at that offset of the string table; none when it does not end
		/// within the table.
		[[nodiscard]] std::optional<std::string_view> string(std::uint64_t offset) const noexcept;

		/// A symbol that can bind: defined, of a kind and binding a name may be bound to; with an
		/// address that is not 0 when `byAddress` (as dlsym finds one).
		[[nodiscard]] bool isDefinition(std::uint32_t index, std::string_view name, bool byAddress) const noexcept;

		/// The symbol's version index (DT_VERSYM); none when the object has no versions, or the
		/// entry is not in the file.
		[[nodiscard]] std::optional<std::uint16_t> versionOf(std::uint32_t index) const noexcept;

		/// The version its symbols name by this index, as the loader's table of them holds it;
		/// empty for the base, an unused index, or one past the table.
		[[nodiscard]] std::string_view versionName(std::uint16_t index) const noexcept;

		/// Calls `visit` with every index of the hash chain the name falls in, until it returns true.
		template <class Visit>
		bool forEachCandidate(const HashedName& name, Visit&& visit) const noexcept;

		/// A lookup by name, as the loader's own: `version` names the version asked (none: a plain
		/// name). A plain name asked by a relocation takes index 2 as no version, one asked by dlsym
		/// (`asDlsym`) does not, and needs an address other than 0.
		[[nodiscard]] bool lookUp(const HashedName& name, const VersionNeed* version, bool asDlsym) const noexcept;

		/// Reads the segments and notes, in the loader's terms; false when the file is no object
		/// the loader takes.
		bool readSegments(std::span<const std::uint8_t> file, std::uint16_t count, std::uint64_t at, std::optional<Segment>& dynamic);

		/// Reads the versions it needs and defines, as the loader walks them (each record's next
		/// offset, the first name of each definition); false when a record lies outside the file.
		bool readVersionTables(std::optional<std::uint64_t> verneed, std::optional<std::uint64_t> verdef);

		/// Reads every relocation as the loader applies it; notes what it does not model (among it an
		/// entry of `functions`, the lists of functions the loader calls, not relocated into code),
		/// and the symbols the loader looks up. False when a table lies outside the file.
		bool readRelocations(std::uint64_t relativeCount, bool textRelocations, const std::vector<std::uint64_t>& functions);

		/// Notes the first thing the proof does not model.
		void unmodelled(std::string_view what) noexcept;

		std::span<const std::uint8_t> m_file;

		std::vector<Segment> m_segments;

		// File offsets of the tables, found from their addresses through the loadable segments.
		std::uint64_t m_symbols = 0;

		/// How many symbols the table holds, as its hash table tells; 0 when it does not.
		std::uint64_t m_symbolCount = 0;

		std::uint64_t m_strings = 0;

		std::uint64_t m_stringsSize = 0;

		std::optional<std::uint64_t> m_versions;

		std::optional<std::uint64_t> m_gnuHash;

		std::optional<std::uint64_t> m_sysvHash;

		std::vector<std::string_view> m_needed;

		std::optional<std::string_view> m_soname, m_runPath, m_rPath;

		std::uint64_t m_flags = 0;

		std::uint64_t m_flags1 = 0;

		std::string_view m_unmodelled;

		bool m_executableStack = false;

		std::uint64_t m_staticTLS = 0;

		bool m_hasTLS = false;

		std::uint32_t m_isaNeeded = 0;

		std::optional<std::array<std::uint32_t, 4>> m_abiTag;

		std::vector<VersionNeed> m_versionNeeds;

		/// The versions its symbols name, by their index, as the loader's table holds them (those it
		/// needs and those it defines but its base); unused indices are empty.
		std::vector<VersionNeed> m_versionTable;

		/// The names of the versions it defines, its base included.
		std::vector<std::string_view> m_definedVersions;

		bool m_hasVersionDefinitions = false;

		struct Relocations
		{
			std::uint64_t offset = 0;

			std::uint64_t size = 0;
		};

		Relocations m_rela, m_plt, m_relr;

		struct Referenced
		{
			std::uint32_t symbol = 0;

			bool threadLocal = false;

			bool initialExec = false;
		};

		/// The symbols its relocations name, in the table's order, each once.
		std::vector<Referenced> m_referenced;
	};
}
