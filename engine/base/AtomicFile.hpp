// WriteFileAtomically: a file replaced whole or not at all, for every file the engine saves.
#pragma once
#include <chrono>
#include <functional>
#include "base/IWriter.hpp"
#include "base/FileSystem.hpp"

namespace qrv
{
	/// Runs write on a BinaryWriter opened on path with Trunc, so on the file's temporary
	/// (".<name>.writing" beside it, locked until it has been renamed over the file); when write
	/// returns true and every byte has reached the disk, the file is replaced. A reader, a crash or
	/// a kill at any moment therefore finds the old file or the new one, never a part. Another saver
	/// of the file (a thread, another program) is waited for, up to 20 seconds. False, with the file
	/// as it was and no temporary left, when write fails, a write fails (a full disk), the temporary
	/// cannot be made (a read-only file system) or the other saver did not finish in time; the
	/// writer's failure line names the file. A link is followed (the file it points to is replaced,
	/// or made); a device is written in place. A file with other names (hard links), or in a folder
	/// that does not let its user make the temporary, is copied into at the end instead (see
	/// BinaryWriter): the same, except that a kill or crash during that copy leaves part of it (a
	/// new file there is named only once whole, so none of it).
	bool WriteFileAtomically(FilePathView path, const std::function<bool(IWriter&)>& write);

	namespace detail
	{
		/// WriteFileAtomically, waiting up to wait for another saver of the file.
		bool WriteFileAtomically(FilePathView path, const std::function<bool(IWriter&)>& write, std::chrono::milliseconds wait);
	}
}
