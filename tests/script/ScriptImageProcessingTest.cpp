// Image processing and painting as scripts see them: every in-place form agrees with its copying
// form and returns its own image, the pixels and sizes of the colour, turn and resampling
// operations, the values of the option enumerations and what a stray option value does, arguments
// out of range, the outlines; then points, shapes and images painted and overwritten into an image,
// and a painted image saved as PNG and decoded again.
#include "ScriptValueTest.hpp"
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "image/Image.hpp"
#include "script/Script.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	namespace
	{
		// Adds a check for bodies that are joined from several strings at run time. The processing
		// and the painting tests use the same class under two aliases, which gives them separate
		// suite names.
		class ImageScriptTest : public ScriptValueTest
		{
		protected:
			/// Each body, built from parts, gives exactly its number.
			void expectEach(std::initializer_list<std::pair<String, int64>> cases)
			{
				for (const auto& [body, expected] : cases)
				{
					const Evaluated<int64> result = eval<int64>(body);
					// A build failure or an exception leaves the value empty, which differs from
					// every expected number, and the error text is then printed with the body.
					EXPECT_EQ(result.value, expected) << body << " " << result.error;
				}
			}
		};

		using ScriptImageProcessing = ImageScriptTest;
		using ScriptImagePainting = ImageScriptTest;

		/// Script helpers: same() compares sizes and every pixel; source() is a 5 x 4 image whose
		/// pixels all differ, with an alpha below 255 so that alpha handling shows.
		constexpr const char32* Helpers = UR"(
			bool same(const Image& in a, const Image& in b)
			{
				if ((a.width() != b.width()) || (a.height() != b.height())) { return false; }
				for (int32 y = 0; y < a.height(); ++y)
				{
					for (int32 x = 0; x < a.width(); ++x)
					{
						if (!(a[x, y] == b[x, y])) { return false; }
					}
				}
				return true;
			}

			Image source()
			{
				Image i(5, 4);
				for (int32 y = 0; y < 4; ++y)
				{
					for (int32 x = 0; x < 5; ++x)
					{
						i[x, y] = Color(uint8(x * 50 + 5), uint8(y * 70 + 3), uint8((x * 3 + y * 7) * 9), uint8(180 + x * 10 + y));
					}
				}
				return i;
			}

			// Black with white right and below the top-left pixel: only an 8-neighbour fill passes.
			Image diagonal() { Image i(2, 2, Color(0, 0, 0)); i[1, 0] = Color(255, 255, 255); i[0, 1] = Color(255, 255, 255); return i; }

			// Gray values that jump from pixel to pixel.
			Image noisy()
			{
				Image i(9, 9);
				for (int32 y = 0; y < 9; ++y) { for (int32 x = 0; x < 9; ++x) { uint8 v = uint8((x * 37 + y * 91 + x * y * 13) % 256); i[x, y] = Color(v, v, v); } }
				return i;
			}
		)";

		// Two pieces of script text whose resulting images are compared. The first test pairs an
		// in-place call with its copying form; the option test uses the same two fields for any
		// two expressions that give an image.
		struct FormPair
		{
			// A member call without its object, such as mirror(); the test puts the image variable
			// in front.
			const char32* inPlace;

			// The call with the same arguments that must leave its object unchanged and return the
			// result.
			const char32* copying;
		};

		TEST_F(ScriptImageProcessing, InPlaceAndCopyingFormsAgree)
		{
			// Both sides of a pair must carry the same arguments, and the call must change
			// source() visibly. A call with no effect on that image would set the thousands digit
			// in the check below.
			constexpr FormPair Pairs[] = {
				{ U"negate()", U"negated()" },
				{ U"grayscale()", U"grayscaled()" },
				{ U"sepia()", U"sepiaed()" },
				{ U"posterize(4)", U"posterized(4)" },
				{ U"brighten(30)", U"brightened(30)" },
				{ U"mirror()", U"mirrored()" },
				{ U"flip()", U"flipped()" },
				{ U"rotate90()", U"rotated90()" },
				{ U"rotate180()", U"rotated180()" },
				{ U"rotate270()", U"rotated270()" },
				{ U"gammaCorrect(2.2)", U"gammaCorrected(2.2)" },
				{ U"threshold(100)", U"thresholded(100)" },
				{ U"threshold(100, InvertColor::Yes)", U"thresholded(100, InvertColor::Yes)" },
				{ U"threshold_Otsu()", U"thresholded_Otsu()" },
				{ U"threshold_Otsu(InvertColor::Yes)", U"thresholded_Otsu(InvertColor::Yes)" },
				{ U"adaptiveThreshold(AdaptiveThresholdMethod::Mean, 3, 2.0)", U"adaptiveThresholded(AdaptiveThresholdMethod::Mean, 3, 2.0)" },
				{ U"adaptiveThreshold(AdaptiveThresholdMethod::Gaussian, 3, -1.0, InvertColor::Yes)", U"adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, 3, -1.0, InvertColor::Yes)" },
				{ U"mosaic(2)", U"mosaiced(2)" },
				{ U"mosaic(2, 3)", U"mosaiced(2, 3)" },
				{ U"spread(2)", U"spreaded(2)" },
				{ U"spread(1, 2)", U"spreaded(1, 2)" },
				{ U"blur(1)", U"blurred(1)" },
				{ U"blur(1, 2, BorderType::Replicate)", U"blurred(1, 2, BorderType::Replicate)" },
				{ U"medianBlur(3)", U"medianBlurred(3)" },
				{ U"gaussianBlur(1, BorderType::Reflect)", U"gaussianBlurred(1, BorderType::Reflect)" },
				{ U"gaussianBlur(1, 2)", U"gaussianBlurred(1, 2)" },
				{ U"bilateralFilter(3, 50.0, 50.0)", U"bilateralFiltered(3, 50.0, 50.0)" },
				{ U"dilate()", U"dilated()" },
				{ U"erode(2)", U"eroded(2)" },
				{ U"floodFill(Point(0, 0), Color(1, 2, 3), FloodFillConnectivity::Value8, 40, 40)", U"floodFilled(Point(0, 0), Color(1, 2, 3), FloodFillConnectivity::Value8, 40, 40)" },
				{ U"scale(10, 7, InterpolationAlgorithm::Nearest)", U"scaled(10, 7, InterpolationAlgorithm::Nearest)" },
				{ U"scale(Point(3, 2))", U"scaled(Point(3, 2))" },
				{ U"scale(0.5, InterpolationAlgorithm::Area)", U"scaled(0.5, InterpolationAlgorithm::Area)" },
				{ U"fit(20, 8)", U"fitted(20, 8)" },
				{ U"fit(Point(3, 8), AllowScaleUp::No, InterpolationAlgorithm::Linear)", U"fitted(Point(3, 8), AllowScaleUp::No, InterpolationAlgorithm::Linear)" },
				{ U"border(2)", U"bordered(2)" },
				{ U"border(1, 2, 3, 4, Color(9, 8, 7))", U"bordered(1, 2, 3, 4, Color(9, 8, 7))" },
			};

			for (const FormPair& pair : Pairs)
			{
				// The in-place form is applied to the result of itself, which must be the image.
				const String code = String{ Helpers } + UR"(
					int32 f()
					{
						Image src = source();
						Image a = src;
						Image r = a.)" + pair.inPlace + UR"(;
						Image b = src.)" + pair.copying + UR"(;
						return (same(a, b) ? 1 : 0) + (same(r, a) ? 10 : 0) + (same(src, source()) ? 100 : 0) + (same(a, src) ? 1000 : 0);
					})";
				// Each digit of the result answers one question: 1 for equal results of both
				// forms, 10 for the returned image being equal to the changed one, 100 for an
				// untouched source, 1000 for a call that changed nothing. If the copying form
				// changed src as well, src would equal a and the result would be 1011.
				const Evaluated<int32> result = run<int32>(code, U"f");
				// The test stops here when the script failed, because the next check reads the
				// value out of the optional.
				ASSERT_TRUE(result.value.has_value()) << String{ pair.inPlace } << " " << result.error;
				// Every form here changes the source, so the changed image differs from it.
				EXPECT_EQ(*result.value, 111) << String{ pair.inPlace };
			}

			// The reference returned is the image itself: a second mirror through it undoes the first.
			const Evaluated<int32> chained = run<int32>(String{ Helpers } + U"int32 f() { Image a = source(); a.mirror().mirror(); a.flip().rotate180().mirror(); return same(a, source()) ? 1 : 0; }", U"f");
			// The second chain also comes back to the start. In the 5 x 4 image, flip takes (x, y)
			// to (x, 3 - y), rotate180 takes that to (4 - x, y), and mirror returns it to (x, y).
			EXPECT_EQ(chained.value, 1) << chained.error;
		}

		// Several results are packed into one decimal number. For the negated colour, alpha 40 and
		// the channels 245, 235 and 225 give 40245235225, which needs int64 because it does not
		// fit in 32 bits. Brightening stops at the ends of the range: 250 + 30 becomes 255, and 10
		// - 20 becomes 0.
		TEST_F(ScriptImageProcessing, PixelsAndSizes)
		{
			// A quarter turn of a 4 x 3 image is 3 wide and 4 high, and its marked pixel adds the
			// final 1, hence 3401. Fitting 4 x 2 into 10 x 4 uses the smaller factor, 2 and not
			// 2.5, which gives 8 x 4. The four border widths run top, right, bottom, left: with 1,
			// 2, 3, 4 a 2 x 2 image becomes 2 + 2 + 4 = 8 wide and 2 + 1 + 3 = 6 high.
			expectExactly<int64>({
				// Colours: alpha stays.
				{ U"Image i(1, 1, Color(10, 20, 30, 40)); Color c = i.negated()[0, 0]; return int64(c.a) * 1000000000 + int64(c.r) * 1000000 + c.g * 1000 + c.b;", 40245235225 },
				{ U"Image i(1, 1, Color(100, 150, 200, 7)); Color c = i.grayscaled()[0, 0]; return int64(c.a) * 1000000000 + int64(c.r) * 1000000 + c.g * 1000 + c.b;", 7140140140 },
				{ U"Image i(1, 1, Color(250, 10, 0)); Color c = i.brightened(30)[0, 0]; return c.r * 1000000 + c.g * 1000 + c.b;", 255040030 },
				{ U"Image i(1, 1, Color(250, 10, 0)); Color c = i.brightened(-20)[0, 0]; return c.r * 1000000 + c.g * 1000 + c.b;", 230000000 },
				{ U"Image i(2, 1, Color(50, 50, 50)); i[1, 0] = Color(200, 200, 200); Image t = i.thresholded(100); return t[0, 0].r * 1000 + t[1, 0].g;", 255 },
				{ U"Image i(2, 1, Color(50, 50, 50)); i[1, 0] = Color(200, 200, 200); Image t = i.thresholded(100, InvertColor::Yes); return t[0, 0].r * 1000 + t[1, 0].g;", 255000 },
				// Mirroring and turns: where the top-left pixel goes, and the size.
				{ U"Image i(3, 1); i[0, 0] = Color(255, 0, 0); return i.mirrored()[2, 0].r;", 255 },
				{ U"Image i(1, 3); i[0, 0] = Color(255, 0, 0); return i.flipped()[0, 2].r;", 255 },
				{ U"Image i(4, 3); i[0, 0] = Color(255, 0, 0); Image r = i.rotated90(); return r.width() * 1000 + r.height() * 100 + r[2, 0].r / 255;", 3401 },
				{ U"Image i(4, 3); i[0, 0] = Color(255, 0, 0); Image r = i.rotated270(); return r.width() * 1000 + r.height() * 100 + r[0, 3].r / 255;", 3401 },
				{ U"Image i(4, 3); i[0, 0] = Color(255, 0, 0); Image r = i.rotated180(); return r.width() * 1000 + r.height() * 100 + r[3, 2].r / 255;", 4301 },
				// Resampling, fitting and borders.
				{ U"Image i(4, 4); Image s = i.scaled(8, 6); return s.width() * 100 + s.height();", 806 },
				{ U"Image i(4, 4); Image s = i.scaled(0.5); return s.width() * 100 + s.height();", 202 },
				{ U"Image i(4, 4); Image s = i.scaled(Point(3, 9)); return s.width() * 100 + s.height();", 309 },
				{ U"Image i(4, 2); Image s = i.fitted(10, 4); return s.width() * 100 + s.height();", 804 },
				{ U"Image i(4, 2); Image s = i.fitted(10, 4, AllowScaleUp::No); return s.width() * 100 + s.height();", 402 },
				{ U"Image i(3, 3, Color(0, 0, 0)); Image b = i.bordered(2); return b.width() * 100 + b.height() + (b[0, 0] == Palette::White ? 10000 : 0) + b[2, 2].r;", 10707 },
				{ U"Image i(2, 2); Image b = i.bordered(1, 2, 3, 4); return b.width() * 100 + b.height();", 806 },
				{ U"Image i(2, 2); i.border(1, Color(5, 6, 7)); return i.width() * 100 + i.height() + i[0, 0].b * 10000;", 70404 },
				// Warps: the identity keeps the image, a quarter turn swaps the sides.
				{ U"Image i(4, 2, Color(1, 2, 3)); Image w = i.warpAffine(Mat3x2::Identity()); return w.width() * 100 + w.height() + w[3, 1].b * 10000;", 30402 },
				{ U"Image i(4, 2, Color(1, 2, 3)); Image w = i.rotated(0.0); return w.width() * 100 + w.height() + w[3, 1].b * 10000;", 30402 },
				{ U"Image i(4, 2, Color(1, 2, 3)); return i.rotated(Math::HalfPi).height();", 4 },
				{ U"Image i(4, 2, Color(1, 2, 3)); Image w = i.warpPerspective(Quad(Vec2(0, 0), Vec2(4, 0), Vec2(4, 2), Vec2(0, 2))); return w.width() * 100 + w.height() + w[1, 1].g * 10000;", 20402 },
				// Flood fill: a 4-neighbour fill stops at a diagonal gap that an 8-neighbour fill passes.
				{ U"Image i(2, 2, Color(0, 0, 0)); i[1, 0] = Color(255, 255, 255); i[0, 1] = Color(255, 255, 255); Image a = i.floodFilled(Point(0, 0), Color(9, 9, 9)); return a[0, 0].r * 100 + a[1, 1].r;", 900 },
				{ U"Image i(2, 2, Color(0, 0, 0)); i[1, 0] = Color(255, 255, 255); i[0, 1] = Color(255, 255, 255); Image a = i.floodFilled(Point(0, 0), Color(9, 9, 9), FloodFillConnectivity::Value8); return a[0, 0].r * 100 + a[1, 1].r;", 909 },
			});
		}

		TEST_F(ScriptImageProcessing, OptionEnumerations)
		{
			// Each enumerator fills one decimal digit, so a changed value shows in its own place.
			// The last sum reads from right to left as Nearest 0, Linear 1, Cubic 2, Area 3,
			// Lanczos 4 and Auto 5. Leading zeros vanish: Mean 0 and Gaussian 1 give 1, and the
			// three border types give 12.
			expectExactly<int64>({
				{ U"return int64(AdaptiveThresholdMethod::Mean) * 10 + int64(AdaptiveThresholdMethod::Gaussian);", 1 },
				{ U"return int64(BorderType::Replicate) * 100 + int64(BorderType::Reflect) * 10 + int64(BorderType::Reflect_101);", 12 },
				{ U"return int64(FloodFillConnectivity::Value4) * 10 + int64(FloodFillConnectivity::Value8);", 48 },
				{ U"return int64(InterpolationAlgorithm::Nearest) + int64(InterpolationAlgorithm::Linear) * 10 + int64(InterpolationAlgorithm::Cubic) * 100"
					U" + int64(InterpolationAlgorithm::Area) * 1000 + int64(InterpolationAlgorithm::Lanczos) * 10000 + int64(InterpolationAlgorithm::Auto) * 100000;", 543210 },
			});
		}

		TEST_F(ScriptImageProcessing, AnOptionOutsideItsEnumerationActsAsTheDefault)
		{
			// 1 when the two images are the same; an expression that does not start with a call is a
			// member of source().
			const auto sameImages = [this](const FormPair& c)
				{
					// The text \"().\" marks an expression that begins with its own helper call,
					// such as diagonal().floodFilled(...). Anything else gets src. in front, so
					// blurred(1, BorderType(7)) becomes src.blurred(1, BorderType(7)).
					const auto image = [](const char32* e) { return (String{ e }.includes(U"().") ? String{ e } : (U"src." + String{ e })); };
					const Evaluated<int32> result = run<int32>(String{ Helpers } + U"int32 f() { Image src = source(); return same(" + image(c.inPlace) + U", " + image(c.copying) + U") ? 1 : 0; }", U"f");
					// This has to be an EXPECT, since the ASSERT macros of GoogleTest return
					// without a value and cannot be used in a lambda that returns one.
					EXPECT_TRUE(result.value.has_value()) << result.error;
					// A script that failed gives -1, which is neither of the two valid answers. It
					// therefore fails the list that expects 1 and also the list that expects 0.
					return result.value.value_or(-1);
				};

			// On the left is a value outside the enumeration, on the right the named option it
			// must act as. BorderType(256) is the exception to the fallback: its low byte is 0,
			// the value of Replicate, so it must not end up at Reflect_101 as 7 and -1 do.
			constexpr FormPair Cases[] = {
				{ U"blurred(1, BorderType(7))", U"blurred(1, BorderType::Reflect_101)" },
				{ U"gaussianBlurred(1, 1, BorderType(-1))", U"gaussianBlurred(1, 1, BorderType::Reflect_101)" },
				// Only the low byte of a script value is the engine's option.
				{ U"blurred(1, BorderType(256))", U"blurred(1, BorderType::Replicate)" },
				{ U"scaled(9, 7, InterpolationAlgorithm(99))", U"scaled(9, 7, InterpolationAlgorithm::Lanczos)" },
				{ U"diagonal().floodFilled(Point(0, 0), Color(9, 9, 9), FloodFillConnectivity(5))", U"diagonal().floodFilled(Point(0, 0), Color(9, 9, 9), FloodFillConnectivity::Value4)" },
				{ U"noisy().adaptiveThresholded(AdaptiveThresholdMethod(9), 5, 0.0)", U"noisy().adaptiveThresholded(AdaptiveThresholdMethod::Mean, 5, 0.0)" },
			};

			for (const FormPair& c : Cases)
			{
				// Equal images alone would also come from a binding that ignores its option
				// argument; the list of differing pairs below rules that out.
				EXPECT_EQ(sameImages(c), 1) << String{ c.inPlace };
			}

			// The options reach the engine: on this image each pair of values gives different pixels.
			constexpr FormPair Different[] = {
				{ U"blurred(1, BorderType::Replicate)", U"blurred(1, BorderType::Reflect_101)" },
				{ U"blurred(1, BorderType::Reflect)", U"blurred(1, BorderType::Reflect_101)" },
				{ U"scaled(9, 7, InterpolationAlgorithm::Nearest)", U"scaled(9, 7, InterpolationAlgorithm::Lanczos)" },
				{ U"scaled(9, 7, InterpolationAlgorithm::Linear)", U"scaled(9, 7, InterpolationAlgorithm::Cubic)" },
				{ U"diagonal().floodFilled(Point(0, 0), Color(9, 9, 9), FloodFillConnectivity::Value8)", U"diagonal().floodFilled(Point(0, 0), Color(9, 9, 9), FloodFillConnectivity::Value4)" },
				{ U"noisy().adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, 5, 0.0)", U"noisy().adaptiveThresholded(AdaptiveThresholdMethod::Mean, 5, 0.0)" },
				{ U"thresholded(100, InvertColor::Yes)", U"thresholded(100)" },
				{ U"fitted(20, 8, AllowScaleUp::No)", U"fitted(20, 8)" },
			};

			for (const FormPair& c : Different)
			{
				// The answer must be exactly 0. Images of different size also count as different,
				// as in the last pair: fitting 5 x 4 into 20 x 8 gives 10 x 8, but with
				// AllowScaleUp::No the image keeps its size.
				EXPECT_EQ(sameImages(c), 0) << String{ c.inPlace };
			}
		}

		// 403 stands for an image that is still 4 x 3 after calls with zero, negative or huge
		// arguments. Flood fills that start outside must not touch pixel (0, 0), whose red would
		// add 10000 or more. A scale to 0 x -5 or by 0.0 gives 1 x 1, hence 101. An empty image
		// stays empty through each operation and still returns normally.
		TEST_F(ScriptImageProcessing, ArgumentsOutOfRangeAndEmptyImages)
		{
			// Each gives a defined image and no exception; the number is its width * 100 + height.
			expectExactly<int64>({
				{ U"Image i(4, 3); i.mosaic(0); i.spread(-2); i.posterize(0); i.blur(-1); i.medianBlur(0); i.dilate(-1); i.erode(0); return i.width() * 100 + i.height();", 403 },
				{ U"Image i(4, 3); i.gaussianBlur(1000000); i.medianBlur(1000000); i.spread(1000000); i.mosaic(1000000, 1000000); return i.width() * 100 + i.height();", 403 },
				{ U"Image i(4, 3); i.bilateralFilter(-3, -1.0, 0.0); i.gammaCorrect(0.0); i.gammaCorrect(-1.0); return i.width() * 100 + i.height();", 403 },
				{ U"Image i(4, 3); i.floodFill(Point(-1, -1), Color(1, 1, 1)); i.floodFill(Point(4, 0), Color(1, 1, 1)); return i.width() * 100 + i.height() + i[0, 0].r * 10000;", 403 },
				// Resampling keeps every side within 1 to the largest side.
				{ U"Image i(4, 3); Image s = i.scaled(0, -5); return s.width() * 100 + s.height();", 101 },
				{ U"Image i(4, 3); Image s = i.scaled(0.0); return s.width() * 100 + s.height();", 101 },
				{ U"Image i(4, 3); Image b = i.bordered(-3); return b.width() * 100 + b.height();", 403 },
				{ U"Image i; Image r = i.rotated90(); return r.width() * 100 + r.height() + (r.isEmpty() ? 10000 : 0);", 10000 },
				{ U"Image i; Image r = i.adaptiveThresholded(AdaptiveThresholdMethod::Mean, 3, 2.0); return r.isEmpty() ? 1 : 0;", 1 },
				{ U"Image i; i.negate(); i.blur(2); i.scale(0.5); i.floodFill(Point(0, 0), Color(1, 1, 1)); return i.isEmpty() ? 1 : 0;", 1 },
				{ U"Image i; return i.alphaToPolygon().isEmpty() ? 1 : 0;", 1 },
			});

			// A threshold block of one pixel or less is refused by the filter itself; the script sees
			// the engine's exception, and the image stays as it was.
			for (const char32* body : { U"Image i(4, 3); i.adaptiveThreshold(AdaptiveThresholdMethod::Mean, 0, 1.0);",
				U"Image i(4, 3); Image j = i.adaptiveThresholded(AdaptiveThresholdMethod::Gaussian, -4, 1.0);" })
			{
				// AngelScript sets this general text when a registered function throws a C++
				// exception, so the message of the original exception is not what the script sees.
				// An empty string here would mean that the call returned normally.
				EXPECT_EQ(exceptionOf(body), U"Caught an exception from the application") << String{ body };
			}
		}

		// The block covers x from 3 to 6 and y from 2 to 4, so its bounding box starts at (3, 2),
		// read as 302. The Centered forms move the origin to the image centre (5, 5), which makes
		// that corner (-2, -3).
		TEST_F(ScriptImageProcessing, OutlinesFollowAlphaAndGray)
		{
			// An opaque 4 x 3 block in a transparent 10 x 10 image, and the same block in white on black.
			constexpr const char32* Block = U"Image i(10, 10, Color(0, 0, 0, 0)); for (int32 y = 2; y < 5; ++y) { for (int32 x = 3; x < 7; ++x) { i[x, y] = Color(255, 255, 255, 255); } }";

			// Adding 100 to each centred coordinate keeps both parts positive, so they do not mix
			// in the packed number: -2 and -3 become 98 and 97, hence 98097. For the grayscale
			// outlines each alpha is first set to 255, which leaves only brightness to tell the
			// block from its background.
			expectEach({
				{ U"Image i(8, 8, Color(255, 255, 255, 0)); return i.alphaToPolygon().isEmpty() ? 1 : 0;", 1 },
				{ String{ Block } + U" Polygon p = i.alphaToPolygon(); RectF r = p.boundingRect(); return int64(r.x) * 100 + int64(r.y);", 302 },
				{ String{ Block } + U" Polygon p = i.alphaToPolygonCentered(); RectF r = p.boundingRect(); return int64(r.x + 100) * 1000 + int64(r.y + 100);", 98097 },
				{ String{ Block } + U" i.fill(Color(0, 0, 0, 255)); return i.alphaToPolygon(160).isEmpty() ? 1 : 0;", 0 },
				{ String{ Block } + U" for (int32 y = 0; y < 10; ++y) { for (int32 x = 0; x < 10; ++x) { i[x, y].a = 255; } } RectF r = i.grayscaleToPolygon().boundingRect(); return int64(r.x) * 100 + int64(r.y);", 302 },
				{ String{ Block } + U" for (int32 y = 0; y < 10; ++y) { for (int32 x = 0; x < 10; ++x) { i[x, y].a = 255; } } RectF r = i.grayscaleToPolygonCentered(200, AllowHoles::No).boundingRect(); return int64(r.x + 100) * 1000 + int64(r.y + 100);", 98097 },
				{ String{ Block } + U" return i.alphaToPolygon().area() > 0 ? 1 : 0;", 1 },
			});
		}

		// ---- Painting --------------------------------------------------------------------------------

		TEST_F(ScriptImagePainting, PointsBlendOrOverwriteInsideTheImageOnly)
		{
			// Each body paints into a 3 x 2 opaque black image and returns pixel (1, 1) as 0xRRGGBBAA.
			const auto pixel = [](const String& body) { return U"Image i(3, 2, Color(0, 0, 0, 255)); " + body + U" Color c = i[1, 1]; return (int64(c.r) << 24) + (int64(c.g) << 16) + (int64(c.b) << 8) + c.a;"; };
			// Red at alpha 128 over black gives 255 * 128 / 255 = 128, the 0x80 of the first case,
			// and the destination keeps its alpha of 255. The fifth case shows the same rule with
			// a destination alpha of 40, which is 0x28. Overwriting copies all four channels, so
			// even alpha 0 arrives. The channels are widened to int64 because a red of 128 or
			// more, shifted by 24 bits, exceeds a signed 32-bit value.
			const struct { String body; int64 expected; } cases[] = {
				{ pixel(U"Point(1, 1).paint(i, Color(255, 0, 0, 128));"), 0x800000FF },
				{ pixel(U"Point(1, 1).paint(i, Color(10, 20, 30, 255));"), 0x0A141EFF },
				{ pixel(U"Point(1, 1).paint(i, Color(10, 20, 30, 0));"), 0x000000FF },
				{ pixel(U"Point(1, 1).overwrite(i, Color(9, 9, 9, 0));"), 0x09090900 },
				{ pixel(U"i[1, 1] = Color(0, 0, 0, 40); Point(1, 1).paint(i, Color(200, 100, 50, 255));"), 0xC8643228 },
				// The returned point is the point itself.
				{ pixel(U"Point p(1, 1); Point q = p.paint(i, Color(255, 255, 255)).overwrite(i, Color(1, 2, 3, 4)); if (q != p) { return -1; }"), 0x01020304 },
			};

			for (const auto& c : cases)
			{
				const Evaluated<int64> result = eval<int64>(c.body);
				// The last body returns -1 early if the chained calls gave back a different point,
				// which no packed colour can equal.
				EXPECT_EQ(result.value, c.expected) << c.body << " " << result.error;
			}

			// Outside the image nothing changes (and nothing is written past the pixels).
			expectExactly<int64>({
				{ U"Image i(3, 2, Color(0, 0, 0, 255)); Point(3, 0).paint(i, Color(255, 0, 0)); Point(-1, 0).overwrite(i, Color(255, 0, 0)); Point(0, 2).overwrite(i, Color(255, 0, 0));"
					U" Point(-1, 1).paint(i, Color(255, 0, 0)); int64 s = 0; for (int32 y = 0; y < 2; ++y) { for (int32 x = 0; x < 3; ++x) { s += i[x, y].r; } } return s;", 0 },
				{ U"Image i; Point(0, 0).overwrite(i, Color(255, 0, 0)); return i.isEmpty() ? 1 : 0;", 1 },
			});
		}

		// The three operations differ in what they do with alpha. paint keeps the alpha of the
		// destination, overwrite replaces it, and stamp keeps the larger one: 128 over 64 gives
		// 128, and 128 over 200 stays 200.
		TEST_F(ScriptImagePainting, ImagesIntoImages)
		{
			// A 2 x 2 source of half-transparent red with one opaque green pixel, into a 6 x 6 image.
			constexpr const char32* Setup = U"Image d(6, 6, Color(0, 0, 255, 255)); Image s(2, 2, Color(255, 0, 0, 128)); s[1, 1] = Color(0, 255, 0, 255);"
				U" Image t(6, 6, Color(0, 0, 0, 0));";

			// Painted at (1, 2), the source pixel (0, 0) lands on d[1, 2] and the green pixel (1,
			// 1) on d[2, 3]. Half-transparent red over blue gives red 128 and blue 127, so the
			// first case reads 255, 128, 127, 255. For the At forms, half of the 2 x 2 size is 1,
			// so the point (3, 3) puts the top-left at (2, 2). The clipped case leaves both blue
			// corners alone, 255 + 255 = 510.
			expectEach({
				// paint: blended by the source alpha, the destination alpha kept; opaque pixels replace.
				{ String{ Setup } + U" s.paint(d, 1, 2); return int64(d[2, 3].g) * 1000000000 + int64(d[1, 2].r) * 1000000 + d[1, 2].b * 1000 + d[1, 2].a;", 255128127255 },
				{ String{ Setup } + U" s.paint(d, Point(1, 2)); return d[2, 3].g * 1000 + d[0, 0].b;", 255255 },
				// overwrite: all four channels copied.
				{ String{ Setup } + U" s.overwrite(d, 4, 4); return d[4, 4].r * 1000 + d[4, 4].a;", 255128 },
				{ String{ Setup } + U" s.overwrite(d, Point(-1, -1)); return d[0, 0].g * 1000 + d[1, 1].b;", 255255 },
				// stamp: into a transparent destination the source is copied whole.
				{ String{ Setup } + U" s.stamp(t, 0, 0); return t[0, 0].r * 1000 + t[0, 0].a;", 255128 },
				{ String{ Setup } + U" s.stamp(t, Point(2, 2)); return t[3, 3].g * 1000 + t[3, 3].a;", 255255 },
				// Elsewhere stamp blends as paint does and keeps the larger alpha.
				{ String{ Setup } + U" Image u(6, 6, Color(0, 0, 0, 64)); s.stamp(u, 0, 0); return int64(u[0, 0].r) * 1000000 + u[0, 0].a * 1000 + u[1, 1].a;", 128128255 },
				{ String{ Setup } + U" Image u(6, 6, Color(0, 0, 0, 200)); s.stamp(u, 0, 0); return u[0, 0].a;", 200 },
				// The At forms centre the source: its top-left is the point minus half its size.
				{ String{ Setup } + U" s.overwriteAt(d, 3, 3); return d[2, 2].a * 1000 + d[3, 3].g;", 128255 },
				{ String{ Setup } + U" s.overwriteAt(d, Point(1, 1)); return d[0, 0].a * 1000 + d[1, 1].g;", 128255 },
				{ String{ Setup } + U" s.paintAt(d, 3, 3); return d[3, 3].g * 1000 + d[3, 3].a;", 255255 },
				{ String{ Setup } + U" s.paintAt(d, Point(3, 3), Color(255, 255, 255, 0)); return d[3, 3].b;", 255 },
				{ String{ Setup } + U" s.stampAt(t, 3, 3); return t[2, 2].a * 1000 + t[3, 3].g;", 128255 },
				{ String{ Setup } + U" s.stampAt(t, Point(3, 3)); return t[3, 3].a;", 255 },
				// Clipped to the destination.
				{ String{ Setup } + U" s.overwrite(d, 100, -100); s.paint(d, -2, -2); s.stamp(d, 6, 6); return d[0, 0].b + d[5, 5].b;", 510 },
			});

			// Painting an image into itself leaves it unchanged.
			const Evaluated<int32> self = run<int32>(String{ Helpers } + U"int32 f() { Image a = source(); a.paint(a, 1, 1); a.stamp(a, 0, 0); a.overwrite(a, Point(2, 1)); a.paintAt(a, 2, 2); return same(a, source()) ? 1 : 0; }", U"f");
			// Most of these calls use an offset, so source and destination pixels would overlap
			// and a copy that did run would show as a difference. The comparison is with a freshly
			// built source(), not with a saved copy.
			EXPECT_EQ(self.value, 1) << self.error;
		}

		// A row passes only if both ways of drawing cover the inner pixel and leave the outer one
		// untouched. Using two images keeps the painted result from being mixed with the red that
		// was written before.
		TEST_F(ScriptImagePainting, ShapesCoverTheirPixelsOnly)
		{
			// Each shape is overwritten in red and then painted in half-transparent green into a 20 x 20
			// opaque black image; the answer is 1 when (ix, iy) turned red (wholly, or partly on an
			// antialiased edge) and (ox, oy) stayed black, plus 10 when painting made (ix, iy) a blend
			// and left (ox, oy) black.
			struct ShapeCase
			{
				// The declaration of a script variable, without its semicolon. It has to be named
				// r, because the two calls use that name.
				const char32* shape;

				// The call that draws with red into the image i.
				const char32* overwrite;

				// The matching call with green. It is also written for i and is redirected to j
				// when the script is put together, so the image must be the first argument and be
				// followed by a comma.
				const char32* paint;

				// The pixel that must be covered, then the pixel that must stay black. For frames
				// the second one may lie inside the shape, which shows that the interior is not
				// filled.
				int32 ix, iy, ox, oy;
			};

			// The pixels are mostly chosen close to an edge. Rect(4, 4, 6, 5) covers x from 4 to 9
			// and y from 4 to 8, so (9, 8) is its last pixel and (10, 8) is just outside. A line
			// at y = 10 with thickness 5 reaches row 12 but not row 15. The closing side of the
			// open line string runs from (17, 17) back to (2, 2) and so passes (10, 10). The
			// shifted polygons must leave (5, 5) black, which their unshifted square would cover.
			constexpr ShapeCase Cases[] = {
				{ U"Rect r(4, 4, 6, 5)", U"r.overwrite(i, red)", U"r.paint(i, green)", 9, 8, 10, 8 },
				{ U"RectF r(4.5, 4.5, 6, 5)", U"r.overwrite(i, red)", U"r.paint(i, green)", 4, 4, 10, 4 },
				{ U"Rect r(4, 4, 6, 5)", U"r.overwriteFrame(i, red)", U"r.paintFrame(i, green)", 4, 6, 5, 6 },
				{ U"RectF r(4, 4, 6, 5)", U"r.overwriteFrame(i, red)", U"r.paintFrame(i, green)", 9, 8, 8, 7 },
				{ U"Circle r(10, 10, 5)", U"r.overwrite(i, red)", U"r.paint(i, green)", 10, 10, 16, 10 },
				{ U"Circle r(10, 10, 5)", U"r.overwrite(i, red, Antialiased::No)", U"r.paint(i, green, Antialiased::No)", 13, 10, 3, 3 },
				{ U"Circle r(10, 10, 6)", U"r.overwriteFrame(i, 1, 1, red)", U"r.paintFrame(i, 1.0, 1.0, green)", 10, 4, 10, 10 },
				{ U"Circle r(10, 10, 6)", U"r.overwriteFrame(i, 1, 1, red, Antialiased::No)", U"r.paintFrame(i, 1, 1, green, Antialiased::No)", 16, 10, 12, 10 },
				{ U"Ellipse r(10, 10, 8, 3)", U"r.overwrite(i, red)", U"r.paint(i, green)", 16, 10, 10, 15 },
				{ U"Line r(2, 10, 17, 10)", U"r.overwrite(i, red)", U"r.paint(i, green)", 9, 10, 9, 13 },
				{ U"Line r(2, 10, 17, 10)", U"r.overwrite(i, 5, red, Antialiased::No)", U"r.paint(i, 5, green)", 9, 12, 9, 15 },
				{ U"Line r(2, 10, 17, 10)", U"r.overwriteArrow(i, 2, Vec2(6, 6), red)", U"r.paintArrow(i, 2, Vec2(6, 6), green)", 16, 10, 3, 14 },
				{ U"Line r(2, 10, 17, 10)", U"r.overwriteDoubleHeadedArrow(i, 2, Vec2(6, 6), red)", U"r.paintDoubleHeadedArrow(i, 2, Vec2(6, 6), green)", 3, 10, 10, 15 },
				{ U"Triangle r(2, 2, 17, 2, 2, 17)", U"r.overwrite(i, red)", U"r.paint(i, green)", 5, 5, 15, 15 },
				{ U"Triangle r(2, 2, 17, 2, 2, 17)", U"r.overwriteFrame(i, 1, red)", U"r.paintFrame(i, 1, green)", 9, 2, 6, 6 },
				{ U"Quad r(Vec2(3, 3), Vec2(16, 3), Vec2(16, 16), Vec2(3, 16))", U"r.overwrite(i, red, Antialiased::No)", U"r.paint(i, green)", 10, 10, 1, 1 },
				{ U"Quad r(Vec2(3, 3), Vec2(16, 3), Vec2(16, 16), Vec2(3, 16))", U"r.overwriteFrame(i, 1, red)", U"r.paintFrame(i, 1, green)", 3, 10, 10, 10 },
				{ U"RoundRect r(3, 3, 14, 14, 3)", U"r.overwrite(i, red)", U"r.paint(i, green)", 10, 10, 1, 1 },
				{ U"RoundRect r(3, 3, 14, 14, 3)", U"r.overwriteFrame(i, 1, 1, red)", U"r.paintFrame(i, 1, 1, green)", 10, 3, 10, 10 },
				{ U"Polygon r = Rect(4, 4, 8, 8).asPolygon()", U"r.overwrite(i, red, Antialiased::No)", U"r.paint(i, green)", 6, 6, 14, 14 },
				{ U"Polygon r = Rect(0, 0, 6, 6).asPolygon()", U"r.overwrite(i, 10, 10, red)", U"r.paint(i, 10, 10, green)", 13, 13, 5, 5 },
				{ U"Polygon r = Rect(0, 0, 6, 6).asPolygon()", U"r.overwrite(i, Vec2(10, 10), red, Antialiased::No)", U"r.paint(i, Vec2(10, 10), green)", 13, 13, 5, 5 },
				{ U"LineString r = { Vec2(2, 2), Vec2(17, 2), Vec2(17, 17) }", U"r.overwrite(i, red)", U"r.paint(i, green)", 17, 10, 2, 10 },
				{ U"LineString r = { Vec2(2, 2), Vec2(17, 2), Vec2(17, 17) }", U"r.overwrite(i, 3, red, Antialiased::No)", U"r.paint(i, 3, green)", 10, 3, 10, 6 },
				{ U"LineString r = { Vec2(2, 2), Vec2(17, 2), Vec2(17, 17) }", U"r.overwriteClosed(i, red)", U"r.paintClosed(i, green)", 10, 10, 5, 14 },
				{ U"LineString r = { Vec2(2, 2), Vec2(17, 2), Vec2(17, 17) }", U"r.overwriteClosed(i, 3, red)", U"r.paintClosed(i, 3, green)", 10, 10, 5, 14 },
			};

			for (const ShapeCase& c : Cases)
			{
				// Both positions become script index text, for example [9, 8], which is appended
				// to the image name.
				const String where = U"[" + Format(c.ix) + U", " + Format(c.iy) + U"]";
				const String outside = U"[" + Format(c.ox) + U", " + Format(c.oy) + U"]";
				// The replacement of \"(i,\" by \"(j,\" turns r.paint(i, green) into r.paint(j,
				// green). The first test accepts any red above 0, since an antialiased edge is
				// only partly covered. The second needs green strictly between 0 and 255, because
				// a value of 255 would mean that the colour was copied instead of blended. Both
				// require alpha to stay 255.
				const String body = String{ c.shape } + U"; Color red(255, 0, 0, 255); Color green(0, 255, 0, 128);"
					U" Image i(20, 20, Color(0, 0, 0, 255)); " + c.overwrite + U";"
					U" Color o = i" + where + U"; int32 answer = ((o.r > 0) && (o.g == 0) && (o.b == 0) && (o.a == 255) && (i" + outside + U" == Color(0, 0, 0, 255))) ? 1 : 0;"
					U" Image j(20, 20, Color(0, 0, 0, 255)); " + String{ c.paint }.replaced(U"(i,", U"(j,") + U";"
					U" Color p = j" + where + U"; if ((p.g > 0) && (p.g < 255) && (p.a == 255) && (j" + outside + U" == Color(0, 0, 0, 255))) { answer += 10; }"
					U" return answer;";
				const Evaluated<int32> result = eval<int32>(body);
				// 11 means that both ways passed. 10 points to the overwrite call and 1 to the
				// paint call.
				EXPECT_EQ(result.value, 11) << String{ c.shape } << " / " << String{ c.overwrite } << " " << result.error;
			}
		}

		// Shapes can be chained because each call returns the shape. The checks read a property of
		// the shape after two calls: the same rectangle, the radius 1, the two points of the line
		// string.
		TEST_F(ScriptImagePainting, ShapesReturnThemselvesAndClipToTheImage)
		{
			// In the bodies with shapes outside the image, the red channel is summed over all 16
			// pixels, so a single written pixel makes the result differ from 0. The coordinates
			// include 1e9 and -1e300, the latter far beyond the range of int32, along with
			// negative radii and thicknesses and shapes without points or area.
			expectExactly<int64>({
				{ U"Image i(4, 4); Rect r(1, 1, 2, 2); return (r.paint(i, Color(1, 1, 1)).overwrite(i, Color(2, 2, 2)) == r) ? 1 : 0;", 1 },
				{ U"Image i(4, 4); Circle c(1, 1, 1); return (c.paint(i, Color(1, 1, 1)).overwrite(i, Color(2, 2, 2)).r == 1) ? 1 : 0;", 1 },
				{ U"Image i(4, 4); LineString l = { Vec2(0, 0), Vec2(3, 3) }; return int64(l.paint(i, Color(1, 1, 1)).overwriteClosed(i, Color(2, 2, 2)).size());", 2 },
				// Shapes far outside the image, huge or degenerate, change nothing and raise nothing.
				{ U"Image i(4, 4, Color(0, 0, 0)); Rect(-100, -100, 50, 50).overwrite(i, Color(255, 0, 0)); Circle(1e9, 1e9, 1e9).paint(i, Color(255, 0, 0));"
					U" Line(-1e300, 0, -1e300, 1).overwrite(i, 1000000, Color(255, 0, 0)); Triangle(-9, -9, -1, -9, -9, -1).paint(i, Color(255, 0, 0));"
					U" Ellipse(-50, 10, 3, 3).overwrite(i, Color(255, 0, 0)); Circle(2, 2, -3).overwriteFrame(i, -1, -1, Color(255, 0, 0)); Polygon().paint(i, Color(255, 0, 0)); LineString().overwriteClosed(i, Color(255, 0, 0));"
					U" Rect(1, 1, 0, 0).paintFrame(i, Color(255, 0, 0)); int64 s = 0; for (int32 y = 0; y < 4; ++y) { for (int32 x = 0; x < 4; ++x) { s += i[x, y].r; } } return s;", 0 },
				{ U"Image i; Rect(0, 0, 4, 4).overwrite(i, Color(255, 0, 0)); Circle(0, 0, 4).paint(i, Color(255, 0, 0)); Line(0, 0, 4, 4).overwrite(i, Color(1, 1, 1)); return i.isEmpty() ? 1 : 0;", 1 },
			});
		}

		// The script makes seven checks, and each one that holds adds its own power of ten. Every
		// drawing starts from a copy of black or clear, so no check depends on what an earlier one
		// painted.
		TEST_F(ScriptImagePainting, TextIntoImages)
		{
			// Glyph bitmaps need the font component, so this runs in a headless engine.
			constexpr const char32* Code = UR"(
				bool same(const Image& in a, const Image& in b)
				{
					if ((a.width() != b.width()) || (a.height() != b.height())) { return false; }
					for (int32 y = 0; y < a.height(); ++y) { for (int32 x = 0; x < a.width(); ++x) { if (!(a[x, y] == b[x, y])) { return false; } } }
					return true;
				}

				// Pixels whose red is above half, and their bounding box's centre (x * 1000 + y).
				int32 lit(const Image& in i) { int32 n = 0; for (int32 y = 0; y < i.height(); ++y) { for (int32 x = 0; x < i.width(); ++x) { if (i[x, y].r > 128) { ++n; } } } return n; }

				int32 litCentre(const Image& in i)
				{
					int32 x0 = 100000, y0 = 100000, x1 = -1, y1 = -1;
					for (int32 y = 0; y < i.height(); ++y) { for (int32 x = 0; x < i.width(); ++x) { if (i[x, y].r > 128) { x0 = Min(x0, x); x1 = Max(x1, x); y0 = Min(y0, y); y1 = Max(y1, y); } } }
					return ((x0 + x1) / 2) * 1000 + (y0 + y1) / 2;
				}

				int32 count(const Image& in i, uint8 alphaAbove) { int32 n = 0; for (int32 y = 0; y < i.height(); ++y) { for (int32 x = 0; x < i.width(); ++x) { if (i[x, y].a > alphaAbove) { ++n; } } } return n; }

				int32 f()
				{
					Font font(32);
					DrawableText t = font("WW");
					Image black(128, 64, Color(0, 0, 0, 255));
					Image clear(128, 64, Color(0, 0, 0, 0));
					int32 answer = 0;

					// paint: red glyphs on black, the alpha kept; the two position forms agree.
					Image a = black; t.paint(a, 10, 10, Color(255, 0, 0));
					Image b = black; t.paint(b, Vec2(10, 10), Color(255, 0, 0));
					if ((lit(a) > 20) && (count(a, 254) == 128 * 64) && same(a, b)) { answer += 1; }

					// stamp raises a transparent destination's alpha where paint does not.
					Image c = clear; t.stamp(c, 10, 10);
					Image d = clear; t.stamp(d, Vec2(10, 10));
					Image e = clear; t.paint(e, 10, 10);
					if ((count(c, 0) > 20) && same(c, d) && (count(e, 0) == 0)) { answer += 10; }

					// overwrite copies the glyph pixels, alpha included.
					Image g = black; t.overwrite(g, 10, 10);
					Image h = black; t.overwrite(h, Vec2(10, 10));
					if ((count(g, 254) < 128 * 64) && same(g, h)) { answer += 100; }

					// The At forms centre the text on the point.
					Image k = black; t.paintAt(k, 64, 32, Color(255, 0, 0));
					Image l = black; t.paintAt(l, Vec2(64, 32), Color(255, 0, 0));
					int32 centre = litCentre(k);
					if (same(k, l) && (Abs(centre / 1000 - 64) <= 4) && (Abs(centre % 1000 - 32) <= 6)) { answer += 1000; }
					Image m = clear; t.stampAt(m, 64, 32);
					Image n = clear; t.stampAt(n, Vec2(64, 32));
					Image o = black; t.overwriteAt(o, 64, 32);
					Image p = black; t.overwriteAt(p, Vec2(64, 32));
					if (same(m, n) && (count(m, 0) > 20) && same(o, p) && !same(o, black)) { answer += 10000; }

					// Outside the image nothing changes.
					Image q = black; t.paint(q, 1000, 10); t.stamp(q, -1000, -1000); t.overwrite(q, 10, 1000);
					if (same(q, black)) { answer += 100000; }

					// A text written after shaping is painted as written.
					t.text = ".";
					Image r = black; t.paint(r, 10, 10, Color(255, 0, 0));
					Image s = black; font(".").paint(s, 10, 10, Color(255, 0, 0));
					if (same(r, s) && (lit(r) < lit(a))) { answer += 1000000; }
					return answer;
				}
			)";

			// Both results live outside the lambda, which captures them by reference, so that they
			// can be checked after the engine has ended.
			int32 answer = 0;
			String error;
			// The script runs through the Script class inside this engine, not through the host of
			// the fixture.
			const int exitCode = RunEngineWith([&]
				{
					// An Error is kept as text here and does not leave the callback. The answer
					// then stays 0, and the check of the error text shows the cause.
					try
					{
						answer = Script::FromCode(Code).call<int32>(U"f");
					}
					catch (const Error& e)
					{
						error = e.what();
					}
				});

			EXPECT_EQ(exitCode, 0);
			EXPECT_EQ(error, U"");
			// A 0 digit names the check that failed: 1111011 would mean that the third one,
			// overwriting with the alpha of the glyphs, did not hold.
			EXPECT_EQ(answer, 1111111);
		}

		// The script paints and saves the picture, and C++ loads the file and compares single
		// pixels. This covers the whole way from the script's drawing calls through the encoder
		// and back.
		TEST_F(ScriptImagePainting, APaintedImageSavedAsPNG)
		{
			const TemporaryDirectory dir;
			const String path = (dir / U"painted.png");
			// Antialiasing is off for both shapes so that each checked pixel has one exact colour
			// and no blend. PNG is lossless, so the colours can be compared for equality after
			// decoding.
			const Evaluated<bool> saved = eval<bool>(U"Image i(40, 30, Color(10, 20, 30, 255));"
				U" Circle(12, 12, 6).overwrite(i, Color(255, 0, 0, 255), Antialiased::No);"
				U" Line(0, 25, 39, 25).overwrite(i, 3, Color(0, 0, 255, 255), Antialiased::No);"
				U" return i.save(\"" + path + U"\");");
			// Without a saved file there is nothing to load, so the test ends here.
			ASSERT_EQ(saved.value, true) << saved.error;

			const Image png{ FilePath{ path } };
			// The size is asserted before the pixels are read, since the positions below are valid
			// only in a 40 x 30 image.
			ASSERT_EQ(png.size(), (Point{ 40, 30 }));

			// These are the centre of the circle and points at most 4 pixels from it, well within
			// the radius of 6, so the exact shape of the rim does not matter.
			for (const Point p : { Point{ 12, 12 }, Point{ 8, 12 }, Point{ 16, 12 }, Point{ 12, 8 }, Point{ 12, 16 }, Point{ 10, 10 } })
			{
				EXPECT_EQ(png[p], (Color{ 255, 0, 0, 255 })) << p.x << ", " << p.y;
			}

			// The line is 3 thick around y = 25 and covers rows 24 to 26; the points take one
			// pixel from each row, at both ends and in the middle.
			for (const Point p : { Point{ 0, 25 }, Point{ 20, 24 }, Point{ 39, 26 } })
			{
				EXPECT_EQ(png[p], (Color{ 0, 0, 255, 255 })) << p.x << ", " << p.y;
			}

			// The background must be intact close to the shapes too: (12, 20) and (20, 12) are 8
			// pixels from the centre of the circle, 2 beyond its radius. The corners (0, 0) and
			// (39, 29) show that the image was saved whole.
			for (const Point p : { Point{ 30, 5 }, Point{ 12, 20 }, Point{ 20, 12 }, Point{ 0, 0 }, Point{ 39, 29 } })
			{
				EXPECT_EQ(png[p], (Color{ 10, 20, 30, 255 })) << p.x << ", " << p.y;
			}
		}
	}
}
