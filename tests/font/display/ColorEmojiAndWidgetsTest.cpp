// What reaches the scene on the Direct3D 11 and the OpenGL options: a colour emoji drawn from its
// texture keeps its own colours, and the simple GUI's widgets draw in their palette.
#include <cstdio>
#include <cstdlib>
#include <set>
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "fakes/SceneReadBack.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	constexpr EngineOption::Renderer Options[]{ EngineOption::Renderer::Default, EngineOption::Renderer::OpenGL };

	const char* Name(const EngineOption::Renderer option)
	{
		return (option == EngineOption::Renderer::OpenGL) ? "OpenGL" : "Direct3D 11";
	}

	struct SceneImage
	{
		std::vector<Color> pixels;
		Point size;

		[[nodiscard]] Color at(const int32 x, const int32 y) const
		{
			return pixels[static_cast<size_t>(y * size.x + x)];
		}
	};

	SceneImage Read()
	{
		SceneImage scene;
		scene.pixels = fakes::ReadScene(scene.size);
		return scene;
	}

	// Within 2 of each channel of the colour (the alpha aside).
	::testing::AssertionResult Near(const Color& pixel, const ColorF& expected)
	{
		const Color e = expected.toColor();
		const auto close = [](const uint8 a, const uint8 b) { return (std::abs(int32{ a } - int32{ b }) <= 2); };
		if (close(pixel.r, e.r) && close(pixel.g, e.g) && close(pixel.b, e.b))
		{
			return ::testing::AssertionSuccess();
		}
		return ::testing::AssertionFailure() << "(" << int{ pixel.r } << ", " << int{ pixel.g } << ", " << int{ pixel.b } << ") instead of ("
			<< int{ e.r } << ", " << int{ e.g } << ", " << int{ e.b } << ")";
	}
}

TEST(ColorEmoji, ATextureOfAnEmojiDrawsInTheEmojisOwnColours)
{
	for (const EngineOption::Renderer option : Options)
	{
		size_t colors = 0;
		Point textureSize{ 0, 0 };
		EXPECT_EQ(test::RunEngineWith([&]
			{
				const Texture cat{ Emoji{ U"🐈" } };
				textureSize = cat.size();
				cat.draw(20, 20);
				const SceneImage scene = Read();
				std::set<uint32> seen;
				for (int32 y = 20; y < (20 + cat.height()); ++y)
				{
					for (int32 x = 20; x < (20 + cat.width()); ++x)
					{
						const Color c = scene.at(x, y);
						seen.insert((uint32{ c.r } << 16) | (uint32{ c.g } << 8) | c.b);
					}
				}
				colors = seen.size();
			}, option), 0) << Name(option);

		std::printf("%s: %zu colours in the %dx%d emoji\n", Name(option), colors, textureSize.x, textureSize.y);
		EXPECT_GT(textureSize.x, 100) << Name(option);
		EXPECT_GT(colors, 50u) << Name(option);
	}
}

TEST(SimpleGUI, WidgetsDrawInTheirColoursOnBothBackEnds)
{
	using namespace SimpleGUI;
	// The colours are those of widgets the cursor is not over: the X pointer, wherever an earlier
	// test on this server left it, goes to the screen's bottom-right corner, outside the window.
	(void)std::system("xdotool mousemove $(xdotool getdisplaygeometry | awk '{ print $1 - 1, $2 - 1 }') >/dev/null 2>&1");
	for (const EngineOption::Renderer option : Options)
	{
		EXPECT_EQ(test::RunEngineWith([&]
			{
				(void)Button(U"OK", Vec2{ 20, 20 }, 200);
				bool checked = true;
				(void)CheckBox(checked, U"On", Vec2{ 20, 80 });
				double value = 0.5;
				(void)Slider(value, Vec2{ 20, 140 }, 120);
				HSV hsv{ 0, 0, 1 };
				(void)ColorPicker(hsv, Vec2{ 20, 200 });
				TextEditState text{ U"Hi" };
				(void)TextBox(text, Vec2{ 300, 20 });
				const SceneImage scene = Read();

				// The button's face and its frame.
				EXPECT_TRUE(Near(scene.at(200, 38), ColorF{ 1, 1, 1 })) << Name(option);
				EXPECT_TRUE(Near(scene.at(120, 20), ColorF{ 0.67, 0.67, 0.67 })) << Name(option);
				// The checked box, beside its check mark.
				EXPECT_TRUE(Near(scene.at(34, 88), ColorF{ 0.35, 0.7, 1 })) << Name(option);
				// The slider's fill left of the handle and its track right of it.
				EXPECT_TRUE(Near(scene.at(40, 158), ColorF{ 0.35, 0.7, 1 })) << Name(option);
				EXPECT_TRUE(Near(scene.at(110, 158), ColorF{ 0.33, 0.33, 0.33 })) << Name(option);
				// The wheel 35 pixels right of its centre (78, 258): hue 90, a yellowish green.
				const Color green = scene.at(78 + 35, 258);
				EXPECT_GT(green.g, 230) << Name(option);
				EXPECT_LT(green.b, 140) << Name(option);
				EXPECT_LT(green.r, green.g) << Name(option);
				// The value bar, value 1 at its top and dark at its bottom.
				EXPECT_TRUE(Near(scene.at(156, 210), ColorF{ 1, 1, 1 })) << Name(option);
				EXPECT_LT(scene.at(156, 304).r, 20) << Name(option);
				// The inactive text box's frame.
				EXPECT_TRUE(Near(scene.at(300, 38), ColorF{ 0.5, 0.5, 0.5 })) << Name(option);
			}, option), 0) << Name(option);
	}
}
