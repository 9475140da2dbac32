/*
 * Draws triangulated shapes as a fill, an outline or a wireframe, and draws the arrows of Line by
 * building such a shape and filling it. Vertices go to the renderer as stored, without a narrowing
 * step here.
 */
#include "geometry/Shape2D.hpp"
#include "geometry/Line.hpp"
#include "geometry/detail/FloatNarrowing.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/TriangleIndexCheck.hpp"

namespace qrv
{
	// ---- Drawing ------------------------------------------------------------------------------------

	const Shape2D& Shape2D::draw(const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			renderer->addPolygon(vertices, indices, none, detail::ToFloat4(color));
		}

		return *this;
	}

	const Shape2D& Shape2D::drawFrame(const double thickness, const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			// The frame gets the vertices in stored order and no indices, so that order alone
			// decides which points are joined.
			renderer->addPolygonFrame(vertices.data(), vertices.size(), static_cast<float>(thickness), detail::ToFloat4(color));
		}

		return *this;
	}

	const Shape2D& Shape2D::drawWireframe(const double thickness, const ColorF& color) const
	{
		if (auto* renderer = detail::GetRenderer2D())
		{
			const Float4 c = detail::ToFloat4(color);

			for (const TriangleIndex& triangle : indices)
			{
				// Triangles that fail the test are passed over before their indices are used to
				// read vertices; the others are still drawn.
				if (not detail::NamesVerticesWithin(triangle, vertices.size()))
				{
					continue;
				}

				const Float2 points[3] = { vertices[triangle.i0], vertices[triangle.i1], vertices[triangle.i2] };
				renderer->addPolygonFrame(points, 3, static_cast<float>(thickness), c);
			}
		}

		return *this;
	}

	// ---- Line members that draw arrows --------------------------------------------------------------

	const Line& Line::drawArrow(const double width, const Vec2& headSize, const ColorF& color) const
	{
		// The arrow is a temporary shape that lives until the end of this statement, and the
		// caller gets the line back, not the shape.
		Shape2D::Arrow(begin, end, width, headSize).draw(color);
		return *this;
	}

	const Line& Line::drawDoubleHeadedArrow(const double width, const Vec2& headSize, const ColorF& color) const
	{
		Shape2D::DoubleHeadedArrow(begin, end, width, headSize).draw(color);
		return *this;
	}
}
