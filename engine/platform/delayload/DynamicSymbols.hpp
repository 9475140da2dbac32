// What a shared object's file offers the dynamic loader by name, read from the file's bytes without
// loading it: the dynamic section its program headers point at, and from there the symbol table, the
// string table and the hash table the loader itself looks names up in (GNU's, else the older one).
// The start-up checks use it to prove that a library has every function the program calls before
// its first call opens it, at the cost of reading a few pages instead of loading the library and all
// it needs; and what the loader reads to load it (what it needs, its run paths, its versions, the
// names its relocations bind), so that LoadProof can tell whether it would load. The bytes are
// untrusted: every offset, size and index is checked against them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qrv::platform::delayload
{
	/// A version of another object that an object needs (its DT_VERNEED), and the index its own
	/// symbols name it by.
	struct VersionNeed
	{
		/// The SONAME of the object that is to define it.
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

	/// A name an object's relocations bind to another object: undefined here, not weak.
	struct SymbolReference
	{
		std::string_view name;

		/// The version it is bound to; none for a plain name.
		const VersionNeed* version = nullptr;
	};

	class DynamicSymbols
	{
	public:
		/// The tables of a shared object of this program's kind (64-bit, little-endian, x86-64);
		/// nothing when the bytes are no such object, or its tables do not lie whole within them.
		[[nodiscard]] static std::optional<DynamicSymbols> Read(std::span<const std::uint8_t> file) noexcept;

		/// Whether the loader finds a definition of this name here when asked by the plain name, as
		/// `dlsym` asks: a function or object that is defined, global or weak, and of the default
		/// version where the object has versions.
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

		/// Whether loading it asks for more than mapping, binding and running it: auditing
		/// libraries (DT_AUDIT, DT_DEPAUDIT), a refusal to be opened (DF_1_NOOPEN), an OS ABI other
		/// than the plain one, or symbol versions of a record format the loader does not take.
		[[nodiscard]] bool asksMoreOfTheLoader() const noexcept { return m_asksMore; }

		/// Whether it asks for an executable stack (PT_GNU_STACK with PF_X): the loader then makes
		/// every thread's stack executable, which a security policy may refuse.
		[[nodiscard]] bool executableStack() const noexcept { return m_executableStack; }

		/// The bytes of thread-local storage it needs in the threads' static block (its TLS segment,
		/// when it is marked DF_STATIC_TLS, rounded up to its alignment); 0 for none.
		[[nodiscard]] std::uint64_t staticTLSBytes() const noexcept { return m_staticTLS; }

		/// The versions it needs of other objects.
		[[nodiscard]] std::span<const VersionNeed> versionNeeds() const noexcept { return m_versionNeeds; }

		/// Whether it defines versions at all (an object without any satisfies every version need).
		[[nodiscard]] bool hasVersionDefinitions() const noexcept { return (not m_versionNames.empty()); }

		/// Whether it defines this version (not counting its base, its own name).
		[[nodiscard]] bool definesVersion(std::string_view name) const noexcept;

		/// Whether a relocation bound to this name (and version) finds its definition here, as the
		/// loader matches it: a plain name takes an unversioned definition, or the one version
		/// when there is exactly one; a versioned name that version, or an unversioned definition.
		[[nodiscard]] bool binds(const HashedName& name, const VersionNeed* version) const noexcept;

		/// Every name its relocations bind elsewhere, each once; nothing when the relocations
		/// cannot be read whole, or hold one the loader would refuse or treats apart (a type it does
		/// not know, a copy).
		[[nodiscard]] std::optional<std::vector<SymbolReference>> references() const;

	private:
		DynamicSymbols() = default;

		/// The bytes at file offset `offset`, `length` long; empty when they are not all there.
		[[nodiscard]] std::span<const std::uint8_t> bytes(std::uint64_t offset, std::uint64_t length) const noexcept;

		/// The NUL-terminated string at that offset of the string table; none when it does not end
		/// within the table.
		[[nodiscard]] std::optional<std::string_view> string(std::uint64_t offset) const noexcept;

		/// A symbol that can bind: defined, of a kind and binding a name may be bound to.
		[[nodiscard]] bool isDefinition(std::uint32_t index, std::string_view name) const noexcept;

		[[nodiscard]] bool matches(std::uint32_t index, std::string_view name) const noexcept;

		/// The symbol's version index (DT_VERSYM); none when the object has no versions, or the
		/// entry is not in the file.
		[[nodiscard]] std::optional<std::uint16_t> versionOf(std::uint32_t index) const noexcept;

		/// Calls `visit` with every index of the hash chain the name falls in, until it returns true.
		template <class Visit>
		bool forEachCandidate(const HashedName& name, Visit&& visit) const noexcept;

		/// Reads the versions it needs and defines, as the loader walks them (each record's next
		/// offset, the first name of each definition); false when a record lies outside the file.
		bool readVersionTables(std::optional<std::uint64_t> verneed, std::optional<std::uint64_t> verdef);

		std::span<const std::uint8_t> m_file;

		// File offsets of the tables, found from their addresses through the loadable segments.
		std::uint64_t m_symbols = 0;

		std::uint64_t m_strings = 0;

		std::uint64_t m_stringsSize = 0;

		std::optional<std::uint64_t> m_versions;

		std::optional<std::uint64_t> m_gnuHash;

		std::optional<std::uint64_t> m_sysvHash;

		std::vector<std::string_view> m_needed;

		std::optional<std::string_view> m_soname, m_runPath, m_rPath;

		std::uint64_t m_flags1 = 0;

		bool m_asksMore = false;

		bool m_executableStack = false;

		std::uint64_t m_staticTLS = 0;

		std::vector<VersionNeed> m_versionNeeds;

		/// The versions it defines by their index; the base and unused indices are empty.
		std::vector<std::string_view> m_versionNames;

		struct Relocations
		{
			std::uint64_t offset = 0;

			std::uint64_t size = 0;

			/// Leading entries the loader takes as relative without reading their type.
			std::uint64_t relative = 0;
		};

		Relocations m_rela, m_plt;

		/// A table the loader reads that this reader does not (DT_REL, or a PLT of REL entries).
		bool m_unreadRelocations = false;
	};
}
