// Drawable text painted into images: the three modes, tabs and line feeds, centring, clipping.
#include <gtest/gtest.h>
#include "font/DrawableText.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"

namespace
{
	using namespace qrv;

	[[nodiscard]] size_t Changed(const Image& image, const Color& background)
	{
		return static_cast<size_t>(std::count_if(image.begin(), image.end(), [&](const Color& c) { return (c != background); }));
	}

	TEST(DrawableTextPaint, ModesTabsLineFeedsAndCentring)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			const Font font{ 20 };
			const Color black{ 0, 0, 0, 255 };
			const Image blank{ 160, 80, black };

			Image painted = blank;
			font(U"Ab").paint(painted, 4, 4);
			const size_t ink = Changed(painted, black);
			EXPECT_GT(ink, 20u);

			// Paint keeps the destination alpha, stamp raises it, overwrite copies the glyph pixels.
			Image clear{ 160, 80, Color{ 0, 0, 0, 0 } };
			font(U"Ab").paint(clear, 4, 4);
			EXPECT_TRUE(std::all_of(clear.begin(), clear.end(), [](const Color& c) { return (c.a == 0); }));
			Image stamped{ 160, 80, Color{ 0, 0, 0, 0 } };
			font(U"Ab").stamp(stamped, 4, 4, Color{ 255, 0, 0, 255 });
			EXPECT_TRUE(std::any_of(stamped.begin(), stamped.end(), [](const Color& c) { return (c.a == 255) && (c.r == 255) && (c.g == 0); }));
			Image overwritten = blank;
			font(U"Ab").overwrite(overwritten, 4, 4);
			EXPECT_TRUE(std::any_of(overwritten.begin(), overwritten.end(), [](const Color& c) { return (c.a < 255); }));

			// A tab is four space widths, a line feed a new line one font height down.
			Image tab = blank, spaces = blank;
			font(U"A\tB").paint(tab, 2, 2);
			font(U"A    B").paint(spaces, 2, 2);
			EXPECT_EQ(tab.asArray(), spaces.asArray());

			Image twoLines = blank, separate = blank;
			font(U"A\nB").paint(twoLines, 2, 2);
			font(U"A").paint(separate, 2, 2);
			font(U"B").paint(separate, 2, 2 + font.height());
			EXPECT_EQ(twoLines.asArray(), separate.asArray());

			// The At form centres the region on the point.
			Image centred = blank, placed = blank;
			const DrawableText text = font(U"Ab");
			const RectF r = text.region(Vec2{ 0, 0 });
			text.paintAt(centred, Vec2{ 80, 40 });
			text.paint(placed, Vec2{ 80 - (r.w / 2 + r.x), 40 - (r.h / 2 + r.y) });
			EXPECT_EQ(centred.asArray(), placed.asArray());

			// Outside or at extreme positions: nothing happens.
			Image untouched = blank;
			text.paint(untouched, -1e300, 5);
			text.stamp(untouched, std::nan(""), std::nan(""));
			text.overwriteAt(untouched, 1e12, -1e12);
			EXPECT_EQ(untouched.asArray(), blank.asArray());
			Image empty;
			text.paint(empty, 0, 0);
			EXPECT_TRUE(empty.isEmpty());
		}), 0);
	}
}
