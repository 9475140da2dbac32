/*
 * Exercises the file system functions on real files: name parsing, path resolution, queries,
 * folder creation, copying, removal and the trash. Most tests build their files in a temporary
 * directory of their own, and the user folders and the trash lie below the home folder from the
 * test support. Paths under /TEST belong to the embedded archive and serve throughout to show that
 * resource paths are refused or passed through unchanged. The working directory, the home folder
 * and the trash are shared by the tests of one process, so a test that changes the working
 * directory restores it.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "support/TemporaryDirectory.hpp"
#include "support/TemporaryHome.hpp"

using namespace qrv;
using test::ReadBytes;
using test::TemporaryDirectory;
using test::WriteBytes;

namespace
{
	FilePath Home()
	{
		return Unicode::FromUTF8(test::TemporaryHomePath());
	}

	// Restores the working directory of the test.
	class CurrentDirectoryGuard
	{
	public:
		// The working directory belongs to the whole process, so it is saved here and put back by
		// the destructor, even when an ASSERT leaves the test early. Declare the guard after the
		// TemporaryDirectory: it is then destroyed first, and the process has left the folder
		// before that object goes.
		CurrentDirectoryGuard()
			: m_saved{ FileSystem::CurrentDirectory() } {}

		~CurrentDirectoryGuard() { FileSystem::ChangeCurrentDirectory(m_saved); }

	private:
		FilePath m_saved;
	};
}

TEST(FileSystem, NamePartsFollowTheLastSeparatorAndDot)
{
	struct Case
	{
		StringView path, fileName, baseName, extension;
	};
	// Both slash and backslash separate names, and only the last dot of the final name counts. A
	// dot at the start or the end of the name begins no extension and stays in the base name, as
	// in ".bashrc" and "a.". The extension is put in lower case while the base name keeps its
	// case: "archive.TAR.GZ" gives "archive.TAR" and "gz". The dot in "dir.d/file" belongs to a
	// folder and is ignored.
	const Case cases[] = {
		{ U"/a/b/c.txt", U"c.txt", U"c", U"txt" },
		{ U"/a/b/", U"", U"", U"" },
		{ U"C:\\a\\b.txt", U"b.txt", U"b", U"txt" },
		{ U"file", U"file", U"file", U"" },
		{ U".bashrc", U".bashrc", U".bashrc", U"" },
		{ U"a.", U"a.", U"a.", U"" },
		{ U"a.b.c", U"a.b.c", U"a.b", U"c" },
		{ U"archive.TAR.GZ", U"archive.TAR.GZ", U"archive.TAR", U"gz" },
		{ U"..hidden.txt", U"..hidden.txt", U"..hidden", U"txt" },
		{ U"dir.d/file", U"file", U"file", U"" },
		{ U"photo.JPG", U"photo.JPG", U"photo", U"jpg" },
		{ U"", U"", U"", U"" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.path));
		EXPECT_EQ(FileSystem::FileName(c.path), c.fileName);
		EXPECT_EQ(FileSystem::BaseName(c.path), c.baseName);
		EXPECT_EQ(FileSystem::Extension(c.path), c.extension);
	}
}

TEST(FileSystem, FullPathIsAbsoluteWithSlashesAndDirectoryForm)
{
	const TemporaryDirectory dir;
	CurrentDirectoryGuard guard;
	// The relative paths below resolve against this folder, so the test cannot go on if the change
	// fails.
	ASSERT_TRUE(FileSystem::ChangeCurrentDirectory(dir.path()));
	ASSERT_TRUE(FileSystem::CreateDirectories(dir / U"sub"));

	EXPECT_EQ(FileSystem::FullPath(U""), U"");
	EXPECT_EQ(FileSystem::FullPath(U"/TEST/x.ttf"), U"/TEST/x.ttf");
	EXPECT_EQ(FileSystem::FullPath(U"."), dir.path());
	EXPECT_EQ(FileSystem::FullPath(U"sub"), dir / U"sub/");         // an existing directory gets its '/'
	EXPECT_EQ(FileSystem::FullPath(U"sub\\x.txt"), dir / U"sub/x.txt");
	EXPECT_EQ(FileSystem::FullPath(U"missing"), dir / U"missing");  // nothing there: no '/'
	// A trailing slash in the input is kept even though no such folder exists.
	EXPECT_EQ(FileSystem::FullPath(U"missing/"), dir / U"missing/");
	// The dot parts are resolved although the folder "a" does not exist: "sub/.." cancels out and
	// "." drops away.
	EXPECT_EQ(FileSystem::FullPath(U"sub/../a/./b.txt"), dir / U"a/b.txt");
	EXPECT_EQ(FileSystem::NativeFullPath(U"sub"), dir.native(U"sub"));
	// A resource has no place on disk, so its native path is empty.
	EXPECT_EQ(FileSystem::NativeFullPath(U"/TEST/x"), "");
}

TEST(FileSystem, ParentPathClimbsLevels)
{
	struct Case
	{
		StringView path;
		size_t level;
		StringView parent;
	};
	// Level 0 is the direct parent, and each further level climbs one folder more: "/a/b/c.txt"
	// gives "/a/b/", "/a/" and "/" for levels 0 to 2. The root has no parent, so climbing past it
	// gives an empty path however large the level is.
	const Case cases[] = {
		{ U"/a/b/c.txt", 0, U"/a/b/" },
		{ U"/a/b/c.txt", 1, U"/a/" },
		{ U"/a/b/c.txt", 2, U"/" },
		{ U"/a/b/c.txt", 3, U"" },
		{ U"/a/b/c.txt", 30, U"" },
		{ U"/a/b/", 0, U"/a/" },
		{ U"/", 0, U"" },
		{ U"", 0, U"" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.path));
		EXPECT_EQ(FileSystem::ParentPath(c.path, c.level), c.parent);
	}

	// The third argument receives the full path that the climb started from. An empty input leaves
	// it alone, a resource path clears it, and an ordinary path fills it in, so a caller cannot
	// rely on its old value surviving a failure.
	FilePath base = U"untouched";
	EXPECT_EQ(FileSystem::ParentPath(U"", 0, base), U"");
	EXPECT_EQ(base, U"untouched");
	EXPECT_EQ(FileSystem::ParentPath(U"/TEST/hundred.bin", 0, base), U"");
	EXPECT_EQ(base, U"");
	EXPECT_EQ(FileSystem::ParentPath(U"/a/b/c.txt", 0, base), U"/a/b/");
	EXPECT_EQ(base, U"/a/b/c.txt");
}

TEST(FileSystem, KindsOfPaths)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"file.txt", "abc");
	ASSERT_TRUE(FileSystem::CreateDirectories(dir / U"empty"));
	std::filesystem::create_symlink(dir.native(U"file.txt"), dir.native(U"link"));

	EXPECT_TRUE(FileSystem::Exists(dir / U"file.txt"));
	EXPECT_TRUE(FileSystem::IsFile(dir / U"file.txt"));
	EXPECT_FALSE(FileSystem::IsDirectory(dir / U"file.txt"));
	EXPECT_TRUE(FileSystem::IsFile(dir / U"link"));  // links are followed
	EXPECT_TRUE(FileSystem::IsDirectory(dir.path()));
	EXPECT_FALSE(FileSystem::IsEmptyDirectory(dir.path()));
	EXPECT_TRUE(FileSystem::IsEmptyDirectory(dir / U"empty"));
	EXPECT_FALSE(FileSystem::IsEmptyDirectory(dir / U"file.txt"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"missing"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"file.txt/below")); // not a directory: not found
	EXPECT_FALSE(FileSystem::Exists(U""));

	// A NUL unit would cut the path short at the system; such a path names nothing.
	const String withNul = (dir / U"file.txt") + String{ U"\0x", 2 };
	EXPECT_FALSE(FileSystem::Exists(withNul));
	EXPECT_EQ(FileSystem::FileSize(withNul), 0);
	// Cut at the NUL, this path would be the real file.txt and the call would delete it, which the
	// next check would reveal.
	EXPECT_FALSE(FileSystem::Remove(withNul));
	EXPECT_TRUE(FileSystem::Exists(dir / U"file.txt"));
}

TEST(FileSystem, NamesTooLongForTheSystemNameNothing)
{
	const TemporaryDirectory dir;
	// Linux file systems commonly allow 255 bytes in one name, so 256 is just too long. The system
	// then reports an error other than "not found", and the queries must turn that into a plain
	// false or zero as well.
	const String longName(256, U'a');
	const FilePath paths[] = {
		(dir / longName),
		(dir / longName + U"/"),
		(dir / longName + U"/file.txt"),
		(dir / String(300, U'b') + U".txt"),
	};

	for (const auto& path : paths)
	{
		SCOPED_TRACE(Unicode::ToUTF8(path));
		EXPECT_FALSE(FileSystem::Exists(path));
		EXPECT_FALSE(FileSystem::IsFile(path));
		EXPECT_FALSE(FileSystem::IsDirectory(path));
		EXPECT_EQ(FileSystem::Size(path), 0);
		const FilePath full = FileSystem::FullPath(path);
		// FullPath adds a slash only for an existing directory, so here the result may end in one
		// only if the input did.
		EXPECT_FALSE(full.ends_with(U'/') && !path.ends_with(U'/'));
	}
}

TEST(FileSystem, SizesOfFilesAndFolders)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"a/three", "123");
	WriteBytes(dir / U"a/five", "12345");
	WriteBytes(dir / U"a/sub/seven", "1234567");

	// The folder's size is the sum over its whole tree, 3 + 5 + 7 = 15, with or without the
	// trailing slash. FileSize gives 0 for a folder, so the two functions agree only on files.
	EXPECT_EQ(FileSystem::Size(dir / U"a"), 15);
	EXPECT_EQ(FileSystem::Size(dir / U"a/"), 15);
	EXPECT_EQ(FileSystem::FileSize(dir / U"a"), 0);
	EXPECT_EQ(FileSystem::FileSize(dir / U"a/five"), 5);
	EXPECT_EQ(FileSystem::Size(dir / U"a/five"), 5);
	EXPECT_EQ(FileSystem::FileSize(dir / U"missing"), 0);
	EXPECT_EQ(FileSystem::Size(dir / U"missing"), 0);
	EXPECT_EQ(FileSystem::FileSize(U""), 0);

	// A link to a folder above it is not followed, so the walk ends.
	std::filesystem::create_directory_symlink(dir.native(U"a"), dir.native(U"a/sub/loop"));
	// Following the link would enter "a" again from within itself and count its files over and
	// over.
	EXPECT_EQ(FileSystem::Size(dir / U"a"), 15);
}

TEST(FileSystem, StateOfTheProcess)
{
	EXPECT_TRUE(FileSystem::InitialDirectory().ends_with(U'/'));
	EXPECT_TRUE(FileSystem::ModulePath().ends_with(U"test_base"));
	EXPECT_TRUE(FileSystem::IsFile(FileSystem::ModulePath()));

	const FilePath home = Home();
	ASSERT_FALSE(home.empty());
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::LocalAppData), home + U".local/share/");
	// Caches gives the same folder as LocalAppData; the .cache folder comes only from
	// CacheHomeDirectory, checked below.
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::Caches), home + U".local/share/");
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::Desktop), home + U"Desktop/");
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::Documents), home + U"Documents/");
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::Movies), home + U"Videos/");
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::UserProfile), home);
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::SystemFonts), home + U".local/share/fonts/");
	EXPECT_EQ(FileSystem::GetFolderPath(SpecialFolder::UserFonts), FileSystem::GetFolderPath(SpecialFolder::SystemFonts));
	EXPECT_EQ(FileSystem::TemporaryDirectoryPath(), home + U"tmp/");
	EXPECT_EQ(detail::CacheHomeDirectory(), home + U".cache/");

	// A value outside the enumeration reads nothing out of bounds.
	EXPECT_EQ(FileSystem::GetFolderPath(static_cast<SpecialFolder>(11)), U"");
	EXPECT_EQ(FileSystem::GetFolderPath(static_cast<SpecialFolder>(255)), U"");
}

TEST(FileSystem, UserDirsFileNamesTheUserFolders)
{
	const FilePath file = Home() + U".config/user-dirs.dirs";
	WriteBytes(file, "# written by xdg-user-dirs-update\n"
					 "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
					 "XDG_MUSIC_DIR=\"/srv/music\"\n");
	const detail::FolderPaths paths = detail::ReadFolderPaths();
	// The file is deleted before the checks, so later reads of the folder paths in this process do
	// not pick up its entries.
	std::filesystem::remove(Unicode::ToUTF8(file));

	// $HOME is expanded and a closing slash is added. The absolute music path is taken as written,
	// and Documents, which the file does not mention, keeps its default.
	EXPECT_EQ(paths.special[0], Home() + U"Schreibtisch/");
	EXPECT_EQ(paths.special[4], U"/srv/music/");
	EXPECT_EQ(paths.special[1], Home() + U"Documents/");
}

TEST(FileSystem, ChangeCurrentDirectoryKeepsTheInitialOne)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"file.txt", "x");
	CurrentDirectoryGuard guard;
	const FilePath initial = FileSystem::InitialDirectory();

	// An empty path, a resource path, a regular file and a missing folder are each refused.
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(U""));
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(U"/TEST/"));
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(dir / U"file.txt"));
	EXPECT_FALSE(FileSystem::ChangeCurrentDirectory(dir / U"missing"));
	EXPECT_TRUE(FileSystem::ChangeCurrentDirectory(dir.path()));
	EXPECT_EQ(FileSystem::CurrentDirectory(), dir.path());
	EXPECT_EQ(FileSystem::InitialDirectory(), initial);
}

TEST(FileSystem, RelativePathLeadsFromStart)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"a/b.txt", "x");
	ASSERT_TRUE(FileSystem::CreateDirectories(dir / U"c"));

	EXPECT_EQ(FileSystem::RelativePath(dir / U"a/b.txt", dir.path()), U"a/b.txt");
	// From the sibling folder "c" the path first climbs one level, then goes down into "a".
	EXPECT_EQ(FileSystem::RelativePath(dir / U"a/b.txt", dir / U"c"), U"../a/b.txt");
	// The target need not exist. A resource path, in contrast, comes back unchanged, since no
	// relative route leads from a disk folder into the archive.
	EXPECT_EQ(FileSystem::RelativePath(dir / U"a/missing/x", dir.path()), U"a/missing/x");
	EXPECT_EQ(FileSystem::RelativePath(U"/TEST/hundred.bin", dir.path()), U"/TEST/hundred.bin");
	EXPECT_EQ(FileSystem::RelativePath(U"", dir.path()), U"");
}

TEST(FileSystem, VolumePathIsTheMountPoint)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"file.txt", "x");

	const FilePath volume = FileSystem::VolumePath(dir / U"file.txt");
	ASSERT_FALSE(volume.empty());
	EXPECT_TRUE(volume.ends_with(U'/'));
	EXPECT_TRUE(dir.path().starts_with(volume));
	// For a path that does not exist the answer is still the mount point of the place where it
	// would be.
	EXPECT_EQ(FileSystem::VolumePath(dir / U"missing/deeper"), volume);
	// On Linux /proc is a mount of its own, so the result must differ from that of the root.
	EXPECT_EQ(FileSystem::VolumePath(U"/proc/self"), U"/proc/");
	EXPECT_EQ(FileSystem::VolumePath(U"/TEST/hundred.bin"), U"");
	EXPECT_EQ(FileSystem::VolumePath(U""), U"");
}

TEST(FileSystem, CreateDirectories)
{
	const TemporaryDirectory dir;
	// An empty path means there is nothing to create and counts as success, whereas
	// CreateParentDirectories fails on it below.
	EXPECT_TRUE(FileSystem::CreateDirectories(U""));
	EXPECT_FALSE(FileSystem::CreateDirectories(U"/TEST/new"));
	EXPECT_TRUE(FileSystem::CreateDirectories(dir / U"x/y/z/"));
	EXPECT_TRUE(FileSystem::IsDirectory(dir / U"x/y/z"));
	EXPECT_TRUE(FileSystem::CreateDirectories(dir / U"x/y"));  // already there

	WriteBytes(dir / U"file", "x");
	// A regular file stands where a parent folder would be needed, so the call must fail.
	EXPECT_FALSE(FileSystem::CreateDirectories(dir / U"file/below"));

	EXPECT_FALSE(FileSystem::CreateParentDirectories(U""));
	EXPECT_FALSE(FileSystem::CreateParentDirectories(U"/TEST/a/b"));
	// Only the part before the last separator is created; the final name is not.
	EXPECT_TRUE(FileSystem::CreateParentDirectories(dir / U"p/q/file.txt"));
	EXPECT_TRUE(FileSystem::IsDirectory(dir / U"p/q"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"p/q/file.txt"));
}

TEST(FileSystem, CopyFollowsItsOption)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"new", "new");

	// A resource can be neither the target nor the source of a copy, and an empty source is
	// refused. No refused call may leave "x" behind.
	EXPECT_FALSE(FileSystem::Copy(dir / U"new", U"/TEST/x"));
	EXPECT_FALSE(FileSystem::Copy(U"", dir / U"x"));
	EXPECT_FALSE(FileSystem::Copy(U"/TEST/hundred.bin", dir / U"x"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"x"));

	// Into a folder that does not exist yet.
	EXPECT_TRUE(FileSystem::Copy(dir / U"new", dir / U"made/here/copy"));
	EXPECT_EQ(ReadBytes(dir / U"made/here/copy"), "new");

	struct Case
	{
		CopyOption option;
		bool targetIsOlder;
		bool result;
		std::string_view content;
	};
	// Default fails when the target exists. SkipExisting and UpdateExisting report success even
	// when they leave the target alone, so a true result does not prove that the content was
	// replaced. UpdateExisting copies only if the source is newer than the target.
	const Case cases[] = {
		{ CopyOption::Default, true, false, "old" },
		{ CopyOption::SkipExisting, true, true, "old" },
		{ CopyOption::OverwriteExisting, false, true, "new" },
		{ CopyOption::UpdateExisting, true, true, "new" },
		{ CopyOption::UpdateExisting, false, true, "old" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(static_cast<int>(c.option));
		const FilePath target = dir / U"target";
		// Written afresh for each case, since an earlier one may have replaced the content.
		WriteBytes(target, "old");
		const auto now = std::filesystem::file_time_type::clock::now();
		std::filesystem::last_write_time(dir.native(U"new"), now);
		// The times are set an hour apart, so the outcome does not hang on the clock resolution of
		// the file system or on the speed of the test.
		std::filesystem::last_write_time(Unicode::ToUTF8(target), now + (c.targetIsOlder ? -std::chrono::hours{ 1 } : std::chrono::hours{ 1 }));
		EXPECT_EQ(FileSystem::Copy(dir / U"new", target, c.option), c.result);
		EXPECT_EQ(ReadBytes(target), c.content);
	}

	// Folders are copied with everything below them.
	WriteBytes(dir / U"tree/a/b.txt", "b");
	EXPECT_TRUE(FileSystem::Copy(dir / U"tree", dir / U"tree2"));
	EXPECT_EQ(ReadBytes(dir / U"tree2/a/b.txt"), "b");
}

TEST(FileSystem, RemoveDeletesFilesAndTrees)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"file", "x");
	WriteBytes(dir / U"tree/a/b/c.txt", "c");

	EXPECT_FALSE(FileSystem::Remove(U""));
	// The archive is read-only to these functions; the last line of the test confirms that the
	// resource is still found.
	EXPECT_FALSE(FileSystem::Remove(U"/TEST/hundred.bin"));
	EXPECT_FALSE(FileSystem::Remove(dir / U"missing"));
	EXPECT_TRUE(FileSystem::Remove(dir / U"file"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"file"));
	EXPECT_TRUE(FileSystem::Remove(dir / U"tree/"));
	EXPECT_FALSE(FileSystem::Exists(dir / U"tree"));
	EXPECT_TRUE(FileSystem::IsResource(U"/TEST/hundred.bin"));
}

TEST(FileSystem, RemoveWithUndoMovesToTheTrash)
{
	const TemporaryDirectory dir;
	// The trash is shared by the process. The names checked below hold only while it has no entry
	// of the same name, so other tests must trash files under different names.
	const FilePath trash = FileSystem::GetFolderPath(SpecialFolder::LocalAppData) + U"Trash/";
	WriteBytes(dir / U"doomed name.txt", "first");
	WriteBytes(dir / U"folder/inner.txt", "inner");

	ASSERT_TRUE(FileSystem::Remove(dir / U"doomed name.txt", true));
	EXPECT_FALSE(FileSystem::Exists(dir / U"doomed name.txt"));
	// The layout is that of the freedesktop.org trash: the content goes to files/, and a record of
	// the same name with ".trashinfo" added goes to info/.
	EXPECT_EQ(ReadBytes(trash + U"files/doomed name.txt"), "first");
	const std::string info = ReadBytes(trash + U"info/doomed name.txt.trashinfo");
	EXPECT_TRUE(info.starts_with("[Trash Info]\nPath=")) << info;
	// The path in the record is percent-encoded, so the space becomes %20, and the deletion date
	// follows on the next line.
	EXPECT_NE(info.find("doomed%20name.txt\nDeletionDate="), std::string::npos) << info;

	// The same name again gets a name of its own.
	WriteBytes(dir / U"doomed name.txt", "second");
	ASSERT_TRUE(FileSystem::Remove(dir / U"doomed name.txt", true));
	// The second file gets the suffix ".2" after its whole name, extension included, and the first
	// one is not overwritten.
	EXPECT_EQ(ReadBytes(trash + U"files/doomed name.txt.2"), "second");

	ASSERT_TRUE(FileSystem::Remove(dir / U"folder", true));
	EXPECT_EQ(ReadBytes(trash + U"files/folder/inner.txt"), "inner");
	EXPECT_FALSE(FileSystem::Remove(dir / U"missing", true));
}

TEST(FileSystem, UniqueFilePathNamesAFreshFile)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"file", "x");

	// The argument must be a directory; a regular file gives an empty path.
	EXPECT_EQ(FileSystem::UniqueFilePath(dir / U"file"), U"");

	const FilePath path = FileSystem::UniqueFilePath(dir.path());
	EXPECT_TRUE(path.starts_with(dir.path()));
	// The folder is followed by 36 generated characters and the four of ".tmp".
	EXPECT_EQ(path.size(), dir.path().size() + 36 + 4);
	EXPECT_TRUE(path.ends_with(U".tmp"));
	EXPECT_FALSE(FileSystem::Exists(path));

	// The last character, the slash, is cut off here. The result must still start with the folder
	// including its slash, so the function has to add the separator itself.
	const FilePath noSlash = FileSystem::UniqueFilePath(FilePathView{ dir.path() }.substr(0, dir.path().size() - 1));
	EXPECT_TRUE(noSlash.starts_with(dir.path()));

	EXPECT_TRUE(FileSystem::UniqueFilePath().starts_with(FileSystem::TemporaryDirectoryPath()));
}

TEST(FileSystem, RemoveWithUndoCrossesFileSystems)
{
	const FilePath trash = FileSystem::GetFolderPath(SpecialFolder::LocalAppData) + U"Trash/";
	// The trash folder must exist before the stat call below can read its device number.
	ASSERT_TRUE(FileSystem::CreateDirectories(trash));
	// mkdtemp writes the chosen name over the X characters, so this must be a writable array;
	// afterwards it holds the real folder path.
	char pattern[] = "/dev/shm/morvane-trash-XXXXXX";
	struct stat shm{}, home{};
	// The order matters: mkdtemp must fill in the name before stat reads it. Equal device numbers
	// mean one file system, where a simple rename would do and the case under test would not
	// arise.
	if ((::mkdtemp(pattern) == nullptr) || (::stat(pattern, &shm) != 0)
		|| (::stat(Unicode::ToUTF8(trash).c_str(), &home) != 0) || (shm.st_dev == home.st_dev))
	{
		GTEST_SKIP() << "no second file system to trash from";
	}

	const FilePath dir = Unicode::FromUTF8(pattern) + U"/";
	WriteBytes(dir + U"tree/leaf.txt", "leaf");
	// The system cannot rename across file systems, so the tree has to be copied into the trash
	// and then deleted at its source; the checks below cover both halves.
	EXPECT_TRUE(FileSystem::Remove(dir + U"tree", true));
	EXPECT_FALSE(FileSystem::Exists(dir + U"tree"));
	EXPECT_EQ(ReadBytes(trash + U"files/tree/leaf.txt"), "leaf");
	// This folder was made by hand outside any TemporaryDirectory, so the test removes it itself.
	std::filesystem::remove_all(pattern);
}
