/*
 * Checks the geometry the builder functions write: vertex and index counts, positions, texture
 * coordinates, colours and the number of buffer requests. Typically a test passes a
 * BuilderFixture's allocator to a builder, which reserves space in the fixture's batch, fills it
 * and returns its index count, or 0 when nothing is drawn; the test then reads the batch back
 * through the fixture. Shapes built on one fixture follow each other in its batch, so later
 * expectations count on from earlier calls. Expected counts come from two patterns: a strip takes
 * 6 indices per quad, a fan 3 per triangle.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "base/Error.hpp"
#include "geometry/Circle.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/RoundRect.hpp"
#include "renderer2d/BuilderFixture.hpp"

using namespace qrv;
using namespace qrv::Vertex2DBuilder;
using qrv::testing2d::BuilderFixture;

namespace
{
	const Float4 White{ 1, 1, 1, 1 };
	const Float4 Red{ 1, 0, 0, 1 };
	const Float4 Green{ 0, 1, 0, 1 };
	const Float4 Blue{ 0, 0, 1, 1 };
	constexpr float Pi = 3.14159265358979f;

	// Positions are compared with a tolerance because rim, cap and corner points come from float
	// arithmetic that need not be exact.
	void ExpectPos(const Vertex2D& v, float x, float y)
	{
		EXPECT_NEAR(v.pos.x, x, 1e-4f);
		EXPECT_NEAR(v.pos.y, y, 1e-4f);
	}
}

TEST(Vertex2DBuilder, CircleSegmentCountsFollowTheRadiusOnScreen)
{
	// Here n is the number of fan triangles. A circle has one centre and n rim vertices: radius 5
	// gives 16 segments, so 17 vertices and 48 indices. The neighbouring radii 5.0 and 5.1, and 55
	// and 56, lie on either side of a step in the count.
	const struct { float r; uint32 n; } cases[] = { { 0.5f, 6 }, { 5.0f, 16 }, { 5.1f, 18 }, { 55.0f, 40 }, { 56.0f, 41 }, { 600.0f, 255 } };

	for (const auto& c : cases)
	{
		BuilderFixture f;
		EXPECT_EQ(BuildCircle(f.allocator, { 0, 0 }, c.r, White, White, 1.0f), c.n * 3) << c.r;
		EXPECT_EQ(f.vertexCount(), c.n + 1) << c.r;
	}

	BuilderFixture f;
	EXPECT_EQ(BuildCircle(f.allocator, { 0, 0 }, 3.0f, White, White, 1.0f), 36);
	// The last argument affects the segment count but not the positions: radius 3 gives 12
	// segments at scale 1 and 18 at scale 2, yet the rim stays 3 units out. The first circle used
	// vertices 0 to 12, so this one has its centre at 13 and its rim from 14.
	EXPECT_EQ(BuildCircle(f.allocator, { 0, 0 }, 3.0f, White, White, 2.0f), 54);
	// The first rim point lies to the right of the centre.
	ExpectPos(f.vertex(14), 3.0f, 0.0f);
}

TEST(Vertex2DBuilder, RingsArcsAndEllipsesHaveTheirCounts)
{
	BuilderFixture f;
	// A closed ring has as many vertex pairs as quads: 96 / 6 = 16 quads and 16 pairs, which makes
	// 32 vertices.
	ASSERT_EQ(BuildCircleFrame(f.allocator, { 0, 0 }, 10.0f, 0.0f, White, White, 1.0f), 96);
	EXPECT_EQ(f.vertexCount(), 32u);
	// The sixteenth quad joins the last pair, 30 and 31, back to the first pair, 0 and 1. That
	// wrap closes the ring without repeating vertices.
	EXPECT_EQ(f.indices(90, 6), (std::vector<uint16>{ 30, 31, 0, 0, 31, 1 }));

	BuilderFixture a;
	// An open arc needs one pair more than it has quads: 54 / 6 = 9 quads, 10 pairs, 20 vertices.
	ASSERT_EQ(BuildCircleArc(a.allocator, LineStyle{ LineStyleParameters::SquareCap }, { 0, 0 }, 10.0f, 0.0f, 3.14159265f / 2.0f, 2.0f, White, White, 1.0f), 54);
	EXPECT_EQ(a.vertexCount(), 20u);

	BuilderFixture e;
	// 120 / 3 = 40 rim segments, plus the centre vertex.
	ASSERT_EQ(BuildEllipse(e.allocator, { 0, 0 }, 100.0f, 50.0f, White, White, 1.0f), 120);
	EXPECT_EQ(e.vertexCount(), 41u);

	BuilderFixture p;
	// A pie that sweeps no angle is turned down before any space is requested, so the batch stays
	// untouched.
	EXPECT_EQ(BuildCirclePie(p.allocator, { 0, 0 }, 10.0f, 0.0f, 0.0f, White, White, 1.0f), 0);
	EXPECT_EQ(p.requests, 0u);
}

TEST(Vertex2DBuilder, RectanglesFramesAndTheirIndices)
{
	BuilderFixture f;
	ASSERT_EQ(BuildRect(f.allocator, { 0, 0, 10, 10 }, White), 6);
	EXPECT_EQ(f.indices(0, 6), (std::vector<uint16>{ 0, 1, 2, 2, 1, 3 }));
	const Float2 tri[3] = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
	// This adds vertices 4 to 6 and indices 6 to 8, so the next rectangle starts at vertex 7 and
	// index 9.
	BuildTriangle(f.allocator, tri, White);
	const Float4 colors[4] = { Red, Green, Blue, White };
	ASSERT_EQ(BuildRectColors(f.allocator, { 0, 0, 10, 10 }, colors), 6);
	EXPECT_EQ(f.indices(9, 6), (std::vector<uint16>{ 7, 8, 9, 9, 8, 10 }));
	// Colours are given around the rectangle, but vertices are written row by row. The last two
	// therefore swap: colors[2] lands on the fourth vertex and colors[3] on the third.
	EXPECT_EQ(f.vertex(10).color, Blue);
	EXPECT_EQ(f.vertex(9).color, White);

	BuilderFixture frame;
	// The four sides are 4 quads of 6 indices. The thickness lies wholly outside the given
	// rectangle, so the corner at 10 moves to 8 and the one at 20 to 22.
	ASSERT_EQ(BuildRectFrame(frame.allocator, { 10, 10, 20, 20 }, 2.0f, Red, Blue), 24);
	ExpectPos(frame.vertex(0), 8, 8);
	ExpectPos(frame.vertex(6), 22, 22);
	// Outer and inner vertices alternate, even ones outside. The first colour argument belongs to
	// the inner edge and the second to the outer one.
	EXPECT_EQ(frame.vertex(0).color, Blue);
	EXPECT_EQ(frame.vertex(1).color, Red);

	BuilderFixture uv;
	BuildTexturedRect(uv.allocator, { 0, 0, 4, 4 }, { 0, 0, 0.5f, 1 }, White);
	EXPECT_EQ(uv.vertex(1).tex, (Float2{ 0.5f, 0.0f }));
	EXPECT_EQ(uv.vertex(2).tex, (Float2{ 0.0f, 1.0f }));
}

TEST(Vertex2DBuilder, ASpriteWrittenIntoGivenSpaceIsTheTexturedRectangleAndNothingBeyondIt)
{
	// Corners top-left, top-right, bottom-left, bottom-right, each with its texture corner and the
	// colour, and the cell's two triangles counted from the batch's vertex.
	Vertex2D vertices[5]{};
	// The seventh index and the fifth vertex are sentinels. A rectangle needs 6 and 4, so a write
	// past its space would change them.
	uint16 indices[7] = { 9, 9, 9, 9, 9, 9, 9 };
	vertices[4].pos = { -7.0f, -7.0f };
	const Float4 color{ 0.1f, 0.2f, 0.3f, 0.4f };
	// The 100 is the batch position of the first vertex. It is added to each index, while the
	// vertices themselves are written from the start of the given array.
	WriteTexturedRect({ vertices, indices, 100 }, { 1.0f, 2.0f, 30.0f, 40.0f }, { 0.25f, 0.5f, 0.75f, 1.0f }, color);

	const Float2 pos[4] = { { 1.0f, 2.0f }, { 30.0f, 2.0f }, { 1.0f, 40.0f }, { 30.0f, 40.0f } };
	const Float2 tex[4] = { { 0.25f, 0.5f }, { 0.75f, 0.5f }, { 0.25f, 1.0f }, { 0.75f, 1.0f } };

	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(i);
		EXPECT_EQ(vertices[i].pos, pos[i]);
		EXPECT_EQ(vertices[i].tex, tex[i]);
		EXPECT_EQ(vertices[i].color, color);
	}

	EXPECT_EQ(std::vector<uint16>(indices, indices + 7), (std::vector<uint16>{ 100, 101, 102, 102, 101, 103, 9 }));
	EXPECT_EQ(vertices[4].pos, (Float2{ -7.0f, -7.0f }));

	// The same rectangle as the builder makes it through the allocator.
	BuilderFixture f;
	ASSERT_EQ(BuildTexturedRect(f.allocator, { 1.0f, 2.0f, 30.0f, 40.0f }, { 0.25f, 0.5f, 0.75f, 1.0f }, color), 6);

	for (int i = 0; i < 4; ++i)
	{
		EXPECT_EQ(f.vertex(i).pos, vertices[i].pos);
		EXPECT_EQ(f.vertex(i).tex, vertices[i].tex);
	}
}

TEST(Vertex2DBuilder, LinesInEveryStyle)
{
	const Float4 c2[2] = { White, White };
	BuilderFixture f;
	// Each end gives two vertices, offset by half the thickness to either side of the line:
	// thickness 2 puts them at y = 1 and y = -1.
	ASSERT_EQ(BuildLine(f.allocator, LineStyle{ LineStyleParameters::Uncapped }, { 0, 0 }, { 10, 0 }, 2.0f, c2, 1.0f), 6);
	ExpectPos(f.vertex(0), 0, 1);
	ExpectPos(f.vertex(1), 0, -1);
	ExpectPos(f.vertex(2), 10, 1);
	ExpectPos(f.vertex(3), 10, -1);

	BuilderFixture s;
	// A square cap lengthens the line by half the thickness at both ends, so x runs from -1 to 11
	// with no extra vertices.
	BuildLine(s.allocator, LineStyle{ LineStyleParameters::SquareCap }, { 0, 0 }, { 10, 0 }, 2.0f, c2, 1.0f);
	ExpectPos(s.vertex(0), -1, 1);
	ExpectPos(s.vertex(3), 11, -1);

	BuilderFixture r;
	// The body takes 4 vertices and 6 indices, and each cap 8 vertices and 18 indices: 4 + 2 * 8 =
	// 20 and 6 + 2 * 18 = 42. One request covers them all.
	EXPECT_EQ(BuildLine(r.allocator, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, { 10, 0 }, 4.0f, c2, 1.0f), 42);
	EXPECT_EQ(r.vertexCount(), 20u);
	EXPECT_EQ(r.requests, 1u);

	BuilderFixture z;
	EXPECT_EQ(BuildLine(z.allocator, LineStyle{ LineStyleParameters::SquareCap }, { 0, 0 }, { 10, 0 }, 0.0f, c2, 1.0f), 0);
	EXPECT_EQ(z.requests, 0u);

	BuilderFixture d;
	BuildLine(d.allocator, LineStyle{ LineStyleParameters::SquareDot }, { 0, 0 }, { 10, 0 }, 2.0f, c2, 1.0f);
	// The dot pattern's phase travels in tex.x. An explicit offset of 2 arrives there unchanged,
	// while the style as it stands starts at 3 for this line. The second line's vertices begin at
	// 4.
	EXPECT_FLOAT_EQ(d.vertex(0).tex.x, 3.0f);
	BuildLine(d.allocator, LineStyle{ LineStyleParameters::SquareDot.offset(2.0) }, { 0, 0 }, { 10, 0 }, 2.0f, c2, 1.0f);
	EXPECT_FLOAT_EQ(d.vertex(4).tex.x, 2.0f);

	BuilderFixture rd;
	BuildLine(rd.allocator, LineStyle{ LineStyleParameters::RoundDot }, { 0, 0 }, { 10, 0 }, 2.0f, c2, 1.0f);
	// Without an explicit offset the pattern runs from 0.5 to 7.5, which is 7 units. Setting an
	// offset, even 0, makes it run from 2 to 7, which is 5 units: the length 10 divided by the
	// thickness 2.
	EXPECT_FLOAT_EQ(rd.vertex(0).tex.x, 0.5f);
	EXPECT_FLOAT_EQ(rd.vertex(2).tex.x, 7.5f);
	BuildLine(rd.allocator, LineStyle{ LineStyleParameters::RoundDot.offset(0.0) }, { 0, 0 }, { 10, 0 }, 2.0f, c2, 1.0f);
	EXPECT_FLOAT_EQ(rd.vertex(4).tex.x, 2.0f);
	EXPECT_FLOAT_EQ(rd.vertex(6).tex.x, 7.0f);
}

TEST(Vertex2DBuilder, LineStringsAndPolygonFrames)
{
	Array<Float2> scratch;
	const Vec2 open3[3] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };

	BuilderFixture f;
	// EXPECT_THROW checks only the type, so the inner handler compares the message and then throws
	// again. Without the rethrow the macro would report that nothing was thrown.
	EXPECT_THROW({
		try
		{
			BuildStyledLineString(f.allocator, scratch, LineStyle{ LineStyleParameters::SquareDot }, open3, 3, none, 2.0f, false, White, false, 1.0f);
		}
		catch (const NotImplementedError& e)
		{
			EXPECT_EQ(e.what(), String{ U"LineString does not support dotted line style yet" });
			throw;
		}
	}, NotImplementedError);
	EXPECT_EQ(f.requests, 0u);

	// The height of an equilateral triangle with side 10, so each corner is 60 degrees.
	const double h = std::sqrt(3.0) * 5.0;
	const Vec2 triangle[3] = { { 0, 0 }, { 10, 0 }, { 5, h } };
	for (const bool sharp : { false, true })
	{
		BuilderFixture t;
		// A closed string accepts the dotted style that an open one rejects. Its 3 sides give 3
		// quads and 3 shared pairs; the corners are not split for either value of sharp, since a
		// split would add vertices.
		EXPECT_EQ(BuildStyledLineString(t.allocator, scratch, LineStyle{ LineStyleParameters::RoundDot }, triangle, 3, none, 2.0f, sharp, White, true, 1.0f), 18);
		EXPECT_EQ(t.vertexCount(), 6u);
	}

	std::vector<Vec2> many(32760, Vec2{ 0, 0 });
	BuilderFixture m;
	// The style is a dotted one and the string is open, yet the result is 0 and not the exception:
	// the oversized input is turned down before the style is rejected.
	EXPECT_EQ(BuildStyledLineString(m.allocator, scratch, LineStyle{ LineStyleParameters::SquareDot }, many.data(), many.size(), none, 2.0f, false, White, false, 1.0f), 0);
	EXPECT_EQ(m.requests, 0u);

	const Float2 square[4] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
	BuilderFixture q;
	ASSERT_EQ(BuildPolygonFrame(q.allocator, scratch, square, 4, 2.0f, White, 1.0f), 24);
	EXPECT_EQ(q.vertexCount(), 8u);
	// At a right-angled corner the frame's point moves by half the thickness along both axes, here
	// 1 and 1, so its distance from the corner is the square root of 2.
	const Float2 d = (q.vertex(0).pos - Float2{ 0, 0 });
	EXPECT_NEAR(d.length(), std::sqrt(2.0f), 1e-4f);
}

TEST(Vertex2DBuilder, RoundedRectanglesAndShadows)
{
	Array<Float2> scratch;
	// The outline is filled as a fan over its own points, so indices are (vertices - 2) * 3.
	// Radius 10 gives 8 points per corner, 32 in all. In a 20 x 20 box the arcs meet on all four
	// sides and the 4 shared points count once, leaving 28. A radius of 0 or below still gives 3
	// points per corner, hence 12.
	const struct { float w, h, r; uint32 vertices, indices; } cases[] = {
		{ 100, 50, 10, 32, 90 }, { 100, 50, 25, 42, 120 }, { 20, 20, 10, 28, 78 }, { 100, 50, 0, 12, 30 }, { 100, 50, -3, 12, 30 } };

	for (const auto& c : cases)
	{
		BuilderFixture f;
		EXPECT_EQ(BuildRoundRect(f.allocator, scratch, { 0, 0, c.w, c.h }, c.w, c.h, c.r, White, 1.0f), c.indices) << c.r;
		EXPECT_EQ(f.vertexCount(), c.vertices) << c.r;
	}

	BuilderFixture first;
	BuildRoundRect(first.allocator, scratch, { 0, 0, 100, 50 }, 100, 50, 10, White, 1.0f);
	// The outline starts at the right end of the straight top edge, where the arc of the top-right
	// corner begins: 100 - 10 = 90.
	ExpectPos(first.vertex(0), 90, 0);

	BuilderFixture frame;
	// Both outlines have 32 points, joined by 32 quads of 6 indices. The outer outline fills
	// vertices 0 to 31 and the inner one starts at 32, so the two need equal point counts even
	// though their radii differ.
	EXPECT_EQ(BuildRoundRectFrame(frame.allocator, scratch, RoundRect{ 0, 0, 100, 50, 10 }, RoundRect{ 5, 5, 90, 40, 5 }, White, 1.0f), 192);
	EXPECT_EQ(frame.vertexCount(), 64u);
	ExpectPos(frame.vertex(32), 90, 5);

	BuilderFixture shadow;
	EXPECT_EQ(BuildRoundRectShadow(shadow.allocator, RoundRect{ 0, 0, 100, 50, 10 }, 4.0f, White, 1.0f, false), 306);
	EXPECT_EQ(shadow.vertexCount(), 68u);
	const auto last = shadow.indices(300, 6);
	// With the last argument false the middle is left open. The index count does not shrink; the
	// final quad is collapsed onto one vertex, so its triangles have no area.
	EXPECT_EQ(last, std::vector<uint16>(6, last[0]));

	BuilderFixture rect;
	// A grid of 4 x 4 vertices makes 9 cells, or 54 indices. A blur of 10 pushes the outer border
	// out by half, to -5, and to 105 and 55 on the far side.
	ASSERT_EQ(BuildRectShadow(rect.allocator, { 0, 0, 100, 50 }, 10.0f, White, false), 54);
	ExpectPos(rect.vertex(0), -5, -5);
	ExpectPos(rect.vertex(15), 105, 55);
	// Indices 24 to 29 belong to the fifth cell, the centre. It is not filled here, so all six
	// name vertex 5, the second vertex of the second row.
	EXPECT_EQ(rect.indices(24, 6), std::vector<uint16>(6, 5));

	BuilderFixture circle;
	// The counts fit a centre and two rings of 21 points: 1 + 2 * 21 = 43 vertices, with 21 fan
	// triangles (63 indices) inside and 21 quads (126 indices) between the rings.
	EXPECT_EQ(BuildCircleShadow(circle.allocator, Circle{ 0, 0, 10 }, 4.0f, White, 1.0f), 189);
	EXPECT_EQ(circle.vertexCount(), 43u);
}

// ---- Shapes of several pieces and input beyond 16-bit counts ---------------------------------------

TEST(Vertex2DBuilder, PiecesOfAShapeLandInOneBatch)
{
	BuilderFixture f;
	// Nearly fills the first batch, so that a shape of 20 vertices no longer fits within 16-bit
	// indices and must open a second one.
	ASSERT_NE(f.batch.requestBuffer(65530, 6, f.manager).pVertex, nullptr);
	const Float4 c2[2] = { White, White };

	// A round-capped line needs 20 vertices: its body and both caps move to the next batch together.
	ASSERT_EQ(BuildLine(f.allocator, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, { 10, 0 }, 4.0f, c2, 1.0f), 42);
	EXPECT_EQ(f.requests, 1u);
	EXPECT_EQ(f.batch.batchCount(), 2u);
	// Indices restart at 0 in a new batch, whereas the fixture's write positions run on across
	// batches. That is why firstIndex finds the shape's indices while their values stay below 20.
	for (const uint16 index : f.indices(f.firstIndex, 42))
	{
		EXPECT_LT(index, 20);
	}

	BuilderFixture a;
	ASSERT_NE(a.batch.requestBuffer(65530, 6, a.manager).pVertex, nullptr);
	EXPECT_GT(BuildCircleArc(a.allocator, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, 10.0f, 0.0f, 1.0f, 4.0f, White, White, 1.0f), 0);
	EXPECT_EQ(a.requests, 1u);
	// What the arc wrote is measured from the positions saved at its single request, so the check
	// does not depend on its segment count. Had a piece stayed in the first batch, its indices
	// would be 65530 or more.
	const uint32 count = (a.batch.indexWritePos() - a.firstIndex);
	const uint32 vertices = (a.vertexCount() - a.firstVertex);
	for (const uint16 index : a.indices(a.firstIndex, count))
	{
		EXPECT_LT(index, vertices);
	}

	// With angle 0 the round caps still form a full disc at the start point.
	BuilderFixture z;
	// The band contributes nothing without a sweep, so the 30 indices are the two caps alone, 15
	// each.
	EXPECT_EQ(BuildCircleArc(z.allocator, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, 10.0f, 0.0f, 0.0f, 4.0f, White, White, 1.0f), 30);
}

TEST(Vertex2DBuilder, ARefusedRoundCappedShapeStillGetsItsCapsButARefusedStringDoesNot)
{
	// Refuses the first request (the whole shape), serves the rest.
	struct Refusing
	{
		BuilderFixture f;
		size_t calls = 0;
		Vertex2DBufferAllocator allocator = [this](uint16 v, uint16 i)
			{
				// An empty pointer set is how an allocator refuses. Since calls counts the refused
				// request too, it shows how often the builder asked, unlike f.requests, which
				// counts just the requests passed on.
				return ((calls++ == 0) ? Vertex2DBufferPointer{} : f.allocator(v, i));
			};
	};
	const Float4 c2[2] = { Red, Blue };

	// A line of thickness 4: two half discs of 8 vertices and 18 indices, at begin and at end.
	Refusing line;
	// The body's 6 indices are missing from the usual 42. The second request is for both caps
	// together, which is why two calls are enough.
	EXPECT_EQ(BuildLine(line.allocator, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, { 10, 0 }, 4.0f, c2, 1.0f), 36);
	EXPECT_EQ(line.calls, 2u);
	ASSERT_EQ(line.f.vertexCount(), 16u);
	// Each half disc starts with its centre vertex, so vertices 0 and 8 lie exactly on the line's
	// ends and carry the colour of that end.
	ExpectPos(line.f.vertex(0), 0, 0);
	EXPECT_EQ(line.f.vertex(0).color, Red);
	ExpectPos(line.f.vertex(8), 10, 0);
	EXPECT_EQ(line.f.vertex(8).color, Blue);
	for (const uint16 index : line.f.indices(0, 36))
	{
		EXPECT_LT(index, 16);
	}

	// An arc band: the two caps of 7 rim points each; the start cap's first point is the band's
	// outer edge at the start angle.
	Refusing arc;
	// These caps are fans over their rim points without a centre vertex: 7 points give 5
	// triangles, so 15 indices each.
	EXPECT_EQ(BuildCircleArc(arc.allocator, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, 10.0f, 0.0f, 1.0f, 4.0f, Red, Blue, 1.0f), 30);
	EXPECT_EQ(arc.calls, 2u);
	ASSERT_EQ(arc.f.vertexCount(), 14u);
	// Angle 0 points up, towards negative y.
	ExpectPos(arc.f.vertex(0), 0, -10);
	EXPECT_EQ(arc.f.vertex(0).color, Red);

	// A round-capped line string whose body is refused draws nothing at all.
	Array<Float2> scratch;
	const Vec2 points[3] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };
	Refusing string;
	EXPECT_EQ(BuildStyledLineString(string.allocator, scratch, LineStyle{ LineStyleParameters::RoundCap }, points, 3, none, 4.0f, false, White, false, 1.0f), 0);
	EXPECT_EQ(string.f.vertexCount(), 0u);

	// Refused twice: nothing.
	Refusing both;
	// Counts through both.calls but bypasses the allocator of both, so no request ever reaches a
	// batch.
	const Vertex2DBufferAllocator never = [&](uint16, uint16) { ++both.calls; return Vertex2DBufferPointer{}; };
	EXPECT_EQ(BuildLine(never, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, { 10, 0 }, 4.0f, c2, 1.0f), 0);
	EXPECT_EQ(BuildCircleArc(never, LineStyle{ LineStyleParameters::RoundCap }, { 0, 0 }, 10.0f, 0.0f, 1.0f, 4.0f, Red, Blue, 1.0f), 0);
	// Two requests per shape: first the whole shape, then its caps. A builder that kept retrying
	// would raise this number.
	EXPECT_EQ(both.calls, 4u);
}

namespace
{
	// The same vertices (position, texture coordinate, colour) and indices in both fixtures.
	void ExpectSameGeometry(const BuilderFixture& pieces, const BuilderFixture& whole)
	{
		// A fatal assertion leaves this helper at once, so the loop below never reads vertices
		// that one of the fixtures lacks.
		ASSERT_EQ(pieces.vertexCount(), whole.vertexCount());
		ASSERT_EQ(pieces.batch.indexWritePos(), whole.batch.indexWritePos());
		for (uint32 k = 0; k < whole.vertexCount(); ++k)
		{
			EXPECT_NEAR(pieces.vertex(k).pos.x, whole.vertex(k).pos.x, 1e-4f) << k;
			EXPECT_NEAR(pieces.vertex(k).pos.y, whole.vertex(k).pos.y, 1e-4f) << k;
			EXPECT_EQ(pieces.vertex(k).tex, whole.vertex(k).tex) << k;
			EXPECT_EQ(pieces.vertex(k).color, whole.vertex(k).color) << k;
		}
		// Indices are compared as stored, so the pieces must also reserve their space in the same
		// order as the whole shape does. Both fixtures have to be empty beforehand.
		EXPECT_EQ(pieces.indices(0, whole.batch.indexWritePos()), whole.indices(0, whole.batch.indexWritePos()));
	}
}

TEST(Vertex2DBuilder, TheNamedPiecesBuildWhatTheStyledBuildersBuild)
{
	const Float4 c2[2] = { Red, Blue };
	const Float2 begin{ 0, 0 };
	const Float2 end{ 0, 10 };
	const float t = 4.0f;
	// The builders take the allocator as an argument so that one case can run against two separate
	// fixtures. The lambdas capture the locals above by reference and are valid only inside this
	// test.
	struct Case { const char* name; std::function<IndexType(const Vertex2DBufferAllocator&)> pieces, whole; };
	Array<Float2> scratch;
	const Vec2 points[4] = { { 0, 0 }, { 20, 0 }, { 20, 20 }, { 5, 30 } };
	const Float2 offset{ 3, 4 };
	// Each case pairs a direct call of the pieces with the styled call that should give the same
	// result. Two pairings are less obvious: a closed string gives the same geometry under a
	// dotted style, and a square-capped arc equals the plain band.
	const Case cases[] = {
		{ "uncapped line", [&](const auto& a) { return BuildUncappedLine(a, begin, end, t, c2); },
			[&](const auto& a) { return BuildLine(a, LineStyle{ LineStyleParameters::Uncapped }, begin, end, t, c2, 1.0f); } },
		{ "square-capped line", [&](const auto& a) { return BuildSquareCappedLine(a, begin, end, t, c2); },
			[&](const auto& a) { return BuildLine(a, LineStyle{ LineStyleParameters::SquareCap }, begin, end, t, c2, 1.0f); } },
		{ "square dots", [&](const auto& a) { return BuildSquareDotLine(a, 2.5, begin, end, t, c2, 2.0f); },
			[&](const auto& a) { return BuildLine(a, LineStyle{ 2.5, true, false, true, false }, begin, end, t, c2, 2.0f); } },
		{ "aligned round dots", [&](const auto& a) { return BuildRoundDotLine(a, 2.5, true, begin, end, t, c2, 1.0f); },
			[&](const auto& a) { return BuildLine(a, LineStyle{ 2.5, true, true, true, true }, begin, end, t, c2, 1.0f); } },
		{ "round dots", [&](const auto& a) { return BuildRoundDotLine(a, 2.5, false, begin, end, t, c2, 1.0f); },
			[&](const auto& a) { return BuildLine(a, LineStyle{ 2.5, true, true, true, false }, begin, end, t, c2, 1.0f); } },
		{ "round-capped line", [&](const auto& a)
			{
				float angle = 0.0f;
				// The body is built first because it writes angle, which both caps need. For this
				// line, running towards positive y, the angle is -Pi / 2.
				const IndexType body = BuildRoundCappedLineBody(a, begin, end, t, c2, angle);
				EXPECT_FLOAT_EQ(angle, -0.5f * Pi);
				// Each cap is a half disc with half the thickness as radius, 4 / 2 = 2. The cap at
				// the end starts half a turn later, so the two bulge in opposite directions.
				return static_cast<IndexType>(body + BuildCirclePie(a, begin, 2.0f, angle, Pi, Red, Red, 1.0f)
					+ BuildCirclePie(a, end, 2.0f, (angle + Pi), Pi, Blue, Blue, 1.0f));
			},
			[&](const auto& a) { return BuildLine(a, LineStyle{ LineStyleParameters::RoundCap }, begin, end, t, c2, 1.0f); } },
		{ "uncapped string", [&](const auto& a) { return BuildUncappedLineString(a, scratch, points, 4, offset, t, false, Green, 1.0f); },
			[&](const auto& a) { return BuildStyledLineString(a, scratch, LineStyle{ LineStyleParameters::Uncapped }, points, 4, offset, t, false, Green, false, 1.0f); } },
		{ "square-capped string", [&](const auto& a) { return BuildSquareCappedLineString(a, scratch, points, 4, offset, t, false, Green, 1.0f); },
			[&](const auto& a) { return BuildStyledLineString(a, scratch, LineStyle{ LineStyleParameters::SquareCap }, points, 4, offset, t, false, Green, false, 1.0f); } },
		{ "closed string", [&](const auto& a) { return BuildClosedLineString(a, scratch, points, 4, offset, t, true, Green, 1.0f); },
			[&](const auto& a) { return BuildStyledLineString(a, scratch, LineStyle{ LineStyleParameters::RoundDot }, points, 4, offset, t, true, Green, true, 1.0f); } },
		{ "round-capped string", [&](const auto& a)
			{
				float first = 0.0f;
				float last = 0.0f;
				// The two out parameters receive the cap angles at the first and last point; the
				// caps below cannot be placed without them.
				const IndexType body = BuildUncappedLineString(a, scratch, points, 4, offset, t, false, Green, 1.0f, &first, &last);
				EXPECT_FLOAT_EQ(first, -Pi);
				// The string builder adds the offset itself, but the pies take final positions.
				// Hence (0, 0) + (3, 4) = (3, 4) for the first point and (5, 30) + (3, 4) = (8,
				// 34) for the last.
				return static_cast<IndexType>(body + BuildCirclePie(a, Float2{ 3, 4 }, 2.0f, first, Pi, Green, Green, 1.0f)
					+ BuildCirclePie(a, Float2{ 8, 34 }, 2.0f, (last + Pi), Pi, Green, Green, 1.0f));
			},
			[&](const auto& a) { return BuildStyledLineString(a, scratch, LineStyle{ LineStyleParameters::RoundCap }, points, 4, offset, t, false, Green, false, 1.0f); } },
		{ "arc band", [&](const auto& a) { return BuildUncappedArc(a, begin, 10.0f, 0.5f, 1.0f, t, Red, Blue, 1.0f); },
			[&](const auto& a) { return BuildCircleArc(a, LineStyle{ LineStyleParameters::SquareCap }, begin, 10.0f, 0.5f, 1.0f, t, Red, Blue, 1.0f); } },
		{ "round-capped arc", [&](const auto& a)
			{
				// Cap centres lie in the middle of the band: radius 10 plus half of the thickness
				// 4 is 12. Angles count from the upward direction, hence sine for x and negative
				// cosine for y.
				const auto at = [](const float angle) { return Float2{ 12.0f * std::sin(angle), -12.0f * std::cos(angle) }; };
				// The arc starts at 0.5 and sweeps 1.0, so it ends at 1.5. The start cap is turned
				// by Pi to face backwards, and each cap receives its own end's colour first.
				return static_cast<IndexType>(BuildUncappedArc(a, begin, 10.0f, 0.5f, 1.0f, t, Red, Blue, 1.0f)
					+ BuildArcRoundCap(a, at(0.5f), 2.0f, (0.5f + Pi), Red, Blue, 1.0f)
					+ BuildArcRoundCap(a, at(1.5f), 2.0f, 1.5f, Blue, Red, 1.0f));
			},
			[&](const auto& a) { return BuildCircleArc(a, LineStyle{ LineStyleParameters::RoundCap }, begin, 10.0f, 0.5f, 1.0f, t, Red, Blue, 1.0f); } },
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		BuilderFixture pieces;
		BuilderFixture whole;
		const IndexType wholeCount = c.whole(whole.allocator);
		// Guards against a false match: if both sides drew nothing, every comparison that follows
		// would pass.
		EXPECT_GT(wholeCount, 0);
		EXPECT_EQ(c.pieces(pieces.allocator), wholeCount);
		ExpectSameGeometry(pieces, whole);
	}

	// Each piece refuses a thickness of 0 before asking for space.
	BuilderFixture none0;
	EXPECT_EQ(BuildUncappedLine(none0.allocator, begin, end, 0.0f, c2), 0);
	EXPECT_EQ(BuildSquareDotLine(none0.allocator, 0.0, begin, end, 0.0f, c2, 1.0f), 0);
	EXPECT_EQ(BuildSquareCappedLineString(none0.allocator, scratch, points, 4, none, 0.0f, false, Green, 1.0f), 0);
	// Here the thickness is 4 and it is the sweep of 0 that leaves nothing to draw.
	EXPECT_EQ(BuildUncappedArc(none0.allocator, begin, 10.0f, 0.0f, 0.0f, t, Red, Blue, 1.0f), 0);
	EXPECT_EQ(none0.requests, 0u);
}

TEST(Vertex2DBuilder, InputBeyondSixteenBitCountsIsRefusedBeforeAllocating)
{
	BuilderFixture f;
	// One vertex more than 16 bits can count; cast to uint16, 65536 would become 0.
	Array<Float2> big(65536, Float2{ 0, 0 });
	const Array<TriangleIndex> one{ TriangleIndex{ 0, 1, 2 } };
	EXPECT_EQ(BuildPolygon(f.allocator, big, one, none, White), 0);
	const Array<Float2> three(3, Float2{ 0, 0 });
	// 21846 triangles need 65538 indices, 3 more than the largest 16-bit count of 65535.
	const Array<TriangleIndex> tooMany(21846, TriangleIndex{ 0, 1, 2 });
	EXPECT_EQ(BuildPolygon(f.allocator, three, tooMany, none, White), 0);
	EXPECT_EQ(BuildPolygonTransformed(f.allocator, three, tooMany, 0, 1, { 0, 0 }, White), 0);
	std::vector<Vertex2D> vertices(3);
	EXPECT_EQ(BuildVertices(f.allocator, vertices.data(), 3, tooMany.data(), tooMany.size()), 0);
	// The array holds just 3 vertices although the count says 65536, so the refusal must come
	// before the builder reads any of them.
	EXPECT_EQ(BuildVertices(f.allocator, vertices.data(), 65536, one.data(), 1), 0);
	EXPECT_EQ(f.requests, 0u);

	// The largest list that fits: 21845 * 3 = 65535 exactly. It keeps the limit from being set one
	// triangle too low.
	const Array<TriangleIndex> fits(21845, TriangleIndex{ 0, 1, 2 });
	EXPECT_EQ(BuildPolygon(f.allocator, three, fits, none, White), 65535);
}

// A program's or a script's triangles may name vertices the shape does not have: each such triangle
// is left out, the others are drawn, and a shape with none left asks for nothing.
TEST(Vertex2DBuilder, TrianglesThatNameMissingVerticesAreLeftOut)
{
	const Array<Float2> three{ Float2{ 0, 0 }, Float2{ 10, 0 }, Float2{ 0, 10 } };
	// The second triangle names vertex 3, one past the end, and the third names 65535. Dropping
	// both leaves 2 triangles, or 6 indices.
	const Array<TriangleIndex> mixed{ TriangleIndex{ 0, 1, 2 }, TriangleIndex{ 0, 1, 3 }, TriangleIndex{ 65535, 1, 2 }, TriangleIndex{ 2, 1, 0 } };
	std::vector<Vertex2D> vertices(3);

	BuilderFixture f;
	EXPECT_EQ(BuildPolygon(f.allocator, three, mixed, none, White), 6);
	EXPECT_EQ(f.indices(f.firstIndex, 6), (std::vector<uint16>{ 0, 1, 2, 2, 1, 0 }));
	EXPECT_EQ(BuildPolygonTransformed(f.allocator, three, mixed, 0, 1, { 0, 0 }, White), 6);
	// All three vertices are written by each call, so the base grows by 3. The range check has to
	// use the index before the base is added: 65535 + 3 wraps to 2 in 16 bits and would look
	// valid.
	EXPECT_EQ(f.indices(f.firstIndex, 6), (std::vector<uint16>{ 3, 4, 5, 5, 4, 3 }));
	EXPECT_EQ(BuildVertices(f.allocator, vertices.data(), 3, mixed.data(), mixed.size()), 6);
	EXPECT_EQ(f.indices(f.firstIndex, 6), (std::vector<uint16>{ 6, 7, 8, 8, 7, 6 }));

	BuilderFixture g;
	// No triangle survives, so the count of usable triangles must be known before space is
	// requested.
	const Array<TriangleIndex> missing{ TriangleIndex{ 3, 4, 5 } };
	EXPECT_EQ(BuildPolygon(g.allocator, three, missing, none, White), 0);
	EXPECT_EQ(BuildVertices(g.allocator, vertices.data(), 3, missing.data(), missing.size()), 0);
	EXPECT_EQ(g.requests, 0u);
}

TEST(Vertex2DBuilder, LongPathsBeyondSixteenBitCountsDrawNothing)
{
	Array<Float2> scratch;
	// Evenly spaced points on one line give no corner to split, so n points make n - 1 quads and
	// (n - 1) * 6 indices.
	const auto straight = [](size_t n)
		{
			std::vector<Vec2> points;
			for (size_t i = 0; i < n; ++i)
			{
				points.push_back(Vec2{ static_cast<double>(i), 0.0 });
			}
			return points;
		};

	// 10,923 points: 65,532 indices still fit one request.
	const std::vector<Vec2> fits = straight(10923);
	BuilderFixture square;
	EXPECT_EQ(BuildStyledLineString(square.allocator, scratch, LineStyle{ LineStyleParameters::SquareCap }, fits.data(), fits.size(), none, 2.0f, false, White, false, 1.0f), 65532);

	// The same path with round caps needs 36 more indices in the same request: nothing is drawn.
	BuilderFixture round;
	// Each cap adds 18 indices: 65532 + 36 = 65568, which exceeds 65535. The total is checked up
	// front, so the body is not drawn without its caps.
	EXPECT_EQ(BuildStyledLineString(round.allocator, scratch, LineStyle{ LineStyleParameters::RoundCap }, fits.data(), fits.size(), none, 2.0f, false, White, false, 1.0f), 0);
	EXPECT_EQ(round.requests, 0u);

	// One point more gives 10923 * 6 = 65538 indices, just past the limit.
	const std::vector<Vec2> tooLong = straight(10924);
	BuilderFixture open;
	EXPECT_EQ(BuildStyledLineString(open.allocator, scratch, LineStyle{ LineStyleParameters::SquareCap }, tooLong.data(), tooLong.size(), none, 2.0f, false, White, false, 1.0f), 0);
	EXPECT_EQ(open.requests, 0u);
}

TEST(Vertex2DBuilder, TexturedRoundRectCountsAndCoordinates)
{
	Array<Float2> scratch;
	const FloatRect uv{ 0.0f, 0.0f, 1.0f, 1.0f };
	// The counts follow the same fan rule as the untextured rounded rectangle. In the 40 x 20 box
	// with radius 10 the arcs meet on the two short sides, so 32 - 2 = 30 points. The last row
	// draws radius 12 at scaling 2, which raises a corner from 8 points to 10.
	const struct { float w, h, r, scaling; uint32 vertices, indices; } cases[] = {
		{ 40, 20, 10, 1, 30, 84 }, { 40, 20, 0, 1, 12, 30 }, { 40, 20, -2, 1, 12, 30 },
		{ 100, 50, 10, 1, 32, 90 }, { 20, 20, 10, 1, 28, 78 }, { 100, 50, 12, 2, 40, 114 } };

	for (const auto& c : cases)
	{
		BuilderFixture f;
		EXPECT_EQ(BuildTexturedRoundRect(f.allocator, scratch, { 0, 0, c.w, c.h }, c.w, c.h, c.r, uv, White, c.scaling), c.indices) << c.w << "x" << c.h << " r" << c.r;
		EXPECT_EQ(f.vertexCount(), c.vertices) << c.w << "x" << c.h << " r" << c.r;
	}

	BuilderFixture f;
	// The rectangle is given by its edges, left 10, top 20, right 50, bottom 40, with its size of
	// 40 x 20 passed separately. Radius 0 puts 3 vertices on each corner, so every third vertex
	// starts a new corner, clockwise from the top right.
	ASSERT_EQ(BuildTexturedRoundRect(f.allocator, scratch, { 10, 20, 50, 40 }, 40, 20, 0, { 0.5f, 0.0f, 1.0f, 0.5f }, Red, 1.0f), 30);
	const struct { uint32 k; float x, y, u, v; } corners[] = {
		{ 0, 50, 20, 1.0f, 0.0f }, { 3, 50, 40, 1.0f, 0.5f }, { 6, 10, 40, 0.5f, 0.5f }, { 9, 10, 20, 0.5f, 0.0f } };

	for (const auto& c : corners)
	{
		ExpectPos(f.vertex(c.k), c.x, c.y);
		EXPECT_NEAR(f.vertex(c.k).tex.x, c.u, 1e-6f) << c.k;
		EXPECT_NEAR(f.vertex(c.k).tex.y, c.v, 1e-6f) << c.k;
		EXPECT_EQ(f.vertex(c.k).color.x, 1.0f);
	}

	// The fan turns around vertex 0, an outline point; there is no centre vertex that would need a
	// texture coordinate of its own.
	EXPECT_EQ(f.indices(0, 6), (std::vector<uint16>{ 0, 1, 2, 0, 2, 3 }));
}

TEST(Vertex2DBuilder, GradientRoundRectFrameSpansTheOuterHeight)
{
	Array<Float2> scratch;
	BuilderFixture f;
	ASSERT_EQ(BuildRoundRectFrameColors(f.allocator, scratch, RoundRect{ 0, 0, 100, 50, 10 }, RoundRect{ 5, 5, 90, 40, 5 }, Red, Blue, 1.0f), 192);
	EXPECT_EQ(f.vertexCount(), 64u);
	ExpectPos(f.vertex(32), 90, 5);

	for (uint32 k = 0; k < 64; ++k)
	{
		const Vertex2D& v = f.vertex(k);
		// The blend depends on y alone: red at the top edge, blue at y = 50, for outer and inner
		// vertices alike.
		const float t = (v.pos.y / 50.0f);
		EXPECT_NEAR(v.color.x, (1.0f - t), 1e-5f) << k;
		EXPECT_NEAR(v.color.z, t, 1e-5f) << k;
	}

	// The inner outline starts at y = 5, so its blue is 5 / 50 = 0.1. Measured over the inner
	// height it would be 0 and a seam would show between the two edges.
	EXPECT_NEAR(f.vertex(32).color.z, 0.1f, 1e-5f);
}

TEST(Vertex2DBuilder, TexturedParticles)
{
	const auto keepSize = [](float size, float, float) { return size; };
	const auto keepColor = [](const Float4& color, float, float) { return color; };

	Array<Particle> particles(2);
	particles[0].position = { 10, 10 };
	particles[0].size = 2;
	particles[1].position = { 0, 0 };
	particles[1].size = 2;
	// A quarter turn takes a corner offset (x, y) to (-y, x), so the top-left corner at (-2, -2)
	// ends up at (2, -2). Texture coordinates stay with their corners.
	particles[1].rotation = (3.14159265f / 2.0f);
	particles[1].lifeParam0 = 0.5f;

	BuilderFixture f;
	std::vector<float> order;
	// The callbacks log their calls: the size callback records the life parameter it receives, the
	// colour callback records -1 as a marker.
	const auto growSize = [&](float size, float l0, float) { order.push_back(l0); return (size * 2.0f); };
	const auto fade = [&](const Float4& color, float l0, float) { order.push_back(-1.0f); return Float4{ color.x, color.y, color.z, l0 }; };
	ASSERT_EQ(BuildTexturedParticles(f.allocator, particles, growSize, fade), 12);
	// For each particle the size is asked for first, then the colour, and one particle is finished
	// before the next begins. Callbacks that keep state can notice a change in this order.
	EXPECT_EQ(order, (std::vector<float>{ 0.0f, -1.0f, 0.5f, -1.0f }));
	EXPECT_EQ(f.vertexCount(), 8u);
	EXPECT_EQ(f.indices(0, 12), (std::vector<uint16>{ 0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7 }));

	const struct { uint32 k; float x, y, u, v; } expected[] = {
		{ 0, 8, 8, 0, 0 }, { 1, 12, 8, 1, 0 }, { 2, 8, 12, 0, 1 }, { 3, 12, 12, 1, 1 },
		{ 4, 2, -2, 0, 0 }, { 5, 2, 2, 1, 0 }, { 6, -2, -2, 0, 1 }, { 7, -2, 2, 1, 1 } };

	// The callback doubles size 2 to 4, and corners lie half the size from the position: 10 - 2 =
	// 8 and 10 + 2 = 12.
	for (const auto& e : expected)
	{
		ExpectPos(f.vertex(e.k), e.x, e.y);
		EXPECT_EQ(f.vertex(e.k).tex.x, e.u) << e.k;
		EXPECT_EQ(f.vertex(e.k).tex.y, e.v) << e.k;
	}

	EXPECT_EQ(f.vertex(4).color.w, 0.5f);

	BuilderFixture one;
	Array<Particle> single(1);
	single[0].position = { 10, 10 };
	single[0].size = 2;
	ASSERT_EQ(BuildTexturedParticles(one.allocator, single, keepSize, keepColor), 6);
	ExpectPos(one.vertex(0), 9, 9);
	ExpectPos(one.vertex(3), 11, 11);

	// Counts that do not fit 16 bits are refused before any request or callback.
	size_t calls = 0;
	const auto counted = [&](float size, float, float) { ++calls; return size; };
	BuilderFixture empty;
	EXPECT_EQ(BuildTexturedParticles(empty.allocator, Array<Particle>{}, counted, keepColor), 0);
	BuilderFixture large;
	// 10923 particles would need 65538 indices, while 10922 need 65532 and fit.
	EXPECT_EQ(BuildTexturedParticles(large.allocator, Array<Particle>(10923), counted, keepColor), 0);
	EXPECT_EQ((empty.requests + large.requests), 0u);
	EXPECT_EQ(calls, 0u);
	BuilderFixture largest;
	EXPECT_EQ(BuildTexturedParticles(largest.allocator, Array<Particle>(10922), counted, keepColor), 65532);
	// The size callback runs exactly once per particle, with no extra pass for counting.
	EXPECT_EQ(calls, 10922u);
}

TEST(Vertex2DBuilder, ColoredLineStringTakesEachPointsColour)
{
	const Vec2 points[3] = { { 0, 0 }, { 10, 0 }, { 10, 10 } };
	const ColorF colors[3] = { ColorF{ 1, 0, 0, 1 }, ColorF{ 0, 1, 0, 1 }, ColorF{ 0, 0, 1, 1 } };

	BuilderFixture open;
	// Each point gives one vertex pair in its own colour, so 3 points make 6 vertices and 2 quads.
	ASSERT_EQ(BuildLineString(open.allocator, points, colors, 3, none, 2.0f, true, false, 1.0f), 12);
	ASSERT_EQ(open.vertexCount(), 6u);
	// Open strings get square caps: the first pair starts half the thickness before the first point.
	ExpectPos(open.vertex(0), -1, 1);
	ExpectPos(open.vertex(1), -1, -1);
	// The middle point is the green one, so only the second pair, vertices 2 and 3, has a green
	// value of 1.
	const float greens[6] = { 0, 0, 1, 1, 0, 0 };

	for (uint32 k = 0; k < 6; ++k)
	{
		EXPECT_EQ(open.vertex(k).color.y, greens[k]) << k;
	}

	EXPECT_EQ(open.vertex(5).color.z, 1.0f);

	// A sharp corner is split; the inserted point keeps its corner's colour.
	const Vec2 sharp[3] = { { 0, 0 }, { 10, 0 }, { 0, 1 } };
	BuilderFixture split;
	// The path nearly doubles back at (10, 0), so that corner gets two pairs: 4 pairs, 8 vertices,
	// 3 quads. Vertices 2 to 5 are green and the last point's blue moves from vertex 4 to vertex
	// 6.
	ASSERT_EQ(BuildLineString(split.allocator, sharp, colors, 3, Float2{ 5, 5 }, 2.0f, false, false, 1.0f), 18);
	ASSERT_EQ(split.vertexCount(), 8u);
	EXPECT_EQ(split.vertex(2).color.y, 1.0f);
	EXPECT_EQ(split.vertex(4).color.y, 1.0f);
	EXPECT_EQ(split.vertex(6).color.z, 1.0f);

	BuilderFixture closed;
	ASSERT_EQ(BuildLineString(closed.allocator, points, colors, 3, none, 2.0f, true, true, 1.0f), 18);
	// The closing quad joins the last pair to vertices 0 and 1 again, so closing the string adds 6
	// indices but no vertices.
	EXPECT_EQ(closed.indices(12, 6), (std::vector<uint16>{ 4, 5, 0, 0, 5, 1 }));

	BuilderFixture refused;
	// A single point, a null colour array and a thickness of 0 are each refused before space is
	// requested.
	EXPECT_EQ(BuildLineString(refused.allocator, points, colors, 1, none, 2.0f, true, false, 1.0f), 0);
	EXPECT_EQ(BuildLineString(refused.allocator, points, nullptr, 3, none, 2.0f, true, false, 1.0f), 0);
	EXPECT_EQ(BuildLineString(refused.allocator, points, colors, 3, none, 0.0f, true, false, 1.0f), 0);
	EXPECT_EQ(refused.requests, 0u);
}
