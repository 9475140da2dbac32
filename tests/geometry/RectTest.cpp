/*
 * Pins down the integer and the floating-point rectangle side by side, since they share most
 * operations but differ in truncation, wrapping and the type named in exceptions. The value tests
 * compare results with hand-computed ones. The drawing tests open a recording renderer, draw, and
 * read the recorded operation, arguments and colours, so the scope has to come before the draw.
 * The last tests cover textures, triangulation and the ring of points for rounded corners, whose
 * density depends on the current renderer's scaling.
 */
#include <gtest/gtest.h>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include "base/Format.hpp"
#include "base/HashMap.hpp"
#include "fakes/RecordingRenderer2D.hpp"
#include "geometry/Line.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeTriangulation.hpp"
#include "geometry/Triangle.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TextureRegion.hpp"
#include "ShapeTestSupport.hpp"

namespace qrv
{
	using fakes::ScopedRenderer2D;
	using testing::FloatsNear;
	using testing::PointsNear;
	using testing::Vec2Near;

	// ---- Construction and geometry --------------------------------------------------------------------

	TEST(Rect, ConstructorsPlaceAndSizeAsGiven)
	{
		// One number is a square at the origin, two are a size at the origin, and three are a
		// position with a square size.
		EXPECT_EQ((Rect{ 5 }), (Rect{ 0, 0, 5, 5 }));
		EXPECT_EQ((Rect{ 3, 4 }), (Rect{ 0, 0, 3, 4 }));
		EXPECT_EQ((Rect{ Point(3, 4) }), (Rect{ 0, 0, 3, 4 }));
		EXPECT_EQ((Rect{ 1, 2, 5 }), (Rect{ 1, 2, 5, 5 }));
		EXPECT_EQ((Rect{ Point(1, 2), Point(3, 4) }), (Rect{ 1, 2, 3, 4 }));
		// The points may be any two opposite corners: the smaller x and y, 4 and 2, become the
		// position, and the differences, 6 and 6, the size.
		EXPECT_EQ(Rect::FromPoints(Point(10, 2), Point(4, 8)), (Rect{ 4, 2, 6, 6 }));
		EXPECT_EQ(Rect::Empty(), (Rect{ 0, 0, 0, 0 }));
	}

	TEST(Rect, CentreConstructorsTruncateTheCentreAndHalveInIntegers)
	{
		// The centre is cut toward zero to (0, 0), and half of 3 is 1 in integers, which gives -1
		// for both coordinates.
		EXPECT_EQ((Rect{ Arg::center(Vec2{ 0.5, -0.5 }), 3 }), (Rect{ -1, -1, 3, 3 }));
		EXPECT_EQ((Rect{ Arg::center(Vec2{ 10, 10 }), 4, 5 }), (Rect{ 8, 8, 4, 5 }));
		// -2.7 becomes -2 and 2.7 becomes 2; less 5 / 2 = 2 that is -4 and 0.
		EXPECT_EQ((Rect{ Arg::center(-2.7, 2.7), Point(5, 5) }), (Rect{ -4, 0, 5, 5 }));
		EXPECT_EQ((Rect{ Arg::center(Point(3, 3)), 2 }), (Rect{ 2, 2, 2, 2 }));
		// The centre loses its fraction here too, 10.7 to 10 and -0.5 to 0, but half the size
		// stays 1.5: 10 - 1.5 = 8.5 and 0 - 1.5 = -1.5.
		EXPECT_EQ((RectF{ Arg::center(10.7, -0.5), 3.0 }), (RectF{ 8.5, -1.5, 3, 3 }));
		// Integer halving places the corner at -2, whereas the RectF below keeps -2.5.
		EXPECT_EQ((Rect{ 10, 10, 5, 5 }.setCenter(0, 0)), (Rect{ -2, -2, 5, 5 }));
		EXPECT_EQ((RectF{ 10, 10, 5, 5 }.setCenter(0, 0)), (RectF{ -2.5, -2.5, 5, 5 }));
	}

	TEST(Rect, EmptinessIsAnExactZeroSize)
	{
		// A negative size is not empty. Code that needs a positive area has to test the sign
		// itself, as the triangulation and the one-colour frame do.
		EXPECT_FALSE((Rect{ 5, 5, -3, 4 }).isEmpty());
		EXPECT_TRUE((Rect{ 5, 5, 0, 4 }).isEmpty());
		EXPECT_TRUE(static_cast<bool>(Rect{ 1, 1 }));
		EXPECT_TRUE((RectF{ 0, 0, 0.0, 1 }).isEmpty());
		EXPECT_FALSE((RectF{ 0, 0, -0.5, 1 }).isEmpty());
	}

	TEST(Rect, CornersSidesAndTrianglesRunClockwise)
	{
		// Corner 0 is the top left; the far corners are x + w = 11 and y + h = 22.
		const Rect r{ 1, 2, 10, 20 };
		EXPECT_EQ(r.point(0), Point(1, 2));
		EXPECT_EQ(r.point(1), Point(11, 2));
		EXPECT_EQ(r.point(2), Point(11, 22));
		EXPECT_EQ(r.point(3), Point(1, 22));
		// Sides keep the clockwise direction, so the bottom one runs from right to left and the
		// left one from bottom to top.
		EXPECT_EQ(r.side(2), (Line{ 11, 22, 1, 22 }));
		EXPECT_EQ(r.left(), (Line{ 1, 22, 1, 2 }));
		// The split is the same as for Quad: corners 0, 1, 3 and then 3, 1, 2.
		EXPECT_EQ(r.triangle(0), (Triangle{ 1, 2, 11, 2, 1, 22 }));
		EXPECT_EQ(r.triangle(1), (Triangle{ 1, 22, 11, 2, 11, 22 }));
		EXPECT_TRUE(Vec2Near(r.center(), Vec2{ 6, 12 }));
		EXPECT_TRUE(Vec2Near(r.bottomCenter(), Vec2{ 6, 22 }));
		EXPECT_EQ(r.area(), 200);
		EXPECT_EQ(r.perimeter(), 60);
	}

	TEST(Rect, BadIndicesThrowWithTheTypeAndMember)
	{
		// Both types are listed because the message must name the type whose member was called.
		// The indices are the first one past the end, except for one case that goes further.
		const struct
		{
			std::function<void()> call;
			const char* message;
		} cases[] = {
			{ [] { (void)Rect{ 10 }.point(4); }, "Rect::point() index out of range" },
			{ [] { (void)Rect{ 10 }.side(4); }, "Rect::side() index out of range" },
			{ [] { (void)Rect{ 10 }.triangle(2); }, "Rect::triangle() index out of range" },
			{ [] { (void)RectF{ 10 }.point(4); }, "RectF::point() index out of range" },
			{ [] { (void)RectF{ 10 }.side(5); }, "RectF::side() index out of range" },
			{ [] { (void)RectF{ 10 }.triangle(2); }, "RectF::triangle() index out of range" },
		};

		for (const auto& c : cases)
		{
			try
			{
				c.call();
				// Only reached when nothing was thrown; the remaining cases still run.
				ADD_FAILURE() << "no exception for " << c.message;
			}
			catch (const std::out_of_range& e)
			{
				EXPECT_STREQ(e.what(), c.message);
			}
		}
	}

	TEST(Rect, StretchScaleAndLerp)
	{
		// Each side moves by 2, so the position drops by 2 and the size grows by 4.
		EXPECT_EQ((Rect{ 10, 10, 10, 10 }.stretched(2)), (Rect{ 8, 8, 14, 14 }));
		// The four amounts are top, right, bottom, left: x = 10 - 4, y = 10 - 1, w = 10 + 4 + 2
		// and h = 10 + 1 + 3.
		EXPECT_EQ((Rect{ 10, 10, 10, 10 }.stretched(1, 2, 3, 4)), (Rect{ 6, 9, 16, 14 }));
		// scaled() keeps the centre (5, 5) in place, while scaledAt() below multiplies the
		// distances from the given point. Both return a RectF.
		EXPECT_EQ((Rect{ 0, 0, 10, 10 }.scaled(2.0)), (RectF{ -5, -5, 20, 20 }));
		EXPECT_EQ((Rect{ 10, 10, 10, 10 }.scaledAt(Vec2{ 0, 0 }, 2.0, 3.0)), (RectF{ 20, 30, 20, 30 }));
		// Position and size are each interpolated on their own; the width, for one, is (10 + 30) /
		// 2 = 20.
		EXPECT_EQ((Rect{ 0, 0, 10, 10 }.lerp(RectF{ 10, 20, 30, 40 }, 0.5)), (RectF{ 5, 10, 20, 25 }));
		EXPECT_EQ((RectF{ 0.9, -0.9, 10.9, 10.9 }).asRect(), (Rect{ 0, 0, 10, 10 }));
	}

	TEST(Rect, RotationAndShearGiveQuads)
	{
		// The turn is about the centre (5, 5), unlike a turn about a corner: the top left corner
		// lands on the top right one.
		const Quad q = RectF{ 0, 0, 10, 10 }.rotated(std::numbers::pi / 2);
		EXPECT_TRUE(Vec2Near(q.p0, Vec2{ 10, 0 }, 1e-12));
		EXPECT_TRUE(Vec2Near(q.p1, Vec2{ 10, 10 }, 1e-12));
		EXPECT_TRUE(Vec2Near(q.p3, Vec2{ 0, 0 }, 1e-12));
		// The top edge moves by +2 and the bottom edge by -2, so the centre stays. In shearedY()
		// the left edge goes up and the right edge down.
		EXPECT_EQ((Rect{ 0, 0, 10, 10 }.shearedX(2)), (Quad{ 2, 0, 12, 0, 8, 10, -2, 10 }));
		EXPECT_EQ((Rect{ 0, 0, 10, 10 }.shearedY(2)), (Quad{ 0, -2, 10, 2, 10, 12, 0, 8 }));
		EXPECT_EQ((Rect{ 1, 2, 3, 4 }.asQuad()), (Quad{ 1, 2, 4, 2, 4, 6, 1, 6 }));
		// The radius is stored as given, although 5 is more than half of either side.
		EXPECT_EQ((Rect{ 1, 2, 3, 4 }.rounded(5)), (RoundRect{ 1, 2, 3, 4, 5 }));
	}

	TEST(Rect, OverlapOfTouchingAndSeparateRectangles)
	{
		// Touching edges still give an overlap, of zero width but at the shared edge and with its
		// height; a gap gives the all-zero rectangle instead.
		EXPECT_EQ(Rect(0, 0, 10, 10).getOverlap(Rect(10, 0, 5, 5)), (Rect{ 10, 0, 0, 5 }));
		EXPECT_EQ(Rect(0, 0, 10, 10).getOverlap(Rect(11, 0, 5, 5)), (Rect{ 0, 0, 0, 0 }));
		EXPECT_EQ(Rect(0, 0, 10, 10).getOverlap(Rect(5, 5, 10, 10)), (Rect{ 5, 5, 5, 5 }));
		// The top is max(0, -1) = 0 and the bottom min(10, 4) = 4, hence the height 4.
		EXPECT_EQ(RectF(0, 0, 10, 10).getOverlap(RectF(2.5, -1, 5, 5)), (RectF{ 2.5, 0, 5, 4 }));
	}

	TEST(Rect, IntersectsIsStrictAndContainsIsHalfOpen)
	{
		// Sharing only an edge does not count, although getOverlap() reports a place for the same
		// pair.
		EXPECT_FALSE(Rect(0, 0, 10, 10).intersects(Rect(10, 0, 5, 5)));
		EXPECT_TRUE(Rect(0, 0, 10, 10).intersects(Rect(9, 0, 5, 5)));
		EXPECT_FALSE(Rect(0, 0, 10, 10).intersects(Rect(0, 10, 5, 5)));

		// The right and bottom edges are outside and the left and top edges inside, so a point on
		// a border shared by two neighbours belongs to one of them.
		EXPECT_FALSE(RectF(0, 0, 10, 10).contains(Vec2{ 10, 5 }));
		EXPECT_FALSE(RectF(0, 0, 10, 10).contains(Vec2{ 5, 10 }));
		EXPECT_TRUE(RectF(0, 0, 10, 10).contains(Vec2{ 0, 0 }));
		EXPECT_TRUE(RectF(0, 0, 10, 10).intersects(Vec2{ 9.999, 9.999 }));
	}

	TEST(Rect, IntegerSumsWrapLikePoint)
	{
		constexpr int32 Max = std::numeric_limits<int32>::max();
		constexpr int32 Min = std::numeric_limits<int32>::min();
		// Max + 1 wraps round to Min, and the bottom right corner follows the same rule.
		EXPECT_EQ((Rect{ Max, 0, 1, 1 }).rightX(), Min);
		EXPECT_EQ((Rect{ Max, 0, 1, 1 }).br(), Point(Min, 1));
		// 65536 * 65536 is 2^32, whose low 32 bits are zero. An area of 0 therefore does not prove
		// that the rectangle is empty.
		EXPECT_EQ((Rect{ 0, 0, 65536, 65536 }).area(), 0);
		EXPECT_FALSE((Rect{ Max, 0, 1, 1 }).intersects(Rect{ Max, 0, 1, 1 })) << "the wrapped right edge lies left of x";
	}

	TEST(Rect, HashIsFnvOverTheFields)
	{
		const Rect r{ 1, 2, 3, 4 };
		// 16 bytes are four int32 fields, and the 32 below are four doubles; padding or an extra
		// member would break the equality.
		EXPECT_EQ(r.hash(), FNV1a64(&r, 16));
		EXPECT_NE(Rect(1, 2, 3, 4).hash(), Rect(1, 2, 4, 3).hash());
		const RectF f{ 1, 2, 3, 4 };
		EXPECT_EQ(f.hash(), FNV1a64(&f, 32));
	}

	TEST(Rect, ShapesKeyHashSets)
	{
		// The first two keys are equal, so the set keeps one of them.
		HashSet<Rect> rects{ Rect{ 1, 2, 3, 4 }, Rect{ 1, 2, 3, 4 }, Rect{ 4, 3, 2, 1 } };
		EXPECT_EQ(rects.size(), 2u);
		EXPECT_EQ(std::hash<RoundRect>{}(RoundRect{ 1, 2, 3, 4, 5 }), RoundRect(1, 2, 3, 4, 5).hash());
	}

	TEST(Rect, TextForm)
	{
		EXPECT_EQ(Format(Rect{ -1, 2, 30, 4 }), U"(-1, 2, 30, 4)");
		// At most five decimals are written and trailing zeros are dropped, so 1.0 / 3.0 becomes
		// 0.33333 and 2 has no point.
		EXPECT_EQ(Format(RectF{ 0.5, 2, 1.0 / 3.0, -4 }), U"(0.5, 2, 0.33333, -4)");
	}

	// ---- Drawing --------------------------------------------------------------------------------------

	TEST(RectDraw, FillNarrowsTheIntegerEdges)
	{
		ScopedRenderer2D scope;
		const ColorF color{ 0.25, 0.5, 0.75, 1.0 };
		Rect{ 1, 2, 3, 4 }.draw(color);
		RectF{ 0.5, 0.5, 2, 2 }.draw();

		auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_EQ(calls[0].op, "addRect");
		// The renderer is given edges, not a size: the right is 1 + 3 = 4 and the bottom 2 + 4 =
		// 6.
		EXPECT_TRUE(FloatsNear(calls[0].args, { 1, 2, 4, 6 }));
		EXPECT_EQ(calls[0].colors[0].y, 0.5f);
		EXPECT_TRUE(FloatsNear(calls[1].args, { 0.5f, 0.5f, 2.5f, 2.5f }));
		EXPECT_EQ(calls[1].colors[0].x, 1.0f);
	}

	TEST(RectDraw, VerticalGradientGivesTopColoursToTheUpperCorners)
	{
		ScopedRenderer2D scope;
		// Colours 0 and 1 belong to the upper corners and 2 and 3 to the lower ones. Red shows in
		// x and blue in z, so a swap would fail.
		RectF{ 0, 0, 4, 4 }.draw(Arg::top = Palette::Red, Arg::bottom = ColorF{ 0.0, 0.0, 1.0 });

		const auto& call = scope.renderer.calls.at(0);
		EXPECT_EQ(call.op, "addRectColors");
		EXPECT_EQ(call.colors[0].x, 1.0f);
		EXPECT_EQ(call.colors[1].x, 1.0f);
		EXPECT_EQ(call.colors[2].z, 1.0f);
		EXPECT_EQ(call.colors[3].z, 1.0f);
	}

	TEST(RectDraw, FrameFillsWhenTheInnerBandCoversTheInside)
	{
		ScopedRenderer2D scope;
		// Two inner bands of 6 exceed the width of 10 and leave no hole, so one filled rectangle,
		// grown by the outer 1, replaces the frame.
		Rect(0, 0, 10, 10).drawFrame(6, 1, ColorF{ 1.0 });

		auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_EQ(calls[0].op, "addRect");
		EXPECT_TRUE(FloatsNear(calls[0].args, { -1, -1, 11, 11 }));
	}

	TEST(RectDraw, TwoColourFrameSkipsTheChecks)
	{
		ScopedRenderer2D scope;
		const ColorF inner{ 1.0, 0.0, 0.0 };
		const ColorF outer{ 0.0, 1.0, 0.0 };
		Rect(0, 0, 10, 10).drawFrame(6, 1, inner, outer);

		auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 1u);
		EXPECT_EQ(calls[0].op, "addRectFrame");
		// The hole is passed on with crossed edges, left 6 and right 4, followed by the whole
		// thickness 6 + 1 = 7.
		EXPECT_TRUE(FloatsNear(calls[0].args, { 6, 6, 4, 4, 7 }));
		// The inner colour comes first, then the outer.
		EXPECT_EQ(calls[0].colors[0].x, 1.0f);
		EXPECT_EQ(calls[0].colors[1].y, 1.0f);
	}

	TEST(RectDraw, OneColourFrameChecks)
	{
		// Zero or negative sizes, a negative band and two zero bands draw nothing. One zero band
		// is fine, and an inner band of 4.9 still leaves a hole 0.2 wide, so it stays a frame.
		const struct
		{
			RectF rect;
			double inner;
			double outer;
			size_t calls;
		} cases[] = {
			{ { 0, 0, 0, 10 }, 1, 1, 0 },
			{ { 0, 0, 10, -1 }, 1, 1, 0 },
			{ { 0, 0, 10, 10 }, -1, 1, 0 },
			{ { 0, 0, 10, 10 }, 1, -1, 0 },
			{ { 0, 0, 10, 10 }, 0, 0, 0 },
			{ { 0, 0, 10, 10 }, 0, 1, 1 },
			{ { 0, 0, 10, 10 }, 4.9, 0, 1 },
		};

		for (const auto& c : cases)
		{
			// A new scope for each case starts with an empty list, so the count belongs to that
			// case alone.
			ScopedRenderer2D scope;
			c.rect.drawFrame(c.inner, c.outer, ColorF{ 1.0 });
			EXPECT_EQ(scope.renderer.calls.size(), c.calls) << c.inner << ", " << c.outer;

			if (c.calls == 1)
			{
				EXPECT_EQ(scope.renderer.calls[0].op, "addRectFrame");
			}
		}
	}

	TEST(RectDraw, OneThicknessFrameIsHalfInsideHalfOutside)
	{
		ScopedRenderer2D halves;
		RectF{ 0, 0, 10, 10 }.drawFrame(1.0, 1.0);
		// Opened only after the first frame is drawn: from here on calls go to this renderer, so
		// each list holds one frame.
		ScopedRenderer2D whole;
		RectF{ 0, 0, 10, 10 }.drawFrame(2.0);

		ASSERT_EQ(whole.renderer.calls.size(), 1u);
		EXPECT_EQ(whole.renderer.calls[0].op, "addRectFrame");
		EXPECT_EQ(whole.renderer.calls[0].args, halves.renderer.calls.at(0).args);
		// Half of 2 goes inward, which puts the hole at 1..9; the last argument is the full
		// thickness.
		EXPECT_TRUE(FloatsNear(whole.renderer.calls[0].args, { 1, 1, 9, 9, 2 }));
	}

	TEST(RectDraw, ShadowIsMovedGrownAndItsBlurLimited)
	{
		ScopedRenderer2D scope;
		// Grown by 1 and moved by (2, 3), the edges are 1, 2, 13 and 24. The blur of 30 is limited
		// to 12, the shorter side of the grown rectangle.
		Rect{ 0, 0, 10, 20 }.drawShadow(Vec2{ 2, 3 }, 30, 1, ColorF{ 0.0, 0.5 }, false);
		RectF{ 0, 0, 10, 20 }.drawShadow(Vec2{ 0, 0 }, 4);
		// A negative blur draws nothing, which is why only two calls are expected.
		RectF{ 0, 0, 10, 20 }.drawShadow(Vec2{ 0, 0 }, -1);

		auto& calls = scope.renderer.calls;
		ASSERT_EQ(calls.size(), 2u);
		EXPECT_EQ(calls[0].op, "addRectShadow");
		EXPECT_TRUE(FloatsNear(calls[0].args, { 1, 2, 13, 24, 12 }));
		EXPECT_FALSE(calls[0].flag);
		EXPECT_EQ(calls[0].colors[0].w, 0.5f);
		// Without the optional arguments the shadow is not grown and the flag is set.
		EXPECT_TRUE(FloatsNear(calls[1].args, { 0, 0, 10, 20, 4 }));
		EXPECT_TRUE(calls[1].flag);
	}

	TEST(RectDraw, MembersReturnTheShape)
	{
		ScopedRenderer2D scope;
		const Rect r{ 10 };
		// The addresses are compared to show that a reference to the same object comes back, not a
		// copy, so calls can be chained.
		EXPECT_EQ(&r.draw(), &r);
		EXPECT_EQ(&r.drawFrame(2.0), &r);
		EXPECT_EQ(&r.drawShadow(Vec2{ 1, 1 }, 4), &r);

		const RectF f{ 10 };
		EXPECT_EQ(&f.drawFrame(1, 2, ColorF{ 1.0 }, ColorF{ 0.0 }), &f);
	}

	// ---- Textures -------------------------------------------------------------------------------------

	TEST(RectTexture, TexturedQuadOfTheCornersAndCentre)
	{
		const Texture texture{ detail::UncheckedNullTexture{} };
		const TexturedQuad whole = Rect{ 0, 0, 10, 20 }(texture);
		EXPECT_EQ(whole.quad, (Quad{ 0, 0, 10, 0, 10, 20, 0, 20 }));
		EXPECT_EQ(whole.uvRect, (FloatRect{ 0, 0, 1, 1 }));
		EXPECT_EQ(whole.center.x, 5.0f);
		EXPECT_EQ(whole.center.y, 10.0f);

		// The size of 99 by 99 differs from the rectangle's on purpose: the rectangle alone
		// decides the quad, and the region only supplies coordinates.
		const TextureRegion region{ texture, FloatRect{ 0.25f, 0.5f, 0.75f, 1.0f }, Vec2{ 99, 99 } };
		const TexturedQuad part = RectF{ 1, 1, 2, 2 }(region);
		EXPECT_EQ(part.uvRect, (FloatRect{ 0.25f, 0.5f, 0.75f, 1.0f }));
		EXPECT_EQ(part.center.x, 2.0f);
	}

	// ---- Triangulation and rounded corners ------------------------------------------------------------

	TEST(RectTriangulation, CornersAndTwoTriangles)
	{
		const ShapeTriangulation t = detail::TriangulateRect(Rect{ 1, 2, 3, 4 });
		EXPECT_TRUE(PointsNear(t.outer, { { 1, 2 }, { 4, 2 }, { 4, 6 }, { 1, 6 } }));
		ASSERT_EQ(t.indices.size(), 2u);
		// The indices refer to the four outer points and match the corner order of
		// Rect::triangle().
		EXPECT_EQ(t.indices[0], (TriangleIndex{ 0, 1, 3 }));
		EXPECT_EQ(t.indices[1], (TriangleIndex{ 3, 1, 2 }));
		EXPECT_EQ(t.boundingRect, (RectF{ 1, 2, 3, 4 }));

		// Negative sizes yield no triangles either, although Rect::isEmpty() is false for them.
		EXPECT_TRUE(detail::TriangulateRect(Rect{ 5, 5, -3, 4 }).isEmpty());
		EXPECT_TRUE(detail::TriangulateRect(Rect{ 5, 5, 0, 4 }).isEmpty());
		EXPECT_TRUE(detail::TriangulateRect(RectF{ 5, 5, 3, -0.5 }).isEmpty());
	}

	TEST(RectRounded, TwoLargeTopCornersMakeAHalfDisc)
	{
		// The radii of 100 come down to 50, so both arcs meet at the top middle and end at the
		// lower corners.
		const Array<Vec2> ring = detail::RoundedRectRing(RectF{ 0, 0, 100, 50 }, 100, 100, 0, 0);

		// 16 points per top corner, the two square corners, less the top middle, the right end and
		// the closing point, which repeat.
		ASSERT_EQ(ring.size(), 31u);
		EXPECT_TRUE(Vec2Near(ring.front(), Vec2{ 0, 50 }, 1e-9));
		// The last of the first arc's 16 points, which the second arc does not repeat.
		EXPECT_TRUE(Vec2Near(ring[15], Vec2{ 50, 0 }, 1e-9));
		EXPECT_TRUE(Vec2Near(ring[30], Vec2{ 100, 50 }, 1e-9));
	}

	TEST(RectRounded, CornerPointsFollowTheRenderersScaling)
	{
		// The ring takes its scaling from the current renderer, so the scope must be alive and
		// maxScaling set before the call.
		const auto ringSize = [](const float scaling)
		{
			ScopedRenderer2D scope;
			scope.renderer.maxScaling = scaling;
			return detail::RoundedRectRing(RectF{ 0, 0, 100, 100 }, 5, 5, 5, 5).size();
		};

		// The radius of 5 leaves straight edges between the corners, so no points are shared and
		// the total is four times one corner.
		EXPECT_EQ(ringSize(1.0f), 4u * 5u);
		EXPECT_EQ(ringSize(2.0f), 4u * 8u);
	}

	TEST(RectRounded, NegativeRadiiAreSquareCorners)
	{
		// A radius of zero or less contributes a single point, the corner itself.
		const Array<Vec2> ring = detail::RoundedRectRing(RectF{ 0, 0, 10, 10 }, -5, 0, -1, 0);
		EXPECT_TRUE(PointsNear(ring, { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
	}
}
