// Script fonts inside a running engine: font handles share, release and swap, the call operators
// format any values into one text, and a DrawableText measures as its font and text say, shaped
// again once a script writes a new text or font into it.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "ScriptScenes.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	// One engine run serves all six functions, each of which makes its own fonts and texts, so
	// none depends on what another left behind.
	TEST(ScriptFont, HandlesFormattingAndMeasuring)
	{
		test::ScriptAnswers result;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				// Equality compares the font behind a handle, not its settings: a copy equals its
				// source, a second Font(20) does not, and two empty handles do. In measuring,
				// region(20, 10, 20) puts the size first; as 20 is also the font's own size, it
				// must equal region(10, 20). regionAt takes a centre, so x + w / 2 gives back 100.
				// Releasing t.font leaves the copy measurable because it has its own handle. In
				// shortened, the rewritten text is compared with one freshly made, which would
				// differ if the old shaping were kept.
				result = test::CallEach(UR"(
						int32 enums()
						{
							return (int32(Typeface::Bold) == 11 && int32(Typeface::Mplus_Bold) == 11 && int32(Typeface::Icon_MaterialDesign) == 16
								&& int32(FontStyle::BoldItalicBitmap) == 7 && int32(FontMethod::MSDF) == 2) ? 1 : 0;
						}

						int32 handles()
						{
							Font a(20);
							Font b = a;
							Font c(20);
							Font e1;
							Font e2;
							bool shared = (a == b) && !(a == c) && (e1 == e2) && e1.isEmpty() && !bool(e1) && bool(a);
							a.release();
							bool released = a.isEmpty() && !b.isEmpty() && b.fontSize() == 20 && b.height() == b.ascender() + b.descender();
							a.swap(b);
							bool swapped = b.isEmpty() && !a.isEmpty() && a.hasGlyph("A") && a.getGlyphIndex("A") != 0;
							return (shared && released && swapped) ? 1 : 0;
						}

						int32 callOperators()
						{
							Font f(20);
							DrawableText empty = f();
							DrawableText one = f("abc");
							return (empty.text.isEmpty() && one.text == "abc" && one.font == f) ? 1 : 0;
						}

						int32 formatted()
						{
							// One text of every value, one after the other; a handle of no known type
							// gives the placeholder, not a failure.
							Font f(20);
							return (f("a", 1, ", ", 2.5, true).text == "a1, 2.5true" && f(Image(1, 1)).text.length() > 0) ? 1 : 0;
						}

						int32 measuring()
						{
							Font f(20);
							DrawableText t = f("Hello");
							RectF r = t.region(10, 20);
							RectF sized = t.region(20, 10, 20);
							RectF at = t.regionAt(100, 100);
							bool sameSize = (r == sized) && (r.w > 0) && (r.x == 10) && (r.y == 20);
							bool centred = (at.w == r.w) && (at.x + at.w / 2 == 100) && (at.y + at.h / 2 == 100);
							t = t;
							bool self = (t.text == "Hello") && (t.region(10, 20) == r);
							DrawableText copy(t);
							t.font.release();
							return (sameSize && centred && self && !copy.font.isEmpty() && copy.region(10, 20) == r) ? 1 : 0;
						}

						int32 shortened()
						{
							// A written text (and font) is shaped again before it is measured.
							Font f(20);
							DrawableText t = f("Hello, world");
							t.text = "Hi";
							bool text = (t.region(0, 0) == f("Hi").region(0, 0));
							t.font = Font(40);
							return (text && t.region(0, 0) == Font(40)("Hi").region(0, 0)) ? 1 : 0;
						}
					)", { U"enums", U"handles", U"callOperators", U"measuring", U"shortened", U"formatted" });
			}, EngineOption::Renderer::OpenGL), 0);

		// The order of the names does not matter here, only that there are six and each answered
		// 1.
		test::ExpectEveryAnswerOne(result, 6u);
	}
}
