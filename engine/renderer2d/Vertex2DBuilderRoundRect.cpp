// Rounded rectangles (filled, gradient, frame, shadow) and the rectangle shadow.
#include <algorithm>
#include <cmath>
#include "geometry/FastSinCos.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuality.hpp"
#include "renderer2d/detail/BuilderCommon.hpp"

namespace qrv::Vertex2DBuilder
{
	using detail::Request;
	using detail::Writer;

	namespace
	{
		// One quarter circle of corner offsets, from straight up to straight right.
		void FillQuarterCircle(Array<Float2>& buffer, const uint32 n, const float radius)
		{
			buffer.resize(n);
			// Both ends of the arc are included, so n points make n - 1 steps and n must be at
			// least 2. With n = 3 the step is 45 degrees and the offsets are (0, -r), about
			// (0.71r, -0.71r), and (r, 0).
			const float step = ((detail::Pi / 2.0f) / static_cast<float>(n - 1));

			for (uint32 i = 0; i < n; ++i)
			{
				const Float2 sc = FastSinCos(static_cast<float>(i) * step);
				buffer[i] = { sc.x * radius, -sc.y * radius };
			}
		}

		// The clockwise outline of a filled rounded rectangle, dropping the points that would meet
		// the next corner's first point across an edge of length 0.
		uint32 WriteFilledOutline(Vertex2D* v, const Array<Float2>& c, const uint32 n, const FloatRect& rect, const float r, const bool a, const bool b)
		{
			// Corners follow as top right, bottom right, bottom left, top left. They share one
			// quarter circle by flipping signs, and every second corner reads it backwards to keep
			// the walk clockwise. a says the left and right edges have length 0, b says the same
			// of the top and bottom edges; each drops two points, which the caller's vertex count
			// must match.
			const float xL = (rect.left + r), xR = (rect.right - r), yT = (rect.top + r), yB = (rect.bottom - r);
			uint32 k = 0;

			for (uint32 i = 0; i < (n - (a ? 1 : 0)); ++i)
			{
				v[k++].pos = { xR + c[i].x, yT + c[i].y };
			}

			// The counter is signed because an unsigned one could never fall below 0, and the loop
			// would not end when b is false.
			for (int32 i = static_cast<int32>(n - 1); i >= (b ? 1 : 0); --i)
			{
				v[k++].pos = { xR + c[i].x, yB - c[i].y };
			}

			for (uint32 i = 0; i < (n - (a ? 1 : 0)); ++i)
			{
				v[k++].pos = { xL - c[i].x, yB - c[i].y };
			}

			for (int32 i = static_cast<int32>(n - 1); i >= (b ? 1 : 0); --i)
			{
				v[k++].pos = { xL - c[i].x, yT + c[i].y };
			}

			return k;
		}

		IndexType RoundRectCommon(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, const float w, const float h, const float r, const float maxScaling, auto&& shade)
		{
			// The radius is cut to half the shorter side and to no less than 0. The exact float
			// comparisons below are sound because std::min returns one of these same values
			// unchanged. For w = 100, h = 40 and r = 30 the radius is 20, so a is true and b
			// false; with n = 5 that makes 18 vertices and 48 indices.
			const float radius = std::min({ (w / 2.0f), (h / 2.0f), std::max(r, 0.0f) });
			const uint32 n = CornerQuality(radius * maxScaling);
			const bool a = ((h / 2.0f) == radius);
			const bool b = ((w / 2.0f) == radius);
			const uint32 vertexCount = (n * 4 - (a ? 2 : 0) - (b ? 2 : 0));
			const uint32 indexCount = (vertexCount * 3 - 6);
			Writer out;

			if (not Request(bufferCreator, vertexCount, indexCount, out))
			{
				return 0;
			}

			// The caller's buffer is scratch space: it is resized and overwritten here, and its
			// earlier contents do not matter.
			FillQuarterCircle(buffer, n, radius);
			WriteFilledOutline(out.v, buffer, n, rect, radius, a, b);

			// Shading has to follow the outline, since the gradient and texture callbacks work
			// from the finished v.pos.
			for (uint32 k = 0; k < vertexCount; ++k)
			{
				shade(out.v[k]);
			}

			// The outline is convex, so a fan around vertex 0 covers it. The last triangle ends at
			// vertex vertexCount - 1.
			for (uint32 k = 0; k < (vertexCount - 2); ++k)
			{
				out.index(k * 3 + 0, 0);
				out.index(k * 3 + 1, k + 1);
				out.index(k * 3 + 2, k + 2);
			}

			return static_cast<IndexType>(indexCount);
		}

		// Unlike the filled outline, this writes all n * 4 points even where some coincide, so
		// that point j of the outer ring pairs with point j of the inner one. The offsets in c are
		// made for the outer radius, and scale shrinks them to this ring's r.
		void WriteFrameRing(Vertex2D* v, const Array<Float2>& c, const uint32 n, const RoundRect& rr, const float r, const float scale)
		{
			const float xL = static_cast<float>(rr.x + r), xR = static_cast<float>((rr.x + rr.w) - r);
			const float yT = static_cast<float>(rr.y + r), yB = static_cast<float>((rr.y + rr.h) - r);
			uint32 k = 0;

			for (uint32 i = 0; i < n; ++i)
			{
				v[k++].pos = { xR + c[i].x * scale, yT + c[i].y * scale };
			}

			for (int32 i = static_cast<int32>(n - 1); i >= 0; --i)
			{
				v[k++].pos = { xR + c[i].x * scale, yB - c[i].y * scale };
			}

			for (uint32 i = 0; i < n; ++i)
			{
				v[k++].pos = { xL - c[i].x * scale, yB - c[i].y * scale };
			}

			for (int32 i = static_cast<int32>(n - 1); i >= 0; --i)
			{
				v[k++].pos = { xL - c[i].x * scale, yT + c[i].y * scale };
			}
		}
	}

	IndexType BuildRoundRect(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, const float w, const float h, const float r, const Float4& color, const float maxScaling)
	{
		return RoundRectCommon(bufferCreator, buffer, rect, w, h, r, maxScaling, [&](Vertex2D& v) { v.color = color; });
	}

	IndexType BuildRoundRectColors(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, const float w, const float h, const float r, const Float4& topColor, const Float4& bottomColor, const float maxScaling)
	{
		// The blend factor runs from 0 at rect.top to 1 at h below it, so h has to be the height
		// of rect.
		const float scale = (1.0f / h);
		return RoundRectCommon(bufferCreator, buffer, rect, w, h, r, maxScaling,
			[&](Vertex2D& v) { v.color = detail::Lerp(topColor, bottomColor, ((v.pos.y - rect.top) * scale)); });
	}

	IndexType BuildTexturedRoundRect(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, const float w, const float h, const float r, const FloatRect& uvRect, const Float4& color, const float maxScaling)
	{
		const float uScale = ((uvRect.right - uvRect.left) / w);
		const float vScale = ((uvRect.bottom - uvRect.top) / h);
		return RoundRectCommon(bufferCreator, buffer, rect, w, h, r, maxScaling,
			[&](Vertex2D& v)
			{
				// Texture coordinates follow the position linearly, so the rounded corners cut the
				// image off and do not bend it. With rect.left = 10, w = 100 and u from 0.2 to
				// 0.6, a vertex at x = 60 gets u = 0.4.
				v.tex = { (uvRect.left + (v.pos.x - rect.left) * uScale), (uvRect.top + (v.pos.y - rect.top) * vScale) };
				v.color = color;
			});
	}

	namespace
	{
		IndexType RoundRectFrameCommon(const BufferCreator& bufferCreator, Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner, const float maxScaling, auto&& colorOf)
		{
			const float ro = static_cast<float>(outer.r);
			const float ri = static_cast<float>(inner.r);
			// The outer radius sets the point count for both rings, because the strip between them
			// needs equal counts.
			const uint32 n = CornerQuality(ro * maxScaling);
			const uint32 ring = (n * 4);
			Writer w;

			if (not Request(bufferCreator, (n * 8), (n * 24), w))
			{
				return 0;
			}

			FillQuarterCircle(buffer, n, ro);
			WriteFrameRing(w.v, buffer, n, outer, ro, 1.0f);
			// The inner ring sits right behind the outer one in the vertex buffer. The ratio ri /
			// ro reuses the outer offsets and needs a nonzero outer radius.
			WriteFrameRing((w.v + ring), buffer, n, inner, ri, (ri / ro));

			for (uint32 k = 0; k < (n * 8); ++k)
			{
				w.v[k].color = colorOf(w.v[k].pos.y);
			}

			for (uint32 j = 0; j < ring; ++j)
			{
				// The remainder closes the ring: with n = 4, point 15 joins back to point 0. Each
				// step makes two triangles between outer points j and next and their inner
				// partners at ring + j and ring + next.
				const uint32 next = ((j + 1) % ring);
				w.index(j * 6 + 0, j);
				w.index(j * 6 + 1, next);
				w.index(j * 6 + 2, ring + j);
				w.index(j * 6 + 3, ring + j);
				w.index(j * 6 + 4, next);
				w.index(j * 6 + 5, ring + next);
			}

			return static_cast<IndexType>(n * 24);
		}
	}

	IndexType BuildRoundRectFrame(const BufferCreator& bufferCreator, Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner, const Float4& color, const float maxScaling)
	{
		return RoundRectFrameCommon(bufferCreator, buffer, outer, inner, maxScaling, [&](float) { return color; });
	}

	IndexType BuildRoundRectFrameColors(const BufferCreator& bufferCreator, Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor, const float maxScaling)
	{
		// The gradient spans the outer shape, inner vertices included.
		const float top = static_cast<float>(outer.y);
		// Inner vertices therefore start partway into the gradient: with an outer top of 0 and
		// height of 100, an inner top edge at 10 gets factor 0.1.
		const float scale = (1.0f / static_cast<float>(outer.h));
		return RoundRectFrameCommon(bufferCreator, buffer, outer, inner, maxScaling,
			[&](const float y) { return detail::Lerp(topColor, bottomColor, ((y - top) * scale)); });
	}

	IndexType BuildRoundRectShadow(const BufferCreator& bufferCreator, const RoundRect& rect, const float blur, const Float4& color, const float maxScaling, const bool fill)
	{
		const float hb = (blur / 2.0f);
		const float r = static_cast<float>(rect.r);
		const float rOuter = (r + hb);
		// The blur straddles the edge, half outside and half inside. When it reaches past the
		// corner radius, the inner ring collapses onto the corner centre: r = 10 and blur = 30
		// give an outer radius of 25 and an inner one of 0.
		const float rInner = std::max(0.0f, (r - hb));
		const float xL = static_cast<float>(rect.x + r), xR = static_cast<float>((rect.x + rect.w) - r);
		const float yT = static_cast<float>(rect.y + r), yB = static_cast<float>((rect.y + rect.h) - r);
		const uint32 n = CornerQuality(rOuter * maxScaling);
		// Each corner owns a block of n outer points, n inner points and its centre. Per corner
		// there are (n - 1) * 3 sector triangles and 4 edge triangles, and 2 more fill the middle;
		// n = 3 gives 28 vertices and 126 indices.
		const uint32 blockSize = (n * 2 + 1);
		const uint32 indexCount = (n * 36 + 18);
		Writer w;

		if (not Request(bufferCreator, (n * 8 + 4), indexCount, w))
		{
			return 0;
		}

		const Float2 centers[4] = { { xL, yT }, { xR, yT }, { xR, yB }, { xL, yB } };
		// The angles match the order of centers. With y pointing down, the top left corner sweeps
		// from left to up, and each later corner starts where the previous one stopped, so the
		// blocks join clockwise.
		const float starts[4] = { -detail::Pi, (-detail::Pi / 2.0f), 0.0f, (detail::Pi / 2.0f) };
		const float step = ((detail::Pi / 2.0f) / static_cast<float>(n - 1));

		for (uint32 k = 0; k < 4; ++k)
		{
			Vertex2D* block = (w.v + k * blockSize);

			for (uint32 i = 0; i < n; ++i)
			{
				const Float2 sc = FastSinCos(starts[k] + static_cast<float>(i) * step);
				// FastSinCos returns the sine first, so the swap yields (cos, sin).
				const Float2 unit{ sc.y, sc.x };
				block[i] = { centers[k] + unit * rOuter, { 0.0f, 0.5f }, color };
				block[n + i] = { centers[k] + unit * rInner, { 0.5f, 0.5f }, color };
			}

			block[n * 2] = { centers[k], { 0.5f, 0.5f }, color };
		}

		uint32 at = 0;
		const auto triangle = [&](const uint32 a, const uint32 b, const uint32 c)
			{
				w.index(at++, a);
				w.index(at++, b);
				w.index(at++, c);
			};

		for (uint32 k = 0; k < 4; ++k)
		{
			const uint32 m = ((k + 1) % 4);
			const auto O = [&](const uint32 corner, const uint32 i) { return (corner * blockSize + i); };
			const auto I = [&](const uint32 corner, const uint32 i) { return (corner * blockSize + n + i); };
			const auto C = [&](const uint32 corner) { return (corner * blockSize + n * 2); };

			for (uint32 i = 0; (i + 1) < n; ++i)
			{
				// The first two triangles form the blurred band, and the third closes the sector
				// between the inner ring and the centre.
				triangle(O(k, i), O(k, i + 1), I(k, i));
				triangle(I(k, i), O(k, i + 1), I(k, i + 1));
				triangle(I(k, i), I(k, i + 1), C(k));
			}

			// These four bridge the straight edge to the next corner: two for the band, then two
			// between the inner points and the centres. Corner 3 wraps to corner 0 through m.
			triangle(O(k, n - 1), O(m, 0), I(k, n - 1));
			triangle(I(k, n - 1), O(m, 0), I(m, 0));
			triangle(I(k, n - 1), I(m, 0), C(k));
			triangle(C(k), I(m, 0), C(m));
		}

		const uint32 c0 = (n * 2), c1 = (blockSize + n * 2), c2 = (blockSize * 2 + n * 2), c3 = (blockSize * 3 + n * 2);

		if (fill)
		{
			triangle(c0, c1, c3);
			triangle(c3, c1, c2);
		}
		else
		{
			// Triangles of a single repeated vertex have no area and draw nothing, yet they keep
			// the number of written indices equal to the count requested above.
			triangle(c0, c0, c0);
			triangle(c0, c0, c0);
		}

		return static_cast<IndexType>(indexCount);
	}

	IndexType BuildRectShadow(const BufferCreator& bufferCreator, const FloatRect& rect, const float blur, const Float4& color, const bool fill)
	{
		Writer w;

		if (not Request(bufferCreator, 16, 54, w))
		{
			return 0;
		}

		const float hb = (blur / 2.0f);
		// The 4 by 4 grid puts a band of full blur width around each edge: with left = 100 and
		// blur = 20 the first two columns lie at 90 and 110.
		const float xs[4] = { rect.left - hb, rect.left + hb, rect.right - hb, rect.right + hb };
		const float ys[4] = { rect.top - hb, rect.top + hb, rect.bottom - hb, rect.bottom + hb };
		// The two middle entries are equal, so the inner cells stretch the centre of the texture
		// while the border cells carry its falloff.
		constexpr float Tex[4] = { 0.0f, 0.5f, 0.5f, 1.0f };

		for (uint32 row = 0; row < 4; ++row)
		{
			for (uint32 column = 0; column < 4; ++column)
			{
				w.v[row * 4 + column] = { { xs[column], ys[row] }, { Tex[column], Tex[row] }, color };
			}
		}

		uint32 at = 0;

		for (uint32 row = 0; row < 3; ++row)
		{
			for (uint32 column = 0; column < 3; ++column)
			{
				const uint32 b = (row * 4 + column);
				// Without fill the middle cell repeats its first vertex, 5, six times. It vanishes
				// while the index count stays 54.
				const bool empty = ((not fill) && (row == 1) && (column == 1));
				const uint32 cell[6] = { b, b + 1, b + 4, b + 4, b + 1, b + 5 };

				for (uint32 k = 0; k < 6; ++k)
				{
					w.index(at++, (empty ? b : cell[k]));
				}
			}
		}

		return 54;
	}
}
