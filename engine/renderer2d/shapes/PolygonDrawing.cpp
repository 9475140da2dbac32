/*
 * Draws a polygon filled, as outlines or as the edges of its triangles. Fills hand the vertices
 * and triangle indices to the renderer, outlines run over the outer ring and then the holes, and
 * wireframes submit one three-point frame per triangle. Position overloads apply their offset at
 * draw time, so the polygon itself stays unchanged, and the Vec2 forms unpack into the x, y ones.
 */
#include "geometry/Polygon.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "geometry/detail/PolygonImpl.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/TriangleIndexCheck.hpp"

namespace qrv
{
	namespace
	{
		// Strokes the outer ring and each inner ring as separate closed line strings with the same
		// style and offset, so holes are outlined too. An offset of none leaves the rings where
		// they are stored.
		void DrawRings(const Polygon& polygon, const Optional<Float2>& offset, const double thickness, const ColorF& color)
		{
			if (polygon.isEmpty())
			{
				return;
			}

			if (auto* renderer = detail::GetRenderer2D())
			{
				const Float4 c = detail::ToFloat4(color);
				const LineStyle style{ LineStyleParameters::SquareCap };
				const auto& outer = polygon.outer();
				renderer->addStyledLineString(style, outer.data(), outer.size(), offset, static_cast<float>(thickness), false, c, CloseRing::Yes);

				for (const auto& ring : polygon.inners())
				{
					renderer->addStyledLineString(style, ring.data(), ring.size(), offset, static_cast<float>(thickness), false, c, CloseRing::Yes);
				}
			}
		}

		// Adds the offset to the vertices itself, so it takes a plain value and the overload
		// without a position passes zero. An edge shared by two triangles is submitted twice, once
		// with each of them.
		void DrawWireframe(const Polygon& polygon, const Float2& offset, const double thickness, const ColorF& color)
		{
			if (polygon.isEmpty())
			{
				return;
			}

			if (auto* renderer = detail::GetRenderer2D())
			{
				const Float4 c = detail::ToFloat4(color);
				const auto& vertices = polygon.vertices();

				for (const TriangleIndex& t : polygon.indices())
				{
					// A triangle that fails this test is skipped before its indices are used to
					// read vertices, and the loop goes on with the rest.
					if (not detail::NamesVerticesWithin(t, vertices.size()))
					{
						continue;
					}

					const Float2 points[3] = { (vertices[t.i0] + offset), (vertices[t.i1] + offset), (vertices[t.i2] + offset) };
					renderer->addPolygonFrame(points, 3, static_cast<float>(thickness), c);
				}
			}
		}
	}

	// ---- Drawing ------------------------------------------------------------------------------------

	const Polygon& Polygon::draw(const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addPolygon(vertices(), indices(), none, detail::ToFloat4(color));
		}

		return *this;
	}

	void Polygon::draw(const double x, const double y, const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addPolygon(vertices(), indices(), detail::ToFloat2(x, y), detail::ToFloat4(color));
		}
	}

	void Polygon::draw(const Vec2& pos, const ColorF& color) const
	{
		draw(pos.x, pos.y, color);
	}

	void Polygon::drawTransformed(const double angle, const Vec2& pos, const ColorF& color) const
	{
		// The x of the pair is passed on as s and the y as c; swapping them would give a different
		// transform.
		const Float2 sc = FastSinCos(angle);
		drawTransformed(sc.x, sc.y, pos, color);
	}

	// The vertices go over as stored, with s, c and the position beside them, so the transform is
	// left to the renderer and no moved copy is built here.
	void Polygon::drawTransformed(const double s, const double c, const Vec2& pos, const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addPolygonTransformed(vertices(), indices(), static_cast<float>(s), static_cast<float>(c), detail::ToFloat2(pos), detail::ToFloat4(color));
		}
	}

	const Polygon& Polygon::drawFrame(const double thickness, const ColorF& color) const
	{
		DrawRings(*this, none, thickness, color);
		return *this;
	}

	void Polygon::drawFrame(const double x, const double y, const double thickness, const ColorF& color) const
	{
		DrawRings(*this, detail::ToFloat2(x, y), thickness, color);
	}

	void Polygon::drawFrame(const Vec2& pos, const double thickness, const ColorF& color) const
	{
		drawFrame(pos.x, pos.y, thickness, color);
	}

	const Polygon& Polygon::drawWireframe(const double thickness, const ColorF& color) const
	{
		DrawWireframe(*this, Float2{ 0, 0 }, thickness, color);
		return *this;
	}

	void Polygon::drawWireframe(const double x, const double y, const double thickness, const ColorF& color) const
	{
		DrawWireframe(*this, detail::ToFloat2(x, y), thickness, color);
	}

	void Polygon::drawWireframe(const Vec2& pos, const double thickness, const ColorF& color) const
	{
		drawWireframe(pos.x, pos.y, thickness, color);
	}
}
