// The Direct3D 11 renderer in a running engine: its type and name, and the same window image as the
// OpenGL 4 renderer for an empty letterboxed frame.
#include <chrono>
#include <future>
#include <new>
#include "composition/detail/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "geometry/Rect.hpp"
#include "graphics/Texture.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "platform/d3d11/D3D11Testing.hpp"
#include "core/system/System.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/d3d11/CShader_D3D11.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "WindowReadBack.hpp"
#include "support/EngineRunner.hpp"
#include "support/WithoutFrames.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	namespace
	{
		// Draws one empty frame of a 400 x 200 scene kept in the default window (scale 2, the scene in
		// rows 100 to 499), and reads the
		// window's image with row 0 on top.
		std::vector<uint8> EmptyLetterboxedFrame(const EngineOption::Renderer option, String& name, EngineOption::Renderer& type)
		{
			std::vector<uint8> pixels;
			const int exitCode = RunEngineWith([&]
				{
					IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
					// Copied into a String of the caller's, which is read after the engine has
					// ended.
					name = String{ renderer->getName() };
					type = renderer->getRendererType();
					// Keep uses the smaller of 800 / 400 and 600 / 200, so the picture is 800 x
					// 400 and leaves (600 - 400) / 2 = 100 rows above and below.
					renderer->setSceneResizeMode(ResizeMode::Keep);
					Scene::Resize(400, 200);
					// Nearest filtering keeps the colours exact where the scene is enlarged, so
					// the rows on either side of a border can be compared by value.
					renderer->setSceneTextureFilter(TextureFilter::Nearest);
					System::Update();
					System::Update();
					renderer->flush();
					if (auto* d3d11 = dynamic_cast<CRenderer_D3D11*>(renderer))
					{
						const Image image = d3d11->readBackBuffer();
						// Four bytes for each pixel, copied out because the Image ends with this
						// block.
						pixels.assign(image.dataAsUint8(), (image.dataAsUint8() + image.width() * image.height() * 4));
					}
					else
					{
						const Image image = ReadGLWindow(800, 600);
						pixels.assign(image.dataAsUint8(), (image.dataAsUint8() + 800 * 600 * 4));
					}
				}, option);
			EXPECT_EQ(exitCode, 0);
			return pixels;
		}
	}

	TEST(CRendererD3D11, DrawsTheSameEmptyLetterboxedFrameAsTheOpenGLRenderer)
	{
		String name;
		EngineOption::Renderer type{};
		LogCapture log;
		const auto d3d11 = EmptyLetterboxedFrame(EngineOption::Renderer::Default, name, type);
		EXPECT_EQ(name, U"D3D11");
		// The run asked for Default, so this also shows that Default selects Direct3D 11 here.
		EXPECT_EQ(type, EngineOption::Renderer::Direct3D11);
		ASSERT_EQ(d3d11.size(), (800u * 600u * 4u));
		// Gives the three colour bytes of a pixel, without alpha: the pixel starts at byte (y *
		// 800 + x) * 4.
		const auto at = [&d3d11](int x, int y) { return std::vector<uint8>(d3d11.begin() + (y * 800 + x) * 4, d3d11.begin() + (y * 800 + x) * 4 + 3); };
		// The four points sit on both sides of both borders: row 99 is the last of the upper bar,
		// 100 and 499 are the first and last of the scene, and 500 starts the lower bar.
		EXPECT_EQ(at(400, 99), (std::vector<uint8>{ 1, 2, 3 }));
		EXPECT_EQ(at(400, 100), (std::vector<uint8>{ 11, 22, 33 }));
		EXPECT_EQ(at(0, 499), (std::vector<uint8>{ 11, 22, 33 }));
		EXPECT_EQ(at(400, 500), (std::vector<uint8>{ 1, 2, 3 }));

		const auto gl4 = EmptyLetterboxedFrame(EngineOption::Renderer::OpenGL, name, type);
		EXPECT_EQ(name, U"OpenGL");
		ASSERT_EQ(gl4.size(), d3d11.size());
		size_t differing = 0;
		// Steps over whole pixels and compares three of their four bytes, so a difference in alpha
		// does not count.
		for (size_t i = 0; i < d3d11.size(); i += 4)
		{
			differing += !std::equal(d3d11.begin() + i, d3d11.begin() + i + 3, gl4.begin() + i);
		}
		EXPECT_EQ(differing, 0u);
	}
}

namespace qrv::test
{
	TEST(CRendererD3D11, TheShaderComponentLoadsTheCompiledEngineShadersAndConstantBuffersUpload)
	{
		// Each result starts as false and is set inside the engine's run. If the component has
		// another type, the early return leaves the rest false and the checks at the end report
		// it.
		bool engineShaders = false, bytecode = false, uploaded = false, component = false;
		LogCapture log;
		const int exitCode = RunEngineWith([&]
			{
				auto* shaders = dynamic_cast<CShader_D3D11*>(MORVANE_ENGINE(Shader));
				component = (shaders != nullptr);
				if (shaders == nullptr)
				{
					return;
				}
				engineShaders = (not shaders->getEngineVS(EngineShader::VS::QuadWarp).isEmpty())
					&& (not shaders->getEnginePS(EngineShader::PS::GaussianBlur_13).isEmpty());
				const ByteArray& binary = shaders->getEngineVS(EngineShader::VS::QuadWarp).getBinary();
				// Compiled Direct3D shader containers begin with the four characters DXBC. The
				// size is tested first so that memcmp does not read past a shorter blob.
				bytecode = ((binary.size() > 4) && (std::memcmp(binary.data(), "DXBC", 4) == 0));
				const ConstantBufferCore core{ 48 };
				const float data[16] = { 1.0f };
				uploaded = core.update(data, sizeof(data));
				shaders->setConstantBufferVS(1, core);
			}, EngineOption::Renderer::Direct3D11);
		EXPECT_EQ(exitCode, 0);
		EXPECT_TRUE(component);
		EXPECT_TRUE(engineShaders);
		EXPECT_TRUE(bytecode);
		EXPECT_TRUE(uploaded);
		// The engine's shaders are bytecode: nothing needed the compiler.
		EXPECT_FALSE(log.contains(LogLevel::Info, U"`d3dcompiler_47.dll` found"));
	}
}

namespace qrv::test
{
	TEST(CRendererD3D11, TheDeviceSelectionOptionChoosesTheDriverOfTheRunningRenderer)
	{
		struct Case
		{
			EngineOption::D3D11DeviceSelection selection;
			const char32_t* created;
		};
		const Case cases[] = {
			{ EngineOption::D3D11DeviceSelection::WARP, U"✅ D3D11 device created. Driver type: WARP (D3D_FEATURE_LEVEL_11_0)" },
			{ static_cast<EngineOption::D3D11DeviceSelection>(7), U"✅ D3D11 device created. Driver type: Reference (D3D_FEATURE_LEVEL_11_0)" },
		};
		for (const Case& c : cases)
		{
			SCOPED_TRACE(static_cast<int>(c.selection));
			// Made before the engine starts, because the line about the device is logged while the
			// renderer starts.
			LogCapture log;
			// The option has to be set before the run, since the device is chosen when the
			// renderer is created.
			ASSERT_TRUE(detail::SetEngineOption(c.selection));
			bool drew = false;
			const int exitCode = RunEngineWith([&]
				{
					// The second Update runs only if the first succeeded, so `drew` stands for two
					// good frames on the chosen driver.
					drew = System::Update() && System::Update();
				}, EngineOption::Renderer::Direct3D11);
			(void)detail::SetEngineOption(EngineOption::D3D11DeviceSelection::Hardware);
			EXPECT_EQ(exitCode, 0);
			EXPECT_TRUE(drew);
			EXPECT_TRUE(log.contains(LogLevel::Info, c.created));
		}
		// The option outlives a single engine run, so it is put back after each case; otherwise
		// later tests would run on the last driver chosen here.
		EXPECT_EQ(detail::GetD3D11DeviceSelectionOption(), EngineOption::D3D11DeviceSelection::Hardware);
	}

	// The device takes constant buffers of whole 16-byte rows only: a block of any other size gets
	// the next whole row, and writes of its own size.
	TEST(CRendererD3D11, ConstantBuffersAreMadeInWhole16ByteRows)
	{
		const int exitCode = RunEngineWith([]
			{
				struct Case { size_t size; uint32 width; };
				// The sizes lie on both sides of a row's end: 16 stays 16, while 17 goes up to 32,
				// as (17 + 15) / 16 is 2 rows.
				for (const Case c : { Case{ 1, 16 }, Case{ 16, 16 }, Case{ 17, 32 }, Case{ 20, 32 }, Case{ 48, 48 }, Case{ 80, 80 } })
				{
					SCOPED_TRACE(c.size);
					const ConstantBufferCore core{ c.size };
					auto* detail = dynamic_cast<ConstantBufferDetail_D3D11*>(core.getDetail());
					// A failed ASSERT returns from this lambda only and skips the remaining sizes;
					// the engine still shuts down in order.
					ASSERT_NE(detail, nullptr);
					d3d11::ID3D11Buffer* buffer = detail->getBuffer();
					ASSERT_NE(buffer, nullptr);
					d3d11::D3D11_BUFFER_DESC desc{};
					buffer->GetDesc(&desc);
					EXPECT_EQ(desc.ByteWidth, c.width);
					// The data has the block's own size, not the buffer's: for 17 bytes the upload
					// is 17, although the buffer is 32 wide.
					const std::vector<uint8> data(c.size, 7);
					EXPECT_TRUE(core.update(data.data(), data.size()));
				}
			}, EngineOption::Renderer::Default);
		EXPECT_EQ(exitCode, 0);
	}
}

namespace qrv::test
{
	// A worker's texture creation the device fails only when the engine thread makes it (here it
	// runs out of memory making a 23-wide texture): the worker has its texture at once; the engine
	// thread's next flush logs the creation's line and the frame is drawn and presented as always;
	// the texture is drawn as the null texture until it goes.
	TEST(CRendererD3D11, AWorkersCreationThatRunsOutOfMemoryWhenMadeIsDrawnAsTheNullTextureAndTheFrameGoesOn)
	{
		d3d11::testing::Configuration outOfMemory;
		outOfMemory.textureCreationResult = [](const d3d11::D3D11_TEXTURE2D_DESC& desc) -> d3d11::HRESULT
			{
				// The unusual width picks out the test's own texture, so the textures the engine
				// makes for itself are created as usual.
				if (desc.Width == 23)
				{
					// Thrown rather than returned, to show that an exception during creation also
					// ends as a logged error code and does not escape from the flush.
					throw std::bad_alloc{};
				}
				return d3d11::S_OK;
			};
		d3d11::testing::Configure(outOfMemory);
		const int exitCode = RunEngineWith([]
			{
				LogCapture log;
				IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
				// Taken as a baseline because the count may already include textures of the
				// engine's own.
				const size_t before = textures.getTextureCount();
				// The texture is made while the engine thread draws no frames, so the device has
				// not been asked for it when the handle comes back. The id and the count below are
				// therefore given before the creation can fail.
				Texture texture = WithoutFrames([] { return Texture{ Image{ 23, 7, Color{ 1, 2, 3, 255 } } }; });
				ASSERT_NE(texture.id(), 0u);
				EXPECT_EQ(textures.getTextureCount(), (before + 1));

				const uint32 presentsBefore = d3d11::testing::GetCallCounts().Present;
				texture.draw(10, 10);
				bool updated = false;
				// This Update is where the postponed creation is carried out and fails. It must
				// neither throw nor return false, and it must present exactly one frame.
				ASSERT_NO_THROW(updated = System::Update());
				ASSERT_TRUE(updated);
				EXPECT_EQ(d3d11::testing::GetCallCounts().Present, (presentsBefore + 1));
				// 0X8007000E is E_OUTOFMEMORY, the code that the std::bad_alloc is turned into.
				EXPECT_TRUE(log.contains(LogLevel::Fail, U"❌ D3D11Texture::D3D11Texture() : Failed to create Texture2D. Error code: 0X8007000E"));

				texture.draw(10, 10);
				auto& renderer = dynamic_cast<CRenderer_D3D11&>(*MORVANE_ENGINE(Renderer));
				// Flushed by hand and read before another Update, so the window still holds the
				// frame with this second draw.
				renderer.flush();
				const Image window = renderer.readBackBuffer();
				ASSERT_GT(window.width(), 20);
				// The handle keeps its 23 x 7 size, so drawn at (10, 10) it covers x 10 to 32 and
				// y 10 to 16, and (20, 12) lies inside it.
				EXPECT_EQ(window(20, 12), (Color{ 255, 255, 0, 255 })) << "the null texture";
				texture.release();
				// Releasing gives the entry back although the device never made the texture.
				EXPECT_EQ(textures.getTextureCount(), before);
			}, EngineOption::Renderer::Default);
		// Clears the failing hook for the tests that follow. It stands outside the engine's run,
		// so an ASSERT that fails in the lambda cannot skip it.
		d3d11::testing::Reset();
		EXPECT_EQ(exitCode, 0);
	}
}
