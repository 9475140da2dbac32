// The engine's own folders below the user's folders, and the extraction of compressed engine
// resources (".zstdcmp", Zstandard) into the engine cache.
#pragma once

#include "base/FileSystem.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// The per-user cache shared by every program on this engine version: the cache home
	/// ($XDG_CACHE_HOME or ~/.cache/) followed by "Morvane/0.6.15/". Not created here.
	[[nodiscard]] FilePath GetEngineCacheDirectory();

	/// The application's own data folder: the local application data folder followed by
	/// "MorvaneApps/", SanitizeAppName(applicationName) and "/". Not created here.
	[[nodiscard]] FilePath GetAppCacheDirectory(StringView applicationName);

	/// The name without the characters " * , . / : ; < > ? | and backslash; when nothing is left,
	/// the name's hash as sixteen upper-case hexadecimal digits.
	[[nodiscard]] String SanitizeAppName(StringView applicationName);

	/// Decompresses the whole source (a file or a resource) into the destination file, in blocks.
	/// The destination is replaced whole (WriteFileAtomically); another program extracting the same
	/// file meanwhile is waited for. False when either cannot be opened, the data is not Zstandard,
	/// it ends inside a frame, or the destination cannot be written; the destination is then left
	/// as it was (or not created).
	bool DecompressZstdFile(FilePathView sourcePath, FilePathView destinationPath);
}
