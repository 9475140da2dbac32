/*
 * Checks what happens to a glyph outline whose box is too large for 16-bit fields. The limit is
 * first tested alone through GlyphBoxFits, then through the component with one crafted font at a
 * small and a large size. Each font made there is released at the end of the test.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include <gtest/gtest.h>
#include "FontTestSupport.hpp"
#include "base/Unicode.hpp"
#include "font/detail/GlyphRendering.hpp"

namespace
{
	using namespace qrv;

	TEST(OutlineGlyphs, ABoxFitsWhenEachOfItsFieldsFitsSixteenBits)
	{
		struct Case
		{
			double left, top, width, height;
			bool fits;
		};
		const double nan = std::numeric_limits<double>::quiet_NaN();
		// Both ends of the signed 16-bit range, -32768 and 32767, still fit, and -32769 or 32768
		// does not. NaN needs its own case because each ordered comparison with it is false, so a
		// test for "too small or too large" would let it pass.
		for (const Case c : { Case{ 0, 0, 0, 0, true }, Case{ -32768, 32767, 32767, 32767, true }, Case{ -32769, 0, 10, 10, false },
				 Case{ 0, 32768, 10, 10, false }, Case{ 0, 0, 32768, 10, false }, Case{ 0, 0, 10, 48000, false }, Case{ nan, 0, 10, 10, false },
				 Case{ 0, 0, std::numeric_limits<double>::infinity(), 10, false } })
		{
			EXPECT_EQ(detail::GlyphBoxFits(c.left, c.top, c.width, c.height), c.fits) << c.left << ' ' << c.top << ' ' << c.width << ' ' << c.height;
		}
	}

	TEST(OutlineGlyphs, ABoxBeyondSixteenBitsKeepsOnlyTheAdvance)
	{
		// A crafted font of 16 units per em whose "A" is 12,000 units wide and 14,000 high: 1,500 by
		// 1,750 pixels at size 2, but 48,000 by 56,000 at size 64, beyond GlyphInfo's fields.
		CFont& component = test::StartedFontComponent();
		const String path = Unicode::FromUTF8((std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "font" / "fuzz-repro" / "crafted-timeout-huge-glyph.ttf").string());

		const test::TestFont small = test::MakeFont(path, FontMethod::Bitmap, 2);
		const OutlineGlyph fits = component.renderOutline(small.id, U"A", CloseRing::No);
		EXPECT_EQ(fits.width, 1500);
		EXPECT_EQ(fits.height, 1750);
		EXPECT_FALSE(fits.rings.empty());

		const test::TestFont large = test::MakeFont(path, FontMethod::Bitmap, 64);
		const OutlineGlyph beyond = component.renderOutline(large.id, U"A", CloseRing::No);
		// The box is zeroed, not truncated: a width of 48,000 wrapped to 16 bits would read as
		// -17,536.
		EXPECT_TRUE(beyond.rings.empty());
		EXPECT_EQ(beyond.left, 0);
		EXPECT_EQ(beyond.top, 0);
		EXPECT_EQ(beyond.width, 0);
		EXPECT_EQ(beyond.height, 0);
		EXPECT_GT(beyond.xAdvance, 0.0);
		// Size 64 is 32 times size 2, so dropping the box must leave the advance scaled by exactly
		// that factor.
		EXPECT_DOUBLE_EQ(beyond.xAdvance, fits.xAdvance * 32);

		// The distance-field fonts take their boxes from the outline too.
		const test::TestFont sdf = test::MakeFont(path, FontMethod::SDF, 64);
		const GlyphInfo info = component.getGlyphInfo(sdf.id, U"A");
		EXPECT_EQ(info.width, 0);
		EXPECT_EQ(info.height, 0);
		EXPECT_DOUBLE_EQ(info.xAdvance, beyond.xAdvance);

		component.release(small.id);
		component.release(large.id);
		component.release(sdf.id);
	}
}
