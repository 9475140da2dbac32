/*
 * Checks how readers clip reads and move their position, over an embedded resource, a file and
 * plain memory. The parameterised tests run the same expectations on the first two sources, whose
 * bytes equal their offsets, so a wrong position shows up as a wrong value. The remaining tests
 * compare captured log lines exactly, and cover sources that fail to open, a file cut short while
 * open, and mixed read sizes checked against a reference string. Throughout, read moves the shared
 * position and lookahead must leave it alone.
 */
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include "base/BinaryReader.hpp"
#include "base/ByteArray.hpp"
#include "base/MemoryViewReader.hpp"
#include "base/Unicode.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::LogCapture;
using test::TemporaryDirectory;

namespace
{
	// Byte i holds the value i, so the expected value of a byte is simply its offset in the
	// source.
	std::string Hundred()
	{
		std::string bytes(100, '\0');
		for (int32 i = 0; i < 100; ++i)
		{
			bytes[i] = static_cast<char>(i);
		}
		return bytes;
	}

	// The same hundred bytes as an embedded resource and as a file: both behave alike.
	class BinaryReaderSource : public testing::TestWithParam<bool>
	{
	protected:
		TemporaryDirectory dir;

		// The resource must hold the same bytes as Hundred(). The file is written on the first
		// call within a test, and later calls find it there.
		FilePath path() const
		{
			if (GetParam())
			{
				return U"/test/hundred.bin";
			}
			const FilePath file = dir / U"hundred.bin";
			if (!FileSystem::Exists(file))
			{
				test::WriteBytes(file, Hundred());
			}
			return file;
		}
	};
}

// Each TEST_P below runs twice, and the lambda puts Resource or File in the test's name.
INSTANTIATE_TEST_SUITE_P(ResourceAndFile, BinaryReaderSource, testing::Bool(),
	[](const testing::TestParamInfo<bool>& info) { return info.param ? "Resource" : "File"; });

TEST_P(BinaryReaderSource, ReadsAreClippedToTheSource)
{
	BinaryReader reader{ path() };
	ASSERT_TRUE(reader.isOpen());
	EXPECT_TRUE(reader.supportsLookahead());
	EXPECT_EQ(reader.size(), 100);

	std::array<uint8, 16> dst{};
	// Only offsets 95 to 99 remain, so a request for 10 yields 5 and the position ends at 100, not
	// 105.
	EXPECT_EQ(reader.read(dst.data(), 95, 10), 5);
	EXPECT_EQ(dst[0], 95);
	EXPECT_EQ(dst[4], 99);
	EXPECT_EQ(reader.getPos(), 100);
	EXPECT_EQ(reader.read(dst.data(), 101, 1), 0);
	EXPECT_EQ(reader.read(dst.data(), -1, 1), 0);
	EXPECT_EQ(reader.read(dst.data(), 4), 0);  // at the end
	EXPECT_TRUE(reader.setPos(3));
	EXPECT_EQ(reader.read(dst.data(), 100, 1), 0); // nothing left at 100, but the read moved there
	EXPECT_EQ(reader.getPos(), 100);

	ASSERT_TRUE(reader.setPos(10));
	EXPECT_EQ(reader.lookahead(dst.data(), 4), 4);
	EXPECT_EQ(dst[0], 10);
	EXPECT_EQ(reader.getPos(), 10);
	// The offset given to lookahead is absolute: from 98 there are two bytes left, 98 and 99,
	// whatever the current position.
	EXPECT_EQ(reader.lookahead(dst.data(), 98, 5), 2);
	EXPECT_EQ(dst[1], 99);
	EXPECT_EQ(reader.getPos(), 10);
	EXPECT_EQ(reader.read(dst.data(), 3), 3);
	EXPECT_EQ(dst[2], 12);
	EXPECT_EQ(reader.getPos(), 13);

	// A null destination and a zero or negative count all return 0, and the position stays at 13.
	EXPECT_EQ(reader.read(nullptr, 3), 0);
	EXPECT_EQ(reader.read(dst.data(), 0), 0);
	EXPECT_EQ(reader.read(dst.data(), -5), 0);
	EXPECT_EQ(reader.lookahead(nullptr, 0, 3), 0);
	EXPECT_EQ(reader.getPos(), 13);
}

TEST_P(BinaryReaderSource, PositionsAreClamped)
{
	BinaryReader reader{ path() };
	ASSERT_TRUE(reader.setPos(10));
	// skip clamps to 0..size and returns the new position, while setPos refuses a target outside
	// that range and stays put. The end itself, 100, is a valid position for both.
	EXPECT_EQ(reader.skip(-1000), 0);
	EXPECT_EQ(reader.skip(1000), 100);
	EXPECT_EQ(reader.skip(INT64_MIN), 0);
	EXPECT_EQ(reader.skip(INT64_MAX), 100);
	EXPECT_EQ(reader.skip(-30), 70);
	EXPECT_TRUE(reader.setPos(100));
	EXPECT_FALSE(reader.setPos(101));
	EXPECT_FALSE(reader.setPos(-1));
	EXPECT_EQ(reader.getPos(), 100);
}

TEST_P(BinaryReaderSource, CopiesShareOnePosition)
{
	BinaryReader a{ path() };
	// The copy shares the original's state: four bytes read through a leave b at 4, so b reads 4
	// to 7 and both then stand at 8.
	BinaryReader b = a;
	std::array<uint8, 4> dst{};
	EXPECT_EQ(a.read(dst.data(), 4), 4);
	EXPECT_EQ(b.getPos(), 4);
	EXPECT_EQ(b.read(dst.data(), 4), 4);
	EXPECT_EQ(dst[0], 4);
	EXPECT_EQ(a.getPos(), 8);
}

TEST_P(BinaryReaderSource, ReadBlobTakesTheWholeSource)
{
	const ByteArray blob = ReadBlob(path());
	ASSERT_EQ(blob.size(), 100u);
	EXPECT_EQ(blob[42], 42);

	// From a reader that is not at the start, the bytes it cannot supply stay zero.
	BinaryReader reader{ path() };
	// The blob is sized from the whole source, not from what is left: bytes 10 to 99 fill the
	// first 90 places, and the last ten remain zero.
	reader.setPos(10);
	const ByteArray rest = ReadBlob(reader);
	ASSERT_EQ(rest.size(), 100u);
	EXPECT_EQ(rest[0], 10);
	EXPECT_EQ(rest[89], 99);
	EXPECT_EQ(rest[90], 0);
}

TEST(BinaryReader, ResourceOpenAndCloseAreLogged)
{
	LogCapture log;
	{
		BinaryReader reader{ U"/test/hundred.bin" };
		ASSERT_TRUE(reader.isOpen());
		EXPECT_EQ(reader.path(), U"/test/hundred.bin");
	}
	const std::vector<test::LogLine> expected = {
		{ LogLevel::Info, U"📤 BinaryReader: Opened resource \"/test/hundred.bin\" size: 100B" },
		{ LogLevel::Info, U"📥 BinaryReader: Resource `/test/hundred.bin` closed" },
	};
	EXPECT_EQ(log.lines(), expected);
}

TEST(BinaryReader, FileOpenAndCloseAreLogged)
{
	const TemporaryDirectory dir;
	test::WriteBytes(dir / U"ten.bin", "0123456789");
	// Capturing starts after the file is written, so the exact comparison sees just what happens
	// from the opening on.
	LogCapture log;
	{
		const BinaryReader reader{ dir / U"ten.bin" };
		EXPECT_EQ(reader.path(), dir / U"ten.bin");
	}
	const std::vector<test::LogLine> expected = {
		{ LogLevel::Info, U"📤 BinaryReader: File `" + (dir / U"ten.bin") + U"` opened (size: 10B)" },
		{ LogLevel::Info, U"📥 BinaryReader: File `" + (dir / U"ten.bin") + U"` closed" },
	};
	EXPECT_EQ(log.lines(), expected);
}

TEST(BinaryReader, FailuresLeaveAClosedReader)
{
	const TemporaryDirectory dir;
	struct Case
	{
		FilePath path;
		String line;
	};
	// A missing file, a missing resource, a folder and an empty path. The /TEST/ path takes the
	// resource route and so has its own wording.
	const Case cases[] = {
		{ U"nofile.bin", U"❌ BinaryReader: Failed to open the file `nofile.bin`" },
		{ U"/TEST/none.bin", U"❌ BinaryReader: Failed to open resource \"/TEST/none.bin\"" },
		{ dir.path(), U"❌ BinaryReader: Failed to open the file `" + dir.path() + U"`" },
		{ U"", U"❌ BinaryReader: Failed to open the file ``" },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(Unicode::ToUTF8(c.path));
		LogCapture log;
		BinaryReader reader{ c.path };
		EXPECT_FALSE(reader.isOpen());
		EXPECT_EQ(reader.size(), 0);
		uint8 byte = 0;
		EXPECT_EQ(reader.read(&byte, 1), 0);
		EXPECT_EQ(reader.lookahead(&byte, 0, 1), 0);
		// A closed reader acts like an empty source: with size 0, position 0 is both start and
		// end, and 1 is already outside.
		EXPECT_TRUE(reader.setPos(0));
		EXPECT_FALSE(reader.setPos(1));
		EXPECT_EQ(reader.skip(5), 0);
		// The whole log is compared, so the calls above on the closed reader must not add lines of
		// their own.
		const std::vector<test::LogLine> expected = { { LogLevel::Fail, c.line } };
		EXPECT_EQ(log.lines(), expected);
	}
	EXPECT_TRUE(ReadBlob(U"nofile.bin").empty());
}

TEST(BinaryReader, AFileThatShrinksGivesWhatIsReallyThere)
{
	const TemporaryDirectory dir;
	const FilePath path = dir / U"shrinks.bin";
	test::WriteBytes(path, Hundred());

	BinaryReader reader{ path };
	ASSERT_EQ(reader.size(), 100);
	ASSERT_EQ(::truncate(dir.native(U"shrinks.bin").c_str(), 50), 0);

	LogCapture log;
	std::array<uint8, 20> dst{};
	// The cut leaves offsets 40 to 49 of the 20 bytes asked for. The position advances by the 10
	// bytes obtained, to 50, not by the count requested.
	EXPECT_EQ(reader.read(dst.data(), 40, 20), 10);
	EXPECT_EQ(dst[9], 49);
	EXPECT_EQ(reader.getPos(), 50);
	EXPECT_EQ(reader.read(dst.data(), 20), 0);
	EXPECT_EQ(reader.getPos(), 50);
	EXPECT_EQ(reader.lookahead(dst.data(), 45, 20), 5);
	EXPECT_TRUE(log.lines().empty()); // the end of a file is no read failure
}

TEST(BinaryReader, LargeAndSmallReadsAgreeWithTheFile)
{
	const TemporaryDirectory dir;
	std::string bytes(100000, '\0');
	uint32 state = 12345;
	for (char& c : bytes)
	{
		// Unsigned arithmetic wraps by definition, so the sequence is the same on every run. The
		// top byte is used because the low bits of such a generator repeat quickly.
		state = (state * 1103515245u) + 12345u;
		c = static_cast<char>(state >> 24);
	}
	test::WriteBytes(dir / U"big.bin", bytes);

	BinaryReader reader{ dir / U"big.bin" };
	std::string readBack;
	std::array<char, 40000> chunk{};
	// One pass through the sizes reads 76874 bytes. The second pass reaches 97361 after four
	// reads, and the next request, for 16384, is clipped to the last 2639. The largest size equals
	// the chunk buffer and must not exceed it.
	const int64 sizes[] = { 1, 7, 4096, 16383, 16384, 40000, 3 };
	for (size_t i = 0; readBack.size() < bytes.size(); ++i)
	{
		const int64 n = reader.read(chunk.data(), sizes[i % std::size(sizes)]);
		// A read that returned 0 would leave readBack short and the loop running forever, so this
		// has to stop the test.
		ASSERT_GT(n, 0);
		readBack.append(chunk.data(), static_cast<size_t>(n));

		// A look at some other place does not disturb what comes next.
		char peek[8] = {};
		// The modulus keeps the offset at 99989 or below, so eight bytes are available at each
		// place peeked at.
		ASSERT_EQ(reader.lookahead(peek, (static_cast<int64>(i) * 7919) % 99990, 8), 8);
		EXPECT_EQ(std::string_view(peek, 8), std::string_view(bytes).substr((i * 7919) % 99990, 8));
	}
	EXPECT_EQ(readBack, bytes);
}

TEST(MemoryViewReader, ReadsMemoryItDoesNotOwn)
{
	const uint8 data[5] = { 10, 11, 12, 13, 14 };
	MemoryViewReader reader{ data, 5 };
	EXPECT_TRUE(reader.isOpen());
	EXPECT_EQ(reader.size(), 5);

	uint8 dst[10] = {};
	EXPECT_EQ(reader.read(dst, 2, 10), 3);
	EXPECT_EQ(dst[0], 12);
	EXPECT_EQ(dst[2], 14);
	EXPECT_EQ(reader.getPos(), 5);

	EXPECT_EQ(reader.lookahead(dst, 1, 2), 2);
	EXPECT_EQ(dst[0], 11);
	EXPECT_EQ(dst[1], 12);
	EXPECT_EQ(reader.getPos(), 5);
	EXPECT_EQ(reader.lookahead(dst, 6, 1), 0);
	// The negative count reads nothing, yet the position still moves to the offset given, from 5
	// to 2.
	EXPECT_EQ(reader.read(dst, 2, -4), 0);
	EXPECT_EQ(reader.getPos(), 2);

	EXPECT_EQ(reader.skip(-10), 0);
	EXPECT_EQ(reader.skip(INT64_MAX), 5);
	EXPECT_FALSE(reader.setPos(6));
	EXPECT_TRUE(reader.setPos(1));
	EXPECT_EQ(reader.read(dst, 2), 2);
	EXPECT_EQ(dst[1], 12);

	// A null pointer makes a closed reader, and the length of 5 passed with it is not reported as
	// the size.
	const MemoryViewReader empty{ nullptr, 5 };
	EXPECT_FALSE(empty.isOpen());
	EXPECT_EQ(empty.size(), 0);
}
