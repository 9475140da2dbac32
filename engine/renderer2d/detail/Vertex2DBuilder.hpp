// Vertex2DBuilder: the tessellation functions that turn one 2D primitive into triangles.
//
// Every builder asks the allocator once for all of its vertices and indices, writes them, and
// returns how many indices it wrote; 0 means nothing was written and nothing is to be drawn. A shape
// made of several pieces (round caps, capped arcs) asks for all pieces at once, so the pieces always
// land in one batch and one draw covers them; counts are totalled in 32 bits and a shape that does
// not fit one 16-bit request draws nothing. Input that cannot be described in 16-bit counts is
// refused before any request. The builders keep no state and never touch the device.
#pragma once
#include <cstddef>
#include <xmmintrin.h>
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "geometry/FloatQuad.hpp"
#include "geometry/FloatRect.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/TriangleIndex.hpp"
#include "renderer2d/Particle.hpp"
#include "renderer2d/Vertex2D.hpp"

namespace qrv
{
	struct Circle;
	struct RoundRect;
	struct ColorF;

	namespace Vertex2DBuilder
	{
		using IndexType = Vertex2D::IndexType;

		using BufferCreator = Vertex2DBufferAllocator;

		// ---- Segment counts --------------------------------------------------------------------------

		// Filled circles and circle shadows, from the radius on screen: 6 to 255.
		[[nodiscard]] uint16 CalculateCircleQuality(float size) noexcept;

		// Rings and elliptic rings: 6 to 255.
		[[nodiscard]] uint16 CalculateCircleFrameQuality(float size) noexcept;

		// Filled ellipses: 6 to 255.
		[[nodiscard]] uint16 CalculateEllipseQuality(float size) noexcept;

		// ---- Basic shapes ----------------------------------------------------------------------------

		IndexType BuildTriangle(const BufferCreator& bufferCreator, const Float2 (&points)[3], const Float4& color);

		IndexType BuildTriangleColors(const BufferCreator& bufferCreator, const Float2 (&points)[3], const Float4 (&colors)[3]);

		IndexType BuildRect(const BufferCreator& bufferCreator, const FloatRect& rect, const Float4& color);

		// Colours top-left, top-right, bottom-right, bottom-left.
		IndexType BuildRectColors(const BufferCreator& bufferCreator, const FloatRect& rect, const Float4 (&colors)[4]);

		IndexType BuildRectFrame(const BufferCreator& bufferCreator, const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor);

		IndexType BuildRectFrameVerticalGradient(const BufferCreator& bufferCreator, const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor);

		IndexType BuildQuad(const BufferCreator& bufferCreator, const FloatQuad& quad, const Float4& color);

		IndexType BuildQuadColors(const BufferCreator& bufferCreator, const FloatQuad& quad, const Float4 (&colors)[4]);

		IndexType BuildPolygon(const BufferCreator& bufferCreator, const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color);

		IndexType BuildPolygonTransformed(const BufferCreator& bufferCreator, const Array<Float2>& vertices, const Array<TriangleIndex>& indices, float s, float c, const Float2& offset, const Float4& color);

		IndexType BuildVertices(const BufferCreator& bufferCreator, const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount);

		IndexType BuildTexturedRect(const BufferCreator& bufferCreator, const FloatRect& rect, const FloatRect& uvRect, const Float4& color);

		// The cell pattern: two triangles over four vertices listed as first-side start, second-side
		// start, first-side end, second-side end (a rectangle's top-left, top-right, bottom-left,
		// bottom-right).
		inline constexpr IndexType CellIndices[6] = { 0, 1, 2, 2, 1, 3 };

		// BuildTexturedRect's 4 vertices and 6 indices, into space the batch has already given; the
		// 2D renderer writes every sprite with it, so it is inline. A vertex's position and texture
		// coordinate are one 16-byte row, each a shuffle of the rectangle's and the uv rectangle's
		// edges, and every input is read before the first write (the compiler cannot tell that the
		// batch's arrays do not hold them, and would read them again after every store).
		inline void WriteTexturedRect(const Vertex2DBufferPointer& p, const FloatRect& rect, const FloatRect& uvRect, const Float4& color) noexcept
		{
			static_assert((sizeof(FloatRect) == 16) && (sizeof(Float4) == 16) && (offsetof(Vertex2D, tex) == 8));
			const __m128 r = _mm_loadu_ps(&rect.left); // left, top, right, bottom
			const __m128 uv = _mm_loadu_ps(&uvRect.left);
			const __m128 c = _mm_loadu_ps(&color.x);
			const IndexType base = p.indexOffset;
			float* v = &p.pVertex->pos.x;
			_mm_storeu_ps((v + 0), _mm_movelh_ps(r, uv)); // left, top
			_mm_storeu_ps((v + 4), c);
			_mm_storeu_ps((v + 8), _mm_shuffle_ps(r, uv, _MM_SHUFFLE(1, 2, 1, 2))); // right, top
			_mm_storeu_ps((v + 12), c);
			_mm_storeu_ps((v + 16), _mm_shuffle_ps(r, uv, _MM_SHUFFLE(3, 0, 3, 0))); // left, bottom
			_mm_storeu_ps((v + 20), c);
			_mm_storeu_ps((v + 24), _mm_movehl_ps(uv, r)); // right, bottom
			_mm_storeu_ps((v + 28), c);
			IndexType* i = p.pIndex;
			i[0] = static_cast<IndexType>(base + CellIndices[0]);
			i[1] = static_cast<IndexType>(base + CellIndices[1]);
			i[2] = static_cast<IndexType>(base + CellIndices[2]);
			i[3] = static_cast<IndexType>(base + CellIndices[3]);
			i[4] = static_cast<IndexType>(base + CellIndices[4]);
			i[5] = static_cast<IndexType>(base + CellIndices[5]);
		}

		IndexType BuildTexturedRectColors(const BufferCreator& bufferCreator, const FloatRect& rect, const FloatRect& uvRect, const Float4 (&colors)[4]);

		IndexType BuildTexturedQuad(const BufferCreator& bufferCreator, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color);

		// ---- Lines and line strings ------------------------------------------------------------------

		IndexType BuildLine(const BufferCreator& bufferCreator, const LineStyle& style, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2], float maxScaling);

		// Throws NotImplementedError for an open string with a dotted style.
		IndexType BuildStyledLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const LineStyle& style, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color, bool closed, float maxScaling);

		// One colour per point; open strings get square caps.
		IndexType BuildLineString(const BufferCreator& bufferCreator, const Vec2* points, const ColorF* colors, size_t count, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, bool closed, float maxScaling);

		IndexType BuildPolygonFrame(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Float2* points, size_t count, float thickness, const Float4& color, float maxScaling);

		// The pieces the two dispatchers above are made of, each one request. A round-capped line is
		// its body and two half discs of BuildCirclePie, radius thickness / 2 and sweep pi, from
		// capAngle at begin and capAngle + pi at end.
		IndexType BuildUncappedLine(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2]);

		IndexType BuildSquareCappedLine(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2]);

		IndexType BuildRoundCappedLineBody(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2], float& capAngle);

		IndexType BuildSquareDotLine(const BufferCreator& bufferCreator, double dotOffset, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2], float maxScaling);

		IndexType BuildRoundDotLine(const BufferCreator& bufferCreator, double dotOffset, bool hasAlignedDots, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2], float maxScaling);

		// The cap angles, when asked for, are those of the string's first and last segments.
		IndexType BuildUncappedLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color, float maxScaling, float* startAngle = nullptr, float* endAngle = nullptr);

		IndexType BuildSquareCappedLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color, float maxScaling);

		IndexType BuildClosedLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool keepSharpCorners, const Float4& color, float maxScaling);

		// ---- Circles and ellipses --------------------------------------------------------------------

		IndexType BuildCircle(const BufferCreator& bufferCreator, const Float2& center, float r, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		IndexType BuildCircleFrame(const BufferCreator& bufferCreator, const Float2& center, float rInner, float thickness, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		IndexType BuildCirclePie(const BufferCreator& bufferCreator, const Float2& center, float r, float startAngle, float angle, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		IndexType BuildCircleSegment(const BufferCreator& bufferCreator, const Float2& center, float r, float startAngle, float angle, const Float4& color, float maxScaling);

		IndexType BuildCircleArc(const BufferCreator& bufferCreator, const LineStyle& style, const Float2& center, float rInner, float startAngle, float angle, float thickness, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		// The pieces of a round-capped arc: the band, and one half disc whose rim blends from colorA
		// to colorB (a fan from its first rim point).
		IndexType BuildUncappedArc(const BufferCreator& bufferCreator, const Float2& center, float rInner, float startAngle, float angle, float thickness, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		IndexType BuildArcRoundCap(const BufferCreator& bufferCreator, const Float2& capCenter, float capRadius, float startAngle, const Float4& colorA, const Float4& colorB, float maxScaling);

		IndexType BuildEllipse(const BufferCreator& bufferCreator, const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		IndexType BuildEllipseFrame(const BufferCreator& bufferCreator, const Float2& center, float aInner, float bInner, float thickness, const Float4& innerColor, const Float4& outerColor, float maxScaling);

		IndexType BuildTexturedCircle(const BufferCreator& bufferCreator, const Circle& circle, const FloatRect& uvRect, const Float4& color, float maxScaling);

		// ---- Shadows and rounded rectangles ----------------------------------------------------------

		IndexType BuildRectShadow(const BufferCreator& bufferCreator, const FloatRect& rect, float blur, const Float4& color, bool fill);

		IndexType BuildCircleShadow(const BufferCreator& bufferCreator, const Circle& circle, float blur, const Float4& color, float maxScaling);

		// Four vertices and six indices a particle; the callbacks are called only once the space is
		// granted, the size callback first.
		IndexType BuildTexturedParticles(const BufferCreator& bufferCreator, const Array<Particle>& particles, const ParticleSizeOverLife& sizeOverLife, const ParticleColorOverLife& colorOverLife);

		IndexType BuildRoundRect(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, float w, float h, float r, const Float4& color, float maxScaling);

		IndexType BuildRoundRectColors(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, float w, float h, float r, const Float4& topColor, const Float4& bottomColor, float maxScaling);

		IndexType BuildRoundRectFrame(const BufferCreator& bufferCreator, Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner, const Float4& color, float maxScaling);

		IndexType BuildRoundRectFrameColors(const BufferCreator& bufferCreator, Array<Float2>& buffer, const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor, float maxScaling);

		// Texture coordinates linear in position over the whole rectangle.
		IndexType BuildTexturedRoundRect(const BufferCreator& bufferCreator, Array<Float2>& buffer, const FloatRect& rect, float w, float h, float r, const FloatRect& uvRect, const Float4& color, float maxScaling);

		IndexType BuildRoundRectShadow(const BufferCreator& bufferCreator, const RoundRect& rect, float blur, const Float4& color, float maxScaling, bool fill);
	}
}
