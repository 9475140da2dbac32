// The basic shapes: triangles, rectangles and their frames, quads, polygons, ready-made vertices,
// textured rectangles and quads.
#include <algorithm>
#include <cmath>
#include "renderer2d/detail/BuilderCommon.hpp"
#include "renderer2d/detail/TriangleIndexCheck.hpp"

namespace qrv::Vertex2DBuilder
{
	using detail::Request;
	using detail::WriteCell;
	using detail::Writer;

	namespace
	{
		// Eight triangles, two for each side, in the order left, top, right, bottom. Even numbers
		// are outer corners and odd ones inner corners, as WriteRectFramePositions lays them out,
		// so the table and that function must change together. All the triangles wind the same
		// way.
		constexpr IndexType RectFrameIndices[24] = { 0, 1, 2, 3, 2, 1, 0, 4, 1, 5, 1, 4, 5, 4, 7, 6, 7, 4, 3, 7, 2, 6, 2, 7 };

		// Corners go in outer and inner pairs: top left, bottom left, top right, bottom right. The
		// frame grows outwards from r: with left 10 and t 2, the outer edge is at 8.
		void WriteRectFramePositions(Vertex2D* v, const FloatRect& r, const float t)
		{
			v[0].pos = { r.left - t, r.top - t };
			v[1].pos = { r.left, r.top };
			v[2].pos = { r.left - t, r.bottom + t };
			v[3].pos = { r.left, r.bottom };
			v[4].pos = { r.right + t, r.top - t };
			v[5].pos = { r.right, r.top };
			v[6].pos = { r.right + t, r.bottom + t };
			v[7].pos = { r.right, r.bottom };
		}

		/// The triangles that name only vertices among the first vertexCount.
		[[nodiscard]] size_t CountTrianglesWithin(const TriangleIndex* indices, const size_t triangleCount, const size_t vertexCount)
		{
			// The count must use the same test as WriteTrianglesWithin, because it sizes the index
			// space that function fills.
			return static_cast<size_t>(std::count_if(indices, (indices + triangleCount),
				[vertexCount](const TriangleIndex& t) { return qrv::detail::NamesVerticesWithin(t, vertexCount); }));
		}

		/// Writes those triangles, in order.
		void WriteTrianglesWithin(Writer& w, const TriangleIndex* indices, const size_t triangleCount, const size_t vertexCount)
		{
			// Counts indices, not triangles, so a skipped triangle leaves no gap in the output.
			uint32 written = 0;

			for (size_t k = 0; k < triangleCount; ++k)
			{
				if (qrv::detail::NamesVerticesWithin(indices[k], vertexCount))
				{
					w.index(written++, indices[k].i0);
					w.index(written++, indices[k].i1);
					w.index(written++, indices[k].i2);
				}
			}
		}

		// Shared by the polygon builders, which differ only in the position function applied to
		// each vertex. Triangles that name a vertex past the end are left out; if none remain, or
		// the request is too large or refused, the result is 0 and nothing is written.
		IndexType PolygonCommon(const BufferCreator& bufferCreator, const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Float4& color, auto&& position)
		{
			if (vertices.isEmpty() || indices.isEmpty())
			{
				return 0;
			}

			const size_t indexCount = (CountTrianglesWithin(indices.data(), indices.size(), vertices.size()) * 3);

			// The sizes are compared as size_t, before the casts below narrow them.
			if ((indexCount == 0) || (detail::MaxRequest < vertices.size()) || (detail::MaxRequest < indexCount))
			{
				return 0;
			}

			Writer w;

			if (not Request(bufferCreator, static_cast<uint32>(vertices.size()), static_cast<uint32>(indexCount), w))
			{
				return 0;
			}

			for (size_t k = 0; k < vertices.size(); ++k)
			{
				w.v[k].pos = position(vertices[k]);
				w.v[k].color = color;
			}

			// All the vertices are written, even ones that no kept triangle names, so the
			// triangles' vertex numbers stay valid without renumbering.
			WriteTrianglesWithin(w, indices.data(), indices.size(), vertices.size());
			return static_cast<IndexType>(indexCount);
		}
	}

	IndexType BuildTriangle(const BufferCreator& bufferCreator, const Float2 (&points)[3], const Float4& color)
	{
		const Float4 colors[3] = { color, color, color };
		return BuildTriangleColors(bufferCreator, points, colors);
	}

	// Returns the number of indices written, or 0 when the space is refused, as the other builders
	// here do.
	IndexType BuildTriangleColors(const BufferCreator& bufferCreator, const Float2 (&points)[3], const Float4 (&colors)[3])
	{
		Writer w;

		if (not Request(bufferCreator, 3, 3, w))
		{
			return 0;
		}

		for (uint32 k = 0; k < 3; ++k)
		{
			w.v[k].pos = points[k];
			w.v[k].color = colors[k];
			// The vertices are not shared, so index k simply names vertex k.
			w.index(k, k);
		}

		return 3;
	}

	IndexType BuildRect(const BufferCreator& bufferCreator, const FloatRect& rect, const Float4& color)
	{
		const Float4 colors[4] = { color, color, color, color };
		return BuildRectColors(bufferCreator, rect, colors);
	}

	IndexType BuildRectColors(const BufferCreator& bufferCreator, const FloatRect& rect, const Float4 (&colors)[4])
	{
		Writer w;

		if (not Request(bufferCreator, 4, 6, w))
		{
			return 0;
		}

		w.v[0].pos = { rect.left, rect.top };
		w.v[1].pos = { rect.right, rect.top };
		w.v[2].pos = { rect.left, rect.bottom };
		w.v[3].pos = { rect.right, rect.bottom };
		w.v[0].color = colors[0];
		w.v[1].color = colors[1];
		// The colours go round the rectangle (top left, top right, bottom right, bottom left), but
		// the vertices go row by row, so the last two are swapped.
		w.v[2].color = colors[3];
		w.v[3].color = colors[2];
		WriteCell(w, 0, 0);
		return 6;
	}

	IndexType BuildRectFrame(const BufferCreator& bufferCreator, const FloatRect& innerRect, const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		Writer w;

		if (not Request(bufferCreator, 8, 24, w))
		{
			return 0;
		}

		WriteRectFramePositions(w.v, innerRect, thickness);

		for (uint32 k = 0; k < 8; ++k)
		{
			// Even vertices are the outer corners, so the colour blends across the thickness of
			// the frame.
			w.v[k].color = ((k % 2) == 0) ? outerColor : innerColor;
		}

		for (uint32 k = 0; k < 24; ++k)
		{
			w.index(k, RectFrameIndices[k]);
		}

		return 24;
	}

	IndexType BuildRectFrameVerticalGradient(const BufferCreator& bufferCreator, const FloatRect& innerRect, const float thickness, const Float4& topColor, const Float4& bottomColor)
	{
		Writer w;

		if (not Request(bufferCreator, 8, 24, w))
		{
			return 0;
		}

		WriteRectFramePositions(w.v, innerRect, thickness);

		const float scale = (1.0f / (innerRect.bottom - innerRect.top));

		for (uint32 k = 0; k < 8; ++k)
		{
			// The factor is measured on the inner rectangle: 0 at its top and 1 at its bottom. The
			// outer corners fall outside that range: with top 10, bottom 30 and thickness 5, they
			// get -0.25 and 1.25.
			w.v[k].color = detail::Lerp(topColor, bottomColor, ((w.v[k].pos.y - innerRect.top) * scale));
		}

		for (uint32 k = 0; k < 24; ++k)
		{
			w.index(k, RectFrameIndices[k]);
		}

		return 24;
	}

	IndexType BuildQuad(const BufferCreator& bufferCreator, const FloatQuad& quad, const Float4& color)
	{
		const Float4 colors[4] = { color, color, color, color };
		return BuildQuadColors(bufferCreator, quad, colors);
	}

	IndexType BuildQuadColors(const BufferCreator& bufferCreator, const FloatQuad& quad, const Float4 (&colors)[4])
	{
		Writer w;

		if (not Request(bufferCreator, 4, 6, w))
		{
			return 0;
		}

		// The quad's points go round its outline, while the cell takes them row by row, so vertex
		// 2 is point 3 and vertex 3 is point 2. Position and colour use the same order, which
		// keeps each colour on its own corner.
		constexpr uint32 Order[4] = { 0, 1, 3, 2 };

		for (uint32 k = 0; k < 4; ++k)
		{
			w.v[k].pos = quad.p[Order[k]];
			w.v[k].color = colors[Order[k]];
		}

		WriteCell(w, 0, 0);
		return 6;
	}

	IndexType BuildPolygon(const BufferCreator& bufferCreator, const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color)
	{
		const Float2 move = offset.value_or(Float2{ 0.0f, 0.0f });

		// Two separate calls, so that a polygon without an offset is copied with no addition per
		// vertex.
		if (offset)
		{
			return PolygonCommon(bufferCreator, vertices, indices, color, [&](const Float2& p) { return p + move; });
		}

		return PolygonCommon(bufferCreator, vertices, indices, color, [](const Float2& p) { return p; });
	}

	IndexType BuildPolygonTransformed(const BufferCreator& bufferCreator, const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const float s, const float c, const Float2& offset, const Float4& color)
	{
		return PolygonCommon(bufferCreator, vertices, indices, color, [&](const Float2& p)
			{
				// Rotates about the origin first and then moves, so the offset itself is not
				// rotated. With s = 1, c = 0 and offset (10, 0), the point (2, 0) goes to (10, 2).
				return Float2{ (p.x * c - p.y * s + offset.x), (p.x * s + p.y * c + offset.y) };
			});
	}

	IndexType BuildVertices(const BufferCreator& bufferCreator, const Vertex2D* vertices, const size_t vertexCount, const TriangleIndex* indices, const size_t triangleCount)
	{
		// Dividing the limit by 3 avoids multiplying an unchecked triangleCount, which could
		// overflow. The limit applies to all the triangles passed in, before the ones with bad
		// vertex numbers are left out.
		if ((not vertices) || (not indices) || (vertexCount == 0) || (triangleCount == 0)
			|| (detail::MaxRequest < vertexCount) || ((detail::MaxRequest / 3) < triangleCount))
		{
			return 0;
		}

		const size_t indexCount = (CountTrianglesWithin(indices, triangleCount, vertexCount) * 3);

		if (indexCount == 0)
		{
			return 0;
		}

		Writer w;

		if (not Request(bufferCreator, static_cast<uint32>(vertexCount), static_cast<uint32>(indexCount), w))
		{
			return 0;
		}

		// Copies position, texture coordinate and colour unchanged; only the indices are filtered.
		std::copy_n(vertices, vertexCount, w.v);
		WriteTrianglesWithin(w, indices, triangleCount, vertexCount);
		return static_cast<IndexType>(indexCount);
	}

	IndexType BuildTexturedRect(const BufferCreator& bufferCreator, const FloatRect& rect, const FloatRect& uvRect, const Float4& color)
	{
		Writer w;

		if (not Request(bufferCreator, 4, 6, w))
		{
			return 0;
		}

		WriteTexturedRect({ w.v, w.i, w.base }, rect, uvRect, color);
		return 6;
	}

	IndexType BuildTexturedRectColors(const BufferCreator& bufferCreator, const FloatRect& rect, const FloatRect& uvRect, const Float4 (&colors)[4])
	{
		Writer w;

		if (not Request(bufferCreator, 4, 6, w))
		{
			return 0;
		}

		// Each corner of rect gets the matching corner of uvRect. Colours 2 and 3 are swapped as
		// in BuildRectColors, because the vertices go row by row.
		w.v[0] = { { rect.left, rect.top }, { uvRect.left, uvRect.top }, colors[0] };
		w.v[1] = { { rect.right, rect.top }, { uvRect.right, uvRect.top }, colors[1] };
		w.v[2] = { { rect.left, rect.bottom }, { uvRect.left, uvRect.bottom }, colors[3] };
		w.v[3] = { { rect.right, rect.bottom }, { uvRect.right, uvRect.bottom }, colors[2] };
		WriteCell(w, 0, 0);
		return 6;
	}

	IndexType BuildTexturedQuad(const BufferCreator& bufferCreator, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color)
	{
		Writer w;

		if (not Request(bufferCreator, 4, 6, w))
		{
			return 0;
		}

		w.v[0] = { quad.p[0], { uvRect.left, uvRect.top }, color };
		w.v[1] = { quad.p[1], { uvRect.right, uvRect.top }, color };
		// Point 3 is the bottom left corner and point 2 the bottom right, so the points are
		// swapped here while the texture coordinates stay in row order. Mixing the two orders
		// would twist the image.
		w.v[2] = { quad.p[3], { uvRect.left, uvRect.bottom }, color };
		w.v[3] = { quad.p[2], { uvRect.right, uvRect.bottom }, color };
		WriteCell(w, 0, 0);
		return 6;
	}
}
