// The video texture in a running engine: frames follow the advanced time without seeking, looping
// wraps the position, and the frame on show reaches the scene under both GPU renderers.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "video/VideoTexture.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"
#include "../VideoClip.hpp"

using namespace qrv;

namespace
{
	// The red of the scene where the video texture is drawn at the top-left corner.
	[[nodiscard]] int ShownRed(const VideoTexture& video)
	{
		(void)video.draw(0, 0);
		MORVANE_ENGINE(Renderer)->flush();
		MORVANE_ENGINE(Renderer)->captureScreenshot();
		const Image scene = MORVANE_ENGINE(Renderer)->getScreenCapture();
		(void)System::Update();
		return (scene.isEmpty() ? -1 : scene(32, 24).r);
	}

	void RunPlaybackChecks(const EngineOption::Renderer renderer)
	{
		const test::TemporaryDirectory directory;
		ASSERT_TRUE(test::WriteRedRampClip(directory.native(U"ramp.avi"), 30));
		ASSERT_TRUE(test::WriteRedRampClip(directory.native(U"long.avi"), 120));
		test::LogCapture log;

		const int exitCode = test::RunEngineWith([&]
			{
				(void)System::Update();

				VideoTexture video{ directory.path() + U"ramp.avi" };
				ASSERT_FALSE(video.isEmpty());
				EXPECT_EQ(video.size(), (Point{ 64, 48 }));
				EXPECT_FALSE(video.hasMipMap());
				EXPECT_TRUE(video.isLoop());
				EXPECT_NEAR(ShownRed(video), 0, 4);

				// Less than a frame: still frame 0.
				video.advance(0.5 / 30.0);
				EXPECT_NEAR(ShownRed(video), 0, 4);

				video.advance(1.0 / 30.0);
				EXPECT_NEAR(ShownRed(video), 8, 4);
				video.advance(1.0 / 30.0);
				EXPECT_NEAR(ShownRed(video), 16, 4);
				EXPECT_EQ(GetVideoTextureSeekCount(video), 0u);

				video.setPosSec(-1.0);
				EXPECT_EQ(video.posSec(), 0.0);
				video.setPosSec(5.0);
				EXPECT_DOUBLE_EQ(video.posSec(), video.lengthSec());
				video.reset();
				EXPECT_EQ(video.posSec(), 0.0);
				EXPECT_NEAR(ShownRed(video), 0, 4);
				// Time that runs back goes past the start as well. Less than a frame time before the
				// start is frame 0; a frame time or more before it is a frame index below 0, which
				// the reader takes as past its last frame: the picture on show stays, and the reader
				// is at its end, so the next frame shown is sought. A time that is no number leaves
				// the position.
				struct BeforeTheStart
				{
					double position;
					int red;
					bool forwardSeeks;
				};
				for (const auto& [position, red, forwardSeeks] : {
					BeforeTheStart{ -(0.99 / 30.0), 0, false },
					BeforeTheStart{ -(1.0 / 30.0), test::RedOfFrame(15), true },
					BeforeTheStart{ -0.5, test::RedOfFrame(15), true },
					BeforeTheStart{ -std::numeric_limits<double>::max(), test::RedOfFrame(15), true },
					BeforeTheStart{ -std::numeric_limits<double>::infinity(), test::RedOfFrame(15), true } })
				{
					video.setPosSec(0.5);
					video.advance(0.0);
					EXPECT_NEAR(ShownRed(video), test::RedOfFrame(15), 4) << position;
					video.setPosSec(0.0);
					video.advance(position);
					EXPECT_EQ(video.posSec(), position);
					EXPECT_NEAR(ShownRed(video), red, 4) << position;
					video.advance(std::numeric_limits<double>::quiet_NaN());
					EXPECT_EQ(video.posSec(), position);
					EXPECT_NEAR(ShownRed(video), red, 4) << position;

					const size_t seeks = GetVideoTextureSeekCount(video);
					video.setPosSec(1.5 / 30.0);
					video.advance(0.0);
					EXPECT_NEAR(ShownRed(video), 8, 4) << position;
					EXPECT_EQ(GetVideoTextureSeekCount(video), (seeks + (forwardSeeks ? 1u : 0u))) << position;
				}
				video.setPosSec(-0.5);
				EXPECT_EQ(video.posSec(), 0.0);

				// A looping 4 s clip: 3.9 s + 0.2 s continues at 0.1 s, after one seek.
				VideoTexture looping{ directory.path() + U"long.avi", Loop::Yes };
				ASSERT_FALSE(looping.isEmpty());
				EXPECT_NEAR(looping.lengthSec(), 4.0, 1e-9);
				looping.setPosSec(3.9);
				looping.advance(0.2);
				EXPECT_NEAR(looping.posSec(), 0.1, 1e-9);
				EXPECT_EQ(GetVideoTextureSeekCount(looping), 1u);
				// The frame of that time: 0.1 s is just below three frame times once wrapped (4.1 mod 4).
				EXPECT_NEAR(ShownRed(looping), test::RedOfFrame(static_cast<int>(looping.posSec() * 30.0)), 4);

				// Without looping the video stops at its end and keeps the last frame it read. Every
				// upload goes to the texture not on show and puts it on show, so the one on show
				// staying the same means nothing more is uploaded.
				const auto expectNoMoreUploads = [](VideoTexture& ended, const int red)
					{
						// A retry of an upload the GPU was still busy for may come with this update.
						ended.advance(1.0);
						(void)ShownRed(ended);
						const TextureID shown = ended.getTexture().id();
						for (int i = 0; i < 3; ++i)
						{
							ended.advance(1.0);
							EXPECT_DOUBLE_EQ(ended.posSec(), ended.lengthSec());
							EXPECT_NEAR(ShownRed(ended), red, 4) << i;
							EXPECT_EQ(ended.getTexture().id(), shown) << i;
						}
					};

				// Past the end at once: the reader has no frame there, so frame 0 stays.
				VideoTexture once{ directory.path() + U"ramp.avi", Loop::No, TextureDesc::MippedSRGB };
				EXPECT_FALSE(once.hasMipMap());
				once.advance(10.0);
				EXPECT_DOUBLE_EQ(once.posSec(), once.lengthSec());
				expectNoMoreUploads(once, test::RedOfFrame(0));

				// Played through frame by frame, without a seek, up to frame 29. Nothing is drawn
				// in between, so a loaded GPU may still be copying when the next frame comes: that
				// upload waits for a later update, which needs no new frame to make it.
				VideoTexture played{ directory.path() + U"ramp.avi", Loop::No };
				for (int i = 0; i < 29; ++i)
				{
					played.advance(1.01 / 30.0);
				}
				int shown = ShownRed(played);
				for (const auto until = (std::chrono::steady_clock::now() + std::chrono::seconds{ 10 });
					(std::abs(shown - test::RedOfFrame(29)) > 4) && (std::chrono::steady_clock::now() < until);)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds{ 5 });
					played.advance(0.0);
					shown = ShownRed(played);
				}
				EXPECT_NEAR(shown, test::RedOfFrame(29), 4);
				expectNoMoreUploads(played, test::RedOfFrame(29));
				EXPECT_EQ(GetVideoTextureSeekCount(played), 0u);

				VideoTexture missing{ directory.path() + U"missing.avi" };
				EXPECT_TRUE(missing.isEmpty());
				EXPECT_FALSE(static_cast<bool>(missing));
				missing.advance(1.0);
				EXPECT_EQ(missing.posSec(), 0.0);
				EXPECT_TRUE(missing.isEmpty());

				VideoTexture shared = video;
				video.release();
				EXPECT_TRUE(video.isEmpty());
				EXPECT_FALSE(shared.isEmpty());
				shared.swap(video);
				EXPECT_FALSE(video.isEmpty());
				EXPECT_TRUE(shared.isEmpty());
			}, renderer);
		EXPECT_EQ(exitCode, 0);
	}
}

TEST(VideoTexture, PlaysOnTheDirect3D11Renderer)
{
	RunPlaybackChecks(EngineOption::Renderer::Default);
}

TEST(VideoTexture, PlaysOnTheOpenGL4Renderer)
{
	RunPlaybackChecks(EngineOption::Renderer::OpenGL);
}
