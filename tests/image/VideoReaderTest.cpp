// The video reader on clips the test writes itself: in-order reads without seeking, seeks, the end
// of the stream, missing files and reopening; on clips whose pixels carry alpha; and on the damaged
// files fuzzing found.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "audio/codec/AudioEncoders.hpp"
#include "base/MemoryViewReader.hpp"
#include "platform/media/AudioStreamReader.hpp"
#include "video/VideoReader.hpp"
#include "support/FuzzRepro.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"
#include "VideoClip.hpp"

using namespace qrv;

namespace
{
	[[nodiscard]] bool AnyLineIncludes(const test::LogCapture& log, const StringView part)
	{
		for (const String& text : log.texts())
		{
			if (text.includes(part))
			{
				return true;
			}
		}
		return false;
	}

	class VideoReaderTest : public ::testing::Test
	{
	protected:
		test::TemporaryDirectory directory;

		[[nodiscard]] FilePath clip(const String& name, const int frames = 30, const double fps = 30.0)
		{
			const std::string native = directory.native(name);
			EXPECT_TRUE(test::WriteRedRampClip(native, frames, fps));
			return directory.path() + name;
		}

		// The frame's red near its centre.
		[[nodiscard]] static int RedOf(const Image& image)
		{
			return image(image.width() / 2, image.height() / 2).r;
		}
	};
}

TEST_F(VideoReaderTest, ReadsInOrderWithoutSeekingAndSeeksOnceElsewhere)
{
	test::LogCapture log;
	VideoReader reader;
	ASSERT_TRUE(reader.open(clip(U"ramp.avi")));
	EXPECT_TRUE(reader.isOpen());
	EXPECT_EQ(reader.getFrameCount(), 30u);
	EXPECT_DOUBLE_EQ(reader.getFrameDeltaSec(), 1.0 / 30.0);
	EXPECT_NEAR(reader.getLengthSec(), 1.0, 1e-9);
	EXPECT_TRUE(AnyLineIncludes(log, U"ℹ️ VideoReader: file `"));
	EXPECT_TRUE(AnyLineIncludes(log, U"` opened (resolution: (64, 48), fps: 30, frameCount: 30)"));

	Image frame;
	for (int k = 0; k < 3; ++k)
	{
		ASSERT_TRUE(reader.readFrame(frame));
		ASSERT_EQ(frame.size(), (Point{ 64, 48 }));
		EXPECT_NEAR(RedOf(frame), test::RedOfFrame(k), 4) << k;
		EXPECT_EQ(frame(0, 0).a, 255);
	}
	EXPECT_EQ(reader.getCurrentFrameIndex(), 3u);
	EXPECT_EQ(GetVideoReaderSeekCount(reader), 0u);

	reader.setCurrentFrameIndex(10);
	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_NEAR(RedOf(frame), 80, 4);
	EXPECT_EQ(reader.getCurrentFrameIndex(), 11u);
	EXPECT_EQ(GetVideoReaderSeekCount(reader), 1u);

	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_NEAR(RedOf(frame), 88, 4);
	EXPECT_EQ(GetVideoReaderSeekCount(reader), 1u);

	// Backwards is a seek as well.
	reader.setCurrentFrameIndex(2);
	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_NEAR(RedOf(frame), 16, 4);
	EXPECT_EQ(GetVideoReaderSeekCount(reader), 2u);
}

// MPEG-4 video (mp4v) has key frames only now and then: a seek lands on the key frame before the one asked
// for and decodes on up to it.
TEST_F(VideoReaderTest, SeeksInAStreamOfPredictedFramesLandOnTheFrameAsked)
{
	const std::string native = directory.native(U"predicted.mp4");
	ASSERT_TRUE(test::WriteRedRampClip(native, 30, 30.0, { 64, 48 }, cv::VideoWriter::fourcc('m', 'p', '4', 'v')));
	VideoReader reader;
	ASSERT_TRUE(reader.open(directory.path() + U"predicted.mp4"));
	EXPECT_EQ(reader.getFrameCount(), 30u);
	Image frame;
	for (const size_t index : { 0u, 1u, 13u, 7u, 29u, 14u, 22u })
	{
		reader.setCurrentFrameIndex(index);
		ASSERT_TRUE(reader.readFrame(frame)) << index;
		EXPECT_EQ(frame.size(), (Point{ 64, 48 }));
		EXPECT_NEAR(RedOf(frame), test::RedOfFrame(static_cast<int>(index)), 4) << index;
		if ((index + 1) < reader.getFrameCount())
		{
			ASSERT_TRUE(reader.readFrame(frame)) << index;
			EXPECT_NEAR(RedOf(frame), test::RedOfFrame(static_cast<int>(index + 1)), 4) << index;
		}
	}
}

TEST_F(VideoReaderTest, TheEndOfTheClipAndIndicesBeyondIt)
{
	VideoReader reader;
	ASSERT_TRUE(reader.open(clip(U"short.avi", 5)));
	Image frame;
	reader.setCurrentFrameIndex(99);
	EXPECT_EQ(reader.getCurrentFrameIndex(), 5u);
	EXPECT_FALSE(reader.readFrame(frame));

	reader.setCurrentFrameIndex(4);
	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_NEAR(RedOf(frame), 32, 4);
	EXPECT_FALSE(reader.readFrame(frame));
	EXPECT_EQ(reader.getCurrentFrameIndex(), 5u);

	// Reading all of it from the start again.
	reader.setCurrentFrameIndex(0);
	int count = 0;
	while (reader.readFrame(frame))
	{
		EXPECT_NEAR(RedOf(frame), test::RedOfFrame(count), 4);
		++count;
	}
	EXPECT_EQ(count, 5);
}

TEST_F(VideoReaderTest, MissingDamagedAndClosedReaders)
{
	VideoReader closed;
	EXPECT_FALSE(closed.isOpen());
	EXPECT_DOUBLE_EQ(closed.getFrameDeltaSec(), 1.0 / 30.0);
	EXPECT_EQ(closed.getLengthSec(), 0.0);
	Image frame;
	EXPECT_FALSE(closed.readFrame(frame));

	test::LogCapture log;
	VideoReader reader;
	EXPECT_FALSE(reader.open(directory.path() + U"missing.avi"));
	EXPECT_FALSE(reader.isOpen());
	EXPECT_DOUBLE_EQ(reader.getFrameDeltaSec(), 1.0 / 30.0);
	EXPECT_FALSE(reader.open(U"/engine/missing.avi"));
	EXPECT_FALSE(AnyLineIncludes(log, U"VideoReader"));

	// A file that is no video at all, and a clip cut short.
	{
		std::ofstream junk{ directory.native(U"junk.avi"), std::ios::binary };
		junk << "RIFF\x10\x00\x00\x00" "AVI LIST garbage that is not a stream";
	}
	if (reader.open(directory.path() + U"junk.avi"))
	{
		while (reader.readFrame(frame)) {}
	}

	const FilePath whole = clip(U"whole.avi", 20);
	{
		std::ifstream in{ directory.native(U"whole.avi"), std::ios::binary };
		std::string bytes{ std::istreambuf_iterator<char>{ in }, {} };
		std::ofstream cut{ directory.native(U"cut.avi"), std::ios::binary };
		cut << bytes.substr(0, bytes.size() / 2);
	}
	if (reader.open(directory.path() + U"cut.avi"))
	{
		for (size_t i = 0; i < 25; ++i)
		{
			(void)reader.readFrame(frame);
		}
		reader.setCurrentFrameIndex(15);
		(void)reader.readFrame(frame);
	}
	ASSERT_TRUE(reader.open(whole));
	EXPECT_EQ(reader.getFrameCount(), 20u);
}

TEST_F(VideoReaderTest, ReopeningAndSharingCopies)
{
	VideoReader reader;
	ASSERT_TRUE(reader.open(clip(U"a.avi", 10)));
	Image frame;
	ASSERT_TRUE(reader.readFrame(frame));

	// The second open stops the first worker and starts over.
	ASSERT_TRUE(reader.open(clip(U"b.avi", 12, 24.0)));
	EXPECT_EQ(reader.getFrameCount(), 12u);
	EXPECT_EQ(reader.getCurrentFrameIndex(), 0u);
	EXPECT_DOUBLE_EQ(reader.getFrameDeltaSec(), 1.0 / 24.0);
	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_NEAR(RedOf(frame), 0, 4);

	const VideoReader copy = reader;
	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_EQ(copy.getCurrentFrameIndex(), 2u);

	// Destroying a reader in the middle of a clip ends its worker.
	for (int i = 0; i < 5; ++i)
	{
		VideoReader scoped;
		ASSERT_TRUE(scoped.open(directory.path() + U"a.avi"));
		(void)scoped.readFrame(frame);
	}
}

// A concat script or a playlist in place of a clip would make the decoder open the files it names
// (any neighbour of the asset); only a clip itself opens.
TEST_F(VideoReaderTest, ScriptsAndPlaylistsNamingOtherFilesAreRefused)
{
	(void)clip(U"target.avi", 8);
	const struct
	{
		const char32* name;
		const char* text;
	} cases[] = {
		{ U"concat.avi", "ffconcat version 1.0\nfile target.avi\n" },
		{ U"playlist.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\ntarget.avi\n#EXT-X-ENDLIST\n" },
	};
	for (const auto& c : cases)
	{
		{
			std::ofstream file{ directory.native(c.name), std::ios::binary };
			file << c.text;
		}
		VideoReader reader;
		EXPECT_FALSE(reader.open(directory.path() + c.name)) << String{ c.name };
		EXPECT_FALSE(reader.isOpen());
	}

	VideoReader reader;
	ASSERT_TRUE(reader.open(directory.path() + U"target.avi"));
	EXPECT_EQ(reader.getFrameCount(), 8u);
}

// Motion-JPEG whose one packet holds two frame headers of different sizes (16x91, then 16x16): a
// frame of another size than the stream's must not be converted as if it had the stream's size (the
// sanitizer build and valgrind watch the reads). The file is refused or read; reading it through
// and seeking in it end cleanly, and the frames handed out all have one size.
TEST_F(VideoReaderTest, FramesThatChangeSizeInsideTheStreamAreNeverReadPast)
{
	const auto files = test::FuzzReproFiles("image", "video");
	ASSERT_FALSE(files.empty());
	for (const auto& file : files)
	{
		SCOPED_TRACE(file.filename().string());
		VideoReader reader;
		if (not reader.open(Unicode::FromUTF8(file.string())))
		{
			EXPECT_FALSE(reader.isOpen());
			continue;
		}
		// A frame that could not be decoded hands over the previous image (empty at the start).
		Image frame;
		size_t read = 0;
		Point decoded{ 0, 0 };
		for (size_t i = 0; (i < reader.getFrameCount() + 2) && reader.readFrame(frame); ++i)
		{
			++read;
			if (frame.isEmpty())
			{
				continue;
			}
			decoded = ((decoded == Point{ 0, 0 }) ? frame.size() : decoded);
			EXPECT_EQ(frame.size(), decoded);
		}
		EXPECT_LE(read, reader.getFrameCount());
		reader.setCurrentFrameIndex(0);
		(void)reader.readFrame(frame);
		reader.setCurrentFrameIndex(reader.getFrameCount() / 2);
		(void)reader.readFrame(frame);
	}

	// A sound clip still reads after the damaged ones.
	VideoReader reader;
	ASSERT_TRUE(reader.open(clip(U"after.avi", 6)));
	Image frame;
	ASSERT_TRUE(reader.readFrame(frame));
	EXPECT_EQ(frame.size(), (Point{ 64, 48 }));
}

// GIF frames decode with a see-through colour, PNG frames in QuickTime with their alpha channel
// (tests/image/clips/make_clips.sh): a video frame is a picture, every pixel of it opaque.
TEST_F(VideoReaderTest, EveryFrameIsOpaqueWhateverAlphaTheSourceHas)
{
	const struct
	{
		const char* file;
		Color right;
	} cases[] = {
		{ "see-through.gif", Color{ 0x20, 0xC0, 0x40, 255 } },
		{ "see-through-png.mov", Color{ 0x20, 0x40, 0xC0, 255 } },
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.file);
		VideoReader reader;
		ASSERT_TRUE(reader.open(Unicode::FromUTF8((std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "image" / "clips" / c.file).string())));
		EXPECT_EQ(reader.getFrameCount(), 4u);
		Image frame;
		size_t frames = 0;
		while (reader.readFrame(frame))
		{
			++frames;
			ASSERT_EQ(frame.size(), (Point{ 16, 12 }));
			size_t seeThrough = 0;
			for (const Color& pixel : frame)
			{
				seeThrough += (pixel.a != 255);
			}
			EXPECT_EQ(seeThrough, 0u) << frames;
			EXPECT_EQ(frame(12, 6), c.right) << frames;
		}
		EXPECT_EQ(frames, 4u);
	}
}

// FFmpeg's complaints about a file that does not open stay out of the log and off the terminal,
// before and after a sound was decoded (the sound's reader shares FFmpeg's log with this one).
TEST_F(VideoReaderTest, AFailedOpenSaysNothingBeforeOrAfterASoundIsDecoded)
{
	(void)clip(U"target.avi", 4);
	const struct
	{
		const char32* name;
		std::string bytes;
	} cases[] = {
		{ U"concat.avi", "ffconcat version 1.0\nfile target.avi\n" },
		{ U"header.avi", std::string{ "RIFF\x10\x00\x00\x00" "AVI LIST\xff\xff\xff\x7f" "hdrlavih", 24 } + std::string(64, '\xEE') },
		{ U"empty.mov", std::string{ "\0\0\0\x14" "ftypqt  \0\0\0\0qt  \0\0\0\x08" "mdat", 28 } },
	};
	for (const auto& c : cases)
	{
		std::ofstream file{ directory.native(c.name), std::ios::binary };
		file << c.bytes;
	}

	for (const bool afterASound : { false, true })
	{
		SCOPED_TRACE(afterASound ? "after a sound" : "before any sound");
		if (afterASound)
		{
			const ByteArray sound = WAVEEncoder{}.encode(Wave(1000, 44100));
			MemoryViewReader bytes{ sound.data(), static_cast<int64>(sound.size()) };
			media::AudioStreamReader stream;
			ASSERT_EQ(stream.open(bytes), media::OpenResult::Opened);
			std::vector<float> samples;
			while (stream.decodeNext(samples)) {}
			EXPECT_EQ(samples.size(), 2000u);
		}

		const test::LogCapture log;
		testing::internal::CaptureStderr();
		for (const auto& c : cases)
		{
			VideoReader reader;
			EXPECT_FALSE(reader.open(directory.path() + c.name)) << String{ c.name };
		}
		EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
		for (const String& text : log.texts())
		{
			ADD_FAILURE() << text;
		}
	}
}
