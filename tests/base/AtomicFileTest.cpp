// Saves that survive kill -9 (a child process saves two versions of a file in turn until the test
// kills it at a random moment; the file is then always one of the two versions, whole, and the
// temporary files the kills leave are taken up by the next saves), and saves of one file by two
// programs at once.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <set>
#include <thread>
#include <csignal>
#include <cstdio>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include "audio/Wave.hpp"
#include "base/AtomicFile.hpp"
#include "base/BinaryWriter.hpp"
#include "base/CacheDirectory.hpp"
#include "base/Format.hpp"
#include "base/INI.hpp"
#include "base/TextWriter.hpp"
#include "base/Unicode.hpp"
#include "font/Typeface.hpp"
#include "image/Image.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;
using test::LogCapture;
using test::ReadBytes;
using test::TemporaryDirectory;
using test::WriteBytes;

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
	// An encoder that throws half-way (out of memory, say): the exception is the caller's, the
	// half is dropped.
	EXPECT_THROW((void)WriteFileAtomically(path, [](IWriter& writer) -> bool { writer.write("partial", 7); throw std::bad_alloc{}; }),
		std::bad_alloc);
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

namespace
{
	// Where two processes meet before each round: memory that both share.
	struct Rendezvous
	{
		std::atomic<int> arrived[64];
		std::atomic<bool> gaveUp;
	};

	// False when the other process gave up (it failed, and said so).
	bool Meet(Rendezvous& rendezvous, const size_t round)
	{
		rendezvous.arrived[round].fetch_add(1);
		while (rendezvous.arrived[round].load() < 2)
		{
			if (rendezvous.gaveUp.load())
			{
				return false;
			}
			std::this_thread::yield();
		}
		return true;
	}

	// The engine's compressed fonts and what each extracts to.
	struct EngineFont
	{
		FilePath path;
		std::string bytes;
	};

	std::vector<EngineFont> ExtractedEngineFonts()
	{
		std::vector<EngineFont> fonts;
		for (const auto& entry : std::filesystem::recursive_directory_iterator{ Unicode::ToUTF8(GetEngineFontCacheDirectory()) })
		{
			if (entry.is_regular_file())
			{
				fonts.push_back({ Unicode::FromUTF8(entry.path().string()), ReadBytes(entry.path().string()) });
			}
		}
		return fonts;
	}
}

// Two programs started at once, each saving its own picture and scores into the same files and
// extracting the same engine files into an empty cache, round after round: every file each one
// reads back is whole (its own version or the other's), never empty, and each picture save and
// extraction succeeds (a saver waits for the other). The scores go through a writer that is refused
// while another holds the file: its save may fail, but the file stays whole.
TEST(AtomicFile, TwoProgramsSavingAndExtractingTheSameFilesAtOnceBothGetThemWhole)
{
	constexpr size_t Rounds = 25;
	const TemporaryDirectory dir;
	const FilePath picture = (dir / U"shared.png"), scores = (dir / U"Data.ini");
	const FilePath resource = U"/engine/font/fontawesome/fontawesome-solid.otf.zstdcmp";

	const Image images[2] = { Image(240, 160, Color{ 200, 10, 10, 255 }), Image(160, 240, Color{ 10, 10, 200, 128 }) };
	const INI documents[2] = { Document(400, U"first program"), Document(600, U"second program") };
	std::string pictureBytes[2], scoreBytes[2];
	for (const size_t i : { 0, 1 })
	{
		ASSERT_TRUE(images[i].save(picture));
		pictureBytes[i] = ReadBytes(picture);
		ASSERT_TRUE(documents[i].save(scores));
		scoreBytes[i] = ReadBytes(scores);
	}
	ASSERT_TRUE(DecompressZstdFile(resource, dir / U"reference.otf"));
	const std::string extracted = ReadBytes(dir / U"reference.otf");
	ASSERT_GT(extracted.size(), 100'000u);

	// What the engine's fonts extract to, and an empty cache to start from.
	const bool hadCache = FileSystem::Exists(GetEngineCacheDirectory());
	const std::string fontCache = Unicode::ToUTF8(GetEngineFontCacheDirectory());
	const std::string keptCache = (fontCache.substr(0, fontCache.size() - 1) + ".kept");
	std::filesystem::remove_all(keptCache);
	if (std::filesystem::exists(fontCache))
	{
		std::filesystem::rename(fontCache, keptCache);
	}
	ASSERT_TRUE(ExtractEngineFonts());
	const std::vector<EngineFont> fonts = ExtractedEngineFonts();
	ASSERT_GE(fonts.size(), 10u);
	std::filesystem::remove_all(fontCache);

	auto* const rendezvous = static_cast<Rendezvous*>(::mmap(nullptr, sizeof(Rendezvous), (PROT_READ | PROT_WRITE), (MAP_SHARED | MAP_ANONYMOUS), -1, 0));
	ASSERT_NE(rendezvous, MAP_FAILED);
	new (rendezvous) Rendezvous{};

	const auto program = [&](const size_t which) -> int {
		const auto wrong = [which, rendezvous](const size_t round, const char* what) {
			std::fprintf(stderr, "program %zu, round %zu: %s\n", which, round, what);
			rendezvous->gaveUp.store(true);
			return 1;
		};
		size_t round = 0;
		for (; round < Rounds; ++round)
		{
			if (not Meet(*rendezvous, round))
			{
				return wrong(round, "the other program gave up");
			}
			if (not images[which].save(picture))
			{
				return wrong(round, "the picture was not saved");
			}
			if (const std::string now = ReadBytes(picture); (now != pictureBytes[0]) && (now != pictureBytes[1]))
			{
				return wrong(round, "the picture is not whole");
			}
			const FilePath cacheFile = (dir / Format(U"cache-", round, U"/fontawesome-solid.otf"));
			if (not DecompressZstdFile(resource, cacheFile))
			{
				return wrong(round, "the extraction failed");
			}
			if (ReadBytes(cacheFile) != extracted)
			{
				return wrong(round, "the extracted file is not whole");
			}
			(void)documents[which].save(scores);
			if (const std::string now = ReadBytes(scores); (now != scoreBytes[0]) && (now != scoreBytes[1]))
			{
				return wrong(round, "the scores are not whole");
			}
		}
		// Last, the engine's fonts, both programs starting on an empty cache.
		if (not Meet(*rendezvous, round))
		{
			return wrong(round, "the other program gave up");
		}
		if (not ExtractEngineFonts())
		{
			return wrong(round, "the engine's fonts were not extracted");
		}
		for (const EngineFont& font : fonts)
		{
			if (ReadBytes(font.path) != font.bytes)
			{
				return wrong(round, "an engine font is not whole");
			}
		}
		return 0;
	};

	pid_t children[2] = {};
	for (const size_t which : { 0, 1 })
	{
		children[which] = ::fork();
		ASSERT_GE(children[which], 0);
		if (children[which] == 0)
		{
			::_exit(program(which));
		}
	}
	for (size_t ended = 0; ended < std::size(children); ++ended)
	{
		int status = 0;
		const pid_t child = ::waitpid(-1, &status, 0);
		ASSERT_TRUE((child == children[0]) || (child == children[1]));
		const bool whole = (WIFEXITED(status) && (WEXITSTATUS(status) == 0));
		EXPECT_TRUE(whole);
		if (not whole)
		{
			rendezvous->gaveUp.store(true); // a crash says nothing: the other one stops waiting
		}
	}
	::munmap(rendezvous, sizeof(Rendezvous));

	// Nothing but the files themselves is left.
	for (const auto& entry : std::filesystem::recursive_directory_iterator{ dir.native() })
	{
		EXPECT_FALSE(entry.path().filename().string().ends_with(".writing")) << entry.path();
	}
	for (const auto& entry : std::filesystem::recursive_directory_iterator{ fontCache })
	{
		EXPECT_FALSE(entry.path().filename().string().ends_with(".writing")) << entry.path();
	}
	std::filesystem::remove_all(fontCache);
	if (std::filesystem::exists(keptCache))
	{
		std::filesystem::rename(keptCache, fontCache);
	}
	else if (not hadCache)
	{
		std::filesystem::remove_all(Unicode::ToUTF8(GetEngineCacheDirectory()));
	}
}

// A saver that finds another one at work waits for it; one that holds on past the wait makes the
// save fail with the file as it was, the failure naming the file.
TEST(AtomicFile, ASaverWaitsForAnotherAndFailsCleanlyWhenItHoldsOn)
{
	const TemporaryDirectory dir;
	const FilePath path = (dir / U"held.bin");
	WriteBytes(path, "old");
	const auto writeMine = [](IWriter& writer) { return (writer.write("mine", 4) == 4); };

	BinaryWriter holder{ path };
	ASSERT_TRUE(holder.isOpen());
	holder.write("holder's", 8);
	{
		LogCapture log;
		EXPECT_FALSE(detail::WriteFileAtomically(path, writeMine, std::chrono::milliseconds{ 100 }));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ BinaryWriter: Failed to open the file `" + path + U"`. Resource temporarily unavailable"));
	}
	EXPECT_EQ(ReadBytes(path), "old");

	// The holder finishes a little later, on a thread of its own: the save waits, then comes after it.
	std::thread finisher{ [&holder] {
		std::this_thread::sleep_for(std::chrono::milliseconds{ 50 });
		EXPECT_TRUE(holder.close());
	} };
	EXPECT_TRUE(WriteFileAtomically(path, writeMine));
	finisher.join();
	EXPECT_EQ(ReadBytes(path), "mine");
	EXPECT_EQ(std::distance(std::filesystem::directory_iterator{ dir.native() }, std::filesystem::directory_iterator{}), 1);
}

// Every writer's open and close lines name the file saved, also through a link, never its temporary.
TEST(AtomicFile, WritersLogTheFilesOwnName)
{
	const TemporaryDirectory dir;
	WriteBytes(dir / U"target.ini", "");
	std::filesystem::create_symlink(dir.native(U"target.ini"), dir.native(U"link.ini"));
	const struct
	{
		const char32* name;
		std::function<bool(const FilePath&)> save;
	} writers[] = {
		{ U"bytes.bin", [](const FilePath& path) { BinaryWriter writer{ path }; writer.write("x", 1); return writer.close(); } },
		{ U"whole.bin", [](const FilePath& path) { return WriteFileAtomically(path, [](IWriter& writer) { return (writer.write("x", 1) == 1); }); } },
		{ U"text.txt", [](const FilePath& path) { TextWriter writer{ path }; writer.writeln(U"x"); return writer.close(); } },
		{ U"scores.ini", [](const FilePath& path) { return Document(3, U"v").save(path); } },
		{ U"link.ini", [](const FilePath& path) { return Document(3, U"v").save(path); } },
		{ U"picture.png", [](const FilePath& path) { return Image(4, 4, Palette::White).save(path); } },
		{ U"sound.wav", [](const FilePath& path) { return Tone(100, 0.5f).save(path); } },
		{ U"sample.txt", [](const FilePath& path) { return DecompressZstdFile(U"/TEST/text/sample.txt.zstdcmp", path); } },
	};
	for (const auto& writer : writers)
	{
		SCOPED_TRACE(Unicode::ToUTF8(writer.name));
		const FilePath path = (dir / writer.name);
		LogCapture log;
		ASSERT_TRUE(writer.save(path));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"📤 BinaryWriter: File `" + path + U"` opened"));
		EXPECT_TRUE(log.contains(LogLevel::Info, U"📥 BinaryWriter: File `" + path + U"` closed"));
		for (const String& text : log.texts())
		{
			EXPECT_FALSE(text.includes(U".writing")) << Unicode::ToUTF8(text);
		}
	}
}
