#include "base/AtomicFile.hpp"
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <unistd.h>
#include "base/BinaryWriter.hpp"
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		// The data reaches the disk before the rename makes it the file's content.
		[[nodiscard]] bool SyncFile(const std::string& path)
		{
			const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
			if (fd < 0)
			{
				return false;
			}
			const bool synced = (::fsync(fd) == 0);
			::close(fd);
			return synced;
		}

		// The file a save replaces: a link is followed, so the file it points to is the one replaced.
		[[nodiscard]] std::string TargetOf(const FilePathView path)
		{
			const std::string native = Unicode::ToUTF8(FileSystem::FullPath(path));
			std::error_code error;
			const std::filesystem::path resolved = std::filesystem::canonical(native, error);
			return (error ? native : resolved.string());
		}

		[[nodiscard]] bool WriteInPlace(const FilePathView path, const std::function<bool(IWriter&)>& write)
		{
			BinaryWriter writer{ path, OpenMode::Trunc };
			if (not writer.isOpen())
			{
				return false;
			}
			const bool written = write(writer);
			return (writer.close() && written);
		}
	}

	bool WriteFileAtomically(const FilePathView path, const std::function<bool(IWriter&)>& write)
	{
		if (path.empty() || FileSystem::IsResourcePath(path))
		{
			return false;
		}

		const std::string target = TargetOf(path);
		if (target.empty() || (target.back() == '/'))
		{
			return false;
		}

		std::error_code error;
		const std::filesystem::file_status status = std::filesystem::status(target, error);
		if (std::filesystem::exists(status) && (not std::filesystem::is_regular_file(status)))
		{
			return WriteInPlace(path, write);
		}

		// The temporary file sits beside the target (the rename then stays on one file system), in
		// a folder that is created when it is missing.
		const String folder = FileSystem::ParentPath(Unicode::FromUTF8(target));
		std::filesystem::create_directories(Unicode::ToUTF8(folder), error);
		const FilePath temporary = FileSystem::UniqueFilePath(folder);
		if (temporary.empty())
		{
			return false;
		}

		const std::string nativeTemporary = Unicode::ToUTF8(temporary);
		bool succeeded = false;
		{
			// A fresh file: appending writes it from the start, in place (a Trunc writer would make
			// a temporary of its own).
			BinaryWriter writer{ temporary, OpenMode::Append };
			if (not writer.isOpen())
			{
				return false;
			}
			succeeded = write(writer);
			// A write that failed on the way (a full disk) shows in close().
			const bool closed = writer.close();
			succeeded = (succeeded && closed);
		}

		succeeded = (succeeded && SyncFile(nativeTemporary) && (std::rename(nativeTemporary.c_str(), target.c_str()) == 0));
		if (not succeeded)
		{
			::unlink(nativeTemporary.c_str());
		}
		return succeeded;
	}
}
