// What a shared object's file offers the dynamic loader by name, read from the file's bytes without
// loading it: the dynamic section its program headers point at, and from there the symbol table, the
// string table and the hash table the loader itself looks names up in (GNU's, else the older one).
// The start-up checks use it to prove that a library has every function the program calls before
// its first call opens it, at the cost of reading a few pages instead of loading the library and all
// it needs. The bytes are untrusted: every offset, size and index is checked against them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qrv::platform::delayload
{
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

	private:
		DynamicSymbols() = default;

		/// The bytes at file offset `offset`, `length` long; empty when they are not all there.
		[[nodiscard]] std::span<const std::uint8_t> bytes(std::uint64_t offset, std::uint64_t length) const noexcept;

		[[nodiscard]] bool matches(std::uint32_t index, std::string_view name) const noexcept;

		[[nodiscard]] bool definesByGNUHash(std::string_view name) const noexcept;

		[[nodiscard]] bool definesBySysVHash(std::string_view name) const noexcept;

		std::span<const std::uint8_t> m_file;

		// File offsets of the tables, found from their addresses through the loadable segments.
		std::uint64_t m_symbols = 0;

		std::uint64_t m_strings = 0;

		std::uint64_t m_stringsSize = 0;

		std::optional<std::uint64_t> m_versions;

		std::optional<std::uint64_t> m_gnuHash;

		std::optional<std::uint64_t> m_sysvHash;
	};
}
