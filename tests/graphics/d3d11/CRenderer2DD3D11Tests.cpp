// The Direct3D 11 2D renderer in a running engine: the same scene as the OpenGL 4 2D renderer for
// the 2D pixel checks, custom shaders reading their own constant buffers, and its standard shaders'
// failure.
#include <filesystem>
#include <fstream>
#include "base/ByteArray.hpp"
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/system/System.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/PixelShader.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "WindowReadBack.hpp"
#include "renderer2d/d3d11/CRenderer2D_D3D11.hpp"
#include "renderer2d/d3d11/D3D11Vertex2DBatch.hpp"
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryHome.hpp"

namespace qrv::test
{
	namespace
	{
		// Packs red into the lowest byte, then green and blue. Alpha is left out, so pixels that
		// differ in alpha alone compare equal.
		uint32 RGB(const Color c)
		{
			return (c.r | (c.g << 8) | (c.b << 16));
		}

		// What `draw` records, flushed and captured from the scene.
		template <class Draw>
		Image CaptureScene(const EngineOption::Renderer option, Draw&& draw)
		{
			// Declared outside the lambda because the engine has ended by the time RunEngineWith
			// returns; the pixels must be copied out while it runs.
			Image scene;
			const int exitCode = RunEngineWith([&]
				{
					// An ASSERT that fails inside `draw` returns from `draw` alone, so the flush
					// and the capture below still run.
					draw();
					MORVANE_ENGINE(Renderer)->flush();
					MORVANE_ENGINE(Renderer)->captureScreenshot();
					scene = MORVANE_ENGINE(Renderer)->getScreenCapture();
				}, option);
			EXPECT_EQ(exitCode, 0);
			return scene;
		}

		// The scene's capture and the window's image, row 0 on top in both.
		std::pair<Image, Image> DrawScene(const EngineOption::Renderer option, Renderer2DStat& stat)
		{
			Image scene, window;
			const int exitCode = RunEngineWith([&]
				{
					(void)System::Update();
					IMorvaneRenderer2D* r = MORVANE_ENGINE(Renderer2D);
					// The offset is added to the colour of what is recorded next: red plus blue
					// gives the magenta expected at (15, 15). It goes back to zero before the
					// lines so that they stay pure green.
					r->setColorAdd({ 0, 0, 1, 0 });
					r->addRect({ 10, 10, 20, 20 }, { 1, 0, 0, 1 });
					r->setColorAdd({ 0, 0, 0, 0 });
					// 20,000 rectangles of four corners are 80,000 vertices, more than the 65,535
					// that the vertex ring holds, so the scene cannot go through in a single fill
					// of the ring. They repeat over x 0 to 299 in row 100.
					for (int32 i = 0; i < 20000; ++i)
					{
						const float x = static_cast<float>(i % 300);
						r->addRect({ x, 100, x + 1, 101 }, { 0, 1, 0, 1 });
					}
					// Translucent shapes over one another make the result depend on blending and
					// on the draw order, which both back ends have to share.
					r->addCircle({ 50, 50 }, 20, { 1, 1, 1, 1 }, { 1, 0.5f, 0, 0.5f });
					r->addRect({ 30, 30, 90, 60 }, { 0, 0, 1, 0.5f });
					r->addTriangle({ Float2{ 400, 300 }, Float2{ 500, 300 }, Float2{ 400, 380 } }, { 1, 1, 0, 1 });
					// Four different texels stretched to 4 x 4 pixels: with nearest sampling each
					// covers 2 x 2, so (200, 200) is red, (203, 200) green and (200, 203) blue. A
					// flipped or blended texture would change these.
					Image pixels(2, 2);
					pixels(0, 0) = Color{ 255, 0, 0, 255 };
					pixels(1, 0) = Color{ 0, 255, 0, 255 };
					pixels(0, 1) = Color{ 0, 0, 255, 255 };
					pixels(1, 1) = Color{ 255, 255, 255, 255 };
					const Texture texture{ pixels, TextureDesc::Unmipped };
					r->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
					r->addTexturedRect(texture, { 200, 200, 204, 204 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
					r->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampLinear });
					r->addRectShadow({ 200, 20, 260, 60 }, 8.0f, { 1, 1, 1, 1 }, true);
					// Later coordinates count from the viewport's corner, so the rectangle at (0,
					// 0) lands at (600, 400) and ends before (610, 410).
					r->setViewport(Rect{ 600, 400, 100, 50 });
					r->addRect({ 0, 0, 10, 10 }, { 1, 1, 1, 1 });
					// Draws are counted when the commands are flushed, not when they are recorded.
					// Resetting here leaves out whatever the Update above counted and makes the
					// statistics those of this flush.
					r->resetStat();
					MORVANE_ENGINE(Renderer)->flush();
					stat = r->getStat();
					// The type of the running renderer decides how the window is read, so the same
					// scene code serves both back ends.
					if (auto* d3d11 = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)))
					{
						window = d3d11->readBackBuffer();
					}
					else
					{
						window = ReadGLWindow(800, 600);
					}
					MORVANE_ENGINE(Renderer)->captureScreenshot();
					scene = MORVANE_ENGINE(Renderer)->getScreenCapture();
				}, option);
			EXPECT_EQ(exitCode, 0);
			return { scene, window };
		}
	}

	TEST(CRenderer2DD3D11, ShapesGiveTheSameSceneAsTheOpenGL2DRenderer)
	{
		Renderer2DStat d3d11Stat{}, gl4Stat{};
		const auto [d3d11, d3d11Window] = DrawScene(EngineOption::Renderer::Default, d3d11Stat);
		ASSERT_EQ(d3d11.size(), (Point{ 800, 600 }));
		EXPECT_EQ(d3d11(15, 15), (Color{ 255, 0, 255, 255 }));
		EXPECT_EQ(d3d11(150, 100), (Color{ 0, 255, 0, 255 }));
		EXPECT_EQ(d3d11(600, 400), (Color{ 255, 255, 255, 255 }));
		// One pixel past the viewport's 10 x 10 rectangle on both axes, so the scene's background
		// shows.
		EXPECT_EQ(d3d11(610, 410), (Color{ 11, 22, 33, 255 }));
		EXPECT_EQ(d3d11(410, 310), (Color{ 255, 255, 0, 255 }));
		// Inside the triangle's bounding box but beyond its slanted edge, which at x = 490 is at y
		// = 300 + 80 * 10 / 100 = 308.
		EXPECT_EQ(d3d11(490, 370), (Color{ 11, 22, 33, 255 }));
		EXPECT_EQ(d3d11(200, 200), (Color{ 255, 0, 0, 255 }));
		EXPECT_EQ(d3d11(203, 200), (Color{ 0, 255, 0, 255 }));
		EXPECT_EQ(d3d11(200, 203), (Color{ 0, 0, 255, 255 }));
		// The centre of the filled shadow, where the blur should hardly lower the white; the bound
		// leaves a few steps for it.
		EXPECT_GE(d3d11(230, 40).r, 250);

		// The window shows the scene unscaled, so the scene's capture and the window agree.
		size_t notInWindow = 0;
		for (int32 y = 0; y < 600; ++y)
		{
			for (int32 x = 0; x < 800; ++x)
			{
				// Mismatches are counted and checked once, so a wrong image gives one failure and
				// not up to 480,000. Alpha is compared here too, unlike between the two back ends
				// below.
				notInWindow += (d3d11(x, y) != d3d11Window(x, y));
			}
		}
		EXPECT_EQ(notInWindow, 0u);

		const auto [gl4, gl4Window] = DrawScene(EngineOption::Renderer::OpenGL, gl4Stat);
		ASSERT_EQ(gl4Window.size(), d3d11Window.size());
		size_t differing = 0;
		for (int32 y = 0; y < 600; ++y)
		{
			for (int32 x = 0; x < 800; ++x)
			{
				differing += (RGB(d3d11Window(x, y)) != RGB(gl4Window(x, y)));
			}
		}
		EXPECT_EQ(differing, 0u);
		// A scene of the window's size is copied into the window under Direct3D 11, while OpenGL always
		// draws it with the full-screen triangle, which counts as one more draw of one triangle.
		EXPECT_EQ((d3d11Stat.drawCalls + 1), gl4Stat.drawCalls);
		EXPECT_EQ((d3d11Stat.triangleCount + 1), gl4Stat.triangleCount);
	}

	TEST(CRenderer2DD3D11, TheColourOffsetFollowsEveryDrawAsUnderOpenGL)
	{
		// The offset goes to blue, back to zero and to green between textured and untextured draws.
		const auto drawOffsets = [](const EngineOption::Renderer option)
			{
				return CaptureScene(option, [&]
					{
						(void)System::Update();
						IMorvaneRenderer2D* r = MORVANE_ENGINE(Renderer2D);
						// The texture handle goes out of scope before CaptureScene flushes, so the
						// recorded draws must not depend on this handle still being alive.
						const Texture texture{ Image(2, 2, Color{ 255, 0, 0, 255 }), TextureDesc::Unmipped };
						r->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampNearest });
						r->addTexturedRect(texture, { 0, 0, 10, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
						r->setColorAdd({ 0, 0, 1, 0 });
						r->addTexturedRect(texture, { 10, 0, 20, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
						r->addRect({ 20, 0, 30, 10 }, { 0, 1, 0, 1 });
						// Going back to zero is a change of its own: an offset that is not sent
						// again for the following draws would turn the pixels at x = 35 and x = 45
						// blue-tinted.
						r->setColorAdd({ 0, 0, 0, 0 });
						r->addRect({ 30, 0, 40, 10 }, { 0, 1, 0, 1 });
						r->addTexturedRect(texture, { 40, 0, 50, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
						r->setColorAdd({ 0, 1, 0, 0 });
						r->addTexturedRect(texture, { 50, 0, 60, 10 }, { 0, 0, 1, 1 }, { 1, 1, 1, 1 });
					});
			};

		const Image d3d11 = drawOffsets(EngineOption::Renderer::Default);
		const Image gl4 = drawOffsets(EngineOption::Renderer::OpenGL);
		ASSERT_EQ(d3d11.size(), (Point{ 800, 600 }));
		ASSERT_EQ(gl4.size(), d3d11.size());
		// Each x is the middle of one 10-pixel rectangle, in the order drawn. With the offset the
		// red texture gives magenta at 15 and yellow at 55, and the green rectangle gives cyan at
		// 25.
		const std::pair<int32, Color> expected[] = { { 5, Color{ 255, 0, 0, 255 } }, { 15, Color{ 255, 0, 255, 255 } }, { 25, Color{ 0, 255, 255, 255 } },
			{ 35, Color{ 0, 255, 0, 255 } }, { 45, Color{ 255, 0, 0, 255 } }, { 55, Color{ 255, 255, 0, 255 } } };
		for (const auto& [x, color] : expected)
		{
			EXPECT_EQ(d3d11(x, 5), color) << x;
			EXPECT_EQ(RGB(gl4(x, 5)), RGB(color)) << x;
		}
	}

	TEST(CRenderer2DD3D11, TheLetterboxedCopyCountsAsOneDrawOfOneTriangleAsUnderOpenGL)
	{
		// A scene smaller than the window goes in through the full-screen triangle under both back ends.
		const auto drawLetterboxed = [](const EngineOption::Renderer option)
			{
				Renderer2DStat stat{};
				const int exitCode = RunEngineWith([&]
					{
						(void)System::Update();
						MORVANE_ENGINE(Renderer)->setSceneResizeMode(ResizeMode::Keep);
						// Half of the 800 x 600 window on each axis, so the scene has to be scaled
						// by 2 and cannot be copied into the window as it is.
						MORVANE_ENGINE(Renderer)->setSceneBufferSize({ 400, 300 });
						IMorvaneRenderer2D* r = MORVANE_ENGINE(Renderer2D);
						r->addRect({ 10, 10, 20, 20 }, { 1, 0, 0, 1 });
						r->resetStat();
						MORVANE_ENGINE(Renderer)->flush();
						stat = r->getStat();
					}, option);
				EXPECT_EQ(exitCode, 0);
				return stat;
			};

		const Renderer2DStat d3d11 = drawLetterboxed(EngineOption::Renderer::Default);
		const Renderer2DStat gl4 = drawLetterboxed(EngineOption::Renderer::OpenGL);
		// One draw for the rectangle, with two triangles, and one for the full-screen triangle: 2
		// draws and 3 triangles.
		EXPECT_EQ(d3d11.drawCalls, 2u);
		EXPECT_EQ(d3d11.triangleCount, 3u);
		EXPECT_EQ(d3d11.drawCalls, gl4.drawCalls);
		EXPECT_EQ(d3d11.triangleCount, gl4.triangleCount);
	}

	TEST(CRenderer2DD3D11, CustomConstantBuffersTintTheCustomShaderAsUnderOpenGL)
	{
		struct Tint
		{
			Float4 color;
		};

		// Two buffers in pixel slot 1, one per rectangle; the shader's own block, not the standard
		// one in slot 0, gives the colour.
		const auto drawTinted = [](const EngineOption::Renderer option)
			{
				return CaptureScene(option, [&]
					{
						const bool d3d11 = (dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)) != nullptr);
						// The GLSL shader is given a table that ties its block Tint to slot 1, the
						// slot used below. The HLSL call takes no table, so there the shader file
						// has to name the slot.
						const PixelShader tint = (d3d11 ? PixelShader::HLSL(U"/Fixture/tint.ps") : PixelShader::GLSL(U"/Fixture/tint.frag", { { U"Tint", 1 } }));
						// A failure leaves only this inner lambda; the capture still runs and the
						// colour checks below then fail as well.
						ASSERT_NE(tint.id(), 0u);
						// Both buffers and the shader are destroyed before CaptureScene flushes,
						// so the recorded commands have to keep alive whatever they need from
						// them.
						const ConstantBuffer<Tint> blue{ Tint{ { 0, 0, 1, 1 } } };
						const ConstantBuffer<Tint> yellow{ Tint{ { 1, 1, 0, 1 } } };
						{
							const ScopedCustomShader2D custom{ tint };
							Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, blue);
							MORVANE_ENGINE(Renderer2D)->addRect({ 0, 0, 10, 10 }, { 1, 0, 0, 1 });
							// The first rectangle is not drawn yet at this point. It must keep
							// blue, so the change of buffer has to be recorded in order with the
							// draws and not simply replace the earlier one.
							Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, yellow);
							MORVANE_ENGINE(Renderer2D)->addRect({ 10, 0, 20, 10 }, { 1, 0, 0, 1 });
						}
						// Drawn after the custom shader's scope has ended, so it shows its own red
						// again, although the yellow buffer was the last one set in slot 1.
						MORVANE_ENGINE(Renderer2D)->addRect({ 20, 0, 30, 10 }, { 1, 0, 0, 1 });
					});
			};

		const Image d3d11 = drawTinted(EngineOption::Renderer::Default);
		const Image gl4 = drawTinted(EngineOption::Renderer::OpenGL);
		ASSERT_EQ(d3d11.size(), (Point{ 800, 600 }));
		ASSERT_EQ(gl4.size(), d3d11.size());
		EXPECT_EQ(d3d11(5, 5), (Color{ 0, 0, 255, 255 }));
		EXPECT_EQ(d3d11(15, 5), (Color{ 255, 255, 0, 255 }));
		EXPECT_EQ(d3d11(25, 5), (Color{ 255, 0, 0, 255 }));
		// The last point, x = 35, lies outside the three rectangles and compares the untouched
		// background.
		for (const Point p : { Point{ 5, 5 }, Point{ 15, 5 }, Point{ 25, 5 }, Point{ 35, 5 } })
		{
			EXPECT_EQ(RGB(d3d11(p.x, p.y)), RGB(gl4(p.x, p.y))) << p.x;
		}
	}

	TEST(CRenderer2DD3D11, AMissingTexturePixelShaderFailsTheInitialisation)
	{
		// The standard shaders but texture.ps, in a folder of their own.
		const std::string folder = (TemporaryHomePath() + "d3d11/");
		std::filesystem::create_directories(folder);
		for (const char* name : { "sprite.vs", "fullscreen_triangle.vs", "shape.ps", "square_dot.ps", "round_dot.ps", "fullscreen_triangle.ps" })
		{
			const ByteArray bytes = ReadBlob(U"/engine/shader/d3d11/" + Unicode::Widen(name));
			// Binary mode keeps the shader bytes from newline translation. The stream is a
			// temporary, so the file is closed at the end of this statement, before the renderer
			// reads the folder.
			std::ofstream{ folder + name, std::ios::binary }.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		}
		String message;
		const int exitCode = RunEngineWith([&]
			{
				// A second 2D renderer beside the engine's own, and the only one given this
				// folder. Its failure is caught here, so the engine itself still ends with exit
				// code 0.
				CRenderer2D_D3D11 renderer{ Unicode::Widen(folder) };
				try
				{
					renderer.init();
				}
				catch (const EngineError& error)
				{
					// The text is copied out because the exception object ends with the catch
					// block. Without an exception the message stays empty and the comparison below
					// fails.
					message = error.what();
				}
			}, EngineOption::Renderer::Default);
		EXPECT_EQ(exitCode, 0);
		EXPECT_EQ(message, U"CRenderer2D_D3D11::m_standardPS initialization failed");
	}

	// The GPU rings are 2,097,120 bytes of vertices (65,535 of 32 bytes) and 524,288 bytes of
	// indices, dynamic and written by the CPU; init makes both, the uploads make none, and a ring
	// that cannot be made fails init.
	TEST_F(D3D11LayerTest, The2DRingsAreMadeByInitAndARingThatCannotBeMadeFailsIt)
	{
		std::vector<d3d11::D3D11_BUFFER_DESC> made;
		d3d11::testing::Configuration configuration;
		// The hook is asked about each buffer before it is made. It notes the description and
		// returns S_OK, which lets the creation go on.
		configuration.bufferCreationResult = [&](const d3d11::D3D11_BUFFER_DESC& desc)
		{
			made.push_back(desc);
			return d3d11::S_OK;
		};
		d3d11::testing::Configure(configuration);
		{
			D3D11Vertex2DBatch batch;
			ASSERT_TRUE(batch.init(device.Get(), context.Get()));
			EXPECT_EQ(made.size(), 2u);
			Renderer2DCommandManager manager;
			// Four vertices and six indices are one quad, which gives the two uploads below
			// something to send.
			ASSERT_NE(batch.requestBuffer(4, 6, manager).pVertex, nullptr);
			(void)batch.updateBuffers(0);
			(void)batch.updateBuffers(0);
		}
		// Still two after both uploads. This is an ASSERT because the checks below index the
		// vector.
		ASSERT_EQ(made.size(), 2u);
		EXPECT_EQ(made[0].ByteWidth, 2'097'120u);
		EXPECT_EQ(made[0].BindFlags, static_cast<uint32>(d3d11::D3D11_BIND_VERTEX_BUFFER));
		EXPECT_EQ(made[1].ByteWidth, 524'288u);
		EXPECT_EQ(made[1].BindFlags, static_cast<uint32>(d3d11::D3D11_BIND_INDEX_BUFFER));
		for (const d3d11::D3D11_BUFFER_DESC& desc : made)
		{
			EXPECT_EQ(desc.Usage, d3d11::D3D11_USAGE_DYNAMIC);
			EXPECT_EQ(desc.CPUAccessFlags, static_cast<uint32>(d3d11::D3D11_CPU_ACCESS_WRITE));
			EXPECT_EQ(desc.MiscFlags, 0u);
		}

		// Each ring is refused in turn. In the second round the vertex ring succeeds and the index
		// ring fails, so init must also report failure when it is half done.
		for (const uint32 refused : { 2'097'120u, 524'288u })
		{
			SCOPED_TRACE(refused);
			// The size is captured by value, because the hook is handed to the test layer and
			// should not refer to the loop's variable.
			configuration.bufferCreationResult = [refused](const d3d11::D3D11_BUFFER_DESC& desc)
			{
				return ((desc.ByteWidth == refused) ? d3d11::E_OUTOFMEMORY : d3d11::S_OK);
			};
			d3d11::testing::Configure(configuration);
			D3D11Vertex2DBatch batch;
			EXPECT_FALSE(batch.init(device.Get(), context.Get()));
		}
	}
}
