// Which way up a capture comes out on both real back ends: a red band drawn over the scene's top
// rows and a blue band over its bottom rows through the public 2D API must come back with row 0
// red and the last row blue, from the renderer's capture, from the F12 PNG and in the window.
#include <algorithm>
#include <filesystem>
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "core/window/Window.hpp"
#include "geometry/Rect.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/detail/CScreenCapture.hpp"
#include "graphics/SceneBuffer.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"
#include "WindowReadBack.hpp"

namespace qrv::test
{
	namespace
	{
		constexpr int32 Band = 10;
		constexpr uint8 F12 = 0x7B;

		const Color Red{ 255, 0, 0, 255 };
		const Color Blue{ 0, 0, 255, 255 };

		struct Captures
		{
			Image direct;
			Image window;
			Image shortcut;
			std::vector<std::string> files;
		};

		void DrawBands(const Point scene)
		{
			Rect{ 0, 0, scene.x, Band }.draw(ColorF{ 1, 0, 0, 1 });
			Rect{ 0, (scene.y - Band), scene.x, Band }.draw(ColorF{ 0, 0, 1, 1 });
		}

		// The window is read only when the scene fills it unscaled.
		Captures CaptureBands(const EngineOption::Renderer option, const Point scene, const TemporaryDirectory& directory)
		{
			Captures result;
			const int exitCode = RunEngineWith([&]
				{
					auto& capture = dynamic_cast<CScreenCapture&>(*MORVANE_ENGINE(ScreenCapture));
					capture.setScreenshotDirectory(directory.path() + U"Screenshot/");
					bool f12Down = false;
					capture.setKeyDownSource([&](const Input& key)
						{
							return f12Down && (key.deviceType() == InputDeviceType::Keyboard) && (key.code() == F12);
						});

					Scene::SetResizeMode(ResizeMode::Keep);
					Scene::Resize(scene);
					System::Update();
					const bool fillsWindow = (Window::GetState().frameBufferSize == scene);

					// The renderer's own capture, and the window when the scene fills it unscaled.
					DrawBands(scene);
					MORVANE_ENGINE(Renderer)->flush();
					MORVANE_ENGINE(Renderer)->captureScreenshot();
					result.direct = MORVANE_ENGINE(Renderer)->getScreenCapture();
					if (!fillsWindow)
					{
					}
					else if (auto* d3d11 = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)))
					{
						result.window = d3d11->readBackBuffer();
					}
					else
					{
						result.window = ReadGLWindow(scene.x, scene.y);
					}
					System::Update();

					// The shortcut's capture, taken inside System::Update() after the 2D replay.
					DrawBands(scene);
					f12Down = true;
					System::Update();
					f12Down = false;
					EXPECT_TRUE(capture.hasNewFrame());
					result.shortcut = MORVANE_ENGINE(Renderer)->getScreenCapture();
				}, option);
			EXPECT_EQ(exitCode, 0);

			const std::string folder = directory.native(U"Screenshot");
			if (std::filesystem::exists(folder))
			{
				for (const auto& entry : std::filesystem::directory_iterator{ folder })
				{
					result.files.push_back(entry.path().filename().string());
				}
			}
			return result;
		}

		bool SamePixels(const Image& a, const Image& b)
		{
			return (a.size() == b.size()) && std::equal(a.begin(), a.end(), b.begin());
		}

		void ExpectBands(const Image& image, const Point scene, const char* what)
		{
			SCOPED_TRACE(what);
			const int32 Width = scene.x;
			const int32 Height = scene.y;
			ASSERT_EQ(image.size(), scene);
			for (const int32 x : { 0, (Width / 2), (Width - 1) })
			{
				EXPECT_EQ(image(x, 0), Red) << "x " << x;
				EXPECT_EQ(image(x, (Band - 1)), Red) << "x " << x;
				EXPECT_EQ(image(x, (Height - Band)), Blue) << "x " << x;
				EXPECT_EQ(image(x, (Height - 1)), Blue) << "x " << x;
				EXPECT_NE(image(x, Band), Red) << "x " << x;
				EXPECT_NE(image(x, (Height - Band - 1)), Blue) << "x " << x;
			}
			EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](const Color& c) { return (c.a == 255); }));
		}
	}

	TEST(ScreenCaptureOrientation, RowZeroIsTheScenesTopRowOnBothBackEnds)
	{
		struct Case
		{
			EngineOption::Renderer option;
			const char* name;
		};
		const Case cases[] = {
			{ EngineOption::Renderer::Default, "option 0 (Direct3D 11)" },
			{ EngineOption::Renderer::OpenGL, "option 2 (OpenGL 4)" },
		};
		// The window's size, and a letterboxed scene whose capture cannot come from the window.
		for (const Point scene : { Point{ 800, 600 }, Point{ 432, 240 } })
		{
			SCOPED_TRACE(testing::Message() << "scene " << scene.x << "x" << scene.y);
			std::vector<Image> shortcuts;
			for (const Case& c : cases)
			{
				SCOPED_TRACE(c.name);
				const TemporaryDirectory directory;
				const Captures captures = CaptureBands(c.option, scene, directory);
				ExpectBands(captures.direct, scene, "captureScreenshot() after the replay");
				ExpectBands(captures.shortcut, scene, "getScreenCapture() after the F12 frame");

				if (!captures.window.isEmpty())
				{
					// The window's colour buffer has no alpha channel to speak of; only its rows matter.
					Image window = captures.window;
					for (Color& pixel : window)
					{
						pixel.a = 255;
					}
					ExpectBands(window, scene, "the window");
				}

				ASSERT_EQ(captures.files.size(), 1u);
				const Image saved{ directory.path() + U"Screenshot/" + Unicode::FromUTF8(captures.files[0]) };
				ExpectBands(saved, scene, "the F12 PNG, decoded");
				EXPECT_TRUE(SamePixels(saved, captures.shortcut));
				shortcuts.push_back(saved);
			}
			ASSERT_EQ(shortcuts.size(), 2u);
			EXPECT_TRUE(SamePixels(shortcuts[0], shortcuts[1]));
		}
	}
}
