// Paths and the file system: tests, sizes, path forms, special folders, directories, copying and
// removal, over std::filesystem and POSIX, with embedded resources behind "/Folder/..." paths.
//
// Every path this module returns uses '/' as its separator, and a path that names a directory ends
// with '/'. A backslash in a given path is read as a separator, as programs written for Windows
// expect. Failures are reported by the result (false, 0 or an empty path); nothing here logs.
#pragma once

#include <string>
#include "base/Common.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/String.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	using FilePath = String; ///< A file or folder path.
	using FilePathView = StringView; ///< A view of a file or folder path.

	/// The special folders known at start-up; the value is the folder's index.
	enum class SpecialFolder : uint8
	{
		Desktop = 0, ///< The user's desktop folder.
		Documents = 1, ///< The user's documents folder.
		LocalAppData = 2, ///< The user's data folder ($XDG_DATA_HOME).
		Pictures = 3, ///< The user's pictures folder.
		Music = 4, ///< The user's music folder.
		Videos = 5, ///< The user's videos folder.
		SystemFonts = 6, ///< The fonts folder (the same for all three font values).
		LocalFonts = 7, ///< The fonts folder (the same for all three font values).
		UserFonts = 8, ///< The fonts folder (the same for all three font values).
		UserProfile = 9, ///< The user's home folder.
		ProgramFiles = 10, ///< The folder for installed programs (/opt).

		Caches = LocalAppData, ///< The same as LocalAppData.
		Movies = Videos, ///< The same as Videos.
	};

	/// What FileSystem::Copy does with a target file that already exists (every copy is recursive).
	enum class CopyOption : uint8
	{
		Default = 0,           ///< the copy fails
		SkipExisting = 1,      ///< the target is left unchanged
		OverwriteExisting = 2, ///< the target is replaced
		UpdateExisting = 3,    ///< the target is replaced when it is older than the source
	};

	/// Files and folders: tests, paths, listing, copying and removing.
	namespace FileSystem
	{
		// ---- Tests (an empty path gives false) -------------------------------------------------

		/// Whether the path names an embedded resource location: '/' followed by a top-level folder
		/// of the embedded archives. Nothing else is looked up.
		[[nodiscard]] bool IsResourcePath(FilePathView path) noexcept;

		/// A resource path whose resource exists in the executable.
		[[nodiscard]] bool IsResource(FilePathView path);

		/// Whether something exists at the path, and whether it is a regular file, a directory or an empty directory.
		///@{
		[[nodiscard]] bool Exists(FilePathView path);
		[[nodiscard]] bool IsFile(FilePathView path);
		[[nodiscard]] bool IsDirectory(FilePathView path);
		[[nodiscard]] bool IsEmptyDirectory(FilePathView path);
		///@}

		// ---- Sizes -----------------------------------------------------------------------------

		/// A resource's or a regular file's size; 0 for directories, missing files and empty paths.
		[[nodiscard]] int64 FileSize(FilePathView path);

		/// As FileSize, and for a directory the total size of every file below it.
		[[nodiscard]] int64 Size(FilePathView path);

		// ---- Paths -----------------------------------------------------------------------------

		/// The absolute, normalised path in directory form; resource paths unchanged.
		[[nodiscard]] FilePath FullPath(FilePathView path);

		/// The absolute path as the system takes it (UTF-8, no separator added), for system calls;
		/// empty for an empty path, a resource path or a failure.
		[[nodiscard]] std::string NativeFullPath(FilePathView path);

		/// The path that leads from start to path.
		///@{
		[[nodiscard]] FilePath RelativePath(FilePathView path, FilePathView start);
		[[nodiscard]] FilePath RelativePath(FilePathView path);
		///@}

		/// The parent directory of the full path, level + 1 steps up, with its trailing '/'.
		[[nodiscard]] FilePath ParentPath(FilePathView path, size_t level = 0);

		/// As above, and stores FullPath(path) into baseFullPath (cleared for a resource path, left
		/// untouched for an empty one).
		[[nodiscard]] FilePath ParentPath(FilePathView path, size_t level, FilePath& baseFullPath);

		/// The mount point that holds the path, with its trailing '/'.
		[[nodiscard]] FilePath VolumePath(FilePathView path);

		/// The last component of the path with its extension.
		[[nodiscard]] FilePath FileName(FilePathView path);
		/// The last component of the path without its extension.
		[[nodiscard]] FilePath BaseName(FilePathView path);

		/// The extension in lower case, without its dot.
		[[nodiscard]] String Extension(FilePathView path);

		// ---- State and directories -------------------------------------------------------------

		/// The current directory when the process started.
		[[nodiscard]] const FilePath& InitialDirectory() noexcept;

		/// The executable's full path.
		[[nodiscard]] const FilePath& ModulePath() noexcept;

		/// A special folder's path as found at start-up (may be empty); empty for a value outside
		/// the enumeration.
		[[nodiscard]] const FilePath& GetFolderPath(SpecialFolder folder) noexcept;

		/// The current directory.
		[[nodiscard]] FilePath CurrentDirectory();
		/// Makes the path the current directory; false when it cannot.
		bool ChangeCurrentDirectory(FilePathView path);

		/// The folder for temporary files: $TMPDIR, or /tmp/. It is not created.
		[[nodiscard]] FilePath TemporaryDirectoryPath();

		/// A path in the directory ("<uuid>.tmp") that does not exist yet; empty when the directory
		/// is a file.
		///@{
		[[nodiscard]] FilePath UniqueFilePath(FilePathView directory);
		[[nodiscard]] FilePath UniqueFilePath();
		///@}

		// ---- Changes ---------------------------------------------------------------------------

		/// Creates the directory and its missing parents; false on failure.
		bool CreateDirectories(FilePathView path);
		/// Creates the missing parents of the path; false on failure.
		bool CreateParentDirectories(FilePathView path);
		/// Copies a file or directory; `copyOption` says what happens when the target exists.
		bool Copy(FilePathView from, FilePathView to, CopyOption copyOption = CopyOption::Default);

		/// Deletes a file or a directory with all its contents. With allowUndo the items are moved to
		/// the user's trash (the freedesktop.org home trash) instead.
		bool Remove(FilePathView path, bool allowUndo = false);
	}

	namespace detail
	{
		/// The special folders, the temporary folder and the cache home as the environment gives
		/// them now. The file-system state keeps what this returned at start-up.
		struct FolderPaths
		{
			FilePath special[11];
			FilePath temporary;
			FilePath cacheHome;
		};

		[[nodiscard]] FolderPaths ReadFolderPaths();

		/// The user's cache home at start-up ($XDG_CACHE_HOME or ~/.cache/), with its trailing '/'.
		[[nodiscard]] const FilePath& CacheHomeDirectory() noexcept;

		/// The text of a path as the system takes it: UTF-8 with backslashes read as '/'.
		[[nodiscard]] std::string ToNativePath(FilePathView path);
	}
}
