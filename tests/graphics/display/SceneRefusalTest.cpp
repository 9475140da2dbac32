// A scene size the device cannot make: Scene::Resize throws once, the frames after it go on with
// the empty scene (nothing of it reaches the window), and the next size that can be made recovers.
// The same on the Direct3D 11 and the OpenGL option. A scene or a 2D ring that cannot be made at
// start-up ends the start-up, and Main never runs, on both options: under Direct3D 11 the scene is
// made with the device on its task, whose failure the system reports as the renderer's; the rings
// are made by the 2D renderer's init.
#include <atomic>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/MessageBox.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "fakes/GLProbe.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Rect.hpp"
#include "graphics/SceneBuffer.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "image/Image.hpp"
#include "platform/d3d11/D3D11Testing.hpp"
#include "platform/gl/GLContext.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	/// The middle of the window after the frame's end-of-frame pass, before it is presented
	/// (alpha left out: the window may have none).
	[[nodiscard]] Color WindowMiddle()
	{
		IMorvaneRenderer* renderer = MORVANE_ENGINE(Renderer);
		renderer->flush();

		if (auto* d3d11 = dynamic_cast<CRenderer_D3D11*>(renderer))
		{
			const Image window = d3d11->readBackBuffer();
			const Color middle = window(window.width() / 2, window.height() / 2);
			return Color{ middle.r, middle.g, middle.b, 255 };
		}

		const Color middle = fakes::gl::ReadDefaultFramebufferPixel(400, 300);
		return Color{ middle.r, middle.g, middle.b, 255 };
	}

	void FrameWithARedScene()
	{
		Rect{ 0, 0, 4000, 4000 }.draw(Palette::Red);
	}
}

TEST(SceneRefusal, ASceneThatCannotBeMadeThrowsOnceAndTheFramesAfterItGoOn)
{
	struct Case { EngineOption::Renderer option; const char32* error; };
	const Case cases[] = {
		{ EngineOption::Renderer::Default, U"ID3D11Device::CreateTexture2D() failed" },
		{ EngineOption::Renderer::OpenGL, U"glCheckFramebufferStatus() failed" },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(static_cast<int>(c.option));
		const int exitCode = test::RunEngineWith([&]
			{
				Scene::SetResizeMode(ResizeMode::Keep);

				try
				{
					Scene::Resize(0, 240);
					ADD_FAILURE() << "a scene of width 0 cannot be made";
				}
				catch (const EngineError& error)
				{
					EXPECT_EQ(error.what(), String{ c.error });
				}

				EXPECT_EQ(Scene::Size(), (Point{ 0, 240 }));

				for (int frame = 0; frame < 3; ++frame)
				{
					FrameWithARedScene();
					EXPECT_NO_THROW((void)System::Update()) << "frame " << frame;
				}

				// Nothing of the empty scene reaches the window: it keeps the letterbox colour.
				MORVANE_ENGINE(Renderer)->beginFrame();
				FrameWithARedScene();
				EXPECT_EQ(WindowMiddle(), (Color{ 1, 2, 3, 255 }));
				MORVANE_ENGINE(Renderer)->captureScreenshot();
				EXPECT_TRUE(MORVANE_ENGINE(Renderer)->getScreenCapture().isEmpty());

				// Setting the same size again does not try again.
				EXPECT_NO_THROW(Scene::Resize(0, 240));

				Scene::Resize(800, 600);
				(void)System::Update();
				FrameWithARedScene();
				EXPECT_EQ(WindowMiddle(), (Color{ 255, 0, 0, 255 }));
			}, c.option);
		EXPECT_EQ(exitCode, 0);
	}
}

namespace
{
	// Counts the threads that end with a GL context still current on them: a context current on a
	// thread that has ended can never be released. A thread is watched from the first time it
	// calls note() until it ends.
	struct ThreadsEndingWithAContext
	{
		static inline std::atomic<int> count{ 0 };

		static void note()
		{
			struct AtThreadEnd
			{
				~AtThreadEnd()
				{
					if (gl::IsContextCurrent())
					{
						++count;
					}
				}
			};

			thread_local const AtThreadEnd watch;
			static_cast<void>(watch);
		}
	};

	// The OpenGL option's refusals take effect once the renderer has its context (its first log
	// line says which renderer it got), since loading the GL functions undoes any made before.
	std::function<void()> g_onContext;

	std::optional<fakes::gl::RefusedMultisampleStorage> g_refusedScene;

	std::optional<fakes::gl::RefusedBufferStore> g_refusedRing;
}

// A scene or a 2D ring that cannot be made at start-up ends the start-up with one box, Main never
// runs, and no thread of the start-up ends with a context current on it (the Direct3D 11 device's
// task, which makes the scene, included).
TEST(SceneRefusal, ASceneOrA2DRingThatCannotBeMadeAtStartUpEndsIt)
{
	using namespace d3d11;
	struct Case
	{
		const char* what;
		EngineOption::Renderer option;
		std::function<HRESULT(const D3D11_TEXTURE2D_DESC&)> textures;
		std::function<HRESULT(const D3D11_BUFFER_DESC&)> buffers;
		std::function<void()> refuseOnContext;
		const char32* failure;
	};
	const Case cases[] = {
		{ "the 4x scene", EngineOption::Renderer::Default, [](const D3D11_TEXTURE2D_DESC& desc) { return ((desc.SampleDesc.Count == 4) ? E_OUTOFMEMORY : S_OK); }, {}, {},
			U"MORVANE_ENGINE(Renderer)->init2(): failed" },
		{ "the vertex ring", EngineOption::Renderer::Default, {}, [](const D3D11_BUFFER_DESC& desc) { return ((desc.ByteWidth == 2'097'120) ? E_OUTOFMEMORY : S_OK); }, {},
			U"D3D11Vertex2DBatch::init() failed" },
		{ "the index ring", EngineOption::Renderer::Default, {}, [](const D3D11_BUFFER_DESC& desc)
			{ return (((desc.ByteWidth == 524'288) && (desc.BindFlags == D3D11_BIND_INDEX_BUFFER)) ? E_OUTOFMEMORY : S_OK); }, {},
			U"D3D11Vertex2DBatch::init() failed" },
		{ "the 4x scene on OpenGL", EngineOption::Renderer::OpenGL, {}, {}, [] { g_refusedScene.emplace(); },
			U"glCheckFramebufferStatus() failed" },
		{ "the vertex ring on OpenGL", EngineOption::Renderer::OpenGL, {}, {}, [] { g_refusedRing.emplace(fakes::gl::Enum::ArrayBuffer, 2'097'120); },
			U"GL4Vertex2DBatch::init() failed" },
		{ "the index ring on OpenGL", EngineOption::Renderer::OpenGL, {}, {}, [] { g_refusedRing.emplace(fakes::gl::Enum::ElementArrayBuffer, 524'288); },
			U"GL4Vertex2DBatch::init() failed" },
	};

	const std::thread::id testThread = std::this_thread::get_id();
	const auto watchThisThread = [testThread]
	{
		if (std::this_thread::get_id() != testThread)
		{
			ThreadsEndingWithAContext::note();
		}
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		static std::vector<String> boxes;
		boxes.clear();
		ThreadsEndingWithAContext::count = 0;
		detail::SetMessageBoxSinkForTesting([](StringView, const StringView text, MessageBoxStyle) { boxes.emplace_back(text); });
		g_onContext = c.refuseOnContext;
		detail::SetLogSinkForTesting([watchThisThread](LogLevel, const StringView text)
			{
				watchThisThread();

				if (g_onContext && text.starts_with(U"renderer: "))
				{
					std::exchange(g_onContext, nullptr)();
				}
			});
		d3d11::testing::Configuration configuration;
		configuration.textureCreationResult = [&c, watchThisThread](const D3D11_TEXTURE2D_DESC& desc)
			{
				watchThisThread();
				return (c.textures ? c.textures(desc) : S_OK);
			};
		configuration.bufferCreationResult = [&c, watchThisThread](const D3D11_BUFFER_DESC& desc)
			{
				watchThisThread();
				return (c.buffers ? c.buffers(desc) : S_OK);
			};
		d3d11::testing::Configure(configuration);
		bool ran = false;
		const int exitCode = test::RunEngineWith([&] { ran = true; }, c.option);
		d3d11::testing::Reset();
		detail::SetLogSinkForTesting({});
		detail::SetMessageBoxSinkForTesting({});
		EXPECT_FALSE(static_cast<bool>(g_onContext)) << "the renderer never said it had its context";
		g_onContext = nullptr;
		g_refusedScene.reset();
		g_refusedRing.reset();

		EXPECT_FALSE(ran);
		EXPECT_NE(exitCode, 0);
		ASSERT_EQ(boxes.size(), 1u);
		EXPECT_TRUE(boxes.front().includes(c.failure)) << Unicode::ToUTF8(boxes.front());
		EXPECT_EQ(ThreadsEndingWithAContext::count, 0);
	}
}
