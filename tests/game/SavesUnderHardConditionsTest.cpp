// Saves on a full disk and into a read-only folder, by every writer that replaces a file, the
// engine's and the game's: the old file stays whole, the writer's failure line names the file,
// nothing else is left behind (no temporary) and the call reports the failure.
//
// Each condition runs in a child process of its own. Where the system lets a process mount (root,
// or an unprivileged user namespace), the folder is a small file system of the child's own (a
// tmpfs, filled up or made read-only); everywhere, the same failures are also injected at the
// child's system calls (tests/support/faults).
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "core/Globals.hpp"
#include "core/Hiscore.hpp"
#include "game/support/GameSeams.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using qrv::test::ReadBytes;

namespace
{
	constexpr const char* ConditionVariable = "MORVANE_TEST_SAVE_CONDITION";
	constexpr const char* FolderVariable = "MORVANE_TEST_SAVE_FOLDER";

	constexpr const char* FullFileSystem = "a full file system";
	constexpr const char* ReadOnlyFileSystem = "a read-only file system";
	constexpr const char* FullDiskInjected = "a full disk (injected)";
	constexpr const char* ReadOnlyFolderInjected = "a read-only folder (injected)";

	// A writer that replaces a file, saving version 0 (the old file) or 1 into it.
	struct Writer
	{
		const char32* file; // below the folder
		std::function<bool(const FilePath& path, int version)> save;
		bool reportsFailure = true; // the game's score save returns nothing
	};

	INI Settings(const int version)
	{
		INI ini;
		ini.write(U"Sys", U"WindowSize", (version == 0) ? U"800x600" : U"1280x720");
		ini.write(U"Sys", U"FullScreen", (version == 0) ? U"false" : U"true");
		return ini;
	}

	Wave Tone(const int version)
	{
		Wave wave(4000, 44100);
		for (size_t i = 0; i < wave.size(); ++i)
		{
			wave[i] = WaveSample{ static_cast<float>(i % (50 + (50 * version))) / 200.0f };
		}
		return wave;
	}

	Image Picture(const int version)
	{
		return Image((48 + (16 * version)), 32, (version == 0) ? Color{ 200, 10, 10, 255 } : Color{ 10, 10, 200, 255 });
	}

	const Writer Writers[] = {
		{ U"settings.ini", [](const FilePath& path, const int version) { return Settings(version).save(path); } },
		{ U"table.csv", [](const FilePath& path, const int version) {
			TextWriter writer{ path };
			for (int row = 0; row < (20 + version); ++row)
			{
				writer.writeln(Format(row, U',', (row * version), U",\"x\""));
			}
			return (writer.isOpen() && writer.close());
		} },
		{ U"output.bin", [](const FilePath& path, const int version) {
			const std::string bytes(3000 + version, static_cast<char>('a' + version));
			BinaryWriter writer{ path };
			writer.write(bytes.data(), static_cast<int64>(bytes.size()));
			return (writer.isOpen() && writer.close());
		} },
		{ U"picture.png", [](const FilePath& path, const int version) { return Picture(version).save(path); } },
		{ U"photo.jpg", [](const FilePath& path, const int version) { return Picture(version).save(path); } },
		{ U"sound.wav", [](const FilePath& path, const int version) { return Tone(version).save(path); } },
		{ U"music.ogg", [](const FilePath& path, const int version) { return Tone(version).save(path); } },
		// The engine cache: a file extracted from the engine's resources, and the engine's fonts
		// into an empty font cache (no old file then: none may appear).
		{ U"Morvane/0.6.15/font/fontawesome/fontawesome-solid.otf", [](const FilePath& path, const int version) {
			return DecompressZstdFile((version == 0) ? U"/engine/font/fontawesome/fontawesome-solid.otf.zstdcmp"
				: U"/engine/font/materialdesignicons/materialdesignicons-webfont.ttf.zstdcmp", path);
		} },
		{ U"Morvane/0.6.15/font/noto-cjk/NotoSansCJK-Regular.ttc", [](const FilePath&, const int version) {
			return ((version == 0) ? FileSystem::CreateDirectories(GetEngineFontCacheDirectory() + U"noto-cjk/") : ExtractEngineFonts());
		} },
		// A file with a second name (a hard link), which a save writes into instead of replacing it;
		// the new version needs more room than the old one has.
		{ U"linked.ini", [](const FilePath& path, const int version) {
			INI ini = Settings(version);
			for (int key = 0; key < (400 * version); ++key)
			{
				ini.write(U"Keys", Format(U"key", key), U"a value that takes room");
			}
			if (not ini.save(path))
			{
				return false;
			}
			std::error_code exists;
			std::filesystem::create_hard_link(Unicode::ToUTF8(path), (Unicode::ToUTF8(path) + ".also"), exists);
			return true;
		} },
		{ U"Data.ini", [](const FilePath& path, const int version) {
			setGlobalNum(U"score", (version == 0) ? 12345 : 23456);
			saveScore(path);
			return true;
		}, false },
	};

	std::set<std::string> Listing(const std::string& folder)
	{
		std::set<std::string> names;
		for (const auto& entry : std::filesystem::recursive_directory_iterator{ folder })
		{
			names.insert(std::filesystem::relative(entry.path(), folder).string());
		}
		return names;
	}

	bool WriteText(const char* path, const std::string& text)
	{
		std::ofstream out{ path };
		out << text;
		return static_cast<bool>(out.flush());
	}

	// The folder becomes a tmpfs of 4 MiB that this process alone sees: in a mount namespace of its
	// own, inside a user namespace of its own where the process may not mount otherwise. False where
	// the system allows neither.
	bool MountSmallFileSystem(const std::string& folder, const unsigned long flags = 0)
	{
		const uid_t uid = ::getuid();
		const gid_t gid = ::getgid();
		if (::unshare(CLONE_NEWNS) != 0)
		{
			if ((::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) || (not WriteText("/proc/self/setgroups", "deny"))
				|| (not WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1"))
				|| (not WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")))
			{
				return false;
			}
		}
		return ((::mount(nullptr, "/", nullptr, (MS_REC | MS_PRIVATE), nullptr) == 0)
			&& (::mount("tmpfs", folder.c_str(), "tmpfs", (MS_NOSUID | MS_NODEV | flags), "size=4m") == 0));
	}

	// Whether a new file below the folder can take a byte.
	bool TakesAByte(const std::string& folder)
	{
		const std::string probe = (folder + "probe");
		const int fd = ::open(probe.c_str(), (O_WRONLY | O_CREAT | O_CLOEXEC), 0644);
		if (fd < 0)
		{
			return false;
		}
		const bool written = (::write(fd, "x", 1) == 1);
		::close(fd);
		::unlink(probe.c_str());
		return written;
	}

	// Fills the file system: the last page goes too, so no new file can take even one byte.
	void Fill(const std::string& folder)
	{
		const int fd = ::open((folder + "filler").c_str(), (O_WRONLY | O_CREAT | O_CLOEXEC), 0644);
		ASSERT_GE(fd, 0);
		const std::string block(65536, 'f');
		for (size_t size = block.size(); size > 0; size /= 2)
		{
			while (::write(fd, block.data(), size) == static_cast<ssize_t>(size))
			{
			}
		}
		::close(fd);
	}

	// The child's side: the old files, then the condition, then every writer's new save.
	void SaveEverythingUnder(const std::string& condition, const std::string& folder)
	{
		const bool mounted = ((condition == FullFileSystem) || (condition == ReadOnlyFileSystem));
		if (mounted && (not MountSmallFileSystem(folder)))
		{
			GTEST_SKIP() << "this system lets no test mount a file system";
		}

		taldrin::test::ResetGameState();
		const FilePath base = Unicode::FromUTF8(folder);
		std::string old[std::size(Writers)];
		for (size_t i = 0; i < std::size(Writers); ++i)
		{
			const FilePath path = (base + Writers[i].file);
			ASSERT_TRUE(Writers[i].save(path, 0)) << Unicode::ToUTF8(Writers[i].file);
			old[i] = ReadBytes(path);
		}

		if (condition == FullFileSystem)
		{
			Fill(folder);
		}
		else if (condition == ReadOnlyFileSystem)
		{
			ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", (MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV), "size=4m"), 0);
		}
		else if (not test::FailChangesBelow(((condition == FullDiskInjected) ? folder : ""), ((condition == ReadOnlyFolderInjected) ? folder : "")))
		{
			GTEST_SKIP() << "the faults library is not loaded";
		}
		if (TakesAByte(folder))
		{
			ASSERT_FALSE(mounted) << "the file system still takes writes";
			GTEST_SKIP() << "the injected faults do not reach this build's system calls";
		}

		for (size_t i = 0; i < std::size(Writers); ++i)
		{
			const Writer& writer = Writers[i];
			SCOPED_TRACE(Unicode::ToUTF8(writer.file));
			const FilePath path = (base + writer.file);
			const std::set<std::string> before = Listing(folder);

			test::LogCapture log;
			const bool saved = writer.save(path, 1);

			if (writer.reportsFailure)
			{
				EXPECT_FALSE(saved);
			}
			EXPECT_EQ(FileSystem::Exists(path), (not old[i].empty()));
			const std::string now = ReadBytes(path);
			EXPECT_TRUE(now == old[i]) << "the file holds " << now.size() << " bytes, not its old " << old[i].size();
			EXPECT_EQ(Listing(folder), before);
			bool named = false;
			for (const test::LogLine& line : log.lines())
			{
				named = (named || ((line.level == LogLevel::Fail) && line.text.includes(U"`" + path + U"`")));
			}
			EXPECT_TRUE(named) << "no failure line names the file";
		}
		test::FailChangesBelow("", "");
	}
}

TEST(SavesUnderHardConditions, EveryWriterKeepsTheOldFileAndNamesItInItsFailure)
{
	if (test::InChildProcess())
	{
		SaveEverythingUnder(std::getenv(ConditionVariable), std::getenv(FolderVariable));
		return;
	}

	bool fullTested = false, readOnlyTested = false;
	for (const char* condition : { FullFileSystem, ReadOnlyFileSystem, FullDiskInjected, ReadOnlyFolderInjected })
	{
		SCOPED_TRACE(condition);
		// The folder is the child's cache home as well, so that the engine cache lies in it.
		const test::TemporaryDirectory folder;
		const test::ProcessResult child = test::RunThisTestInAChild({ { ConditionVariable, condition },
			{ FolderVariable, folder.native() }, { "XDG_CACHE_HOME", folder.native() } });
		if (test::ChildSkipped(child))
		{
			std::cout << "Not tested under " << condition << " here: the system does not allow it\n";
			continue;
		}
		EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
		((condition == FullFileSystem) || (condition == FullDiskInjected) ? fullTested : readOnlyTested) = true;
	}
	EXPECT_TRUE(fullTested);
	EXPECT_TRUE(readOnlyTested);
}
