// The coverage rasteriser: every step appends indices to one list, which each public function sorts
// and de-duplicates once at the end. Coordinates are carried in 64 bits and the clipping products in
// 128 bits, so no input within the documented ranges can overflow.
#include "image/PixelCoverage.hpp"
#include <algorithm>
#include <cmath>
#include <limits>

namespace qrv
{
	namespace
	{
		constexpr int64 CoordMin = -32768;
		constexpr int64 CoordMax = 32767;
		constexpr int32 MaxThickness = 65536;
		constexpr int64 Half = 0x8000;

		struct P64
		{
			int64 x;
			int64 y;
		};

		// Collects pixel indices while shapes are drawn. Repeats are allowed until finish, and
		// anything outside the image is dropped, so the drawing functions may overlap and
		// overshoot freely. A negative width or height counts as 0.
		class Coverage
		{
		public:
			Coverage(const int32 width, const int32 height) noexcept
				: m_w{ std::max(width, 0) }
				, m_h{ std::max(height, 0) } {}

			[[nodiscard]] int64 width() const noexcept { return m_w; }

			[[nodiscard]] int64 height() const noexcept { return m_h; }

			void pixel(const int64 x, const int64 y)
			{
				if ((0 <= x) && (x < m_w) && (0 <= y) && (y < m_h))
				{
					m_indices.push_back(static_cast<uint32>(y * m_w + x));
				}
			}

			// Columns x0..x1 of row y, clipped to the image.
			void span(const int64 y, int64 x0, int64 x1)
			{
				if ((y < 0) || (m_h <= y))
				{
					return;
				}
				x0 = std::max<int64>(x0, 0);
				x1 = std::min<int64>(x1, m_w - 1);
				for (int64 x = x0; x <= x1; ++x)
				{
					m_indices.push_back(static_cast<uint32>(y * m_w + x));
				}
			}

			[[nodiscard]] Array<uint32> finish()
			{
				// std::unique drops adjacent repeats, so the sort has to come first. The list is
				// moved out, so finish is the last call on a Coverage.
				std::sort(m_indices.begin(), m_indices.end());
				m_indices.erase(std::unique(m_indices.begin(), m_indices.end()), m_indices.end());
				return std::move(m_indices);
			}

		private:
			int64 m_w;
			int64 m_h;
			Array<uint32> m_indices;
		};

		[[nodiscard]] P64 ToP64(const Point& p) noexcept
		{
			// Clamping per coordinate moves far points to the limit, so (100000, 5) becomes
			// (32767, 5) and the slope of a line to it changes.
			return{ std::clamp<int64>(p.x, CoordMin, CoordMax), std::clamp<int64>(p.y, CoordMin, CoordMax) };
		}

		[[nodiscard]] int64 MulDiv(const int64 a, const int64 b, const int64 c) noexcept
		{
			if (c == 0)
			{
				return 0;
			}
			return static_cast<int64>((static_cast<__int128>(a) * b) / c);
		}

		// Cohen-Sutherland against [0, wb - 1] x [0, hb - 1]; false when nothing remains.
		[[nodiscard]] bool ClipLine(const int64 wb, const int64 hb, P64& p1, P64& p2) noexcept
		{
			if ((wb < 1) || (hb < 1))
			{
				return false;
			}

			const int64 right = (wb - 1);
			const int64 bottom = (hb - 1);
			// One bit per side: 1 left, 2 right, 4 above, 8 below. A shared bit means both ends
			// lie beyond the same side, so the line misses the image.
			const auto xCode = [right](const int64 x) { return ((x < 0) ? 1 : 0) + ((x > right) ? 2 : 0); };
			const auto yCode = [bottom](const int64 y) { return ((y < 0) ? 4 : 0) + ((y > bottom) ? 8 : 0); };
			int32 c1 = xCode(p1.x) + yCode(p1.y);
			int32 c2 = xCode(p2.x) + yCode(p2.y);

			if ((c1 & c2) != 0)
			{
				return false;
			}
			if ((c1 | c2) == 0)
			{
				return true;
			}

			// Moves p1 along the line to the top or bottom row. With hb = 100, (10, -20) to (50,
			// 60) starts at (20, 0) instead, as x gains 20 * 40 / 80 = 10.
			if (c1 & 12)
			{
				const int64 a = (p1.y > bottom) ? bottom : 0;
				p1.x += MulDiv(a - p1.y, p2.x - p1.x, p2.y - p1.y);
				p1.y = a;
				c1 = xCode(p1.x);
			}
			if (c2 & 12)
			{
				const int64 a = (p2.y > bottom) ? bottom : 0;
				p2.x += MulDiv(a - p2.y, p2.x - p1.x, p2.y - p1.y);
				p2.y = a;
				c2 = xCode(p2.x);
			}

			// After the vertical cuts both ends can still lie beyond the same side; such a line is
			// left alone and rejected by the final test.
			if (((c1 & c2) == 0) && ((c1 | c2) != 0))
			{
				if (c1)
				{
					const int64 a = (c1 & 1) ? 0 : right;
					p1.y += MulDiv(a - p1.x, p2.y - p1.y, p2.x - p1.x);
					p1.x = a;
					c1 = 0;
				}
				if (c2)
				{
					const int64 a = (c2 & 1) ? 0 : right;
					p2.y += MulDiv(a - p2.x, p2.y - p1.y, p2.x - p1.x);
					p2.x = a;
					c2 = 0;
				}
			}

			return ((c1 | c2) == 0);
		}

		// Bresenham, 8-connected, both end points included.
		void ThinLine(Coverage& out, P64 p1, P64 p2)
		{
			const auto inside = [&out](const P64& p) { return (0 <= p.x) && (p.x < out.width()) && (0 <= p.y) && (p.y < out.height()); };
			if (!inside(p1) || !inside(p2))
			{
				if (!ClipLine(out.width(), out.height(), p1, p2))
				{
					return;
				}
			}

			if (p2.x < p1.x)
			{
				std::swap(p1, p2);
			}

			const int64 dx = (p2.x - p1.x);
			const int64 dy = std::abs(p2.y - p1.y);
			const int64 sy = (p2.y < p1.y) ? -1 : 1;
			const bool yMajor = (dy > dx);
			const int64 major = std::max(dx, dy);
			const int64 minor = std::min(dx, dy);
			// A negative err means the minor axis moves too. From (0, 0) to (5, 2), err runs 1,
			// -3, 3, -1, 5, 1, giving (0, 0), (1, 0), (2, 1), (3, 1), (4, 2) and (5, 2).
			int64 err = (major - 2 * minor);
			int64 x = p1.x;
			int64 y = p1.y;

			for (int64 i = 0; i <= major; ++i)
			{
				out.pixel(x, y);
				const bool step = (err < 0);
				if (yMajor)
				{
					y += sy;
					x += (step ? 1 : 0);
				}
				else
				{
					x += 1;
					y += (step ? sy : 0);
				}
				err += (-2 * minor) + (step ? (2 * major) : 0);
			}
		}

		// A line between 16.16 end points: the edges of the convex fill.
		void FixedLine(Coverage& out, P64 p1, P64 p2)
		{
			if (!ClipLine(out.width() * 65536, out.height() * 65536, p1, p2))
			{
				return;
			}

			const int64 ax = std::abs(p2.x - p1.x);
			const int64 ay = std::abs(p2.y - p1.y);
			const bool xMajor = (ay < ax);
			int64 step;
			int64 count;

			if (xMajor)
			{
				if (p2.x < p1.x)
				{
					std::swap(p1, p2);
				}
				step = ((p2.y - p1.y) * 65536) / (ax | 1);
				count = ((p2.x - p1.x) >> 16);
			}
			else
			{
				if (p2.y < p1.y)
				{
					std::swap(p1, p2);
				}
				// A line of no length comes to this branch with ay = 0, and `| 1` turns the
				// divisor into 1.
				step = ((p2.x - p1.x) * 65536) / (ay | 1);
				count = ((p2.y - p1.y) >> 16);
			}

			// The loop walks whole pixels from p1 and can stop short of p2, so the far end is
			// plotted on its own.
			out.pixel((p2.x + Half) >> 16, (p2.y + Half) >> 16);

			// Half is added once, so that the shifts below round to the nearest pixel instead of
			// down.
			int64 x = (p1.x + Half);
			int64 y = (p1.y + Half);
			for (int64 i = 0; i <= count; ++i)
			{
				out.pixel(x >> 16, y >> 16);
				if (xMajor)
				{
					x += 65536;
					y += step;
				}
				else
				{
					y += 65536;
					x += step;
				}
			}
		}

		// The midpoint circle, filled.
		void FilledCircle(Coverage& out, const P64& c, const int64 r)
		{
			// err holds dx * dx + dy * dy - r * r; plus and minus are the changes it takes when dy
			// grows and dx shrinks by one. With r = 2 the rows come out 1, 3, 5, 3 and 1 pixels
			// wide. Rows written twice are merged by finish.
			int64 err = 0;
			int64 dx = r;
			int64 dy = 0;
			int64 plus = 1;
			int64 minus = (2 * r - 1);

			while (dx >= dy)
			{
				out.span(c.y - dy, c.x - dx, c.x + dx);
				out.span(c.y + dy, c.x - dx, c.x + dx);
				out.span(c.y - dx, c.x - dy, c.x + dy);
				out.span(c.y + dx, c.x - dy, c.x + dy);

				dy += 1;
				err += plus;
				plus += 2;
				if (err > 0)
				{
					err -= minus;
					dx -= 1;
					minus -= 2;
				}
			}
		}

		// A convex polygon, the points with `shift` fractional bits (0 or 16).
		void FillConvex(Coverage& out, const P64* v, const size_t n, const int32 shift)
		{
			if (n == 0)
			{
				return;
			}

			const int64 delta = (shift == 16) ? Half : 0;
			const auto fixed = [&](const size_t i) { return P64{ v[i].x * (int64{ 1 } << (16 - shift)), v[i].y * (int64{ 1 } << (16 - shift)) }; };
			const auto row = [&](const int64 value) { return (value + delta) >> shift; };

			int64 xmin = v[0].x, xmax = v[0].x, ymin = v[0].y, ymax = v[0].y;
			size_t imin = 0;
			for (size_t i = 0; i < n; ++i)
			{
				// The outline is drawn before the tests below, so one point still yields a pixel
				// and two points a line. For i = 0 the edge closes the ring from the last vertex.
				FixedLine(out, fixed((i == 0) ? (n - 1) : (i - 1)), fixed(i));
				xmin = std::min(xmin, v[i].x);
				xmax = std::max(xmax, v[i].x);
				if (v[i].y < ymin)
				{
					ymin = v[i].y;
					imin = i;
				}
				ymax = std::max(ymax, v[i].y);
			}

			if ((n < 3) || (row(xmax) < 0) || (row(ymax) < 0) || (row(xmin) >= out.width()) || (row(ymin) >= out.height()))
			{
				return;
			}

			// One side of the polygon, followed from the topmost vertex in one index direction. x
			// and dx are 16.16 values for the current row, and endRow is the row where the next
			// edge must be picked.
			struct Chain
			{
				size_t vertex;
				int64 direction;
				int64 endRow;
				int64 x;
				int64 dx;
			};

			const int64 yStart = row(ymin);
			Chain chains[2] = { { imin, 1, yStart, 0, 0 }, { imin, -1, yStart, 0, 0 } };
			const int64 yEnd = std::min(row(ymax), out.height() - 1);

			// Rows above the image are walked too, because x advances row by row; they are just
			// not written.
			for (int64 y = yStart; y <= yEnd; ++y)
			{
				for (Chain& chain : chains)
				{
					if (y < chain.endRow)
					{
						continue;
					}

					bool found = false;
					size_t previous = chain.vertex;
					for (size_t steps = 0; steps < n; ++steps)
					{
						// Adding n before the modulo keeps the index from going negative when
						// direction is -1 at vertex 0.
						const size_t next = static_cast<size_t>((static_cast<int64>(previous) + chain.direction + static_cast<int64>(n)) % static_cast<int64>(n));
						const int64 ty = row(v[next].y);
						if (ty > y)
						{
							const int64 xs = fixed(previous).x;
							const int64 xe = fixed(next).x;
							chain.vertex = next;
							chain.endRow = ty;
							chain.x = xs;
							// The change per row, rounded: 7 over 2 rows gives (14 + 2) / 4 = 4.
							chain.dx = ((xe - xs) * 2 + (ty - y)) / (2 * (ty - y));
							found = true;
							break;
						}
						previous = next;
					}

					// No vertex lies lower, so the fill is done; the bottom row was already
					// covered by the outline.
					if (!found)
					{
						return;
					}
				}

				if (y >= 0)
				{
					const int64 xl = std::min(chains[0].x, chains[1].x);
					const int64 xr = std::max(chains[0].x, chains[1].x);
					const int64 x0 = ((xl + Half) >> 16);
					const int64 x1 = ((xr + Half) >> 16);
					if ((x1 >= 0) && (x0 < out.width()))
					{
						out.span(y, x0, x1);
					}
				}

				chains[0].x += chains[0].dx;
				chains[1].x += chains[1].dx;
			}
		}

		void ThickLine(Coverage& out, const P64& p0, const P64& p1, const int64 thickness, const int32 caps)
		{
			if (thickness <= 1)
			{
				ThinLine(out, p0, p1);
				return;
			}

			// With the two differences taken in opposite directions, (dy, dx) is at right angles
			// to the line; ox and oy lie along it.
			const double dx = static_cast<double>(p0.x - p1.x);
			const double dy = static_cast<double>(p1.y - p0.y);
			const double q = (dx * dx + dy * dy);

			// Coinciding ends have no direction, so the quadrilateral is skipped and the caps
			// alone make a disc.
			if (std::abs(q) > std::numeric_limits<double>::epsilon())
			{
				const double half = (32768.0 * static_cast<double>(thickness)) + (((thickness % 2) != 0) ? 32768.0 : 0.0);
				const double len = std::sqrt(q);
				const int64 ox = static_cast<int64>(std::nearbyint(half / len * dy));
				const int64 oy = static_cast<int64>(std::nearbyint(half / len * dx));
				const int64 X0 = (p0.x * 65536), Y0 = (p0.y * 65536), X1 = (p1.x * 65536), Y1 = (p1.y * 65536);
				const P64 quad[4] = { { X0 + ox, Y0 + oy }, { X0 - ox, Y0 - oy }, { X1 - ox, Y1 - oy }, { X1 + ox, Y1 + oy } };
				FillConvex(out, quad, 4, 16);
			}

			// Half the thickness, with odd values rounded up: 3 and 4 give 2, 5 gives 3.
			const int64 radius = ((thickness * 32768 + 32768) >> 16);
			if (caps & 1)
			{
				FilledCircle(out, p0, radius);
			}
			if (caps & 2)
			{
				FilledCircle(out, p1, radius);
			}
		}

		// One non-level polygon side, live on rows y0 up to but not including y1. x and dx are
		// 16.16; x is moved down the rows while the edge is active.
		struct Edge
		{
			int64 y0;
			int64 y1;
			int64 x;
			int64 dx;
		};

		// The even-odd scan-line fill of the edge list.
		void FillEdges(Coverage& out, Array<Edge>& edges)
		{
			if (edges.size() < 2)
			{
				return;
			}

			int64 ymin = edges[0].y0, ymax = edges[0].y1;
			int64 xmin = edges[0].x, xmax = edges[0].x;
			for (const Edge& e : edges)
			{
				// Both ends of each edge: a polygon whose upper vertices all lie beside the image can
				// still reach into it further down.
				const int64 xLower = e.x + e.dx * (e.y1 - e.y0);
				ymin = std::min(ymin, e.y0);
				ymax = std::max(ymax, e.y1);
				xmin = std::min({ xmin, e.x, xLower });
				xmax = std::max({ xmax, e.x, xLower });
			}

			if ((ymax < 0) || (ymin >= out.height()) || (xmax < 0) || (xmin >= out.width() * 65536))
			{
				return;
			}

			std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b)
			{
				if (a.y0 != b.y0) return (a.y0 < b.y0);
				if (a.x != b.x) return (a.x < b.x);
				return (a.dx < b.dx);
			});

			Array<Edge> active;
			size_t nextEdge = 0;
			const int64 yEnd = std::min(ymax, out.height());

			for (int64 y = edges[0].y0; y < yEnd; ++y)
			{
				// Dropping an edge on its last row before adding those that start there makes a
				// vertex passed by two edges count once, which keeps the crossings paired.
				active.remove_if([y](const Edge& e) { return (e.y1 == y); });

				while ((nextEdge < edges.size()) && (edges[nextEdge].y0 == y))
				{
					const Edge& e = edges[nextEdge++];
					const auto at = std::find_if(active.begin(), active.end(), [&e](const Edge& a) { return !(a.x < e.x); });
					active.insert(at, e);
				}

				// Pixels between the first and second crossing are inside, between the second and
				// third outside; that is how holes stay open.
				for (size_t i = 0; (i + 1) < active.size(); i += 2)
				{
					Edge& a = active[i];
					Edge& b = active[i + 1];
					// The left end rounds up and the right end down: crossings at 2.5 and 6.5 fill
					// 3 to 6.
					const int64 x0 = ((std::min(a.x, b.x) + 0xFFFF) >> 16);
					const int64 x1 = (std::max(a.x, b.x) >> 16);
					if ((y >= 0) && (x0 < out.width()) && (x1 >= 0))
					{
						out.span(y, x0, x1);
					}
					a.x += a.dx;
					b.x += b.dx;
				}

				// Edges can cross between rows, so the order by x is restored before the next
				// pairing.
				for (bool swapped = true; swapped;)
				{
					swapped = false;
					for (size_t i = 1; i < active.size(); ++i)
					{
						if (active[i].x < active[i - 1].x)
						{
							std::swap(active[i], active[i - 1]);
							swapped = true;
						}
					}
				}
			}
		}

		[[nodiscard]] Array<P64> ToP64s(const Array<Point>& points)
		{
			Array<P64> result;
			result.reserve(points.size());
			for (const Point& p : points)
			{
				result.push_back(ToP64(p));
			}
			return result;
		}
	}

	namespace PixelCoverage
	{
		Array<uint32> Line(const Point& p0, const Point& p1, const int32 width, const int32 height, const int32 thickness)
		{
			return LineString(Array<Point>{ p0, p1 }, width, height, thickness, false);
		}

		Array<uint32> LineString(const Array<Point>& points, const int32 width, const int32 height, const int32 thickness, const bool closed)
		{
			Coverage out{ width, height };
			Array<P64> ps = ToP64s(points);
			if (closed && (not ps.empty()))
			{
				ps.push_back(ps.front());
			}

			const int64 t = std::min(thickness, MaxThickness);
			for (size_t i = 1; i < ps.size(); ++i)
			{
				// Bit 1 caps the start and bit 2 the end. Later segments skip the start, which the
				// previous segment already capped.
				ThickLine(out, ps[i - 1], ps[i], t, ((i == 1) ? 3 : 2));
			}
			return out.finish();
		}

		Array<uint32> ConvexPolygon(const Array<Point>& points, const int32 width, const int32 height)
		{
			Coverage out{ width, height };
			const Array<P64> ps = ToP64s(points);
			FillConvex(out, ps.data(), ps.size(), 0);
			return out.finish();
		}

		Array<uint32> Polygon(const Array<Array<Point>>& rings, const int32 width, const int32 height)
		{
			Coverage out{ width, height };
			Array<Edge> edges;

			for (const Array<Point>& ring : rings)
			{
				const Array<P64> ps = ToP64s(ring);
				for (size_t i = 0; i < ps.size(); ++i)
				{
					const P64& u = ps[(i == 0) ? (ps.size() - 1) : (i - 1)];
					const P64& v = ps[i];
					// The outline is drawn for every side; level sides are left out of the edge
					// list and rely on it.
					ThinLine(out, u, v);
					if (u.y != v.y)
					{
						const P64& upper = (u.y < v.y) ? u : v;
						edges.push_back(Edge{ std::min(u.y, v.y), std::max(u.y, v.y), upper.x * 65536,
							((v.x - u.x) * 65536) / (v.y - u.y) });
					}
				}
			}

			FillEdges(out, edges);
			return out.finish();
		}
	}
}
