// The back buffer's end-of-frame pass: resolve for equal sizes, letterboxed full-screen triangle
// otherwise, with the scene's top row at the top of the window's image.
#include <string_view>
#include "base/Error.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "graphics/d3d11/D3D11BackBuffer.hpp"
#include "graphics/d3d11/D3D11Device.hpp"
#include "graphics/d3d11/D3D11FullScreenTriangle.hpp"
#include "graphics/d3d11/D3D11RenderStates.hpp"
#include "graphics/d3d11/D3D11SwapChain.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"
#include "platform/d3d11/D3D11Testing.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// Fixture that owns the whole chain from device to back buffer. start() builds it from the
		// bottom up and TearDown() takes it apart in reverse, so a test can call the two in turn
		// to get a fresh chain within one test body.
		class BackBuffer : public D3D11LayerTest
		{
		protected:
			void start(const Point backBufferSize, const Point virtualSize)
			{
				holder = std::make_unique<D3D11Device>();
				holder->init();
				swapChain = std::make_unique<D3D11SwapChain>(*holder, Window(), backBufferSize);
				blend = std::make_unique<D3D11BlendState>(*holder);
				rasterizer = std::make_unique<D3D11RasterizerState>(*holder);
				depth = std::make_unique<D3D11DepthStencilState>(*holder);
				sampler = std::make_unique<D3D11SamplerState>(*holder);
				// The pass and the back buffer need each other: the pass asks for the letterbox
				// rectangle and the back buffer takes a pointer to the pass. The lambda breaks the
				// circle by looking up the member when it is called, so it must not run before the
				// next statement has assigned backBuffer.
				pass = std::make_unique<D3D11FullScreenTriangle>(holder->getDevice(), holder->getContext(), *blend, *rasterizer, *depth, *sampler,
					[this] { return backBuffer->getLetterboxComposition().rect; });
				backBuffer = std::make_unique<D3D11BackBuffer>(holder->getDevice(), holder->getContext(), swapChain->getSwapChain(), virtualSize, pass.get());
			}

			// Releases in the reverse order of start(), so that the pass outlives the back buffer
			// that points at it, and the device outlives what was made from it. Resetting an empty
			// pointer does nothing, so this may run again after a test has called it itself, or
			// after a start() that threw halfway.
			void TearDown() override
			{
				backBuffer.reset();
				pass.reset();
				sampler.reset();
				depth.reset();
				rasterizer.reset();
				blend.reset();
				swapChain.reset();
				holder.reset();
				D3D11LayerTest::TearDown();
			}

			// Returns the window's image as one value per pixel, row by row from the top, so pixel
			// (x, y) is at y * width + x.
			std::vector<uint32> window()
			{
				// Read through the holder's own device and context.
				*device.ReleaseAndGetAddressOf() = holder->getDevice();
				// The raw pointer was written straight into the ComPtr's slot, which takes no
				// reference. This one balances the Release the ComPtr makes later; without it the
				// holder's device would be released once too often.
				device->AddRef();
				*context.ReleaseAndGetAddressOf() = holder->getContext();
				// The context needs its own reference for the same reason.
				context->AddRef();
				return readBack(backBuffer->getBackBufferTexture());
			}

			std::unique_ptr<D3D11Device> holder;
			std::unique_ptr<D3D11SwapChain> swapChain;
			std::unique_ptr<D3D11BlendState> blend;
			std::unique_ptr<D3D11RasterizerState> rasterizer;
			std::unique_ptr<D3D11DepthStencilState> depth;
			std::unique_ptr<D3D11SamplerState> sampler;
			std::unique_ptr<D3D11FullScreenTriangle> pass;
			std::unique_ptr<D3D11BackBuffer> backBuffer;
		};

		// Pixels are RGBA bytes read as little-endian words, so red is the lowest byte and alpha
		// the highest: this is red 1, green 2, blue 3.
		constexpr uint32 Letterbox = 0xFF030201u;
		// Red 11, green 22, blue 33 (0x0B, 0x16, 0x21), all different so that swapped channels
		// would show.
		constexpr uint32 Background = 0xFF21160Bu;
	}

	// The scene is made with the back buffer, 4x multisampled at the virtual size, and cleared to
	// the background of the start; however it is first reached (drawn into, shown or read) it holds
	// that, even when a new background was set before; the next clear of the scene takes the new one.
	TEST_F(BackBuffer, TheSceneIsMadeAndClearedWithTheBackBuffer)
	{
		constexpr uint32 Red = 0xFF0000FFu;
		// Only the first use of a scene can show what it held when made, so each way of reaching
		// it gets its own chain.
		for (const char* firstUse : { "shown", "drawn into", "read" })
		{
			SCOPED_TRACE(firstUse);
			std::vector<D3D11_TEXTURE2D_DESC> made;
			d3d11::testing::Configuration configuration;
			// Records the multisampled textures and lets every creation go ahead. Single-sample
			// textures are left out, so the list holds just the scene.
			configuration.textureCreationResult = [&](const D3D11_TEXTURE2D_DESC& desc)
			{
				if (desc.SampleDesc.Count != 1)
				{
					made.push_back(desc);
				}
				return S_OK;
			};
			d3d11::testing::Configure(configuration);
			start(Point{ 80, 60 }, Point{ 80, 60 });
			// Ends the hook once the chain stands. It refers to the local list, which goes away
			// with this round of the loop.
			d3d11::testing::Reset();
			ASSERT_EQ(made.size(), 1u);
			EXPECT_EQ((Point{ static_cast<int32>(made[0].Width), static_cast<int32>(made[0].Height) }), (Point{ 80, 60 }));
			EXPECT_EQ(made[0].SampleDesc.Count, 4u);
			EXPECT_EQ(made[0].Format, DXGI_FORMAT_R8G8B8A8_UNORM);
			EXPECT_EQ(made[0].BindFlags, static_cast<uint32>(D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));

			// Set before the first use but after construction: the checks below must still find
			// the old background until clear() is called.
			backBuffer->setBackgroundColor(ColorF{ 1.0, 0.0, 0.0 });
			// The string_view makes this a comparison of characters; two const char pointers would
			// be compared by address.
			if (firstUse == std::string_view{ "drawn into" })
			{
				backBuffer->bindSceneRenderTarget();
			}
			else if (firstUse == std::string_view{ "read" })
			{
				// Reads the scene before anything has drawn or resolved it. The "shown" round has
				// no branch, because drawSceneToBackBuffer() is then itself the first use.
				const auto [texture, size] = backBuffer->getCaptureTexture();
				ASSERT_NE(texture, nullptr);
				EXPECT_EQ(size, (Point{ 80, 60 }));
				*device.ReleaseAndGetAddressOf() = holder->getDevice();
				device->AddRef();
				*context.ReleaseAndGetAddressOf() = holder->getContext();
				context->AddRef();
				EXPECT_EQ(readBack(texture), std::vector<uint32>(80 * 60, Background));
			}
			backBuffer->drawSceneToBackBuffer();
			EXPECT_EQ(window(), std::vector<uint32>(80 * 60, Background));

			// The first clear since the new colour was set, so from here the scene turns red.
			backBuffer->clear(D3D11BackBuffer::ClearScene);
			backBuffer->drawSceneToBackBuffer();
			EXPECT_EQ(window(), std::vector<uint32>(80 * 60, Red));
			// Takes the chain down before the next round's start(). After the last round the
			// framework calls it again, on pointers that are already empty.
			TearDown();
		}
	}

	TEST_F(BackBuffer, EqualSizesResolveTheSceneOverTheWholeWindow)
	{
		start(Point{ 80, 60 }, Point{ 80, 60 });
		backBuffer->clear(D3D11BackBuffer::ClearBackBuffer | D3D11BackBuffer::ClearScene);
		backBuffer->drawSceneToBackBuffer();
		EXPECT_EQ(window(), std::vector<uint32>(80 * 60, Background));
		// A count of 0 shows that the image came from the resolve and not from the triangle.
		EXPECT_EQ(pass->drawCount(), 0u);
	}

	TEST_F(BackBuffer, AnotherShapeIsLetterboxedThroughTheFullScreenTriangle)
	{
		start(Point{ 1000, 480 }, Point{ 800, 600 });
		WindowState state;
		state.frameBufferSize = Point{ 1000, 480 };
		backBuffer->setResizeMode(ResizeMode::Keep, state);
		backBuffer->setSceneSize(Point{ 432, 240 });
		backBuffer->setSceneTextureFilter(TextureFilter::Nearest);
		const LetterboxComposition composition = backBuffer->getLetterboxComposition();
		// 1000 / 432 is about 2.31 and 480 / 240 is 2, so the smaller factor, 2, fits both sides.
		// The picture is then 864 by 480, with (1000 - 864) / 2 = 68 pixels of bar on the left.
		EXPECT_EQ(composition.scale, 2.0f);
		EXPECT_EQ(composition.rect, (RectF{ 68, 0, 864, 480 }));

		// The scene's upper half red, drawn as a quad in clip space.
		const std::string source = R"(
float4 VS(uint id : SV_VERTEXID) : SV_POSITION
{
	const float2 corners[6] = { float2(-1, 1), float2(1, 1), float2(1, 0), float2(-1, 1), float2(1, 0), float2(-1, 0) };
	return float4(corners[id], 0.5, 1.0);
}
float4 PS() : SV_TARGET { return float4(1, 0, 0, 1); }
)";
		const auto vs = Compile(source, "VS", "vs_4_0");
		const auto ps = Compile(source, "PS", "ps_4_0");
		ComPtr<ID3D11VertexShader> vertexShader;
		ComPtr<ID3D11PixelShader> pixelShader;
		ASSERT_EQ(holder->getDevice()->CreateVertexShader(vs.data(), vs.size(), nullptr, vertexShader.ReleaseAndGetAddressOf()), S_OK);
		ASSERT_EQ(holder->getDevice()->CreatePixelShader(ps.data(), ps.size(), nullptr, pixelShader.ReleaseAndGetAddressOf()), S_OK);

		backBuffer->clear(D3D11BackBuffer::ClearBackBuffer | D3D11BackBuffer::ClearScene);
		backBuffer->bindSceneRenderTarget();
		ID3D11DeviceContext* immediate = holder->getContext();
		// The viewport has the scene's size, not the window's. Clip-space y from 1 down to 0
		// therefore covers scene rows 0 to 119, the upper half of 240.
		const D3D11_VIEWPORT viewport{ 0.0f, 0.0f, 432.0f, 240.0f, 0.0f, 1.0f };
		immediate->RSSetViewports(1, &viewport);
		// The states go through the same cache objects the pass uses. These skip a state they
		// believe is already bound, so setting one directly on the context could leave them out of
		// step. Without culling, the winding of the quad does not matter.
		rasterizer->set(RasterizerState{ RasterizerState::SolidCullNone });
		blend->set(BlendState{ BlendState{}.withEnable(false) });
		depth->set(DepthStencilState{});
		// The vertex shader takes its corners from SV_VERTEXID, so no input layout or vertex
		// buffer is needed; the six vertices make two triangles.
		immediate->IASetInputLayout(nullptr);
		immediate->VSSetShader(vertexShader.Get(), nullptr, 0);
		immediate->PSSetShader(pixelShader.Get(), nullptr, 0);
		immediate->Draw(6, 0);
		backBuffer->drawSceneToBackBuffer();
		EXPECT_EQ(pass->drawCount(), 1u);

		const auto pixels = window();
		// Column 10 lies left of the picture, which starts at column 68.
		EXPECT_EQ(pixels[240 * 1000 + 10], Letterbox);
		// Window row 240 is scene row 120 at scale 2, the first row below the red half.
		EXPECT_EQ(pixels[240 * 1000 + 500], Background);
		// Window row 100 is scene row 50, inside the red half. Finding red here and background
		// lower down shows that the image is not flipped.
		EXPECT_EQ(pixels[100 * 1000 + 500], Red);
		// The picture ends before column 68 + 864 = 932, so column 990 is in the right bar.
		EXPECT_EQ(pixels[100 * 1000 + 990], Letterbox);
		// The picture's bottom-left corner: its first column and last row.
		EXPECT_EQ(pixels[479 * 1000 + 68], Background);
		// The picture's top-right corner. Column 931 is the last one before the right bar.
		EXPECT_EQ(pixels[0 * 1000 + 931], Red);

		const auto [texture, size] = backBuffer->getCaptureTexture();
		EXPECT_NE(texture, nullptr);
		// Captures have the scene's own size, not that of the letterboxed window.
		EXPECT_EQ(size, (Point{ 432, 240 }));
	}

	TEST_F(BackBuffer, SceneSizesOfZeroThrowAfterTheOldTargetsAreGone)
	{
		start(Point{ 64, 48 }, Point{ 64, 48 });
		try
		{
			backBuffer->setSceneSize(Point{ 0, 10 });
			FAIL() << "a scene of width 0 cannot be made";
		}
		catch (const EngineError& error)
		{
			EXPECT_EQ(error.what(), String{ U"ID3D11Device::CreateTexture2D() failed" });
		}
	}

	// A scene that cannot be made with the back buffer (a side of 0, a texture the device refuses)
	// fails the construction with the failing call. A later size that cannot be made throws once;
	// the binds, the end-of-frame pass and captures after it skip the empty scene, and the next size
	// that can be made recovers.
	TEST_F(BackBuffer, ASceneThatCannotBeMadeFailsTheConstructionAndALaterOneThrowsOnce)
	{
		// Runs start() and returns the error's text, or "(none)" when nothing was thrown, so that
		// a construction that wrongly succeeds shows up as a text mismatch.
		const auto constructionFailure = [this](const Point virtualSize)
		{
			try
			{
				start(Point{ 64, 48 }, virtualSize);
			}
			catch (const EngineError& error)
			{
				return String{ error.what() };
			}
			return String{ U"(none)" };
		};
		EXPECT_EQ(constructionFailure(Point{ 0, 48 }), U"ID3D11Device::CreateTexture2D() failed");
		// The exception left start() before the last assignment, so this pointer is still empty
		// while the device, swap chain and pass are alive. That is why TearDown() follows before
		// the next attempt.
		EXPECT_EQ(backBuffer, nullptr);
		TearDown();

		d3d11::testing::Configuration configuration;
		// Refuses just the 4x multisampled texture. The size used with it is a valid one, so the
		// failure can come only from this answer.
		configuration.textureCreationResult = [](const D3D11_TEXTURE2D_DESC& desc)
		{
			return ((desc.SampleDesc.Count == 4) ? E_OUTOFMEMORY : S_OK);
		};
		d3d11::testing::Configure(configuration);
		EXPECT_EQ(constructionFailure(Point{ 64, 48 }), U"ID3D11Device::CreateTexture2D() failed");
		// Without this the refusal would also hit the start() below, which has to succeed.
		d3d11::testing::Reset();
		TearDown();

		start(Point{ 64, 48 }, Point{ 64, 48 });
		EXPECT_THROW(backBuffer->setSceneSize(Point{ 0, 48 }), EngineError);
		// The same size again is no change, so it is not tried a second time and does not throw.
		EXPECT_NO_THROW(backBuffer->setSceneSize(Point{ 0, 48 }));
		EXPECT_NO_THROW(backBuffer->bindSceneRenderTarget());
		EXPECT_NO_THROW(backBuffer->drawSceneToBackBuffer());
		const auto [texture, size] = backBuffer->getCaptureTexture();
		EXPECT_EQ(texture, nullptr);
		// The size that failed is kept although there is no texture, so callers must check the
		// texture and not the size.
		EXPECT_EQ(size, (Point{ 0, 48 }));

		backBuffer->setSceneSize(Point{ 64, 48 });
		EXPECT_NE(backBuffer->getCaptureTexture().first, nullptr);
	}
}
