// The distance fields look only at the edges that can be nearest to each texel; every texel must
// still come out as measuring every edge gives, to the bit.
#include <gtest/gtest.h>
#include <cstring>
#include <filesystem>
#include <random>
#include "FontTestSupport.hpp"
#include "base/Unicode.hpp"
#include "font/detail/DistanceField.hpp"

namespace
{
	using namespace qrv;

	sdf::EdgeSegment Line(const Vec2 a, const Vec2 b) { return sdf::EdgeSegment{ 2, { a, b } }; }

	void AddPolygon(sdf::Shape& shape, std::initializer_list<Vec2> corners)
	{
		const std::vector<Vec2> points(corners);
		auto& contour = shape.contours.emplace_back();
		for (size_t i = 0; i < points.size(); ++i)
		{
			contour.edges.push_back(Line(points[i], points[(i + 1) % points.size()]));
		}
	}

	void AddRectangle(sdf::Shape& shape, const double x0, const double y0, const double x1, const double y1)
	{
		AddPolygon(shape, { { x0, y0 }, { x0, y1 }, { x1, y1 }, { x1, y0 } });
	}

	// A closed loop of quadratic and cubic curves around (cx, cy).
	void AddCurvedLoop(sdf::Shape& shape, const double cx, const double cy, const double r)
	{
		auto& contour = shape.contours.emplace_back();
		const Vec2 n{ cx, cy + r }, e{ cx + r, cy }, s{ cx, cy - r }, w{ cx - r, cy };
		contour.edges.push_back(sdf::EdgeSegment{ 3, { n, Vec2{ cx + r, cy + r }, e } });
		contour.edges.push_back(sdf::EdgeSegment{ 4, { e, Vec2{ cx + r, cy - r / 2 }, Vec2{ cx + r / 2, cy - r }, s } });
		contour.edges.push_back(sdf::EdgeSegment{ 3, { s, Vec2{ cx - r, cy - r }, w } });
		contour.edges.push_back(Line(w, n));
	}

	// Outlines as FreeType gives them: coordinates on the 1/64 grid, random contours that cross,
	// overlap and turn either way.
	sdf::Shape RandomShape(const uint32 seed, const int32 contours, const int32 edges, const double size)
	{
		std::mt19937 random{ seed };
		std::uniform_int_distribution<int32> coordinate{ 0, static_cast<int32>(size * 64) };
		std::uniform_int_distribution<int32> kind{ 2, 4 };
		const auto point = [&] { return Vec2{ coordinate(random) / 64.0, coordinate(random) / 64.0 }; };
		sdf::Shape shape;
		for (int32 c = 0; c < contours; ++c)
		{
			auto& contour = shape.contours.emplace_back();
			const Vec2 first = point();
			Vec2 current = first;
			for (int32 i = 0; i < edges; ++i)
			{
				const Vec2 next = (i + 1 == edges) ? first : point();
				const auto count = static_cast<uint8>(kind(random));
				contour.edges.push_back(sdf::EdgeSegment{ count, { current, point(), point(), next } });
				contour.edges.back().p[count - 1] = next;
				current = next;
			}
		}
		return shape;
	}

	struct FieldCase
	{
		const char* name;
		sdf::Shape shape;
		int32 width;
		int32 height;
		Vec2 translate;
	};

	std::vector<FieldCase> Cases()
	{
		std::vector<FieldCase> cases;

		// Small squares far apart in a large field: most texels are far from every edge, and the
		// nearest edge of a colour can be far beyond the range.
		sdf::Shape scattered;
		for (int32 i = 0; i < 6; ++i)
		{
			for (int32 j = 0; j < 5; ++j)
			{
				AddRectangle(scattered, 3 + i * 23.0 + j, 4 + j * 27.0, 6 + i * 23.0 + j, 9 + j * 27.0 + (i % 3));
			}
		}
		AddCurvedLoop(scattered, 70, 60, 9);
		cases.push_back({ "scattered", scattered, 150, 140, Vec2{ 2, 2 } });

		// Edges exactly 8 and 4 texels (the two ranges) from a column and a row of sample points,
		// and corners on sample points.
		sdf::Shape boundary;
		AddRectangle(boundary, 10.5, 10.5, 20.5, 30.5);
		AddRectangle(boundary, 28.5, 14.5, 32.5, 18.5);
		AddPolygon(boundary, { { 12.5, 38.5 }, { 20.5, 46.5 }, { 28.5, 38.5 } });
		cases.push_back({ "at the range", boundary, 48, 56, Vec2{ 0, 0 } });

		// The same square three times over and mirror-symmetric shapes: ties between pieces at
		// the same distance, which the outline's order settles.
		sdf::Shape ties;
		for (int32 i = 0; i < 3; ++i)
		{
			AddRectangle(ties, 4, 4, 20, 20);
		}
		AddPolygon(ties, { { 30, 4 }, { 26, 12 }, { 30, 20 }, { 34, 12 } });
		AddPolygon(ties, { { 38, 4 }, { 38, 20 }, { 46, 12 } });
		AddPolygon(ties, { { 54, 4 }, { 46, 12 }, { 54, 20 } });
		cases.push_back({ "ties", ties, 60, 26, Vec2{ 1.5, 1 } });

		// Overlapping contours in both directions, a hole, horizontal edges on sample rows and
		// edges of no length.
		sdf::Shape winding;
		AddRectangle(winding, 2, 2.5, 30, 20.5);
		AddPolygon(winding, { { 10, 6.5 }, { 22, 6.5 }, { 22, 16.5 }, { 10, 16.5 } });
		AddRectangle(winding, 15, 0.5, 40, 12.5);
		AddRectangle(winding, 15, 0.5, 40, 12.5);
		winding.contours.back().edges.push_back(Line(Vec2{ 15, 0.5 }, Vec2{ 15, 0.5 }));
		cases.push_back({ "winding", winding, 44, 24, Vec2{ 0, 0 } });

		// A shape far from the origin, as a glyph placed by its bearing.
		sdf::Shape far;
		AddCurvedLoop(far, 5010, -3990, 7);
		AddRectangle(far, 5000.25, -4000.75, 5004.5, -3996);
		cases.push_back({ "far from the origin", far, 24, 24, Vec2{ -4998, 4002 } });

		for (const uint32 seed : { 1u, 2u, 3u, 4u })
		{
			cases.push_back({ "random", RandomShape(seed, 1 + seed % 3, 5 + 7 * static_cast<int32>(seed), 40), 46, 44, Vec2{ 3, 2 } });
		}
		cases.push_back({ "many edges", RandomShape(9, 4, 60, 60), 64, 64, Vec2{ 2, 2 } });
		cases.push_back({ "no edges", sdf::Shape{}, 8, 5, Vec2{ 0, 0 } });
		return cases;
	}

	::testing::AssertionResult SameBits(const Array<float>& expected, const Array<float>& actual)
	{
		if (expected.size() != actual.size())
		{
			return ::testing::AssertionFailure() << "sizes " << expected.size() << " and " << actual.size();
		}
		for (size_t i = 0; i < expected.size(); ++i)
		{
			if (std::memcmp(&expected[i], &actual[i], sizeof(float)) != 0)
			{
				return ::testing::AssertionFailure() << "value " << i << ": " << expected[i] << " expected, " << actual[i];
			}
		}
		return ::testing::AssertionSuccess();
	}

	TEST(DistanceFieldSearch, EveryTexelMatchesMeasuringEveryEdge)
	{
		for (FieldCase& c : Cases())
		{
			SCOPED_TRACE(c.name);
			sdf::EdgeColoringSimple(c.shape, 3.0, 0);
			for (const double range : { 8.0, 4.0 })
			{
				EXPECT_TRUE(SameBits(sdf::detail::GenerateSDFExhaustive(c.shape, c.width, c.height, range, c.translate),
					sdf::GenerateSDF(c.shape, c.width, c.height, range, c.translate)))
					<< "SDF, range " << range;
				EXPECT_TRUE(SameBits(sdf::detail::GenerateMSDFExhaustive(c.shape, c.width, c.height, range, c.translate),
					sdf::GenerateMSDF(c.shape, c.width, c.height, range, c.translate)))
					<< "MSDF, range " << range;
			}
		}
	}

	TEST(DistanceFieldSearch, TheReferenceMeasuresDistanceAndSide)
	{
		// 20 x 20 square at (2, 2) in a 24 x 24 field: the texel at the centre is 9.5 texels in, the
		// corner texel 1.5 * sqrt(2) out; past half the range the values clamp.
		sdf::Shape shape;
		AddRectangle(shape, 2, 2, 22, 22);
		sdf::EdgeColoringSimple(shape, 3.0, 0);
		const Array<float> field = sdf::detail::GenerateSDFExhaustive(shape, 24, 24, 32.0, Vec2{ 0, 0 });
		EXPECT_FLOAT_EQ(field[12 * 24 + 12], static_cast<float>(9.5 / 32 + 0.5));
		EXPECT_FLOAT_EQ(field[0], static_cast<float>(-1.5 * std::sqrt(2.0) / 32 + 0.5));
		const Array<float> clamped = sdf::detail::GenerateSDFExhaustive(shape, 24, 24, 8.0, Vec2{ 0, 0 });
		EXPECT_EQ(clamped[12 * 24 + 12], 1.0f);
		EXPECT_FLOAT_EQ(clamped[0], static_cast<float>(-1.5 * std::sqrt(2.0) / 8 + 0.5));
		const Array<float> msdf = sdf::detail::GenerateMSDFExhaustive(shape, 24, 24, 4.0, Vec2{ 0, 0 });
		EXPECT_GT(std::min({ msdf[3 * (12 * 24 + 12)], msdf[3 * (12 * 24 + 12) + 1], msdf[3 * (12 * 24 + 12) + 2] }), 0.5f);
	}

	TEST(DistanceFieldSearch, EdgesPiledByTheThousandAreRefused)
	{
		// Every texel is near thousands of coincident edges: the field would cost texels x edges.
		sdf::Shape pile;
		for (int32 i = 0; i < 6000; ++i)
		{
			AddRectangle(pile, 2, 2, 62, 62);
		}
		sdf::EdgeColoringSimple(pile, 3.0, 0);
		const uint64 budget = sdf::FieldWorkBudget(64);
		EXPECT_TRUE(sdf::GenerateSDF(pile, 64, 64, 8.0, Vec2{ 0, 0 }, budget).empty());
		EXPECT_TRUE(sdf::GenerateMSDF(pile, 64, 64, 4.0, Vec2{ 0, 0 }, budget).empty());

		// A few coincident copies are what real fonts have at most, and are drawn.
		sdf::Shape few;
		for (int32 i = 0; i < 4; ++i)
		{
			AddRectangle(few, 2, 2, 62, 62);
		}
		sdf::EdgeColoringSimple(few, 3.0, 0);
		EXPECT_EQ(sdf::GenerateMSDF(few, 64, 64, 4.0, Vec2{ 0, 0 }, budget).size(), 64u * 64u * 3u);
	}

	TEST(DistanceFieldSearch, GlyphsOverManyEmSquaresFailAsAGlyphWithoutOutlineDoes)
	{
		// Found by fuzzing: a mangled copy of the minimal font whose glyphs are hundreds of texels
		// wide at 16 pixels, each within the atlas.
		CFont& component = test::StartedFontComponent();
		const String mangled = Unicode::FromUTF8((std::filesystem::path{ MORVANE_TEST_SOURCE_DIR } / "font" / "fuzz-repro" / "timeout-many-edges.ttf").string());
		for (const FontMethod method : { FontMethod::SDF, FontMethod::MSDF })
		{
			SCOPED_TRACE(static_cast<int>(method));
			const test::TestFont broken = test::MakeFont(mangled, method, 16);
			const test::TestFont real = test::MakeFont(test::MinimalFont, method, 16);
			size_t failed = 0;
			for (char32 ch = U'!'; ch < 0x7F; ++ch)
			{
				SCOPED_TRACE(static_cast<uint32>(ch));
				const String text(1, ch);
				const GlyphInfo drawn = (method == FontMethod::SDF) ? GlyphInfo{ component.renderSDF(real.id, text, 2) } : GlyphInfo{ component.renderMSDF(real.id, text, 2) };
				EXPECT_GT(drawn.width, 0);

				const Image image = (method == FontMethod::SDF) ? component.renderSDF(broken.id, text, 2).image : component.renderMSDF(broken.id, text, 2).image;
				if (image.isEmpty())
				{
					++failed;
				}
				else
				{
					EXPECT_LE(image.num_pixels(), 64u * 20u * 20u);
				}
			}
			EXPECT_GT(failed, 10u);
			component.release(broken.id);
			component.release(real.id);
		}
	}
}
