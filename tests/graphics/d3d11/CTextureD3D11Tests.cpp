// The Direct3D 11 texture component on the layer: the null texture, the MSAA report, creation
// checks, dynamic fills and render-texture read-backs, and calls made from another thread: its
// creations answer at once and are completed by the thread of the device's context before use, its
// releases take the id at once, and its fills and the like run on the context's thread while their
// caller waits.
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <future>
#include <thread>
#include "composition/detail/EngineComponents.hpp"
#include "core/asset/detail/IMorvaneAsset.hpp"
#include "core/system/System.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/TextureAssetData.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "graphics/detail/TextureColorData.hpp"
#include "graphics/d3d11/D3D11Texture.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"
#include "platform/d3d11/QueueOwnerThread.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// What `work` returns, run on another thread while this one, the queue's owner with the
		// device's context, serves the calls it hands over.
		template <class Work>
		auto OnAWorker(qrv::detail::OwnerThreadQueue& queue, Work&& work)
		{
			auto result = std::async(std::launch::async, std::forward<Work>(work));
			while (result.wait_for(std::chrono::milliseconds{ 1 }) != std::future_status::ready)
			{
				queue.runCalls();
			}
			return result.get();
		}
	}

	TEST_F(D3D11LayerTest, TheTextureComponentStartsWithTheYellowNullTexture)
	{
		LogCapture log;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get());
		EXPECT_EQ(textures.getTextureCount(), 1u);
		EXPECT_EQ(textures.getSize(0), (Point{ 16, 16 }));
		EXPECT_EQ(textures.getFormat(0), TextureFormat::R8G8B8A8_Unorm);
		ASSERT_FALSE(log.lines().empty());
		const String report = log.lines().front().text;
		EXPECT_TRUE(report.starts_with(U"4x MSAA support:\nR8G8B8A8_Unorm ✔\n")) << report;
		EXPECT_FALSE(report.ends_with(U"\n"));

		EXPECT_EQ(textures.create(Image{}, TextureDesc::Unmipped), 0u);
		EXPECT_EQ(textures.createMSRT(Point{ 4, 4 }, TextureFormat::R16G16_Unorm, false, false), 0u);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"TextureFormat R16G16_Unorm does not support 4x MSAA on this hardware"));
		EXPECT_EQ(textures.createDynamic(Point{ 4, 4 }, ColorF{ 1, 1, 1, 1 }, TextureFormat::Unknown, TextureDesc::Unmipped), 0u);

		const TextureID mipped = textures.create(Image{ 256, 256, Color{ 1, 2, 3, 255 } }, TextureDesc::MippedSRGB);
		EXPECT_NE(mipped, 0u);
		EXPECT_EQ(textures.getFormat(mipped), TextureFormat::R8G8B8A8_Unorm_SRGB);
		textures.release(mipped);
		EXPECT_EQ(textures.getTextureCount(), 1u);
	}

	TEST_F(D3D11LayerTest, DynamicFillsAndRenderTextureReadBacksKeepRowZeroOnTop)
	{
		LogCapture log;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get());
		const TextureID target = textures.createRT(Point{ 4, 2 }, TextureFormat::R8G8B8A8_Unorm, false, false);
		ASSERT_NE(target, 0u);
		textures.clearRT(target, ColorF{ 0, 0, 1, 1 });
		Image image;
		textures.readRT(target, image);
		ASSERT_EQ(image.size(), (Point{ 4, 2 }));
		EXPECT_EQ(image(3, 1), (Color{ 0, 0, 255, 255 }));
		Grid<float> grid;
		textures.readRT(target, grid);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"D3D11Texture::readRT(): Grid<float> is not supported in this format"));
		EXPECT_EQ(grid.width(), 0u);

		const TextureID dynamic = textures.createDynamic(Point{ 4, 2 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
		ASSERT_NE(dynamic, 0u);
		const uint32 red[8] = { 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu };
		// A region sticking out on the right is clamped to the texture.
		EXPECT_TRUE(textures.fillRegion(dynamic, red, 16, Rect{ 2, 1, 10, 1 }, true));
		EXPECT_TRUE(textures.fillRegion(dynamic, red, 16, Rect{ 10, 10, 2, 2 }, true));
		EXPECT_FALSE(textures.fill(target, red, 16, true));

		const Grid<Float4> floats(2, 1, Float4{ 0.25f, 0.5f, 0.75f, 1.0f });
		const TextureID floatTarget = textures.createRT(floats, false, false);
		Grid<Float4> back;
		textures.readRT(floatTarget, back);
		ASSERT_EQ(back.width(), 2u);
		EXPECT_EQ(back[0][1], (Float4{ 0.25f, 0.5f, 0.75f, 1.0f }));
	}

	// The same on the device's own thread and from another thread, whose calls it runs while they
	// wait: a fill answers once it has run, with the device thread's answer.
	TEST_F(D3D11LayerTest, FillsThatMayNotWaitGiveUpOnABusyStagingCopyAndNeverUnmapAFailedMap)
	{
		for (const bool fromAnotherThread : { false, true })
		{
			SCOPED_TRACE(fromAnotherThread ? "from another thread" : "on the device's thread");
			qrv::detail::OwnerThreadQueue queue;
			CTexture_D3D11 textures;
			textures.initWith(device.Get(), context.Get(), &queue);
			const auto call = [&](auto work) { return (fromAnotherThread ? OnAWorker(queue, work) : work()); };
			const TextureID dynamic = textures.createDynamic(Point{ 2, 2 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
			ASSERT_NE(dynamic, 0u);
			const auto content = [&]
				{
					ComPtr<ID3D11Resource> resource;
					(*textures.getSRVPtr(dynamic))->GetResource(resource.ReleaseAndGetAddressOf());
					return readBack(static_cast<ID3D11Texture2D*>(resource.Get()));
				};
			const uint32 red[4] = { Red, Red, Red, Red };
			const uint32 green[4] = { Green, Green, Green, Green };

			// Each fill copies the staging texture into the texture; the GPU is kept from finishing that copy.
			testing::Configuration busy;
			busy.stagingCopiesPending = true;
			testing::Configure(busy);
			EXPECT_TRUE(call([&] { return textures.fill(dynamic, red, 8, true); }));
			EXPECT_EQ(content(), (std::vector<uint32>{ Red, Red, Red, Red })) << "shown once the fill has answered";

			testing::ResetCallCounts();
			EXPECT_FALSE(call([&] { return textures.fill(dynamic, green, 8, false); }));
			EXPECT_FALSE(call([&] { return textures.fill(dynamic, ColorF{ 0, 1, 0, 1 }, false); }));
			EXPECT_FALSE(call([&] { return textures.fillRegion(dynamic, green, 8, Rect{ 0, 0, 1, 1 }, false); }));
			EXPECT_EQ(testing::GetCallCounts().TextureMap, 3u);
			EXPECT_EQ(testing::GetCallCounts().TextureUnmap, 0u);
			EXPECT_EQ(content(), (std::vector<uint32>{ Red, Red, Red, Red }));

			// A colour region always waits; so does a fill asked to.
			testing::ResetCallCounts();
			EXPECT_TRUE(call([&] { return textures.fillRegion(dynamic, ColorF{ 0, 0, 1, 1 }, Rect{ 1, 1, 1, 1 }); }));
			EXPECT_TRUE(call([&] { return textures.fillRegion(dynamic, green, 8, Rect{ 0, 0, 1, 1 }, true); }));
			EXPECT_EQ(testing::GetCallCounts().TextureMap, 2u);
			EXPECT_EQ(testing::GetCallCounts().TextureUnmap, 2u);
			EXPECT_EQ(content(), (std::vector<uint32>{ Green, Red, Red, Blue }));

			// Once the GPU is done with the copy, a fill that may not wait goes through.
			testing::Reset();
			context->Flush();
			bool filled = false;
			for (int32 attempt = 0; (attempt < 5000) && (not filled); ++attempt)
			{
				filled = call([&] { return textures.fill(dynamic, green, 8, false); });
				if (not filled)
				{
					std::this_thread::sleep_for(std::chrono::milliseconds{ 1 });
				}
			}
			EXPECT_TRUE(filled);
			EXPECT_EQ(content(), (std::vector<uint32>{ Green, Green, Green, Green }));

			// A render texture takes no fill, but a clear and a read-back.
			const TextureID target = textures.createRT(Point{ 2, 2 }, TextureFormat::R8G8B8A8_Unorm, false, false);
			EXPECT_FALSE(call([&] { return textures.fill(target, red, 8, true); }));
			Image image;
			call([&] { textures.clearRT(target, ColorF{ 0, 1, 0, 1 }); textures.readRT(target, image); });
			ASSERT_EQ(image.size(), (Point{ 2, 2 }));
			EXPECT_EQ(image(1, 1), (Color{ 0, 255, 0, 255 }));
			EXPECT_EQ(queue.size(), 0u);
		}
	}
}

namespace qrv::test
{
	namespace
	{
		uint32 FloatBits(const float value) { return std::bit_cast<uint32>(value); }

		template <class Element>
		std::pair<size_t, size_t> Dimensions(const Grid<Element>& grid) { return{ grid.width(), grid.height() }; }

		uint32 HalfPair(const float first, const float second)
		{
			return (static_cast<uint32>(qrv::detail::ToHalf(first)) | (static_cast<uint32>(qrv::detail::ToHalf(second)) << 16));
		}
	}

	TEST_F(D3D11LayerTest, ColourFillsOfEveryFormatWriteTheStagingCopyThatLaterFillsCopyFrom)
	{
		struct Case { TextureFormat format; ColorF first; uint32 firstPixel; ColorF second; uint32 secondPixel; };
		const Case cases[] = {
			{ TextureFormat::R8G8B8A8_Unorm, ColorF{ 1, 0, 0, 1 }, Red, ColorF{ 0, 0, 1, 1 }, Blue },
			{ TextureFormat::R32_Float, ColorF{ 0.5, 0, 0, 1 }, FloatBits(0.5f), ColorF{ 0.25, 1, 1, 1 }, FloatBits(0.25f) },
			{ TextureFormat::R16G16_Float, ColorF{ 0.5, 0.75, 0, 1 }, HalfPair(0.5f, 0.75f), ColorF{ -2, 1, 0, 1 }, HalfPair(-2.0f, 1.0f) },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(String{ c.format.name() }.narrow());
			LogCapture log;
			CTexture_D3D11 textures;
			textures.initWith(device.Get(), context.Get());
			const TextureID dynamic = textures.createDynamic(Point{ 2, 2 }, ColorF{ 0, 0, 0, 0 }, c.format, TextureDesc::Unmipped);
			ASSERT_NE(dynamic, 0u);
			const auto content = [&]
				{
					ComPtr<ID3D11Resource> resource;
					(*textures.getSRVPtr(dynamic))->GetResource(resource.ReleaseAndGetAddressOf());
					return readBack(static_cast<ID3D11Texture2D*>(resource.Get()));
				};

			EXPECT_TRUE(textures.fill(dynamic, c.first, true));
			EXPECT_EQ(content(), (std::vector<uint32>(4, c.firstPixel)));

			// A data region copies its box from the staging copy, which must hold the colour too
			// (other formats than R8G8B8A8 take no data, so the box keeps the colour).
			const uint32 green[4] = { Green, Green, Green, Green };
			EXPECT_TRUE(textures.fillRegion(dynamic, green, 8, Rect{ 0, 0, 1, 1 }, true));
			const uint32 corner = ((c.format == TextureFormat::R8G8B8A8_Unorm) ? Green : c.firstPixel);
			EXPECT_EQ(content(), (std::vector<uint32>{ corner, c.firstPixel, c.firstPixel, c.firstPixel }));

			// A colour region sticking out is clamped; the rest keeps what the staging copy has.
			EXPECT_TRUE(textures.fillRegion(dynamic, c.second, Rect{ 1, 1, 5, 5 }));
			EXPECT_EQ(content(), (std::vector<uint32>{ corner, c.firstPixel, c.firstPixel, c.secondPixel }));

			// A colour fill that may not wait gives up on a busy staging copy like a data fill.
			testing::Configuration busy;
			busy.stagingCopiesPending = true;
			testing::Configure(busy);
			EXPECT_FALSE(textures.fill(dynamic, c.second, false));
			testing::Reset();
			EXPECT_EQ(content(), (std::vector<uint32>{ corner, c.firstPixel, c.firstPixel, c.secondPixel }));
		}
	}

	TEST_F(D3D11LayerTest, ColourFillsOfFormatsWithoutAColourRuleLeaveTheTextureAsItWas)
	{
		struct Case { TextureFormat format; const char32* message; };
		const Case cases[] = {
			{ TextureFormat::R10G10B10A2_Unorm, U"DynamicTexture color fill with TextureFormat::R10G10B10A2_Unorm is not yet implemented" },
			{ TextureFormat::R16G16_Unorm, nullptr },
		};
		const uint32 pixels[4] = { 0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u };
		for (const Case& c : cases)
		{
			SCOPED_TRACE(String{ c.format.name() }.narrow());
			LogCapture log;
			CTexture_D3D11 textures;
			textures.initWith(device.Get(), context.Get());
			const TextureID dynamic = textures.createDynamic(Point{ 2, 2 }, pixels, 8, c.format, TextureDesc::Unmipped);
			ASSERT_NE(dynamic, 0u);
			ComPtr<ID3D11Resource> resource;
			(*textures.getSRVPtr(dynamic))->GetResource(resource.ReleaseAndGetAddressOf());
			const std::vector<uint32> before = readBack(static_cast<ID3D11Texture2D*>(resource.Get()));
			ASSERT_EQ(before, (std::vector<uint32>(std::begin(pixels), std::end(pixels))));

			EXPECT_TRUE(textures.fill(dynamic, ColorF{ 1, 1, 1, 1 }, true));
			EXPECT_TRUE(textures.fillRegion(dynamic, ColorF{ 1, 1, 1, 1 }, Rect{ 0, 0, 1, 1 }));
			EXPECT_EQ(readBack(static_cast<ID3D11Texture2D*>(resource.Get())), before);
			if (c.message)
			{
				EXPECT_TRUE(log.contains(LogLevel::Fail, c.message));
			}
		}
	}

	TEST_F(D3D11LayerTest, ReadBacksTakeRenderTexturesOfTheirFormatAndAFailedMapLeavesTheOutputResized)
	{
		LogCapture log;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get());
		const TextureID target = textures.createRT(Point{ 3, 2 }, TextureFormat::R8G8B8A8_Unorm, false, false);
		const TextureID floats = textures.createRT(Grid<float>(3, 2, 0.5f), false, false);
		const TextureID pairs = textures.createRT(Grid<Float2>(3, 2, Float2{ 1, 2 }), false, false);
		const TextureID quads = textures.createRT(Grid<Float4>(3, 2, Float4{ 1, 2, 3, 4 }), false, false);
		ASSERT_TRUE(target && floats && pairs && quads);

		testing::Configuration lost;
		lost.readMapsFail = true;
		testing::Configure(lost);
		Image image{ 1, 1, Color{ 9, 9, 9, 9 } };
		textures.readRT(target, image);
		EXPECT_EQ(image.size(), (Point{ 3, 2 }));
		Grid<float> grid(1, 1, 7.0f);
		textures.readRT(floats, grid);
		EXPECT_EQ(Dimensions(grid), (std::pair<size_t, size_t>{ 3, 2 }));
		Grid<Float2> pairGrid;
		textures.readRT(pairs, pairGrid);
		EXPECT_EQ(Dimensions(pairGrid), (std::pair<size_t, size_t>{ 3, 2 }));
		Grid<Float4> quadGrid;
		textures.readRT(quads, quadGrid);
		EXPECT_EQ(Dimensions(quadGrid), (std::pair<size_t, size_t>{ 3, 2 }));
		testing::Reset();

		// The wrong element type: the message, and the output keeps its size and content.
		Grid<Float4> untouched(1, 1, Float4{ 5, 6, 7, 8 });
		textures.readRT(floats, untouched);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"D3D11Texture::readRT(): Grid<Float4> is not supported in this format"));
		ASSERT_EQ(Dimensions(untouched), (std::pair<size_t, size_t>{ 1, 1 }));
		EXPECT_EQ(untouched[0][0], (Float4{ 5, 6, 7, 8 }));

		// With the map working again the same staging copy gives the content.
		textures.readRT(floats, grid);
		ASSERT_EQ(Dimensions(grid), (std::pair<size_t, size_t>{ 3, 2 }));
		EXPECT_EQ(grid[1][2], 0.5f);
		textures.readRT(pairs, pairGrid);
		EXPECT_EQ(pairGrid[1][2], (Float2{ 1, 2 }));

		// Not a render texture: nothing happens, not even a message.
		log.clear();
		const TextureID plain = textures.create(Image{ 2, 2, Color{ 1, 2, 3, 255 } }, TextureDesc::Unmipped);
		const TextureID dynamic = textures.createDynamic(Point{ 2, 2 }, ColorF{ 0.5, 0, 0, 1 }, TextureFormat::R32_Float, TextureDesc::Unmipped);
		Image small{ 1, 1, Color{ 9, 9, 9, 9 } };
		textures.readRT(plain, small);
		Grid<float> one(1, 1, 7.0f);
		textures.readRT(dynamic, one);
		EXPECT_EQ(small.size(), (Point{ 1, 1 }));
		EXPECT_EQ(Dimensions(one), (std::pair<size_t, size_t>{ 1, 1 }));
		EXPECT_TRUE(log.lines().empty());
	}

	TEST_F(D3D11LayerTest, MipmappedTexturesEndTheirChainAtTheFirstLevelWhoseSmallerSideIsOne)
	{
		struct Case { Point size; uint32 levels; };
		const Case cases[] = { { { 8, 2 }, 2 }, { { 2, 256 }, 2 }, { { 256, 256 }, 9 }, { { 384, 4 }, 3 }, { { 1, 1 }, 1 }, { { 1, 64 }, 1 } };

		for (const Case& c : cases)
		{
			const Image image{ c.size, Color{ 10, 20, 30, 255 } };
			const D3D11Texture generated{ device.Get(), image, nullptr, TextureDesc::Mipped };
			EXPECT_TRUE(generated.isInitialized());
			EXPECT_EQ(generated.mipLevels(), c.levels) << c.size.x << " x " << c.size.y;
			const D3D11Texture dynamic{ device.Get(), c.size, image.data(), static_cast<uint32>(c.size.x * 4), TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped };
			EXPECT_EQ(dynamic.mipLevels(), c.levels) << c.size.x << " x " << c.size.y;
			const D3D11Texture target{ device.Get(), c.size, nullptr, 0, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped, false, false };
			EXPECT_EQ(target.mipLevels(), c.levels) << c.size.x << " x " << c.size.y;
		}

		// Unmipped: one level. Mipmaps given, even none, make exactly their levels and no more.
		const Image image{ 8, 2, Color{ 10, 20, 30, 255 } };
		EXPECT_EQ((D3D11Texture{ device.Get(), image, nullptr, TextureDesc::Unmipped }.mipLevels()), 1u);
		const Array<Image> none;
		const D3D11Texture given{ device.Get(), image, &none, TextureDesc::Mipped };
		EXPECT_TRUE(given.isInitialized());
		EXPECT_EQ(given.mipLevels(), 1u);
		const Array<Image> one{ Image{ 4, 1, Color{ 1, 2, 3, 255 } } };
		EXPECT_EQ((D3D11Texture{ device.Get(), image, &one, TextureDesc::Mipped }.mipLevels()), 2u);
	}
}

namespace qrv::test
{
	// The device reads every level at its own size from the image given for it, so a smaller image
	// would be read past its end (AddressSanitizer sees the over-read).
	TEST_F(D3D11LayerTest, MipmapImagesSmallerThanTheirLevelAreRefused)
	{
		LogCapture log;
		const Image base{ 16, 16, Color{ 1, 2, 3, 255 } };
		struct Case { Array<Image> mipmaps; bool made; };
		const Case cases[] = {
			{ { Image{ 2, 2, Color{ 4, 5, 6, 255 } } }, false },
			{ { Image{ 8, 8, Color{ 4, 5, 6, 255 } }, Image{ 4, 3, Color{ 4, 5, 6, 255 } } }, false },
			{ { Image{ 8, 8, Color{ 4, 5, 6, 255 } }, Image{} }, false },
			{ { Image{ 8, 8, Color{ 4, 5, 6, 255 } }, Image{ 4, 4, Color{ 4, 5, 6, 255 } } }, true },
			{ { Image{ 10, 9, Color{ 4, 5, 6, 255 } } }, true },
		};

		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.mipmaps.size());
			const D3D11Texture texture{ device.Get(), base, &c.mipmaps, TextureDesc::Mipped };
			EXPECT_EQ(texture.isInitialized(), c.made);
		}
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ D3D11Texture::D3D11Texture() : Mipmap image 1 is 2x2, smaller than its level (8x8)"));
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ D3D11Texture::D3D11Texture() : Mipmap image 2 is 4x3, smaller than its level (4x4)"));

		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get());
		EXPECT_EQ(textures.create(base, Array<Image>{ Image{ 2, 2, Color{ 4, 5, 6, 255 } } }, TextureDesc::Mipped), 0u);
		EXPECT_EQ(textures.getTextureCount(), 1u);
	}

	namespace
	{
		// The texture a texture id's view shows.
		[[nodiscard]] ID3D11Texture2D* TextureOf(CTexture_D3D11& textures, const TextureID id)
		{
			ComPtr<ID3D11Resource> resource;
			(*textures.getSRVPtr(id))->GetResource(resource.ReleaseAndGetAddressOf());
			return dynamic_cast<ID3D11Texture2D*>(resource.Get());
		}

		// 4 x 4, its left half red and its right half blue: a generated level 1 is red then blue, the
		// rows it was made with (level 0's, at level 1's pitch) are red, red then blue, blue.
		[[nodiscard]] Image Halves()
		{
			Image image{ 4, 4, Color{ 255, 0, 0, 255 } };
			for (int32 y = 0; y < 4; ++y)
			{
				image(2, y) = image(3, y) = Color{ 0, 0, 255, 255 };
			}
			return image;
		}
	}

	// Every kind of creation made on another thread answers at once, with the texture's id, while
	// the engine thread does nothing; the engine thread completes it before anything uses it (here
	// its first look-up), generating the mipmaps a mipmapped creation asks for.
	TEST_F(D3D11LayerTest, EveryCreationOnAnotherThreadAnswersAtOnceAndIsCompletedBeforeUse)
	{
		QueueOwnerThread owner;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get(), &owner.queue);
		const Image halves = Halves();
		const Array<Image> mipmaps{ Image{ 2, 2, Color{ 0, 255, 0, 255 } }, Image{ 1, 1, Color{ 0, 255, 0, 255 } } };

		struct Case { const char* what; std::function<TextureID()> create; Point size; };
		const Case cases[] = {
			{ "default", [&] { return textures.create(halves, TextureDesc::Unmipped); }, { 4, 4 } },
			{ "explicit mipmaps", [&] { return textures.create(halves, mipmaps, TextureDesc::Mipped); }, { 4, 4 } },
			{ "generated mipmaps", [&] { return textures.create(halves, TextureDesc::Mipped); }, { 4, 4 } },
			{ "dynamic", [&] { return textures.createDynamic(Point{ 4, 4 }, ColorF{ 1, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped); }, { 4, 4 } },
			{ "render", [&] { return textures.createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, true, false); }, { 4, 4 } },
			{ "render of an image, mipmapped", [&] { return textures.createRT(halves, false, true); }, { 4, 4 } },
			{ "render of a grid", [&] { return textures.createRT(Grid<float>(3, 2, 0.5f), false, false); }, { 3, 2 } },
			{ "multisample render", [&] { return textures.createMSRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, true, false); }, { 4, 4 } },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			const TextureID id = AtOnceOnAWorker(owner, c.create);
			ASSERT_NE(id, 0u);
			EXPECT_EQ(textures.getSize(id), c.size);
			EXPECT_EQ(owner.queue.size(), 0u) << "nothing handed over";
			EXPECT_NE(*textures.getSRVPtr(id), *textures.getSRVPtr(0));
		}
		EXPECT_EQ(textures.getTextureCount(), (1 + std::size(cases)));

		// The content is the creator's, and the generated levels are generated.
		const TextureID plain = AtOnceOnAWorker(owner, [&] { return textures.create(halves, TextureDesc::Unmipped); });
		const TextureID generated = AtOnceOnAWorker(owner, [&] { return textures.create(halves, TextureDesc::Mipped); });
		const TextureID target = AtOnceOnAWorker(owner, [&] { return textures.createRT(halves, false, true); });
		EXPECT_EQ(readBack(TextureOf(textures, plain)), readBack(TextureOf(textures, generated)));
		EXPECT_EQ(readBack(TextureOf(textures, generated), 1), (std::vector<uint32>{ Red, Blue, Red, Blue }));
		EXPECT_EQ(readBack(TextureOf(textures, target), 1), (std::vector<uint32>{ Red, Blue, Red, Blue }));
		Image image;
		textures.readRT(target, image);
		ASSERT_EQ(image.size(), halves.size());
		EXPECT_TRUE(std::equal(image.begin(), image.end(), halves.begin()));
	}

	// A creation another thread makes that the device refuses only when it makes the GL objects:
	// the id comes at once, and when the engine thread completes the texture it logs the line the
	// engine thread's own creation gives and leaves it empty, drawn as the null texture, until it is
	// released. What the description alone refuses is 0 at once, with its line.
	TEST_F(D3D11LayerTest, ACreationFromAnotherThreadThatTheDeviceRefusesWhenItMakesItIsDrawnAsTheNullTexture)
	{
		QueueOwnerThread owner;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get(), &owner.queue);
		d3d11::testing::Configuration configuration;
		// 24 wide: no GL texture of colour (staging copies are CPU memory); 25 wide: no depth buffer.
		configuration.textureCreationResult = [](const D3D11_TEXTURE2D_DESC& desc)
			{
				const bool depth = (desc.Format == DXGI_FORMAT_D32_FLOAT);
				return ((((desc.Width == 24) && (not depth) && (desc.Usage != D3D11_USAGE_STAGING)) || ((desc.Width == 25) && depth)) ? E_OUTOFMEMORY : S_OK);
			};
		d3d11::testing::Configure(configuration);
		const String texture2D = U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D. Error code: 0X8007000E";

		struct Case { const char* what; std::function<TextureID()> create; String line; };
		const Case cases[] = {
			{ "default", [&] { return textures.create(Image{ 24, 24, Color{ 1, 2, 3, 255 } }, TextureDesc::Unmipped); }, texture2D },
			{ "generated mipmaps", [&] { return textures.create(Image{ 24, 24, Color{ 1, 2, 3, 255 } }, TextureDesc::Mipped); }, texture2D },
			{ "dynamic", [&] { return textures.createDynamic(Point{ 24, 4 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped); },
				U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D (D3D11_USAGE_DEFAULT). Error code: 0X8007000E" },
			{ "render", [&] { return textures.createRT(Point{ 24, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false); }, texture2D },
			{ "render's depth buffer", [&] { return textures.createRT(Point{ 25, 4 }, TextureFormat::R8G8B8A8_Unorm, true, false); },
				U"ID3D11Device::CreateTexture2D() (depth - stencil) failed" },
			{ "multisample render", [&] { return textures.createMSRT(Point{ 24, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false); }, texture2D },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			LogCapture log;
			const TextureID id = AtOnceOnAWorker(owner, c.create);
			ASSERT_NE(id, 0u);
			EXPECT_EQ(textures.getTextureCount(), 2u);
			EXPECT_FALSE(log.contains(LogLevel::Fail, c.line)) << "found when the engine thread makes it";

			textures.completeTextures();
			EXPECT_TRUE(log.contains(LogLevel::Fail, c.line));
			EXPECT_EQ(*textures.getSRVPtr(id), *textures.getSRVPtr(0));
			EXPECT_EQ(textures.getRTV(id), nullptr);
			EXPECT_FALSE(textures.hasDepth(id));
			Image image;
			textures.readRT(id, image);
			EXPECT_TRUE(image.isEmpty());
			EXPECT_FALSE(textures.fill(id, ColorF{ 1, 1, 1, 1 }, true));
			textures.release(id);
			EXPECT_EQ(textures.getTextureCount(), 1u);
		}

		// Made on the engine thread, the same creation is 0 at once, with the same line.
		LogCapture log;
		EXPECT_EQ(textures.create(Image{ 24, 24, Color{ 1, 2, 3, 255 } }, TextureDesc::Unmipped), 0u);
		EXPECT_TRUE(log.contains(LogLevel::Fail, texture2D));
		EXPECT_EQ(owner.queue.size(), 0u);
	}

	// What the device refuses for its description a creation from another thread answers 0 for at
	// once, with the line the engine thread's own gives.
	TEST_F(D3D11LayerTest, ACreationWhoseDescriptionTheDeviceRefusesAnswers0OnEveryThread)
	{
		QueueOwnerThread owner;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get(), &owner.queue);
		const Image base{ 16, 16, Color{ 1, 2, 3, 255 } };
		// Each image covers its level, but 11 levels are more than the chain of 16 x 16 has (5).
		Array<Image> tenMipmaps{ Image{ 8, 8, Color{ 4, 5, 6, 255 } }, Image{ 4, 4, Color{ 4, 5, 6, 255 } }, Image{ 2, 2, Color{ 4, 5, 6, 255 } } };
		tenMipmaps.resize(10, Image{ 1, 1, Color{ 4, 5, 6, 255 } });
		const Grid<float> wideGrid(16385, 1, 0.5f);
		const String refused = U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D. Error code: 0X80070057";
		const String refusedDynamic = U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D (D3D11_USAGE_DEFAULT). Error code: 0X80070057";

		struct Case { const char* what; std::function<TextureID()> create; String line; };
		const Case cases[] = {
			{ "a dynamic texture 20000 wide", [&] { return textures.createDynamic(Point{ 20000, 100 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped); }, refusedDynamic },
			{ "a dynamic texture 16385 high without data", [&] { return textures.createDynamic(Point{ 4, 16385 }, nullptr, 16, TextureFormat::R32_Float, TextureDesc::Mipped); }, refusedDynamic },
			{ "more explicit mipmaps than the chain", [&] { return textures.create(base, tenMipmaps, TextureDesc::Mipped); }, refused },
			{ "a render texture 16385 wide", [&] { return textures.createRT(Point{ 16385, 2 }, TextureFormat::R8G8B8A8_Unorm, true, false); }, refused },
			{ "a render texture of a grid 16385 wide", [&] { return textures.createRT(wideGrid, false, true); }, refused },
			{ "a render texture of no format", [&] { return textures.createRT(Point{ 4, 4 }, TextureFormat::Unknown, false, false); }, refused },
			{ "a multisample render texture 20000 high", [&] { return textures.createMSRT(Point{ 4, 20000 }, TextureFormat::R8G8B8A8_Unorm, true, false); }, refused },
		};

		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.what);
			LogCapture log;
			EXPECT_EQ(c.create(), 0u) << "on the engine thread";
			EXPECT_TRUE(log.contains(LogLevel::Fail, c.line));
			log.clear();
			EXPECT_EQ(AtOnceOnAWorker(owner, c.create), 0u) << "on another thread";
			EXPECT_TRUE(log.contains(LogLevel::Fail, c.line));
			EXPECT_EQ(textures.getTextureCount(), 1u);
			EXPECT_EQ(owner.queue.size(), 0u);
		}

		// The largest side the device takes is made.
		const TextureID largest = AtOnceOnAWorker(owner, [&]
			{
				return textures.createDynamic(Point{ 16384, 1 }, nullptr, 0, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
			});
		ASSERT_NE(largest, 0u);
		EXPECT_EQ(textures.getSize(largest), (Point{ 16384, 1 }));
		EXPECT_NE(*textures.getSRVPtr(largest), *textures.getSRVPtr(0));
	}

	// A release on another thread takes the id out at once (the count is back), and the engine
	// thread, which may be using the texture meanwhile, deletes it when it next runs what it was given.
	TEST_F(D3D11LayerTest, AReleaseOnAnotherThreadRemovesTheIdAtOnceAndTheTextureOnTheEngineThread)
	{
		QueueOwnerThread owner;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get(), &owner.queue);
		const d3d11::testing::GLObjectCounts before = d3d11::testing::GetGLObjectCounts();
		const TextureID id = textures.create(Image{ 4, 4, Color{ 1, 2, 3, 255 } }, TextureDesc::Unmipped);
		ASSERT_NE(id, 0u);
		ASSERT_EQ(textures.getTextureCount(), 2u);
		ID3D11ShaderResourceView* const inUse = *textures.getSRVPtr(id);

		std::thread{ [&] { textures.release(id); } }.join();
		EXPECT_EQ(textures.getTextureCount(), 1u);
		EXPECT_EQ(textures.getSize(id), (Point{ 0, 0 }));
		EXPECT_EQ(d3d11::testing::GetGLObjectCounts().textures, (before.textures + 1)) << "still there for the engine thread";
		EXPECT_NE(inUse, nullptr);
		context->PSSetShaderResources(0, 1, &inUse);

		owner.queue.runCalls();
		EXPECT_EQ(d3d11::testing::GetGLObjectCounts(), before);
	}

	// The start-up task holds the context while the engine thread waits for it and runs nothing: a
	// texture it makes through the component is made there at once, and completed (its mipmaps
	// generated) when the engine thread, holding the context again, first uses it.
	TEST_F(D3D11LayerTest, ATextureMadeWhereTheContextIsWhileTheEngineThreadWaitsIsMadeThere)
	{
		QueueOwnerThread owner;
		CTexture_D3D11 textures;
		textures.initWith(device.Get(), context.Get(), &owner.queue);
		const Image halves = Halves();
		void* const glContext = DetachCurrentContext();
		ASSERT_NE(glContext, nullptr);
		const TextureID id = AtOnceOnAWorker(owner, [&]
			{
				EXPECT_TRUE(AttachContext(Window(), glContext));
				const TextureID made = textures.create(halves, TextureDesc::Mipped);
				(void)DetachCurrentContext();
				return made;
			});
		ASSERT_TRUE(AttachContext(Window(), glContext));
		ASSERT_NE(id, 0u);
		EXPECT_EQ(readBack(TextureOf(textures, id), 1), (std::vector<uint32>{ Red, Blue, Red, Blue }));
	}

	TEST(CTextureD3D11Engine, EveryTextureCallFromAnotherThreadIsServedWhileFramesRun)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneTexture* const textures = MORVANE_ENGINE(Texture);
				const size_t before = textures->getTextureCount();
				std::atomic<bool> done{ false };
				TextureID dynamic = 0, target = 0, fromImage = 0, fromGrid = 0, multisampled = 0;
				bool filled = false, filledRegion = false, filledColor = false, filledColorRegion = false;
				bool targetHasDepth = false, multisampledHasDepth = false, imageTargetHasDepth = true;
				Image readBack;

				std::thread worker{ [&]
					{
						dynamic = textures->createDynamic(Point{ 4, 2 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Mipped);
						const Image red{ Point{ 4, 2 }, Color{ 255, 0, 0, 255 } };
						filled = textures->fill(dynamic, red.data(), 16, true);
						filledRegion = textures->fillRegion(dynamic, red.data(), 16, Rect{ 0, 0, 2, 2 }, true);
						filledColor = textures->fill(dynamic, ColorF{ 0, 1, 0, 1 }, true);
						filledColorRegion = textures->fillRegion(dynamic, ColorF{ 0, 0, 1, 1 }, Rect{ 1, 1, 1, 1 });
						textures->generateMips(dynamic);

						target = textures->createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, true, false);
						targetHasDepth = textures->hasDepth(target);
						textures->clearRT(target, ColorF{ 0, 0, 1, 1 });
						fromImage = textures->createRT(Image{ Point{ 2, 2 }, Color{ 1, 2, 3, 255 } }, false, false);
						imageTargetHasDepth = textures->hasDepth(fromImage);
						Grid<float> grid;
						grid.resize(2, 2);
						fromGrid = textures->createRT(grid, false, false);
						multisampled = textures->createMSRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, true, false);
						multisampledHasDepth = textures->hasDepth(multisampled);
						done = true;
					} };

				while (not done.load())
				{
					(void)System::Update();
				}
				worker.join();

				EXPECT_NE(dynamic, 0u);
				EXPECT_TRUE(filled);
				EXPECT_TRUE(filledRegion);
				EXPECT_TRUE(filledColor);
				EXPECT_TRUE(filledColorRegion);
				EXPECT_NE(target, 0u);
				EXPECT_NE(fromImage, 0u);
				EXPECT_NE(fromGrid, 0u);
				EXPECT_NE(multisampled, 0u);
				EXPECT_TRUE(targetHasDepth);
				EXPECT_TRUE(multisampledHasDepth);
				EXPECT_FALSE(imageTargetHasDepth);
				EXPECT_TRUE(textures->hasDepth(target));
				textures->readRT(target, readBack);
				ASSERT_EQ(readBack.size(), (Point{ 4, 4 }));
				EXPECT_EQ(readBack(3, 3), (Color{ 0, 0, 255, 255 }));
				EXPECT_EQ(textures->getTextureCount(), (before + 5));

				// Releases from a thread take the ids out at once; the engine thread deletes the
				// textures at its next frame.
				const d3d11::testing::GLObjectCounts made = d3d11::testing::GetGLObjectCounts();
				std::thread releaser{ [&]
					{
						for (const TextureID id : { dynamic, target, fromImage, fromGrid, multisampled })
						{
							textures->release(id);
						}
					} };
				releaser.join();
				EXPECT_EQ(textures->getTextureCount(), before);
				EXPECT_EQ(d3d11::testing::GetGLObjectCounts(), made);
				(void)System::Update();
				EXPECT_LT(d3d11::testing::GetGLObjectCounts().textures, made.textures);
			}, EngineOption::Renderer::Default);
		EXPECT_EQ(exitCode, 0);
	}

	// The public handle and a texture asset meet the same refusal: a worker's dynamic texture of a
	// side above the device's largest is empty, and an asset whose load task makes one so ends
	// Failed (the engine thread's wait for it runs the task's calls).
	TEST(CTextureD3D11Engine, ACreationRefusedOnAWorkerGivesAnEmptyHandleAndAFailedAsset)
	{
		const int exitCode = RunEngineWith([]
			{
				IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
				const size_t before = textures.getTextureCount();
				const bool emptyOnAWorker = WhileFramesRun([] { return DynamicTexture{ Point{ 20000, 100 } }.isEmpty(); });
				EXPECT_TRUE(emptyOnAWorker);
				const DynamicTexture onTheEngineThread{ Point{ 20000, 100 } };
				EXPECT_TRUE(onTheEngineThread.isEmpty());

				auto wide = std::make_unique<TextureAssetData>();
				wide->onLoad = [](TextureAssetData& asset, const String&)
					{
						asset.texture = DynamicTexture{ Point{ 20000, 100 } };
						return (asset.texture.id() != 0);
					};
				IMorvaneAsset& assets = *MORVANE_ENGINE(Asset);
				ASSERT_TRUE(assets.registerAsset(AssetType::Texture, U"Wide", std::move(wide)));
				assets.loadAsync(AssetType::Texture, U"Wide", U"");
				assets.wait(AssetType::Texture, U"Wide");
				const auto states = assets.enumerate(AssetType::Texture);
				ASSERT_TRUE(states.contains(U"Wide"));
				EXPECT_EQ(states.at(U"Wide").state, AssetState::Failed);

				ASSERT_TRUE(System::Update());
				EXPECT_EQ(textures.getTextureCount(), before);
				EXPECT_EQ(MORVANE_ENGINE(Renderer)->getOwnerThreadQueue()->size(), 0u);
			}, EngineOption::Renderer::Default);
		EXPECT_EQ(exitCode, 0);
	}

	namespace
	{
		// The levels of the texture an id's shader-resource view shows.
		[[nodiscard]] uint32 MipLevelsOf(CTexture_D3D11& textures, const TextureID id)
		{
			ComPtr<ID3D11Resource> resource;
			(*textures.getSRVPtr(id))->GetResource(resource.ReleaseAndGetAddressOf());
			D3D11_TEXTURE2D_DESC desc{};
			dynamic_cast<ID3D11Texture2D&>(*resource.Get()).GetDesc(&desc);
			return desc.MipLevels;
		}
	}

	// A worker makes and fills textures while the engine thread runs frames: each comes back made as
	// the engine thread would have made it itself, and as the worker left it.
	TEST(CTextureD3D11Engine, AWorkersTexturesAreMadeAsTheEngineThreadMakesThem)
	{
		const int exitCode = RunEngineWith([]
			{
				auto& textures = dynamic_cast<CTexture_D3D11&>(*MORVANE_ENGINE(Texture));
				const Image image{ Point{ 8, 8 }, Color{ 1, 2, 3, 255 } };
				struct Made { TextureID explicitNone = 0, generated = 0, dynamic = 0, target = 0, released = 0; bool filled = false; };

				const Made made = WhileFramesRun([&]
					{
						Made result;
						result.explicitNone = textures.create(image, Array<Image>{}, TextureDesc::Mipped);
						result.generated = textures.create(image, TextureDesc::Mipped);
						result.dynamic = textures.createDynamic(Point{ 4, 2 }, ColorF{ 0, 0, 0, 1 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped);
						result.filled = textures.fill(result.dynamic, ColorF{ 0, 1, 0, 1 }, true);
						result.target = textures.createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false);
						textures.clearRT(result.target, ColorF{ 0, 0, 1, 1 });
						result.released = textures.createRT(image, false, true);
						textures.release(result.released);
						return result;
					});
				ASSERT_TRUE(System::Update());

				EXPECT_NE(made.explicitNone, 0u);
				EXPECT_NE(made.generated, 0u);
				EXPECT_TRUE(made.filled);
				EXPECT_EQ(textures.getSize(made.target), (Point{ 4, 4 }));

				Image target;
				textures.readRT(made.target, target);
				ASSERT_EQ(target.size(), (Point{ 4, 4 }));
				EXPECT_EQ(target(3, 3), (Color{ 0, 0, 255, 255 }));
				EXPECT_EQ(textures.getSize(made.released), (Point{ 0, 0 }));

				// Explicit mipmaps, none of them, give one level wherever the call was made.
				const TextureID here = textures.create(image, Array<Image>{}, TextureDesc::Mipped);
				EXPECT_EQ(MipLevelsOf(textures, here), 1u);
				EXPECT_EQ(MipLevelsOf(textures, made.explicitNone), 1u);
				EXPECT_EQ(MipLevelsOf(textures, made.generated), 4u);

				for (const TextureID id : { here, made.explicitNone, made.generated, made.dynamic, made.target })
				{
					textures.release(id);
				}
			}, EngineOption::Renderer::Default);
		EXPECT_EQ(exitCode, 0);
	}
}
