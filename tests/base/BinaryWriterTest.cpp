#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include "base/BinaryWriter.hpp"
#include "base/MemoryWriter.hpp"
#include "base/Unicode.hpp"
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

	BinaryWriter writer{ dir / U"out.bin" };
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
		BinaryWriter writer{ path, OpenMode::Trunc };
		EXPECT_EQ(SizeOnDisk(dir.native(U"ten.bin")), 0);
	}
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
	EXPECT_EQ(ReadBytes(dir / U"held.bin"), "kept"); // the refused open did not empty it
	ASSERT_EQ(log.lines().size(), 1u);
	EXPECT_EQ(log.lines()[0].level, LogLevel::Fail);

	first.close();
	EXPECT_TRUE(second.open(dir / U"held.bin"));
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
