// The dynamic loader's cache of library folders (/etc/ld.so.cache, written by ldconfig), read from
// its bytes: where the loader finds a library by its SONAME after LD_LIBRARY_PATH and the run paths,
// before its system folders. Only what the loader itself takes from it counts: the entries of this
// processor's kind, found as its own binary search finds them. The bytes are untrusted: every
// offset is checked against them.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace qrv::platform::delayload
{
	class LoaderCache
	{
	public:
		/// The cache in the format the loader reads (glibc-ld.so.cache1.1, this processor's byte
		/// order); nothing for any other bytes.
		[[nodiscard]] static std::optional<LoaderCache> Read(std::span<const std::uint8_t> file) noexcept;

		enum class Answer
		{
			/// The cache has no entry of this kind for the name: the loader goes on to its folders.
			NotThere,

			/// The loader takes the file the entry names.
			Found,

			/// The entries for the name are of a kind this reader does not weigh as the loader
			/// does (for a processor level, a platform or a kernel version), or damaged.
			CannotTell,
		};

		struct Lookup
		{
			Answer answer = Answer::NotThere;

			/// The file, when found.
			std::string_view path;
		};

		/// What the loader finds in the cache for a SONAME.
		[[nodiscard]] Lookup find(std::string_view soname) const noexcept;

	private:
		LoaderCache() = default;

		/// The NUL-terminated string at that offset of the file; none when it does not end in it.
		[[nodiscard]] std::optional<std::string_view> string(std::uint32_t offset) const noexcept;

		std::span<const std::uint8_t> m_file;

		std::uint32_t m_count = 0;
	};
}
