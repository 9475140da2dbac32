#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include "base/AtomicFile.hpp"
#include "base/BinaryWriter.hpp"
#include "base/INI.hpp"
#include "base/MemoryWriter.hpp"
#include "base/TextWriter.hpp"
#include "base/Unicode.hpp"
#include "support/ChildProcess.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::LogCapture;
using test::ReadBytes;
using test::TemporaryDirectory;

namespace
{
	// The size on disk, not what the writer reports (which flushes first).
	int64 SizeOnDisk(const std::string& native)
	{
		struct stat st{};
		return ((::stat(native.c_str(), &st) == 0) ? static_cast<int64>(st.st_size) : -1);
	}

	struct stat Stat(const std::string& native)
	{
		struct stat st{};
		EXPECT_EQ(::stat(native.c_str(), &st), 0) << native;
		return st;
	}

	std::set<std::string> Names(const std::string& folder)
	{
		std::set<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator{ folder })
		{
			names.insert(entry.path().filename().string());
		}
		return names;
	}

	bool HasFailLine(const LogCapture& log)
	{
		const std::vector<test::LogLine> lines = log.lines();
		return std::any_of(lines.begin(), lines.end(), [](const test::LogLine& line) { return (line.level == LogLevel::Fail); });
	}

	// The ways a program saves a file, each writing the text it is given.
	struct Saver
	{
		const char* name;
		std::function<bool(const FilePath& path, const std::string& text)> save;
		std::function<bool(const FilePath& path, const std::string& text)> holds; // what the file then holds
	};

	bool HoldsBytes(const FilePath& path, const std::string& text)
	{
		return (ReadBytes(path) == text);
	}

	const Saver Savers[] = {
		{ "BinaryWriter", [](const FilePath& path, const std::string& text) {
			BinaryWriter writer{ path };
			writer.write(text.data(), static_cast<int64>(text.size()));
			return (writer.isOpen() && writer.close());
		}, HoldsBytes },
		{ "WriteFileAtomically", [](const FilePath& path, const std::string& text) {
			return WriteFileAtomically(path, [&](IWriter& writer) { return (writer.write(text.data(), static_cast<int64>(text.size())) == static_cast<int64>(text.size())); });
		}, HoldsBytes },
		{ "TextWriter", [](const FilePath& path, const std::string& text) {
			TextWriter writer{ path, TextEncoding::UTF8_NO_BOM };
			writer.write(Unicode::FromUTF8(text));
			return (writer.isOpen() && writer.close());
		}, HoldsBytes },
		{ "INI", [](const FilePath& path, const std::string& text) {
			INI ini;
			ini.write(U"Save", U"Score", Unicode::FromUTF8(text));
			return ini.save(path);
		}, [](const FilePath& path, const std::string& text) { return (INI{ path }.getValue(U"Save", U"Score") == Unicode::FromUTF8(text)); } },
	};

	// A version of the text for each saver, each shorter than the one before, so that a file that
	// keeps some old bytes at its end shows it.
	std::string Version(const size_t saver, const char* name)
	{
		return (std::string(40 - (8 * saver), 'v') + name);
	}

	constexpr const char* FolderVariable = "MORVANE_TEST_FOLDER";

	// A folder that the user of RunThisTestInAChildWithoutRights may not write, holding files it may
	// (Data.ini) and may not (locked.ini) write, each holding "old". Where the tests run as root,
	// root owns it and gives Data.ini to that user; otherwise it is made read-only.
	class FolderOfAnotherUser
	{
	public:
		FolderOfAnotherUser()
		{
			// Not below the test's own home, which only its user may enter.
			std::string pattern = "/tmp/morvane-test-folder-XXXXXX";
			EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
			m_folder = (pattern + "/");
			test::WriteBytes(Unicode::FromUTF8(m_folder + "Data.ini"), "old");
			test::WriteBytes(Unicode::FromUTF8(m_folder + "locked.ini"), "old");
			const uid_t user = test::UserWithoutRights();
			if (::geteuid() == 0)
			{
				EXPECT_EQ(::chown((m_folder + "Data.ini").c_str(), user, user), 0);
				EXPECT_EQ(::chmod(m_folder.c_str(), 0755), 0);
			}
			else
			{
				EXPECT_EQ(::chmod((m_folder + "locked.ini").c_str(), 0444), 0);
				EXPECT_EQ(::chmod(m_folder.c_str(), 0555), 0);
			}
		}

		~FolderOfAnotherUser()
		{
			::chmod(m_folder.c_str(), 0755);
			std::error_code error;
			std::filesystem::remove_all(m_folder, error);
		}

		[[nodiscard]] const std::string& native() const noexcept { return m_folder; }

	private:
		std::string m_folder;
	};
}

TEST(BinaryWriter, BadPathsAreRefused)
{
	const TemporaryDirectory dir;
	test::WriteBytes(dir / U"file", "x");
	std::filesystem::create_symlink(dir.native(U"loop"), dir.native(U"loop")); // a folder that cannot be looked at
	struct Case
	{
		FilePath path;
		String line;
	};
	const Case cases[] = {
		{ U"", U"❌ BinaryWriter: path is empty" },
		{ U"/TEST/x", U"❌ BinaryWriter: path is a resource path" },
		{ dir / U"file/below/x.bin", U"❌ BinaryWriter: Failed to create parent directories \"" + (dir / U"file/below/") + U"\"" },
		{ dir.path(), U"❌ BinaryWriter: Failed to open the file `" + dir.path() + U"`. Is a directory" },
		{ dir / U"loop/x.bin", U"❌ BinaryWriter: Failed to open the file `" + (dir / U"loop/x.bin") + U"`. Too many levels of symbolic links" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.path));
		LogCapture log;
		BinaryWriter writer{ c.path };
		EXPECT_FALSE(writer.isOpen());
		EXPECT_EQ(writer.path(), U"");
		EXPECT_EQ(writer.write("abc", 3), 0);
		EXPECT_EQ(writer.size(), 0);
		EXPECT_EQ(writer.getPos(), 0);
		const std::vector<test::LogLine> expected = { { LogLevel::Fail, c.line } };
		EXPECT_EQ(log.lines(), expected);
	}
}

TEST(BinaryWriter, OpenAndCloseAreLoggedAndFoldersMade)
{
	const TemporaryDirectory dir;
	const FilePath path = dir / U"new/folders/out.bin";
	LogCapture log;
	{
		BinaryWriter writer{ path };
		ASSERT_TRUE(writer.isOpen());
		EXPECT_EQ(writer.path(), path);
		writer.write("hello", 5);
	}
	EXPECT_EQ(ReadBytes(path), "hello");
	const std::vector<test::LogLine> expected = {
		{ LogLevel::Info, U"📤 BinaryWriter: File `" + path + U"` opened" },
		{ LogLevel::Info, U"📥 BinaryWriter: File `" + path + U"` closed" },
	};
	EXPECT_EQ(log.lines(), expected);
}

TEST(BinaryWriter, SmallWritesAreBufferedLargeOnesDirect)
{
	const TemporaryDirectory dir;
	const std::string native = dir.native(U"out.bin");
	const std::string block(8000, 'a');
	const std::string more(500, 'b');

	// Appending writes in place, so what reaches the file shows on disk at once.
	BinaryWriter writer{ dir / U"out.bin", OpenMode::Append };
	EXPECT_EQ(writer.write(block.data(), 8000), 8000);
	EXPECT_EQ(SizeOnDisk(native), 0);
	EXPECT_EQ(writer.write(more.data(), 500), 500);
	EXPECT_EQ(SizeOnDisk(native), 8500);

	EXPECT_EQ(writer.write("xyz", 3), 3);
	EXPECT_EQ(SizeOnDisk(native), 8500);
	EXPECT_EQ(writer.size(), 8503);
	EXPECT_EQ(writer.getPos(), 8503);
	EXPECT_TRUE(writer.close());
	EXPECT_EQ(ReadBytes(native), block + more + "xyz");
}

TEST(BinaryWriter, OpenModes)
{
	const TemporaryDirectory dir;
	const FilePath path = dir / U"ten.bin";

	test::WriteBytes(path, "0123456789");
	{
		BinaryWriter writer{ path, OpenMode::Append };
		EXPECT_EQ(writer.getPos(), 10);
		writer.write("AB", 2);
	}
	EXPECT_EQ(ReadBytes(path), "0123456789AB");

	{
		BinaryWriter writer{ path, OpenMode::Append | OpenMode::Trunc }; // Append wins
		EXPECT_EQ(writer.size(), 12);
	}
	{
		// The old content stays until the new one is whole.
		BinaryWriter writer{ path, OpenMode::Trunc };
		EXPECT_EQ(writer.size(), 0);
		EXPECT_EQ(SizeOnDisk(dir.native(U"ten.bin")), 12);
	}
	EXPECT_EQ(SizeOnDisk(dir.native(U"ten.bin")), 0);
	{
		LogCapture log;
		BinaryWriter writer{ path, static_cast<OpenMode>(0) };
		EXPECT_FALSE(writer.isOpen());
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: Failed to open the file `" + path + U"`. Invalid argument"));
	}
}

TEST(BinaryWriter, SetPosOverwritesInPlace)
{
	const TemporaryDirectory dir;
	BinaryWriter writer{ dir / U"out.bin" };
	writer.write("abcdef", 6);
	EXPECT_FALSE(writer.setPos(7));
	EXPECT_FALSE(writer.setPos(-1));
	EXPECT_TRUE(writer.setPos(2));
	writer.write("XY", 2);
	EXPECT_EQ(writer.getPos(), 4);
	writer.close();
	EXPECT_EQ(ReadBytes(dir / U"out.bin"), "abXYef");
}

TEST(BinaryWriter, ClearDropsEverything)
{
	const TemporaryDirectory dir;
	BinaryWriter writer{ dir / U"out.bin" };
	writer.write(std::string(9000, 'x').data(), 9000);
	writer.write("buffered", 8);
	writer.clear();
	EXPECT_EQ(writer.size(), 0);
	writer.write("z", 1);
	EXPECT_TRUE(writer.close());
	EXPECT_EQ(ReadBytes(dir / U"out.bin"), "z");
}

TEST(BinaryWriter, AFileHeldByOneWriterCannotBeOpenedByAnother)
{
	const TemporaryDirectory dir;
	BinaryWriter first{ dir / U"held.bin" };
	first.write("kept", 4);
	EXPECT_EQ(first.size(), 4); // flushed

	LogCapture log;
	BinaryWriter second{ dir / U"held.bin" };
	EXPECT_FALSE(second.isOpen());
	ASSERT_EQ(log.lines().size(), 1u);
	EXPECT_EQ(log.lines()[0].level, LogLevel::Fail);
	EXPECT_FALSE(BinaryWriter(dir / U"held.bin", OpenMode::Append).isOpen());

	EXPECT_TRUE(first.close());
	EXPECT_EQ(ReadBytes(dir / U"held.bin"), "kept"); // the refused opens did not touch it

	// The same for a file that exists already, whichever mode comes first.
	for (const auto& [firstMode, secondMode] : { std::pair{ OpenMode::Trunc, OpenMode::Trunc },
		std::pair{ OpenMode::Trunc, OpenMode::Append }, std::pair{ OpenMode::Append, OpenMode::Trunc } })
	{
		BinaryWriter holder{ dir / U"held.bin", firstMode };
		ASSERT_TRUE(holder.isOpen());
		EXPECT_FALSE(BinaryWriter(dir / U"held.bin", secondMode).isOpen());
	}

	EXPECT_TRUE(second.open(dir / U"held.bin"));
}

TEST(BinaryWriter, TruncReplacesTheFileWholeWhenClosed)
{
	const TemporaryDirectory dir;
	const FilePath path = dir / U"save.dat";
	test::WriteBytes(path, "old content");
	ASSERT_EQ(::chmod(dir.native(U"save.dat").c_str(), 0640), 0);
	std::filesystem::create_symlink(dir.native(U"save.dat"), dir.native(U"link.dat"));

	{
		BinaryWriter writer{ path };
		ASSERT_TRUE(writer.isOpen());
		EXPECT_EQ(writer.path(), path);
		writer.write("new", 3);
		EXPECT_EQ(writer.size(), 3);
		EXPECT_EQ(ReadBytes(path), "old content");
		EXPECT_TRUE(writer.close());
	}
	EXPECT_EQ(ReadBytes(path), "new");
	struct stat st{};
	ASSERT_EQ(::stat(dir.native(U"save.dat").c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 07777, 0640u);

	// Through a link, the file it points to is replaced and the link stays.
	{
		BinaryWriter writer{ dir / U"link.dat" };
		writer.write("linked", 6);
	}
	EXPECT_TRUE(std::filesystem::is_symlink(dir.native(U"link.dat")));
	EXPECT_EQ(ReadBytes(path), "linked");

	// Nothing but the two names is left behind.
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator{ dir.native() })
	{
		names.push_back(entry.path().filename().string());
	}
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{ "link.dat", "save.dat" }));

	// A read-only file is refused as before, and stays.
	ASSERT_EQ(::chmod(dir.native(U"save.dat").c_str(), 0440), 0);
	if (::access(dir.native(U"save.dat").c_str(), W_OK) != 0) // not when the tests run as root
	{
		LogCapture log;
		EXPECT_FALSE(BinaryWriter(path).isOpen());
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: Failed to open the file `" + path + U"`. Permission denied"));
		EXPECT_EQ(ReadBytes(path), "linked");
	}
}

TEST(BinaryWriter, AWriteThatFailsKeepsTheOldFile)
{
	const TemporaryDirectory dir;
	const FilePath path = dir / U"kept.dat";
	test::WriteBytes(path, "the old file");

	// A child process whose files may not grow past 4 KiB: the write fails as on a full disk.
	const pid_t child = ::fork();
	ASSERT_GE(child, 0);
	if (child == 0)
	{
		const rlimit limit{ 4096, 4096 };
		::setrlimit(RLIMIT_FSIZE, &limit);
		std::signal(SIGXFSZ, SIG_IGN);
		BinaryWriter writer{ path };
		const std::string big(20000, 'x');
		writer.write(big.data(), static_cast<int64>(big.size()));
		::_exit((writer.isOpen() && writer.hasFailed() && !writer.close()) ? 0 : 1);
	}
	int status = 0;
	ASSERT_EQ(::waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 0);
	EXPECT_EQ(ReadBytes(path), "the old file");
	size_t files = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{ dir.native() })
	{
		++files;
	}
	EXPECT_EQ(files, 1u); // no temporary left
}

TEST(BinaryWriter, FailedWritesAreLoggedAndReportedByClose)
{
	// Every write to /dev/full fails with "No space left on device".
	LogCapture log;
	BinaryWriter writer{ U"/dev/full", OpenMode::Append };
	ASSERT_TRUE(writer.isOpen());

	EXPECT_EQ(writer.write("abc", 3), 3); // buffered: the failure shows at the flush
	EXPECT_FALSE(writer.hasFailed());
	const std::string big(20000, 'x');
	EXPECT_EQ(writer.write(big.data(), 20000), 0);
	EXPECT_TRUE(writer.hasFailed());
	writer.write("more", 4);
	EXPECT_FALSE(writer.close());
	EXPECT_TRUE(writer.close()); // nothing open any more

	const String failure = U"❌ BinaryWriter `/dev/full`: write failed. No space left on device";
	size_t failures = 0;
	for (const auto& line : log.lines())
	{
		failures += ((line.level == LogLevel::Fail) && (line.text == failure));
	}
	EXPECT_EQ(failures, 1u); // logged once, not once per block
}

TEST(BinaryWriter, LargeWritesArriveWhole)
{
	const TemporaryDirectory dir;
	std::string bytes(3 << 20, '\0');
	for (size_t i = 0; i < bytes.size(); ++i)
	{
		bytes[i] = static_cast<char>((i * 31) >> 3);
	}
	BinaryWriter writer{ dir / U"big.bin" };
	EXPECT_EQ(writer.write("head", 4), 4);
	EXPECT_EQ(writer.write(bytes.data(), static_cast<int64>(bytes.size())), static_cast<int64>(bytes.size()));
	EXPECT_TRUE(writer.close());
	EXPECT_EQ(ReadBytes(dir / U"big.bin"), "head" + bytes);
}

// A writable file in a folder its user may not write (a game's Data.ini made writable in an install
// folder that root owns): the file's own rights decide, so every save writes it in place, as far as
// it goes and no further; a save that fails leaves it as it was. Nothing else is made in the folder,
// a file the user may not write is refused, and so is a new file. Two savers of the file still take
// turns: a plain writer is refused while another holds it, a whole-file save waits.
TEST(BinaryWriter, AWritableFileInAFolderItsUserMayNotWriteIsSavedInPlace)
{
	if (not test::InChildProcess())
	{
		const FolderOfAnotherUser folder;
		const test::ProcessResult child = test::RunThisTestInAChildWithoutRights({ { FolderVariable, folder.native() } });
		EXPECT_TRUE(test::ChildPassed(child)) << test::ChildReport(child);
		return;
	}

	const std::string native = std::getenv(FolderVariable);
	ASSERT_NE(::access(native.c_str(), W_OK), 0) << "the folder may be written";
	const FilePath folder = Unicode::FromUTF8(native);
	const FilePath data = (folder + U"Data.ini"), locked = (folder + U"locked.ini");
	const std::set<std::string> names = Names(native);
	const ino_t inode = Stat(native + "Data.ini").st_ino;

	for (size_t i = 0; i < std::size(Savers); ++i)
	{
		const Saver& saver = Savers[i];
		SCOPED_TRACE(saver.name);
		const std::string text = Version(i, saver.name);
		LogCapture log;
		EXPECT_TRUE(saver.save(data, text));
		EXPECT_TRUE(saver.holds(data, text));
		EXPECT_FALSE(HasFailLine(log));
		EXPECT_EQ(Stat(native + "Data.ini").st_ino, inode);
		EXPECT_EQ(Names(native), names);
	}

	// A save that fails or throws half-way leaves the file as it was.
	test::WriteBytes(data, "kept");
	EXPECT_FALSE(WriteFileAtomically(data, [](IWriter& writer) { writer.write("partial", 7); return false; }));
	EXPECT_THROW((void)WriteFileAtomically(data, [](IWriter& writer) -> bool { writer.write("partial", 7); throw std::bad_alloc{}; }),
		std::bad_alloc);
	EXPECT_EQ(ReadBytes(data), "kept");

	// What the user may not write is refused, as before.
	for (const FilePath& path : { locked, (folder + U"new.ini") })
	{
		SCOPED_TRACE(Unicode::ToUTF8(path));
		LogCapture log;
		EXPECT_FALSE(BinaryWriter{ path }.isOpen());
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: Failed to open the file `" + path + U"`. Permission denied"));
	}
	EXPECT_EQ(ReadBytes(locked), "old");
	EXPECT_EQ(Names(native), names);

	// Two savers at once.
	const auto writeMine = [](IWriter& writer) { return (writer.write("mine", 4) == 4); };
	BinaryWriter holder{ data };
	ASSERT_TRUE(holder.isOpen());
	holder.write("holder's", 8);
	EXPECT_EQ(holder.size(), 8);
	{
		LogCapture log;
		EXPECT_FALSE(BinaryWriter{ data }.isOpen());
		EXPECT_FALSE(BinaryWriter(data, OpenMode::Append).isOpen());
		EXPECT_FALSE(detail::WriteFileAtomically(data, writeMine, std::chrono::milliseconds{ 100 }));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: Failed to open the file `" + data + U"`. Resource temporarily unavailable"));
	}
	EXPECT_EQ(ReadBytes(data), "kept");
	std::thread finisher{ [&holder] {
		std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		EXPECT_TRUE(holder.close());
	} };
	EXPECT_TRUE(WriteFileAtomically(data, writeMine));
	finisher.join();
	EXPECT_EQ(ReadBytes(data), "mine");
	EXPECT_EQ(Names(native), names);
}

namespace
{
	constexpr const char* ScratchVariable = "MORVANE_TEST_SCRATCH";
	constexpr const char* SaverVariable = "MORVANE_TEST_SAVER";
	constexpr const char* WithoutNamesVariable = "MORVANE_TEST_NO_FILES_WITHOUT_NAMES";

	// The first saves that two programs race over, one file each.
	constexpr int Rounds = 60;

	std::string RoundFile(const int round)
	{
		return ("Data" + std::to_string(round) + ".ini");
	}

	// A sticky folder that everyone may write (as /tmp), holding another user's temporary of
	// Data.ini and of each round's file: a saver may make those files, but not their temporaries.
	// Where the tests do not run as root, the temporaries are this user's own, and it may not open
	// them (mode 0). Beside it, a folder for the programs' signs to each other.
	class StickyFolderOfTemporaries
	{
	public:
		StickyFolderOfTemporaries()
		{
			for (std::string* folder : { &m_folder, &m_scratch })
			{
				std::string pattern = "/tmp/morvane-test-sticky-XXXXXX";
				EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
				*folder = (pattern + "/");
			}
			EXPECT_EQ(::chmod(m_folder.c_str(), 01777), 0);
			EXPECT_EQ(::chmod(m_scratch.c_str(), 0777), 0);
			std::vector<std::string> files{ "Data.ini" };
			for (int round = 0; round < Rounds; ++round)
			{
				files.push_back(RoundFile(round));
			}
			for (const std::string& file : files)
			{
				const std::string temporary = (m_folder + "." + file + ".writing");
				test::WriteBytes(Unicode::FromUTF8(temporary), "another user's");
				EXPECT_EQ(::chmod(temporary.c_str(), ((::geteuid() == 0) ? 0600 : 0)), 0);
			}
		}

		~StickyFolderOfTemporaries()
		{
			std::error_code error;
			std::filesystem::remove_all(m_folder, error);
			std::filesystem::remove_all(m_scratch, error);
		}

		[[nodiscard]] const std::string& native() const noexcept { return m_folder; }

		[[nodiscard]] const std::string& scratch() const noexcept { return m_scratch; }

	private:
		std::string m_folder, m_scratch;
	};

	bool Exists(const std::string& native)
	{
		return (::access(native.c_str(), F_OK) == 0);
	}

	// Whether the condition came true within a minute.
	bool Eventually(const std::function<bool()>& condition)
	{
		for (const auto end = (std::chrono::steady_clock::now() + std::chrono::minutes{ 1 }); std::chrono::steady_clock::now() < end;)
		{
			if (condition())
			{
				return true;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds{ 5 });
		}
		return false;
	}

	void Touch(const std::string& native)
	{
		test::WriteBytes(Unicode::FromUTF8(native), "");
	}

	// Two programs meet at a barrier in a file both map.
	pthread_barrier_t* MapBarrier(const std::string& native, const bool make)
	{
		const int fd = ::open(native.c_str(), (O_RDWR | O_CLOEXEC | (make ? O_CREAT : 0)), 0666);
		EXPECT_GE(fd, 0) << native;
		if (make)
		{
			EXPECT_EQ(::ftruncate(fd, sizeof(pthread_barrier_t)), 0);
			EXPECT_EQ(::fchmod(fd, 0666), 0);
		}
		void* const shared = ::mmap(nullptr, sizeof(pthread_barrier_t), (PROT_READ | PROT_WRITE), MAP_SHARED, fd, 0);
		::close(fd);
		EXPECT_NE(shared, MAP_FAILED);
		auto* const barrier = static_cast<pthread_barrier_t*>(shared);
		if (make)
		{
			pthread_barrierattr_t attributes;
			::pthread_barrierattr_init(&attributes);
			::pthread_barrierattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
			EXPECT_EQ(::pthread_barrier_init(barrier, &attributes, 2), 0);
			::pthread_barrierattr_destroy(&attributes);
		}
		return barrier;
	}

	std::function<bool(IWriter&)> Writes(const std::string& text)
	{
		return [text](IWriter& writer) { return (writer.write(text.data(), static_cast<int64>(text.size())) == static_cast<int64>(text.size())); };
	}

	// A program's side: a save of Data.ini that fails once the parent says so, one that succeeds,
	// one killed half-way, or one of two savers that make each round's file at the same moment.
	void SaveAsTheParentAsks(const std::string& saver)
	{
		if ((std::getenv(WithoutNamesVariable) != nullptr) && (not test::RefuseFilesWithoutNames()))
		{
			GTEST_SKIP() << "the faults library is not loaded";
		}
		const std::string folder = std::getenv(FolderVariable), scratch = std::getenv(ScratchVariable);
		const FilePath data = Unicode::FromUTF8(folder + "Data.ini");
		if (saver == "fails")
		{
			EXPECT_FALSE(WriteFileAtomically(data, [&](IWriter& writer) {
				writer.write("first", 5);
				Touch(scratch + "inside");
				EXPECT_TRUE(Eventually([&] { return Exists(scratch + "fail"); }));
				return false;
			}));
		}
		else if (saver == "saves")
		{
			EXPECT_TRUE(WriteFileAtomically(data, Writes("second")));
		}
		else if (saver == "dies")
		{
			(void)WriteFileAtomically(data, [](IWriter& writer) -> bool {
				writer.write("dying", 5);
				::raise(SIGKILL);
				return true;
			});
		}
		else
		{
			pthread_barrier_t* const barrier = MapBarrier(scratch + "barrier", false);
			for (int round = 0; round < Rounds; ++round)
			{
				::pthread_barrier_wait(barrier);
				EXPECT_TRUE(WriteFileAtomically(Unicode::FromUTF8(folder + RoundFile(round)), Writes(saver + std::to_string(round))))
					<< RoundFile(round);
			}
		}
	}

	// Whether a process opened the file of that name in the folder inotify watches.
	bool Opened(const int watch, const char* name)
	{
		alignas(inotify_event) char events[4096];
		const ssize_t size = ::read(watch, events, sizeof(events));
		for (ssize_t at = 0; at < size;)
		{
			const auto* const event = reinterpret_cast<const inotify_event*>(events + at);
			if (((event->mask & IN_OPEN) != 0) && (event->len != 0) && (std::strcmp(event->name, name) == 0))
			{
				return true;
			}
			at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
		}
		return false;
	}
}

// A file not made yet in a folder that refuses its temporary (another user's temporary in a sticky
// folder) is written in place, each program a save of its own. The file appears only whole: not
// while a save runs, and not after one that is killed. A second save that meets a first one which
// then fails makes the file itself, and two first saves at once both succeed, one after the other.
// Also where the file system makes no files without a name: the file then stands empty while it is
// saved, yet the programs still never lose it.
TEST(BinaryWriter, ANewFileInAFolderThatRefusesItsTemporaryAppearsWholeOnce)
{
	if (test::InChildProcess())
	{
		SaveAsTheParentAsks(std::getenv(SaverVariable));
		return;
	}

	for (const bool withoutNames : { false, true })
	{
		SCOPED_TRACE(withoutNames ? "a file system that makes no files without a name" : "a file system that makes them");
		const StickyFolderOfTemporaries folder;
		const std::string data = (folder.native() + "Data.ini");
		const std::set<std::string> temporaries = Names(folder.native());
		const auto run = [&](const std::string& saver) {
			std::vector<std::pair<std::string, std::string>> environment{ { FolderVariable, folder.native() },
				{ ScratchVariable, folder.scratch() }, { SaverVariable, saver } };
			if (withoutNames)
			{
				environment.emplace_back(WithoutNamesVariable, "1");
			}
			return std::async(std::launch::async, [environment] { return test::RunThisTestInAChildWithoutRights(environment, 90); });
		};
		const auto done = [](const std::future<test::ProcessResult>& child) {
			return (child.wait_for(std::chrono::seconds{ 0 }) == std::future_status::ready);
		};

		// The first save fails once the second has started: while it had the file open (or, where
		// files without a name are made, once it has saved).
		std::future<test::ProcessResult> first = run("fails");
		ASSERT_TRUE(Eventually([&] { return (Exists(folder.scratch() + "inside") || done(first)); }));
		if (not withoutNames)
		{
			EXPECT_FALSE(Exists(data)) << "the file is there before it is whole";
		}
		const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
		ASSERT_GE(watch, 0);
		ASSERT_GE(::inotify_add_watch(watch, folder.native().c_str(), IN_OPEN), 0);
		std::future<test::ProcessResult> second = run("saves");
		EXPECT_TRUE(Eventually([&] { return (Opened(watch, "Data.ini") || done(second)); }));
		::close(watch);
		Touch(folder.scratch() + "fail");
		const test::ProcessResult failed = first.get(), saved = second.get();
		if (test::ChildSkipped(failed))
		{
			std::cout << "Not tested on a file system that makes no files without a name: the faults library is not loaded\n";
			continue;
		}
		EXPECT_TRUE(test::ChildPassed(failed)) << test::ChildReport(failed);
		EXPECT_TRUE(test::ChildPassed(saved)) << test::ChildReport(saved);
		EXPECT_EQ(ReadBytes(data), "second");

		// A kill half-way through the save of a new file leaves no file.
		if (not withoutNames)
		{
			std::filesystem::remove(data);
			const test::ProcessResult killed = run("dies").get();
			EXPECT_EQ(killed.signal, SIGKILL) << test::ChildReport(killed);
			EXPECT_FALSE(Exists(data));
			test::WriteBytes(Unicode::FromUTF8(data), "second");
		}

		// Two programs make each round's file at the same moment: both saves succeed.
		pthread_barrier_t* const barrier = MapBarrier(folder.scratch() + "barrier", true);
		std::future<test::ProcessResult> one = run("one"), other = run("other");
		for (const test::ProcessResult& racer : { one.get(), other.get() })
		{
			EXPECT_TRUE(test::ChildPassed(racer)) << test::ChildReport(racer);
		}
		::munmap(barrier, sizeof(pthread_barrier_t));
		std::set<std::string> names = temporaries;
		names.insert("Data.ini");
		for (int round = 0; round < Rounds; ++round)
		{
			const std::string text = ReadBytes(folder.native() + RoundFile(round)), number = std::to_string(round);
			EXPECT_TRUE((text == ("one" + number)) || (text == ("other" + number))) << RoundFile(round) << " holds " << text;
			names.insert(RoundFile(round));
		}
		EXPECT_EQ(Names(folder.native()), names);
	}
}

// A link to a file that does not exist yet: a save makes the file it points to (through a chain of
// links, relative or absolute) and keeps the link, and every name of that file meets at one lock.
TEST(BinaryWriter, ALinkToAFileNotMadeYetMakesThatFileAndStays)
{
	const TemporaryDirectory dir;
	std::filesystem::create_directory(dir.native(U"data"));
	std::filesystem::create_symlink("data/Data.ini", dir.native(U"Data.ini"));
	std::filesystem::create_symlink(dir.native(U"data/last.ini"), dir.native(U"data/middle.ini"));
	std::filesystem::create_symlink("data/middle.ini", dir.native(U"chain.ini"));
	const std::set<std::string> links = Names(dir.native()), targets = { "Data.ini", "last.ini", "middle.ini" };

	for (size_t i = 0; i < std::size(Savers); ++i)
	{
		const Saver& saver = Savers[i];
		SCOPED_TRACE(saver.name);
		for (const auto& [link, target] : { std::pair{ U"Data.ini", U"data/Data.ini" }, std::pair{ U"chain.ini", U"data/last.ini" } })
		{
			SCOPED_TRACE(Unicode::ToUTF8(link));
			std::filesystem::remove(dir.native(target));
			const std::string text = Version(i, saver.name);
			EXPECT_TRUE(saver.save(dir / link, text));
			EXPECT_TRUE(std::filesystem::is_symlink(dir.native(link)));
			EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.native(target))));
			EXPECT_TRUE(saver.holds(dir / target, text));
			EXPECT_EQ(Names(dir.native()), links);
			const std::set<std::string> made = Names(dir.native(U"data"));
			EXPECT_TRUE(std::includes(targets.begin(), targets.end(), made.begin(), made.end())) << made.size() << " names";
		}
	}

	std::filesystem::remove(dir.native(U"data/Data.ini"));
	BinaryWriter holder{ dir / U"Data.ini" };
	ASSERT_TRUE(holder.isOpen());
	EXPECT_FALSE(BinaryWriter{ dir / U"data/Data.ini" }.isOpen());
	EXPECT_FALSE(BinaryWriter(dir / U"data/Data.ini", OpenMode::Append).isOpen());
	holder.write("held", 4);
	EXPECT_TRUE(holder.close());
	EXPECT_EQ(ReadBytes(dir / U"data/Data.ini"), "held");
	EXPECT_TRUE(std::filesystem::is_symlink(dir.native(U"Data.ini")));
}

// A file with two names (a hard link): a save through either leaves both on the saved content, the
// one file it was; a save that fails leaves both as they were; and one writer through one name
// holds the file against writers through the other.
TEST(BinaryWriter, AFileWithTwoNamesKeepsBothOnTheSavedContent)
{
	const TemporaryDirectory dir;
	const FilePath first = (dir / U"scores.ini"), second = (dir / U"backup.ini");
	test::WriteBytes(first, "old");
	ASSERT_EQ(::chmod(dir.native(U"scores.ini").c_str(), 0640), 0);
	std::filesystem::create_hard_link(dir.native(U"scores.ini"), dir.native(U"backup.ini"));
	const ino_t inode = Stat(dir.native(U"scores.ini")).st_ino;
	const std::set<std::string> names = Names(dir.native());

	for (size_t i = 0; i < std::size(Savers); ++i)
	{
		const Saver& saver = Savers[i];
		SCOPED_TRACE(saver.name);
		for (const FilePath& name : { first, second })
		{
			SCOPED_TRACE(Unicode::ToUTF8(name));
			const std::string text = Version(i, saver.name) + Unicode::ToUTF8(name).substr(dir.native().size(), 1);
			EXPECT_TRUE(saver.save(name, text));
			EXPECT_TRUE(saver.holds(first, text));
			EXPECT_TRUE(saver.holds(second, text));
			const struct stat st = Stat(dir.native(U"backup.ini"));
			EXPECT_EQ(st.st_ino, inode);
			EXPECT_EQ(st.st_nlink, 2u);
			EXPECT_EQ((st.st_mode & 07777), 0640u);
			EXPECT_EQ(Names(dir.native()), names);
		}
	}

	test::WriteBytes(first, "kept");
	EXPECT_FALSE(WriteFileAtomically(second, [](IWriter& writer) { writer.write("partial", 7); return false; }));
	EXPECT_THROW((void)WriteFileAtomically(first, [](IWriter& writer) -> bool { writer.write("partial", 7); throw std::bad_alloc{}; }),
		std::bad_alloc);
	EXPECT_EQ(ReadBytes(first), "kept");
	EXPECT_EQ(ReadBytes(second), "kept");

	BinaryWriter holder{ first };
	ASSERT_TRUE(holder.isOpen());
	holder.write("held", 4);
	EXPECT_FALSE(BinaryWriter{ second }.isOpen());
	EXPECT_FALSE(BinaryWriter(second, OpenMode::Append).isOpen());
	EXPECT_FALSE(detail::WriteFileAtomically(second, [](IWriter&) { return true; }, std::chrono::milliseconds{ 50 }));
	EXPECT_EQ(ReadBytes(second), "kept");
	EXPECT_TRUE(holder.close());
	EXPECT_EQ(ReadBytes(second), "held");
	EXPECT_EQ(Names(dir.native()), names);
}

TEST(MemoryWriter, WritesInsideTheDataOverwriteInPlace)
{
	MemoryWriter writer;
	EXPECT_TRUE(writer.isOpen());
	EXPECT_EQ(writer.write("abcde", 5), 5);

	// A header patched after the body: the body stays.
	EXPECT_TRUE(writer.setPos(2));
	EXPECT_EQ(writer.write("X", 1), 1);
	EXPECT_EQ(writer.size(), 5);
	EXPECT_EQ(writer.getPos(), 3);
	EXPECT_EQ(std::string(writer.getBlob().begin(), writer.getBlob().end()), "abXde");

	// Across the end: overwrites, then grows.
	EXPECT_TRUE(writer.setPos(4));
	EXPECT_EQ(writer.write("YZ", 2), 2);
	EXPECT_EQ(std::string(writer.getBlob().begin(), writer.getBlob().end()), "abXdYZ");

	// Past the end: the gap is zero.
	EXPECT_TRUE(writer.setPos(8));
	EXPECT_EQ(writer.write("12", 2), 2);
	EXPECT_EQ(writer.size(), 10);
	EXPECT_EQ(std::string(writer.getBlob().begin(), writer.getBlob().end()), std::string("abXdYZ\0\0" "12", 10));

	EXPECT_TRUE(writer.setPos(-1));
	EXPECT_EQ(writer.write("q", 1), 0);
	EXPECT_TRUE(writer.setPos(10));
	EXPECT_EQ(writer.write("q", 0), 0);
	EXPECT_EQ(writer.write(nullptr, 3), 0);

	const ByteArray blob = writer.releaseBlob();
	EXPECT_EQ(blob.size(), 10u);
	EXPECT_EQ(writer.size(), 0);
	EXPECT_EQ(writer.getPos(), 10);
}
