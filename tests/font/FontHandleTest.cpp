#include <gtest/gtest.h>
#include "core/EngineComponents.hpp"
#include "font/DrawableText.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

namespace
{
	using namespace qrv;

	TEST(FontHandle, CopiesShareOneFontReleasedOnceWithTheLastCopy)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			IMorvaneFont& component = *MORVANE_ENGINE(Font);
			const size_t before = component.getFontCount();
			{
				const Font font{ 24 };
				ASSERT_FALSE(font.isEmpty());
				EXPECT_EQ(font.height(), font.ascender() + font.descender());
				EXPECT_EQ(font.fontSize(), 24);
				EXPECT_EQ(component.getFontCount(), before + 1);
				Font copy = font;
				EXPECT_EQ(copy, font);
				{
					const Font third = copy;
				}
				EXPECT_EQ(component.getFontCount(), before + 1);
			}
			EXPECT_EQ(component.getFontCount(), before);

			EXPECT_TRUE(component.getPixelShader(FontMethod::MSDF, TextStyle::Type::Outline, false).isEmpty()) << "headless";

			const Font none;
			EXPECT_TRUE(none.isEmpty());
			EXPECT_EQ(none(U"x").region(), (RectF{ 0, 0, 0, 0 }));
		}), 0);
	}

	TEST(FontHandle, AnEmptyFallbackIsRefusedWithALogLine)
	{
		test::LogCapture log;
		EXPECT_EQ(test::RunEngineWith([] {
			const Font font{ 20 };
			EXPECT_FALSE(font.addFallback(Font{}));
			EXPECT_TRUE(font.addFallback(Font{ 20, Typeface::CJK_Regular_JP }));
		}), 0);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"Font::addFallback() failed (font is empty)"));
	}

	TEST(FontHandle, DrawableTextPlacesItsRegionsAroundTheGivenPoints)
	{
		EXPECT_EQ(test::RunEngineWith([] {
			const DrawableText text = Font{ 30 }(U"Taldrin");
			const RectF r = text.region(10, 10);
			EXPECT_GT(r.w, 50.0);
			EXPECT_EQ(r.x, 10.0);
			EXPECT_EQ(r.y, 10.0);

			const RectF centred = text.regionAt(Vec2{ 100, 50 });
			EXPECT_DOUBLE_EQ(centred.x + centred.w / 2, 100.0);
			EXPECT_DOUBLE_EQ(centred.y + centred.h / 2, 50.0);

			// The headless component draws nothing and reports the region it would cover.
			EXPECT_EQ(text.draw(10, 10), r);
			EXPECT_EQ(text.draw(Arg::topLeft = Vec2{ 10, 10 }), r);
			const RectF bottomRight = text.draw(Arg::bottomRight = Vec2{ 200, 100 });
			EXPECT_DOUBLE_EQ(bottomRight.x + bottomRight.w, 200.0);
			EXPECT_DOUBLE_EQ(bottomRight.y + bottomRight.h, 100.0);

			const RectF base = text.regionBase(Vec2{ 0, 40 });
			EXPECT_DOUBLE_EQ(base.y, 40.0 - text.font.ascender());
			EXPECT_EQ(text.getXAdvances().size(), 7u);
		}), 0);
	}
}
