// Files embedded into the executable at build time (tools/respack, morvane_embed_resources()).
//
// Every archive linked into the executable is searched; names are stored in upper case and looked
// up without regard to ASCII letter case. A resource is read in place: finding one neither copies
// nor allocates its bytes. A path that begins with '/' names a resource only when its first
// component is a top-level folder of some archive ("/Asset/...", "/engine/..."); any other path,
// "/home/user/a.png" included, is an ordinary file path.
#pragma once

#include "base/Common.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// The resource path of a path: unchanged when it is not empty and begins with '/', otherwise
	/// "/" followed by the path ("" gives "/").
	[[nodiscard]] String Resource(const String& path);

	/// The bytes of one embedded file, valid for the life of the process.
	struct EmbeddedResource
	{
		const uint8* data = nullptr; ///< The first byte.
		int64 size = 0; ///< The number of bytes.
	};

	/// Lookup of the files embedded into the executable.
	namespace EmbeddedResources
	{
		/// Whether the path begins with '/' followed by a top-level folder of an embedded archive.
		[[nodiscard]] bool IsResourcePath(StringView path) noexcept;

		/// The resource named by a resource path (its text after the leading '/'), or none.
		[[nodiscard]] Optional<EmbeddedResource> Find(StringView path);

		/// The number of embedded files, over all archives.
		[[nodiscard]] size_t Count() noexcept;

		/// While set, Find answers none for this resource path (tests of a missing engine file);
		/// lookups on other threads take it up without a lock. An empty path shows every resource
		/// again. Called from one thread at a time.
		void HideForTesting(StringView path);
	}
}
