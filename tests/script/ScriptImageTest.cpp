// The Image as scripts see it: the sized constructors' limits, the size and storage queries, pixel
// access checked on the linear index alone (with the script exception outside it), clipping, and
// saving and decoding a file.
#include "ScriptValueTest.hpp"
#include "image/Image.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptImage = ScriptValueTest;

		// The exception text is searched for this fragment, not compared whole, so the message may
		// carry more around it.
		constexpr const char32* OutOfBounds = U"Image::operator[]: Index out of bounds";

		// Each script packs several results into one integer by decimal place, so a wrong digit
		// points at the query that went wrong: Image(0, 5) gives 1000 + 0 * 10 + 5, an empty image
		// that still keeps its height.
		TEST_F(ScriptImage, SizesAndStorage)
		{
			// A side of 16384 is accepted and 16385 yields no pixels. Sizes narrow to 32 bits
			// first: 4294967296 + 5 becomes 5, hence 25 pixels. A row takes 4 bytes per pixel, so
			// 5 by 3 has stride 20 and 60 bytes.
			expectExactly<int64>({
				{ U"return Image(0).num_pixels();", 0 },
				{ U"return Image(16385, 1).num_pixels();", 0 },
				{ U"return Image(16384, 1).num_pixels();", 16384 },
				{ U"Image i(0, 5); return (i.isEmpty() ? 1000 : 0) + i.width() * 10 + i.height();", 1005 },
				{ U"Image i; return (i.isEmpty() ? 100 : 0) + (bool(i) ? 10 : 0) + i.width() + i.height();", 100 },
				{ U"return Image(uint64(4294967296) + 5).num_pixels();", 25 },
				{ U"return Image(size_t(-1), 1).num_pixels();", 0 },
				{ U"return Image(5, 3).stride();", 20 },
				{ U"return Image(5, 3).size_bytes();", 60 },
				{ U"Image i(4, 4); i.clear(); return i.width() + i.height() + (i.isEmpty() ? 100 : 0);", 100 },
				{ U"Image i(4, 4); i.release(); return i.width() + i.height() + (i.isEmpty() ? 100 : 0);", 100 },
				{ U"Image i(4, 3, Color(1, 2, 3)); i.shrink_to_fit(); return i[3, 2].g;", 2 },
				{ U"Image a(2, 2); Image b(3, 1); a.swap(b); return a.width() * 10 + b.width();", 32 },
				{ U"return int64(ImageFormat::Unspecified) * 10 + int64(ImageFormat::Unknown) + int64(ImageFormat::SVG) * 100;", 1100 },
			});
		}

		TEST_F(ScriptImage, PixelAccessChecksTheLinearIndex)
		{
			// The index is y * width + x, so Point(-1, 1) at width 4 is 4 - 1 = 3, the same pixel
			// as (3, 0).
			expectExactly<int64>({
				// (4, 0) on a 4-pixel-wide image is the first pixel of the second row.
				{ U"Image i(4, 3); i[0, 1] = Color(7, 0, 0); return i[4, 0].r;", 7 },
				{ U"Image i(4, 3); i[3, 0] = Color(9, 0, 0); return i[Point(-1, 1)].r;", 9 },
				{ U"Image i(4, 3); i[3, 2] = Color(5, 0, 0); return i[Point(3, 2)].r;", 5 },
				{ U"Image i(2, 2, Color(1, 1, 1)); i.fill(Color(3, 4, 5)); return i[1, 1].b;", 5 },
			});

			// A 4 by 3 image has indices 0 to 11. Both (4, 2) and (0, 3) give 12, the first one
			// past the end, and Point(-1, 0) gives -1. An empty image has no valid index.
			for (const char32* body : { U"Image i(4, 3); i[4, 2].r = 1;", U"Image i(4, 3); i[0, 3].r = 1;", U"Image i; Color c = i[0, 0];",
				U"Image i(4, 3); Color c = i[Point(-1, 0)];", U"Image i(4, 3); Color c = i[Point(0, 3)];" })
			{
				EXPECT_TRUE(exceptionOf(body).includes(OutOfBounds)) << String{ body } << ": " << exceptionOf(body);
			}

			// The second access would throw uncaught if the catch block had not run, so an empty
			// text proves the script handled the exception itself.
			EXPECT_EQ(exceptionOf(U"Image i(4, 3); int32 caught = 0; try { i[9, 9].r = 1; } catch { caught = 1; } if (caught != 1) { i[9, 9].r = 1; }"), U"");
		}

		TEST_F(ScriptImage, ClippingResizingAndChannels)
		{
			// Clipping keeps the requested size: the result is 4 wide although only 2 by 2 pixels
			// overlap, and c[3, 3] has alpha 0, giving 400 + 10 + 0.
			expectExactly<int64>({
				{ U"Image i(4, 4, Color(1, 2, 3)); Image c = i.clipped(2, 2, 4, 4); return c.width() * 100 + c[0, 0].r * 10 + c[3, 3].a;", 410 },
				{ U"Image i(6, 4); return i.squareClipped().width();", 4 },
				{ U"Image i(2, 2, Color(1, 2, 3)); i.RGBAtoBGRA(); return i[0, 0].r * 10 + i[0, 0].b;", 31 },
				{ U"Image i(2, 2); i.resize(3, 1, Color(8, 8, 8)); return i.width() * 10 + i[2, 0].r;", 38 },
				{ U"Image i(2, 2, Color(1, 1, 1)); i.resizeRows(3, Color(6, 6, 6)); return i.height() * 10 + i[1, 2].r;", 36 },
				{ U"Image a(2, 2, Color(4, 4, 4)); Image b = a.cloned(); a[0, 0] = Color(0, 0, 0); return b[0, 0].r;", 4 },
			});
		}

		TEST_F(ScriptImage, SavesAndDecodesAFile)
		{
			// The directory has to outlive every read of the path below.
			const TemporaryDirectory dir;
			const String path = (dir / U"dot.png");
			const Evaluated<bool> saved = eval<bool>(U"Image i(3, 2, Color(0, 0, 255)); i[2, 1] = Color(255, 0, 0); return i.save(\"" + path + U"\");");
			// Stops here on failure, since the checks below need the file.
			ASSERT_EQ(saved.value, true) << saved.error;
			// Decoding in C++ checks the script's save apart from the script's own file
			// constructor.
			const Image back{ path };
			ASSERT_EQ(back.width(), 3);
			EXPECT_EQ(back[Point(2, 1)], (Color{ 255, 0, 0 }));
			EXPECT_EQ(back[Point(0, 0)], (Color{ 0, 0, 255 }));
			EXPECT_EQ(eval<int64>(U"Image i(\"" + path + U"\"); return i.width() * 10 + i.height();").value, 32);
			// A missing file yields an empty image, and the script still runs to its return.
			EXPECT_EQ(eval<bool>(U"return Image(\"" + (dir / U"missing.png") + U"\").isEmpty();").value, true);
		}
	}
}
