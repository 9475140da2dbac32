#include "base/AtomicFile.hpp"
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/BinaryWriter.hpp"
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "base/detail/ReplacementFile.hpp"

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
		// a folder that is created when it is missing, and is named after it: a save that a kill cut
		// short leaves it behind, and the next save of the file takes it up again.
		const std::filesystem::path nativeTarget{ target };
		std::filesystem::create_directories(nativeTarget.parent_path(), error);
		const std::string nativeTemporary = detail::ReplacementFileOf(nativeTarget).string();

		bool succeeded = false;
		{
			// Appending writes the temporary in place, under the lock every writer of it takes (a
			// Trunc writer would make a temporary of its own); what a killed save left in it goes first.
			BinaryWriter writer{ Unicode::FromUTF8(nativeTemporary), OpenMode::Append };
			if (not writer.isOpen())
			{
				return false;
			}
			writer.clear();
			succeeded = (write(writer) && (not writer.hasFailed()));
			// A write that failed on the way (a full disk) shows in close().
			const bool closed = writer.close();
			succeeded = (succeeded && closed);
		}

		// The replacement keeps the rights of the file it replaces.
		if (struct stat replaced{}; succeeded && (::stat(target.c_str(), &replaced) == 0))
		{
			(void)::chmod(nativeTemporary.c_str(), (replaced.st_mode & 07777));
		}

		succeeded = (succeeded && SyncFile(nativeTemporary) && (std::rename(nativeTemporary.c_str(), target.c_str()) == 0));
		if (not succeeded)
		{
			::unlink(nativeTemporary.c_str());
		}
		return succeeded;
	}
}
