// WriteFileAtomically: a file replaced whole or not at all, for every file the engine saves.
#pragma once
#include <functional>
#include "base/IWriter.hpp"
#include "base/FileSystem.hpp"

namespace qrv
{
	/// Runs write on a temporary file beside path (".<name>.writing" in the same folder, created when
	/// missing; one that a killed save left is emptied and used again); when it returns true and
	/// every byte has reached the disk, the temporary file is renamed over path.
	/// A reader, a crash or a kill at any moment therefore finds the old file or the new one, never
	/// a part. A link is followed (the file it points to is replaced). False, with path untouched,
	/// when write fails or the file cannot be made; false for a resource path. A path that names
	/// something other than a file (a device) is written in place.
	bool WriteFileAtomically(FilePathView path, const std::function<bool(IWriter&)>& write);
}
