// Saves that survive kill -9: a child process saves two versions of a file in turn until the test
// kills it at a random moment; the file is then always one of the two versions, whole, and the
// temporary files the kills leave are taken up by the next saves.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "audio/Wave.hpp"
#include "base/AtomicFile.hpp"
#include "base/BinaryWriter.hpp"
#include "base/Format.hpp"
#include "base/INI.hpp"
#include "base/TextWriter.hpp"
#include "base/Unicode.hpp"
#include "image/Image.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::ReadBytes;
using test::TemporaryDirectory;

namespace
{
	struct Saver
	{
		const char32* name;
		std::function<bool(const FilePath& path, bool second)> save;
	};

	INI Document(const size_t keys, const StringView value)
	{
		INI ini;
		for (size_t i = 0; i < keys; ++i)
		{
			ini.write(U"Save", Format(U"key", i), value);
		}
		return ini;
	}

	std::set<std::string> FileNames(const TemporaryDirectory& dir)
	{
		std::set<std::string> names;
		for (const auto& entry : std::filesystem::directory_iterator{ dir.native() })
		{
			names.insert(entry.path().filename().string());
		}
		return names;
	}

	std::string Listing(const std::set<std::string>& names)
	{
		std::string text;
		for (const std::string& name : names)
		{
			text += (text.empty() ? "" : ", ") + name;
		}
		return text;
	}

	Wave Tone(const size_t frames, const float level)
	{
		Wave wave(frames, 44100);
		for (size_t i = 0; i < frames; ++i)
		{
			wave[i] = WaveSample{ level * static_cast<float>(i % 100) / 100.0f };
		}
		return wave;
	}
}

TEST(AtomicFile, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
	const INI iniA = Document(1500, U"first"), iniB = Document(2500, U"second version");
	const Image imageA(200, 150, Color{ 200, 10, 10, 255 }), imageB(150, 250, Color{ 10, 10, 200, 128 });
	const Wave waveA = Tone(30000, 0.5f), waveB = Tone(50000, 0.25f);
	const std::string rawA(100000, 'a'), rawB(160000, 'b');
	const String lineA(60, U'a'), lineB(90, U'é');

	const Saver savers[] = {
		{ U"Data.ini", [&](const FilePath& path, const bool second) { return (second ? iniB : iniA).save(path); } },
		{ U"picture.png", [&](const FilePath& path, const bool second) { return (second ? imageB : imageA).save(path); } },
		{ U"sound.wav", [&](const FilePath& path, const bool second) { return (second ? waveB : waveA).save(path); } },
		{ U"cache.bin", [&](const FilePath& path, const bool second) {
			const std::string& bytes = (second ? rawB : rawA);
			return WriteFileAtomically(path, [&bytes](IWriter& writer) {
				return (writer.write(bytes.data(), static_cast<int64>(bytes.size())) == static_cast<int64>(bytes.size()));
			});
		} },
		// Files that programs write themselves, in many small writes.
		{ U"output.bin", [&](const FilePath& path, const bool second) {
			const std::string& bytes = (second ? rawB : rawA);
			BinaryWriter writer{ path };
			for (size_t at = 0; at < bytes.size(); at += 1000)
			{
				writer.write(bytes.data() + at, static_cast<int64>(std::min<size_t>(1000, bytes.size() - at)));
			}
			return writer.close();
		} },
		{ U"notes.txt", [&](const FilePath& path, const bool second) {
			TextWriter writer{ path, (second ? TextEncoding::UTF16LE : TextEncoding::UTF8_WITH_BOM) };
			for (int line = 0; line < 2000; ++line)
			{
				writer.writeln(second ? lineB : lineA);
			}
			return writer.close();
		} },
	};

	const TemporaryDirectory dir;
	std::mt19937 random{ 20261217 };
	for (const Saver& saver : savers)
	{
		SCOPED_TRACE(Unicode::ToUTF8(saver.name));
		const FilePath path = (dir / saver.name);
		ASSERT_TRUE(saver.save(path, true));
		const std::string second = ReadBytes(path);
		ASSERT_TRUE(saver.save(path, false));
		const std::string first = ReadBytes(path);
		ASSERT_NE(first, second);

		// How long one save takes here, so that the kills fall inside saves.
		const auto started = std::chrono::steady_clock::now();
		ASSERT_TRUE(saver.save(path, true));
		ASSERT_TRUE(saver.save(path, false));
		const auto saveMicroseconds = std::max<int64>(1, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count() / 2);
		std::uniform_int_distribution<int64> delay{ 0, (saveMicroseconds * 2) };

		// 50 kills for each kind of file.
		for (int kill = 0; kill < 50; ++kill)
		{
			const pid_t child = ::fork();
			ASSERT_GE(child, 0);
			if (child == 0)
			{
				for (bool which = true;; which = !which)
				{
					(void)saver.save(path, which);
				}
			}
			::usleep(static_cast<useconds_t>(delay(random)));
			::kill(child, SIGKILL);
			int status = 0;
			::waitpid(child, &status, 0);
			ASSERT_TRUE(WIFSIGNALED(status));
			const std::string now = ReadBytes(path);
			ASSERT_TRUE((now == first) || (now == second)) << "kill " << kill << ": " << now.size() << " bytes";
		}
	}

	// The temporary files of the saves that the kills cut short (proof that kills fell inside saves):
	// at most one per file, named after it, and the next save of each file takes its own up.
	const std::set<std::string> saved = FileNames(dir);
	size_t temporaries = 0;
	for (const Saver& saver : savers)
	{
		const std::string name = Unicode::ToUTF8(saver.name);
		EXPECT_TRUE(saved.contains(name)) << name;
		temporaries += saved.contains("." + name + ".writing");
	}
	EXPECT_EQ(saved.size(), (std::size(savers) + temporaries)) << Listing(saved);
	EXPECT_GT(temporaries, 0u);

	for (const Saver& saver : savers)
	{
		ASSERT_TRUE(saver.save(dir / saver.name, false));
	}
	EXPECT_EQ(FileNames(dir).size(), std::size(savers)) << Listing(FileNames(dir));
}

// A program that saves its scores and a picture in turn, killed 30 times at random moments: both
// files are always one whole version, a folder never holds more than one temporary per file, and
// the next saves leave none.
TEST(AtomicFile, AProgramKilledWhileSavingAnINIAndAPictureLeavesNoDebris)
{
	const INI iniA = Document(1500, U"first"), iniB = Document(2500, U"second version");
	const Image imageA(300, 200, Color{ 200, 10, 10, 255 }), imageB(200, 300, Color{ 10, 10, 200, 255 });

	const TemporaryDirectory dir;
	const FilePath iniPath = (dir / U"Data.ini"), imagePath = (dir / U"screenshot.png");
	const auto saveBoth = [&](const bool second) {
		return ((second ? iniB : iniA).save(iniPath) && (second ? imageB : imageA).save(imagePath));
	};
	ASSERT_TRUE(saveBoth(true));
	const std::string iniSecond = ReadBytes(iniPath), imageSecond = ReadBytes(imagePath);
	const auto started = std::chrono::steady_clock::now();
	ASSERT_TRUE(saveBoth(false));
	const auto roundMicroseconds = std::max<int64>(1, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
	const std::string iniFirst = ReadBytes(iniPath), imageFirst = ReadBytes(imagePath);
	ASSERT_NE(iniFirst, iniSecond);
	ASSERT_NE(imageFirst, imageSecond);

	const std::set<std::string> allowed = { "Data.ini", "screenshot.png", ".Data.ini.writing", ".screenshot.png.writing" };
	std::mt19937 random{ 20261219 };
	std::uniform_int_distribution<int64> delay{ 0, (roundMicroseconds * 3) };
	for (int kill = 0; kill < 30; ++kill)
	{
		const pid_t child = ::fork();
		ASSERT_GE(child, 0);
		if (child == 0)
		{
			for (bool which = true;; which = !which)
			{
				(void)saveBoth(which);
			}
		}
		::usleep(static_cast<useconds_t>(delay(random)));
		::kill(child, SIGKILL);
		int status = 0;
		::waitpid(child, &status, 0);
		ASSERT_TRUE(WIFSIGNALED(status));

		const std::string ini = ReadBytes(iniPath), image = ReadBytes(imagePath);
		ASSERT_TRUE((ini == iniFirst) || (ini == iniSecond)) << "kill " << kill << ": " << ini.size() << " bytes";
		ASSERT_TRUE((image == imageFirst) || (image == imageSecond)) << "kill " << kill << ": " << image.size() << " bytes";
		const std::set<std::string> names = FileNames(dir);
		ASSERT_TRUE(std::includes(allowed.begin(), allowed.end(), names.begin(), names.end())) << "kill " << kill << ": " << Listing(names);
	}

	ASSERT_TRUE(saveBoth(false));
	EXPECT_EQ(FileNames(dir), (std::set<std::string>{ "Data.ini", "screenshot.png" }));
	EXPECT_EQ(INI{ iniPath }.getValue(U"Save", U"key1499"), U"first");
	EXPECT_EQ(Image{ imagePath }.size(), (Point{ 300, 200 }));
}

TEST(AtomicFile, AFailedWriteLeavesTheFileAndNoTemporary)
{
	const TemporaryDirectory dir;
	const FilePath path = (dir / U"kept.txt");
	ASSERT_TRUE(WriteFileAtomically(path, [](IWriter& writer) { return (writer.write("old", 3) == 3); }));
	EXPECT_FALSE(WriteFileAtomically(path, [](IWriter& writer) { writer.write("partial", 7); return false; }));
	EXPECT_EQ(ReadBytes(path), "old");
	size_t files = 0;
	for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator{ dir.native() })
	{
		++files;
	}
	EXPECT_EQ(files, 1u);

	// Folders on the way are made; resource paths are refused.
	EXPECT_TRUE(WriteFileAtomically(dir / U"a/b/new.txt", [](IWriter& writer) { return (writer.write("x", 1) == 1); }));
	EXPECT_EQ(ReadBytes(dir / U"a/b/new.txt"), "x");
	EXPECT_FALSE(WriteFileAtomically(U"/TEST/x.txt", [](IWriter&) { return true; }));
}
