// Round shapes: circles, rings, pies, segments, arc bands with their caps, ellipses, the textured
// circle, and the circle shadow.
#include <algorithm>
#include <array>
#include <cmath>
#include "geometry/Circle.hpp"
#include "geometry/FastSinCos.hpp"
#include "geometry/ShapeQuality.hpp"
#include "renderer2d/detail/BuilderCommon.hpp"

namespace qrv::Vertex2DBuilder
{
	using detail::Request;
	using detail::WriteCell;
	using detail::Writer;

	namespace
	{
		// Unit vectors (cos t, -sin t) for every count from 6 to 40, computed once with the library
		// functions; the set for n begins at (n - 6)(n + 5) / 2.
		constexpr uint32 TableMin = 6;

		// The set sizes add up to 6 + 7 + ... + 40 = 805, the array length written out below;
		// moving either limit means changing that length too.
		constexpr uint32 TableMax = 40;

		const std::array<Float2, 805>& UnitCircleTable()
		{
			// Filled on the first call, once even if several threads arrive together, so the
			// pointers that UnitCircle takes into it stay valid until the program exits.
			static const std::array<Float2, 805> table = []
				{
					std::array<Float2, 805> t{};
					size_t k = 0;

					for (uint32 n = TableMin; n <= TableMax; ++n)
					{
						const float step = (detail::TwoPi / static_cast<float>(n));

						for (uint32 j = 0; j < n; ++j)
						{
							const float angle = (static_cast<float>(j) * step);
							// Sets lie back to back in rising n, which the offset formula counts
							// on: n = 6 starts at 0, n = 7 at 1 * 12 / 2 = 6, n = 8 at 2 * 13 / 2
							// = 13.
							t[k++] = Float2{ std::cos(angle), -std::sin(angle) };
						}
					}

					return t;
				}();

			return table;
		}

		// (cos t_i, -sin t_i) for t_i = i * 2pi / n, from the table when n allows.
		class UnitCircle
		{
		public:

			// The source is chosen once; a count outside the table leaves the pointer null, and
			// each vector is then computed when asked for.
			explicit UnitCircle(const uint32 n)
				: m_n{ n }, m_table{ ((TableMin <= n) && (n <= TableMax)) ? (UnitCircleTable().data() + ((n - 6) * (n + 5) / 2)) : nullptr } {}

			// i must stay below n: in the table, index n already belongs to the set for n + 1, and
			// for n = 40 it lies past the end.
			[[nodiscard]] Float2 operator [](const uint32 i) const noexcept
			{
				if (m_table)
				{
					return m_table[i];
				}

				// FastSinCos returns the sine in x and the cosine in y, hence the swap. With y
				// pointing down, the points start at the right and run anticlockwise.
				const Float2 sc = FastSinCos(static_cast<float>(i) * (detail::TwoPi / static_cast<float>(m_n)));
				return{ sc.y, -sc.x };
			}

		private:

			uint32 m_n;

			const Float2* m_table;
		};

		// A filled fan of n rim points around vertex 0.
		void WriteFanIndices(Writer& w, const uint32 n)
		{
			// The rim from UnitCircle runs anticlockwise, so naming the rim vertex before the
			// centre gives clockwise triangles, the same winding as WritePie gets from its
			// clockwise rim.
			for (uint32 i = 0; i < (n - 1); ++i)
			{
				w.index(i * 3 + 0, i + 1);
				w.index(i * 3 + 1, 0);
				w.index(i * 3 + 2, i + 2);
			}

			// The last triangle returns to rim vertex 1, so the rim closes without a duplicate
			// point.
			w.index((n - 1) * 3 + 0, n);
			w.index((n - 1) * 3 + 1, 0);
			w.index((n - 1) * 3 + 2, 1);
		}

		// Expects pairs with the outer vertex at 2i and the inner at 2i + 1. The modulo closes the
		// ring: for n = 6 the last cell is 10, 11, 0 and 0, 11, 1.
		void WriteRingIndices(Writer& w, const uint32 n)
		{
			const uint32 count = (n * 2);

			for (uint32 i = 0; i < n; ++i)
			{
				const uint32 k = (i * 2);
				w.index(i * 6 + 0, (k + 0) % count);
				w.index(i * 6 + 1, (k + 1) % count);
				w.index(i * 6 + 2, (k + 2) % count);
				w.index(i * 6 + 3, (k + 2) % count);
				w.index(i * 6 + 4, (k + 1) % count);
				w.index(i * 6 + 5, (k + 3) % count);
			}
		}

		// More than a full turn would lay a shape over itself and blend translucent colours twice.
		// The sign survives, since it gives the direction.
		[[nodiscard]] float ClampAngle(const float angle) noexcept
		{
			return std::clamp(angle, -detail::TwoPi, detail::TwoPi);
		}

		// A half disc on the end of an arc band, its rim blending from colourA to colourB.
		void WriteArcRoundCap(Writer w, const uint16 n, const Float2& capCenter, const float capRadius, const float startAngle, const Float4& colorA, const Float4& colorB)
		{
			// n points span n - 1 steps, so both ends of the half circle get a point.
			const float step = (detail::Pi / static_cast<float>(n - 1));

			for (uint32 i = 0; i < n; ++i)
			{
				const Float2 sc = FastSinCos(startAngle + static_cast<float>(i) * step);
				w.v[i].pos = { capCenter.x + capRadius * sc.x, capCenter.y - capRadius * sc.y };
				// The weight is the rim point's position projected on the cap's diameter, so the
				// colour changes evenly across the thickness. It runs from 1 at the first point,
				// through 0.5 halfway, to 0 at the last.
				w.v[i].color = detail::Lerp(colorB, colorA, (0.5f + 0.5f * std::cos(static_cast<float>(i) * step)));
			}

			// There is no centre vertex: the fan spreads from rim vertex 0, so n = 5 gives 3
			// triangles and 9 indices.
			for (uint32 i = 0; i < (n - 2u); ++i)
			{
				w.index(i * 3 + 0, 0);
				w.index(i * 3 + 1, i + 1);
				w.index(i * 3 + 2, i + 2);
			}
		}

		// Each pair is inner before outer, the reverse of the ring order, because this rim runs
		// clockwise.
		void WriteUncappedArc(Writer w, const uint16 n, const Float2& center, const float rInner, const float rOuter, const float startAngle, const float angle, const Float4& innerColor, const Float4& outerColor)
		{
			const float step = (std::abs(angle) / static_cast<float>(n - 1));
			// A negative sweep is walked from its far end, which keeps the winding the same: start
			// 1.0 and angle -0.5 give points from 0.5 up to 1.0.
			const float first = (startAngle + std::min(angle, 0.0f));

			for (uint32 i = 0; i < n; ++i)
			{
				const Float2 sc = FastSinCos(first + static_cast<float>(i) * step);
				w.v[i * 2 + 0] = { { center.x + rInner * sc.x, center.y - rInner * sc.y }, {}, innerColor };
				w.v[i * 2 + 1] = { { center.x + rOuter * sc.x, center.y - rOuter * sc.y }, {}, outerColor };
			}

			for (uint32 i = 0; i < (n - 1u); ++i)
			{
				WriteCell(w, (i * 6), (i * 2));
			}
		}
	}

	namespace detail
	{
		// Callers need this count before WritePie, because the allocation depends on it: n + 1
		// vertices and n * 3 - 3 indices.
		uint16 PieQuality(const float r, const float angle, const float maxScaling) noexcept
		{
			return ArcQuality((r * maxScaling), angle);
		}

		// Angle 0 points up and grows clockwise with y down. The fan stays open, so a full turn
		// has its first and last rim points in the same place. n must be at least 2, as the step
		// divides by n - 1.
		void WritePie(Writer w, const uint16 n, const Float2& center, const float r, const float startAngle, const float angle, const Float4& innerColor, const Float4& outerColor)
		{
			const float step = (std::abs(angle) / static_cast<float>(n - 1));
			const float first = (startAngle + std::min(angle, 0.0f));

			w.v[0].pos = center;
			w.v[0].color = innerColor;

			for (uint32 i = 0; i < n; ++i)
			{
				const Float2 sc = FastSinCos(first + static_cast<float>(i) * step);
				w.v[i + 1].pos = { center.x + r * sc.x, center.y - r * sc.y };
				w.v[i + 1].color = outerColor;
			}

			for (uint32 i = 0; i < (n - 1u); ++i)
			{
				w.index(i * 3 + 0, 0);
				w.index(i * 3 + 1, i + 1);
				w.index(i * 3 + 2, i + 2);
			}
		}
	}

	// ---- Segment counts ------------------------------------------------------------------------------

	uint16 CalculateCircleQuality(const float size) noexcept
	{
		// Small sizes give even counts, from 6 at size 0 to 16 at size 5; a negative size is
		// lifted to 0 and also gives 6.
		if (size <= 5.0f)
		{
			return static_cast<uint16>(2 * static_cast<int32>(std::fmax(size, 0.0f) + 3.0f));
		}

		// One more point for every 2.2 of size: size 27 gives 28, and the cap of 255 is reached
		// near 526. NaN fails the test above and ends at 255, since fmin ignores it.
		return static_cast<uint16>(std::fmin(255.0f, ((size - 5.0f) / 2.2f + 18.0f)));
	}

	uint16 CalculateCircleFrameQuality(const float size) noexcept
	{
		if (size <= 1.0f)
		{
			return 6;
		}
		else if (size <= 8.0f)
		{
			// Twice the size, but at least 8: size 3 gives 8 and size 6.5 gives 13. Size 8 gives
			// 16, where the formula below takes over without a jump.
			return static_cast<uint16>(std::max(8, static_cast<int32>(2.0 * size)));
		}

		return static_cast<uint16>(std::fmin(255.0f, ((size - 8.0f) / 2.2f + 16.0f)));
	}

	uint16 CalculateEllipseQuality(const float size) noexcept
	{
		// Size 100 gives 40.5, cut to 40. Sizes from 0 up start at 18, so the floor of 6 matters
		// for negative sizes and NaN.
		return static_cast<uint16>(std::fmin(255.0f, std::fmax(6.0f, (size * 0.225f + 18.0f))));
	}

	// ---- Builders ------------------------------------------------------------------------------------

	IndexType BuildCircle(const BufferCreator& bufferCreator, const Float2& center, const float r, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		// A negative radius still gets a proper count; its rim is the same circle turned by half,
		// with the same winding. For r = 10 at scaling 1, n is 20: 21 vertices and 60 indices.
		const uint32 n = CalculateCircleQuality(std::abs(r) * maxScaling);
		Writer w;

		// A refused request returns 0 before anything is written, here and in the other builders.
		if (not Request(bufferCreator, (n + 1), (n * 3), w))
		{
			return 0;
		}

		const UnitCircle unit{ n };
		w.v[0].pos = center;
		w.v[0].color = innerColor;

		for (uint32 i = 0; i < n; ++i)
		{
			w.v[i + 1].pos = center + unit[i] * r;
			w.v[i + 1].color = outerColor;
		}

		WriteFanIndices(w, n);
		return static_cast<IndexType>(n * 3);
	}

	IndexType BuildTexturedCircle(const BufferCreator& bufferCreator, const Circle& circle, const FloatRect& uvRect, const Float4& color, const float maxScaling)
	{
		const Float2 center{ static_cast<float>(circle.x), static_cast<float>(circle.y) };
		const float r = static_cast<float>(circle.r);
		const uint32 n = CalculateCircleQuality(std::abs(r) * maxScaling);
		Writer w;

		if (not Request(bufferCreator, (n + 1), (n * 3), w))
		{
			return 0;
		}

		const Float2 uvCenter{ (uvRect.left + uvRect.right) * 0.5f, (uvRect.top + uvRect.bottom) * 0.5f };
		// The halves keep their sign, so a rectangle with swapped edges mirrors the image.
		const Float2 uvHalf{ (uvRect.right - uvRect.left) / 2.0f, (uvRect.bottom - uvRect.top) / 2.0f };
		w.v[0] = { center, uvCenter, color };

		for (uint32 i = 0; i < n; ++i)
		{
			const Float2 sc = FastSinCos(static_cast<float>(i) * (detail::TwoPi / static_cast<float>(n)));
			// One direction drives both position and texture, so the rim samples the ellipse
			// inscribed in uvRect. For a rectangle from 0 to 1 the first rim point reads (1, 0.5).
			w.v[i + 1] = { { center.x + r * sc.y, center.y - r * sc.x }, { uvCenter.x + sc.y * uvHalf.x, uvCenter.y - sc.x * uvHalf.y }, color };
		}

		WriteFanIndices(w, n);
		return static_cast<IndexType>(n * 3);
	}

	IndexType BuildCircleFrame(const BufferCreator& bufferCreator, const Float2& center, const float rInner, const float thickness, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		const float rOuter = (rInner + thickness);
		// The outer edge is the longer one, so its size sets the count for both.
		const uint32 n = CalculateCircleFrameQuality(rOuter * maxScaling);
		Writer w;

		if (not Request(bufferCreator, (n * 2), (n * 6), w))
		{
			return 0;
		}

		const UnitCircle unit{ n };

		for (uint32 i = 0; i < n; ++i)
		{
			w.v[i * 2 + 0] = { center + unit[i] * rOuter, {}, outerColor };
			w.v[i * 2 + 1] = { center + unit[i] * rInner, {}, innerColor };
		}

		WriteRingIndices(w, n);
		return static_cast<IndexType>(n * 6);
	}

	IndexType BuildEllipse(const BufferCreator& bufferCreator, const Float2& center, const float a, const float b, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		const uint32 n = CalculateEllipseQuality(std::max(std::abs(a), std::abs(b)) * maxScaling);
		Writer w;

		if (not Request(bufferCreator, (n + 1), (n * 3), w))
		{
			return 0;
		}

		const UnitCircle unit{ n };
		w.v[0] = { center, {}, innerColor };

		for (uint32 i = 0; i < n; ++i)
		{
			// Points are even in t, not in arc length, so they crowd towards the ends of the
			// longer axis.
			w.v[i + 1] = { { center.x + a * unit[i].x, center.y + b * unit[i].y }, {}, outerColor };
		}

		WriteFanIndices(w, n);
		return static_cast<IndexType>(n * 3);
	}

	IndexType BuildEllipseFrame(const BufferCreator& bufferCreator, const Float2& center, const float aInner, const float bInner, const float thickness, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		// Thickness is added to both half axes, so the band is exactly that wide on the axes but
		// not in between.
		const float aOuter = (aInner + thickness);
		const float bOuter = (bInner + thickness);
		const uint32 n = CalculateCircleFrameQuality(std::max(std::abs(aOuter), std::abs(bOuter)) * maxScaling);
		Writer w;

		if (not Request(bufferCreator, (n * 2), (n * 6), w))
		{
			return 0;
		}

		const UnitCircle unit{ n };

		for (uint32 i = 0; i < n; ++i)
		{
			w.v[i * 2 + 0] = { { center.x + aOuter * unit[i].x, center.y + bOuter * unit[i].y }, {}, outerColor };
			w.v[i * 2 + 1] = { { center.x + aInner * unit[i].x, center.y + bInner * unit[i].y }, {}, innerColor };
		}

		WriteRingIndices(w, n);
		return static_cast<IndexType>(n * 6);
	}

	IndexType BuildCirclePie(const BufferCreator& bufferCreator, const Float2& center, const float r, const float startAngle, float angle, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		// Rejected before the request, so an empty pie takes no buffer space.
		if (angle == 0.0f)
		{
			return 0;
		}

		angle = ClampAngle(angle);
		const uint16 n = detail::PieQuality(r, angle, maxScaling);
		Writer w;

		if (not Request(bufferCreator, (n + 1u), (n * 3u - 3u), w))
		{
			return 0;
		}

		detail::WritePie(w, n, center, r, startAngle, angle, innerColor, outerColor);
		return static_cast<IndexType>(n * 3u - 3u);
	}

	IndexType BuildCircleSegment(const BufferCreator& bufferCreator, const Float2& center, const float r, const float startAngle, float angle, const Float4& color, const float maxScaling)
	{
		if (angle == 0.0f)
		{
			return 0;
		}

		angle = ClampAngle(angle);
		const uint16 n = detail::PieQuality(r, angle, maxScaling);
		Writer w;

		if (not Request(bufferCreator, (n + 1u), (n * 3u - 3u), w))
		{
			return 0;
		}

		// WritePie puts vertex 0 at the circle's centre, so it has to run before that vertex is
		// moved below.
		detail::WritePie(w, n, center, r, startAngle, angle, color, color);
		const Float2 a0 = FastSinCos(startAngle);
		const Float2 a1 = FastSinCos(startAngle + angle);
		// Moving the hub to the middle of the chord leaves just the area between chord and rim.
		// Start 0 with a quarter turn puts it at (center.x + r / 2, center.y - r / 2).
		w.v[0].pos = { center.x + r * ((a0.x + a1.x) / 2.0f), center.y - r * ((a0.y + a1.y) / 2.0f) };
		return static_cast<IndexType>(n * 3u - 3u);
	}

	IndexType BuildUncappedArc(const BufferCreator& bufferCreator, const Float2& center, const float rInner, const float startAngle, const float angle, const float thickness, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		if (angle == 0.0f)
		{
			return 0;
		}

		const float rOuter = (rInner + thickness);
		const float clamped = ClampAngle(angle);
		const uint32 n = ArcQuality((rOuter * maxScaling), clamped);
		Writer w;

		if (not Request(bufferCreator, (n * 2), (n * 6 - 6), w))
		{
			return 0;
		}

		WriteUncappedArc(w, static_cast<uint16>(n), center, rInner, rOuter, startAngle, clamped, innerColor, outerColor);
		return static_cast<IndexType>(n * 6 - 6);
	}

	IndexType BuildArcRoundCap(const BufferCreator& bufferCreator, const Float2& capCenter, const float capRadius, const float startAngle, const Float4& colorA, const Float4& colorB, const float maxScaling)
	{
		const uint32 n = ArcQuality((capRadius * maxScaling), detail::Pi);
		Writer w;

		if (not Request(bufferCreator, n, (n * 3 - 6), w))
		{
			return 0;
		}

		WriteArcRoundCap(w, static_cast<uint16>(n), capCenter, capRadius, startAngle, colorA, colorB);
		return static_cast<IndexType>(n * 3 - 6);
	}

	IndexType BuildCircleArc(const BufferCreator& bufferCreator, const LineStyle& style, const Float2& center, const float rInner, const float startAngle, const float angle, const float thickness, const Float4& innerColor, const Float4& outerColor, const float maxScaling)
	{
		const float rOuter = (rInner + thickness);
		const float clamped = ClampAngle(angle);
		const bool band = (angle != 0.0f);
		// Without a band both counts must be 0; bandPoints * 6 - 6 would wrap around on 0 points.
		const uint32 bandPoints = (band ? ArcQuality((rOuter * maxScaling), clamped) : 0u);
		const uint32 bandVertices = (bandPoints * 2);
		const uint32 bandIndices = (band ? (bandPoints * 6 - 6) : 0u);

		// Other styles get the plain band, which is nothing at angle 0, while round caps at angle
		// 0 still give two half discs.
		if (not style.hasRoundCap())
		{
			return BuildUncappedArc(bufferCreator, center, rInner, startAngle, angle, thickness, innerColor, outerColor, maxScaling);
		}

		// The band and both caps in one request, so that one draw covers them in one batch. When that
		// is refused the caps are still tried, together.
		const float capRadius = (thickness / 2.0f);
		const uint32 capPoints = ArcQuality((capRadius * maxScaling), detail::Pi);
		const uint32 capIndices = ((capPoints * 3 - 6) * 2);
		const uint32 vertexCount = (bandVertices + capPoints * 2);
		uint32 indexCount = (bandIndices + capIndices);
		Writer w;
		bool withBand = band;

		if (not Request(bufferCreator, vertexCount, indexCount, w))
		{
			// Without a band the first request was already for the caps alone, so there is nothing
			// smaller to try.
			if ((not band) || (not Request(bufferCreator, (capPoints * 2), capIndices, w)))
			{
				return 0;
			}

			withBand = false;
			// The return value has to match what is written, now just the caps at the front of the
			// allocation.
			indexCount = capIndices;
		}

		if (withBand)
		{
			WriteUncappedArc(w, static_cast<uint16>(bandPoints), center, rInner, rOuter, startAngle, clamped, innerColor, outerColor);
		}

		// Caps sit on the band's centre line: rInner 40 and thickness 20 put discs of radius 10 at
		// distance 50.
		const float middle = (rInner + capRadius);
		const Float2 s0 = FastSinCos(startAngle);
		const Float2 s1 = FastSinCos(startAngle + angle);
		const Writer startCap = (withBand ? w.after(bandVertices, bandIndices) : w);
		const Writer endCap = startCap.after(capPoints, (capPoints * 3 - 6));
		// The start cap begins half a turn from startAngle, at the inner edge, and the end cap
		// begins at the outer edge. The swapped colours make each cap match the band's edges.
		WriteArcRoundCap(startCap, static_cast<uint16>(capPoints), { center.x + middle * s0.x, center.y - middle * s0.y }, capRadius, (startAngle + detail::Pi), innerColor, outerColor);
		WriteArcRoundCap(endCap, static_cast<uint16>(capPoints), { center.x + middle * s1.x, center.y - middle * s1.y }, capRadius, (startAngle + angle), outerColor, innerColor);
		return static_cast<IndexType>(indexCount);
	}

	IndexType BuildCircleShadow(const BufferCreator& bufferCreator, const Circle& circle, const float blur, const Float4& color, const float maxScaling)
	{
		const Float2 center{ static_cast<float>(circle.x), static_cast<float>(circle.y) };
		const float r = std::abs(static_cast<float>(circle.r));
		// The blur straddles the edge: radius 50 and blur 20 fade between 60 and 40.
		const float hb = (blur / 2.0f);
		const float rOuter = (r + hb);
		const float rInner = (r - hb);
		const uint32 n = CalculateCircleQuality(rOuter * maxScaling);
		Writer w;

		// Vertices are n outer, then n inner, then the centre at n * 2. Each step takes two
		// triangles for the fading ring and one for the solid middle, hence 9 indices.
		if (not Request(bufferCreator, (n * 2 + 1), (n * 9), w))
		{
			return 0;
		}

		for (uint32 i = 0; i < n; ++i)
		{
			const Float2 sc = FastSinCos(static_cast<float>(i) * (detail::TwoPi / static_cast<float>(n)));
			const Float2 unit{ sc.y, -sc.x };
			// u rises from 0 on the outer ring to 0.5 on the inner one and stays 0.5 to the
			// centre, so the texture varies across the blur alone.
			w.v[i] = { center + unit * rOuter, { 0.0f, 0.5f }, color };
			w.v[n + i] = { center + unit * rInner, { 0.5f, 0.5f }, color };
		}

		w.v[n * 2] = { center, { 0.5f, 0.5f }, color };

		for (uint32 i = 0; i < n; ++i)
		{
			const uint32 j = ((i + 1) % n);
			const uint32 at = (i * 9);
			w.index(at + 0, i);
			w.index(at + 1, j);
			w.index(at + 2, n + i);
			w.index(at + 3, n + i);
			w.index(at + 4, j);
			w.index(at + 5, n + j);
			w.index(at + 6, n + i);
			w.index(at + 7, n + j);
			w.index(at + 8, n * 2);
		}

		return static_cast<IndexType>(n * 9);
	}
}
