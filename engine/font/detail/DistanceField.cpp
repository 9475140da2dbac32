#include "font/detail/DistanceField.hpp"
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>

namespace qrv::sdf
{
	namespace
	{
		constexpr double Infinity = std::numeric_limits<double>::infinity();

		double Cross(const Vec2& a, const Vec2& b) noexcept { return a.x * b.y - a.y * b.x; }

		double Dot(const Vec2& a, const Vec2& b) noexcept { return a.x * b.x + a.y * b.y; }

		Vec2 Lerp(const Vec2& a, const Vec2& b, const double t) noexcept { return a + (b - a) * t; }

		double NonZeroSign(const double v) noexcept { return (v > 0.0) ? 1.0 : -1.0; }

		// ---- Flattened edges -----------------------------------------------------------------------

		// A straight piece of an edge. Distances are measured to the pieces; the pseudo-distance
		// extends only the first and last piece of an edge past the edge's own ends.
		struct Piece
		{
			Vec2 a, b;
			Vec2 edgeStartDirection, edgeEndDirection;
			uint8 color = 7;
			bool startsEdge = false;
			bool endsEdge = false;
		};

		struct Flattened
		{
			Array<Piece> pieces;
		};

		Flattened Flatten(const Shape& shape)
		{
			Flattened result;
			for (const Contour& contour : shape.contours)
			{
				for (const EdgeSegment& edge : contour.edges)
				{
					const int32 steps = (edge.pointCount == 2) ? 1 : ((edge.pointCount == 3) ? 12 : 16);
					const Vec2 startDirection = edge.direction(0.0), endDirection = edge.direction(1.0);
					Vec2 previous = edge.p[0];
					for (int32 i = 1; i <= steps; ++i)
					{
						const Vec2 next = (i == steps) ? edge.p[edge.pointCount - 1] : edge.point(static_cast<double>(i) / steps);
						result.pieces.push_back(Piece{ previous, next, startDirection, endDirection, static_cast<uint8>(edge.color), (i == 1), (i == steps) });
						previous = next;
					}
				}
			}
			return result;
		}

		struct Distance
		{
			double distance = -Infinity;

			// |cos| between the piece and the direction to the nearest point: breaks ties between
			// pieces that meet at a shared end point.
			double dot = 1.0;

			bool operator<(const Distance& other) const noexcept
			{
				const double a = std::abs(distance), b = std::abs(other.distance);
				return (a < b) || ((a == b) && (dot < other.dot));
			}
		};

		Distance SignedDistance(const Piece& piece, const Vec2& origin, double& param) noexcept
		{
			const Vec2 aq = origin - piece.a;
			const Vec2 ab = piece.b - piece.a;
			const double lengthSquared = Dot(ab, ab);
			param = (lengthSquared > 0.0) ? (Dot(aq, ab) / lengthSquared) : 0.0;
			const Vec2 eq = ((param > 0.5) ? piece.b : piece.a) - origin;
			const double endpointDistance = eq.length();
			if ((0.0 < param) && (param < 1.0) && (lengthSquared > 0.0))
			{
				const double ortho = Cross(aq, ab) / std::sqrt(lengthSquared);
				if (std::abs(ortho) < endpointDistance)
				{
					return Distance{ ortho, 0.0 };
				}
			}
			const double dot = (lengthSquared > 0.0 && endpointDistance > 0.0) ? std::abs(Dot(ab, eq) / (std::sqrt(lengthSquared) * endpointDistance)) : 1.0;
			return Distance{ NonZeroSign(Cross(aq, ab)) * endpointDistance, dot };
		}

		// Past the ends of an edge, the distance to the edge's extended tangent line.
		double PseudoDistance(const Piece& piece, const Distance& distance, const double param, const Vec2& origin) noexcept
		{
			if ((param < 0.0) && piece.startsEdge)
			{
				const Vec2 dir = piece.edgeStartDirection.normalized();
				const Vec2 aq = origin - piece.a;
				if (Dot(aq, dir) < 0.0)
				{
					const double pseudo = Cross(aq, dir);
					if (std::abs(pseudo) <= std::abs(distance.distance))
					{
						return pseudo;
					}
				}
			}
			else if ((param > 1.0) && piece.endsEdge)
			{
				const Vec2 dir = piece.edgeEndDirection.normalized();
				const Vec2 bq = origin - piece.b;
				if (Dot(bq, dir) > 0.0)
				{
					const double pseudo = Cross(bq, dir);
					if (std::abs(pseudo) <= std::abs(distance.distance))
					{
						return pseudo;
					}
				}
			}
			return distance.distance;
		}

		// Non-zero winding of the flattened outline around the point.
		bool IsInside(const Flattened& shape, const Vec2& p) noexcept
		{
			int32 winding = 0;
			for (const Piece& piece : shape.pieces)
			{
				if (piece.a.y <= p.y)
				{
					if ((piece.b.y > p.y) && (Cross(piece.b - piece.a, p - piece.a) > 0.0))
					{
						++winding;
					}
				}
				else if ((piece.b.y <= p.y) && (Cross(piece.b - piece.a, p - piece.a) < 0.0))
				{
					--winding;
				}
			}
			return winding != 0;
		}

		Vec2 SamplePoint(const int32 x, const int32 y, const Vec2& translate) noexcept
		{
			return Vec2{ x + 0.5 - translate.x, y + 0.5 - translate.y };
		}

		Array<uint32> AllPieces(const Flattened& shape)
		{
			Array<uint32> all(shape.pieces.size());
			for (size_t i = 0; i < all.size(); ++i)
			{
				all[i] = static_cast<uint32>(i);
			}
			return all;
		}

		// ---- Texels --------------------------------------------------------------------------------

		// Both texel functions see the pieces in the outline's order, so that of two pieces at the
		// same distance the earlier one wins wherever the candidates come from.

		float SDFTexel(const Flattened& shape, std::span<const uint32> candidates, const Vec2& p, const bool inside, const double range) noexcept
		{
			double nearest = Infinity;
			for (const uint32 index : candidates)
			{
				double param = 0.0;
				nearest = std::min(nearest, std::abs(SignedDistance(shape.pieces[index], p, param).distance));
			}
			const double distance = nearest * (inside ? 1.0 : -1.0);
			return std::clamp(static_cast<float>(distance / range + 0.5), 0.0f, 1.0f);
		}

		void MSDFTexel(const Flattened& shape, std::span<const uint32> candidates, const Vec2& p, const bool inside, const double range, float* out) noexcept
		{
			Distance best[3];
			const Piece* bestPiece[3]{ nullptr, nullptr, nullptr };
			double bestParam[3]{ 0.0, 0.0, 0.0 };
			double nearestTrue = Infinity;
			for (const uint32 index : candidates)
			{
				const Piece& piece = shape.pieces[index];
				double param = 0.0;
				const Distance d = SignedDistance(piece, p, param);
				nearestTrue = std::min(nearestTrue, std::abs(d.distance));
				for (int32 c = 0; c < 3; ++c)
				{
					if (((piece.color >> c) & 1) && (d < best[c]))
					{
						best[c] = d;
						bestPiece[c] = &piece;
						bestParam[c] = param;
					}
				}
			}

			double channel[3];
			for (int32 c = 0; c < 3; ++c)
			{
				channel[c] = bestPiece[c] ? PseudoDistance(*bestPiece[c], best[c], bestParam[c], p) : -Infinity;
			}
			const double signedTrue = inside ? nearestTrue : -nearestTrue;
			const double median = std::max(std::min(channel[0], channel[1]), std::min(std::max(channel[0], channel[1]), channel[2]));
			// Channels whose median lands on the wrong side of the edge would draw artefacts.
			if ((median > 0.0) != (signedTrue > 0.0))
			{
				channel[0] = channel[1] = channel[2] = signedTrue;
			}
			for (int32 c = 0; c < 3; ++c)
			{
				out[c] = std::clamp(static_cast<float>(std::isfinite(channel[c]) ? (channel[c] / range + 0.5) : ((channel[c] > 0) ? 1.0 : 0.0)), 0.0f, 1.0f);
			}
		}

		// ---- Bounded search ------------------------------------------------------------------------

		// Every texel needs the nearest piece overall, or only the knowledge that none is nearer
		// than half the range (the value is clamped there), and for MSDF the nearest piece of each
		// channel's colour exactly, since a far piece's pseudo-distance can still land inside the
		// range. The field is cut in halves again and again; a half keeps only the pieces that can
		// be nearest to one of its texels: those no farther than the farthest distance, over the
		// half, of the piece that is nearest in the worst case. Inside and outside come a row at a
		// time from the pieces crossing the row. Every step is counted against the budget, which
		// only broken outlines reach (a glyph many times its em square, edges piled by the
		// thousand): those are refused.

		constexpr uint8 AnyEdge = 8;

		// What a texel costs beside its candidates (its side, its value, its conversion), in units
		// of one candidate measured.
		constexpr uint64 TexelWork = 4;

		struct Box
		{
			double x0, y0, x1, y1;
		};

		struct PieceBounds
		{
			double minX, minY, maxX, maxY;

			// Unit normal of the piece's line; zero for a piece of no length.
			Vec2 normal;

			uint8 categories = 0;
		};

		double SegmentDistance(const Piece& piece, const Vec2& q) noexcept
		{
			const Vec2 ab = piece.b - piece.a;
			const double lengthSquared = Dot(ab, ab);
			const double t = (lengthSquared > 0.0) ? std::clamp(Dot(q - piece.a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
			return (q - (piece.a + ab * t)).length();
		}

		// The greatest distance from the box to the piece: distance to a segment is convex, so a
		// corner has it.
		double Farthest(const Box& box, const Piece& piece) noexcept
		{
			return std::max({ SegmentDistance(piece, Vec2{ box.x0, box.y0 }), SegmentDistance(piece, Vec2{ box.x1, box.y0 }),
				SegmentDistance(piece, Vec2{ box.x0, box.y1 }), SegmentDistance(piece, Vec2{ box.x1, box.y1 }) });
		}

		// No point of the box is nearer to the piece than this: the gap between the box and the
		// piece's bounds, or between the box and the piece's line when the box is all on one side.
		double Nearest(const Box& box, const Piece& piece, const PieceBounds& bounds) noexcept
		{
			const double dx = std::max({ 0.0, bounds.minX - box.x1, box.x0 - bounds.maxX });
			const double dy = std::max({ 0.0, bounds.minY - box.y1, box.y0 - bounds.maxY });
			double gap = std::sqrt(dx * dx + dy * dy);
			if (not bounds.normal.isZero())
			{
				const auto side = [&](const double x, const double y) { return Dot(Vec2{ x, y } - piece.a, bounds.normal); };
				const double s0 = side(box.x0, box.y0), s1 = side(box.x1, box.y0), s2 = side(box.x0, box.y1), s3 = side(box.x1, box.y1);
				const double low = std::min({ s0, s1, s2, s3 }), high = std::max({ s0, s1, s2, s3 });
				gap = std::max({ gap, low, -high });
			}
			return gap;
		}

		class NearestSearch
		{
		public:

			using TexelFunction = std::function<void(int32, int32, const Vec2&, bool, std::span<const uint32>)>;

			/// Pieces of no channel farther than saturation from a texel are left out of its candidates.
			NearestSearch(const Flattened& shape, const int32 width, const int32 height, const Vec2& translate, const uint8 categories, const double saturation, const uint64 budget)
				: m_shape{ shape }, m_width{ std::max(width, 0) }, m_height{ std::max(height, 0) }, m_translate{ translate }, m_saturation{ saturation }, m_budget{ budget }
			{
				double extent = std::max({ std::abs(translate.x), std::abs(translate.y), static_cast<double>(m_width), static_cast<double>(m_height) });
				m_bounds.reserve(shape.pieces.size());
				for (const Piece& piece : shape.pieces)
				{
					PieceBounds bounds{ std::min(piece.a.x, piece.b.x), std::min(piece.a.y, piece.b.y), std::max(piece.a.x, piece.b.x), std::max(piece.a.y, piece.b.y), Vec2{ 0, 0 },
						static_cast<uint8>((piece.color | AnyEdge) & categories) };
					const Vec2 ab = piece.b - piece.a;
					const double length = ab.length();
					if (length > 0.0)
					{
						bounds.normal = Vec2{ -ab.y / length, ab.x / length };
					}
					extent = std::max({ extent, std::abs(bounds.minX), std::abs(bounds.minY), std::abs(bounds.maxX), std::abs(bounds.maxY) });
					m_bounds.push_back(bounds);
				}
				// Distances are computed to a few units in the last place of the coordinates; the
				// margin is far wider, so a piece that ties with the nearest is never dropped.
				m_slack = 1e-9 * (1.0 + extent);
			}

			/// Calls texel for every texel with the pieces it must look at, in the outline's order;
			/// false (with some texels not called) when the work would pass the budget.
			bool run(const TexelFunction& texel)
			{
				if ((m_width == 0) || (m_height == 0))
				{
					return true;
				}
				if (not spend(static_cast<uint64>(m_width) * static_cast<uint64>(m_height) * TexelWork))
				{
					return false;
				}
				if (not fillInside())
				{
					return false;
				}
				m_stack = AllPieces(m_shape);
				m_texel = &texel;
				visit(0, 0, m_width, m_height, 0, m_stack.size());
				return not m_exhausted;
			}

		private:

			static constexpr int64 LeafTexels = 8;

			const Flattened& m_shape;
			int32 m_width = 0;
			int32 m_height = 0;
			Vec2 m_translate;
			double m_saturation = Infinity;
			uint64 m_budget = 0;
			uint64 m_work = 0;
			bool m_exhausted = false;
			double m_slack = 0.0;
			Array<PieceBounds> m_bounds;
			Array<uint8> m_inside;
			Array<uint32> m_stack;
			const TexelFunction* m_texel = nullptr;

			bool spend(const uint64 units) noexcept
			{
				m_work += units;
				m_exhausted = m_exhausted || (m_work > m_budget);
				return not m_exhausted;
			}

			// The non-zero winding of every texel, each row from the pieces that cross it: the same
			// tests as IsInside, and since the cross product only grows (or only shrinks) along a row,
			// each crossing piece counts for a run of texels from the left found by bisection.
			bool fillInside()
			{
				const size_t count = m_shape.pieces.size();
				Array<int32> firstRow(count), lastRow(count);
				Array<uint32> order(count);
				uint64 spans = 0;
				for (size_t i = 0; i < count; ++i)
				{
					const PieceBounds& bounds = m_bounds[i];
					// Row y samples y + 0.5 - translate.y; one row of margin either side.
					const double low = std::floor(bounds.minY + m_translate.y - 0.5) - 1.0;
					const double high = std::ceil(bounds.maxY + m_translate.y - 0.5) + 1.0;
					firstRow[i] = static_cast<int32>(std::clamp(low, 0.0, static_cast<double>(m_height)));
					lastRow[i] = static_cast<int32>(std::clamp(high, -1.0, static_cast<double>(m_height - 1)));
					order[i] = static_cast<uint32>(i);
					if (firstRow[i] <= lastRow[i])
					{
						spans += static_cast<uint64>(lastRow[i] - firstRow[i] + 1);
					}
				}
				if (not spend(spans + count))
				{
					return false;
				}
				std::sort(order.begin(), order.end(), [&](const uint32 a, const uint32 b) { return firstRow[a] < firstRow[b]; });

				int32 steps = 1;
				while ((int64{ 1 } << steps) <= m_width)
				{
					++steps;
				}

				m_inside.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
				Array<uint32> active;
				Array<int32> change(static_cast<size_t>(m_width) + 1);
				size_t next = 0;
				for (int32 y = 0; y < m_height; ++y)
				{
					while ((next < count) && (firstRow[order[next]] <= y))
					{
						if (firstRow[order[next]] <= lastRow[order[next]])
						{
							active.push_back(order[next]);
						}
						++next;
					}
					std::erase_if(active, [&](const uint32 i) { return lastRow[i] < y; });

					std::fill(change.begin(), change.end(), 0);
					const double py = SamplePoint(0, y, m_translate).y;
					uint64 crossings = 0;
					for (const uint32 i : active)
					{
						const Piece& piece = m_shape.pieces[i];
						const bool up = (piece.a.y <= py) && (piece.b.y > py);
						const bool down = (piece.a.y > py) && (piece.b.y <= py);
						if (not (up || down))
						{
							continue;
						}
						const auto counts = [&](const int32 x) {
							const double cross = Cross(piece.b - piece.a, SamplePoint(x, y, m_translate) - piece.a);
							return up ? (cross > 0.0) : (cross < 0.0);
						};
						int32 lo = 0, hi = m_width;
						while (lo < hi)
						{
							const int32 mid = lo + (hi - lo) / 2;
							if (counts(mid))
							{
								lo = mid + 1;
							}
							else
							{
								hi = mid;
							}
						}
						const int32 sign = up ? 1 : -1;
						change[0] += sign;
						change[static_cast<size_t>(lo)] -= sign;
						++crossings;
					}
					if (not spend(crossings * static_cast<uint64>(steps) + static_cast<uint64>(m_width)))
					{
						return false;
					}

					int32 winding = 0;
					uint8* row = &m_inside[static_cast<size_t>(y) * m_width];
					for (int32 x = 0; x < m_width; ++x)
					{
						winding += change[static_cast<size_t>(x)];
						row[x] = (winding != 0);
					}
				}
				return true;
			}

			Box samples(const int32 x0, const int32 y0, const int32 x1, const int32 y1) const noexcept
			{
				const Vec2 low = SamplePoint(x0, y0, m_translate), high = SamplePoint(x1 - 1, y1 - 1, m_translate);
				return Box{ low.x, low.y, high.x, high.y };
			}

			// The texels [x0, x1) x [y0, y1), whose candidates are m_stack[begin, begin + count).
			void visit(const int32 x0, const int32 y0, const int32 x1, const int32 y1, const size_t begin, const size_t count)
			{
				const int64 texels = static_cast<int64>(x1 - x0) * (y1 - y0);
				if ((texels <= LeafTexels) || (count <= 1))
				{
					if (not spend(static_cast<uint64>(texels) * count))
					{
						return;
					}
					const std::span<const uint32> candidates{ m_stack.data() + begin, count };
					for (int32 y = y0; y < y1; ++y)
					{
						for (int32 x = x0; x < x1; ++x)
						{
							(*m_texel)(x, y, SamplePoint(x, y, m_translate), m_inside[static_cast<size_t>(y) * m_width + x] != 0, candidates);
						}
					}
					return;
				}

				const bool across = ((x1 - x0) >= (y1 - y0));
				const int32 xm = across ? (x0 + (x1 - x0) / 2) : x1, ym = across ? y1 : (y0 + (y1 - y0) / 2);
				const int32 halves[2][4]{ { x0, y0, xm, ym }, { across ? xm : x0, across ? y0 : ym, x1, y1 } };
				for (const auto& half : halves)
				{
					if (not spend(2 * static_cast<uint64>(count)))
					{
						return;
					}
					const Box box = samples(half[0], half[1], half[2], half[3]);
					double reach[4]{ Infinity, Infinity, Infinity, m_saturation };
					for (size_t i = begin; i < (begin + count); ++i)
					{
						const uint32 index = m_stack[i];
						const uint8 categories = m_bounds[index].categories;
						const double farthest = Farthest(box, m_shape.pieces[index]);
						for (int32 k = 0; k < 4; ++k)
						{
							if ((categories >> k) & 1)
							{
								reach[k] = std::min(reach[k], farthest);
							}
						}
					}

					const size_t childBegin = m_stack.size();
					for (size_t i = begin; i < (begin + count); ++i)
					{
						const uint32 index = m_stack[i];
						const PieceBounds& bounds = m_bounds[index];
						double limit = -Infinity;
						for (int32 k = 0; k < 4; ++k)
						{
							if ((bounds.categories >> k) & 1)
							{
								limit = std::max(limit, reach[k]);
							}
						}
						if ((Nearest(box, m_shape.pieces[index], bounds) - m_slack) <= (limit + m_slack))
						{
							m_stack.push_back(index);
						}
					}
					visit(half[0], half[1], half[2], half[3], childBegin, m_stack.size() - childBegin);
					m_stack.resize(childBegin);
					if (m_exhausted)
					{
						return;
					}
				}
			}
		};

		bool IsCorner(const Vec2& a, const Vec2& b, const double crossThreshold) noexcept
		{
			return (Dot(a, b) <= 0.0) || (std::abs(Cross(a, b)) > crossThreshold);
		}

		void SwitchColor(EdgeColor& color, uint64& seed, const EdgeColor banned = EdgeColor::Black)
		{
			const auto combined = static_cast<uint8>(static_cast<uint8>(color) & static_cast<uint8>(banned));
			if ((combined == 1) || (combined == 2) || (combined == 4))
			{
				color = static_cast<EdgeColor>(combined ^ 7);
				return;
			}
			if ((color == EdgeColor::Black) || (color == EdgeColor::White))
			{
				static constexpr EdgeColor Start[3]{ EdgeColor::Cyan, EdgeColor::Magenta, EdgeColor::Yellow };
				color = Start[seed % 3];
				seed /= 3;
				return;
			}
			const uint32 shifted = static_cast<uint32>(static_cast<uint8>(color)) << (1 + (seed & 1));
			color = static_cast<EdgeColor>((shifted | (shifted >> 3)) & 7);
			seed >>= 1;
		}

		int32 SymmetricalTrichotomy(const int32 position, const int32 n)
		{
			return static_cast<int32>(3 + 2.875 * position / (n - 1) - 1.4375 + 0.5) - 3;
		}
	}

	Vec2 EdgeSegment::point(const double t) const noexcept
	{
		switch (pointCount)
		{
		case 3:
			return Lerp(Lerp(p[0], p[1], t), Lerp(p[1], p[2], t), t);
		case 4:
		{
			const Vec2 p12 = Lerp(p[1], p[2], t);
			return Lerp(Lerp(Lerp(p[0], p[1], t), p12, t), Lerp(p12, Lerp(p[2], p[3], t), t), t);
		}
		default:
			return Lerp(p[0], p[1], t);
		}
	}

	Vec2 EdgeSegment::direction(const double t) const noexcept
	{
		switch (pointCount)
		{
		case 3:
		{
			const Vec2 d = Lerp(p[1] - p[0], p[2] - p[1], t);
			return d.isZero() ? (p[2] - p[0]) : d;
		}
		case 4:
		{
			const Vec2 d = Lerp(Lerp(p[1] - p[0], p[2] - p[1], t), Lerp(p[2] - p[1], p[3] - p[2], t), t);
			if (d.isZero())
			{
				return (t == 0.0) ? (p[2] - p[0]) : ((t == 1.0) ? (p[3] - p[1]) : d);
			}
			return d;
		}
		default:
			return p[1] - p[0];
		}
	}

	void EdgeSegment::splitInThirds(EdgeSegment& a, EdgeSegment& b, EdgeSegment& c) const noexcept
	{
		// De Casteljau cuts at 1/3 and 2/3 keep curves exact.
		const auto cut = [this](const double t0, const double t1) {
			EdgeSegment part = *this;
			if (pointCount == 2)
			{
				part.p[0] = point(t0);
				part.p[1] = point(t1);
			}
			else if (pointCount == 3)
			{
				part.p[0] = point(t0);
				part.p[2] = point(t1);
				part.p[1] = part.p[0] + Lerp(p[1] - p[0], p[2] - p[1], t0) * (t1 - t0);
			}
			else
			{
				const double h = (t1 - t0) / 3.0;
				part.p[0] = point(t0);
				part.p[3] = point(t1);
				part.p[1] = part.p[0] + direction(t0) * h;
				part.p[2] = part.p[3] - direction(t1) * h;
			}
			return part;
		};
		a = cut(0.0, 1.0 / 3.0);
		b = cut(1.0 / 3.0, 2.0 / 3.0);
		c = cut(2.0 / 3.0, 1.0);
	}

	void Shape::bound(double& l, double& b, double& r, double& t) const noexcept
	{
		for (const Contour& contour : contours)
		{
			for (const EdgeSegment& edge : contour.edges)
			{
				const int32 steps = (edge.pointCount == 2) ? 1 : 32;
				for (int32 i = 0; i <= steps; ++i)
				{
					const Vec2 q = edge.point(static_cast<double>(i) / steps);
					l = std::min(l, q.x);
					b = std::min(b, q.y);
					r = std::max(r, q.x);
					t = std::max(t, q.y);
				}
			}
		}
	}

	void EdgeColoringSimple(Shape& shape, const double angleThreshold, uint64 seed)
	{
		const double crossThreshold = std::sin(angleThreshold);
		for (Contour& contour : shape.contours)
		{
			if (contour.edges.empty())
			{
				continue;
			}

			Array<size_t> corners;
			Vec2 previous = contour.edges.back().direction(1.0);
			for (size_t i = 0; i < contour.edges.size(); ++i)
			{
				const EdgeSegment& edge = contour.edges[i];
				if (IsCorner(previous.normalized(), edge.direction(0.0).normalized(), crossThreshold))
				{
					corners.push_back(i);
				}
				previous = edge.direction(1.0);
			}

			if (corners.empty())
			{
				for (EdgeSegment& edge : contour.edges)
				{
					edge.color = EdgeColor::White;
				}
				continue;
			}

			if (corners.size() == 1)
			{
				// A teardrop: three colours around the single corner.
				EdgeColor colors[3]{ EdgeColor::White, EdgeColor::White, EdgeColor::White };
				SwitchColor(colors[0], seed);
				colors[2] = colors[0];
				SwitchColor(colors[2], seed);

				if (contour.edges.size() < 3)
				{
					Array<EdgeSegment> parts;
					for (size_t i = 0; i < contour.edges.size(); ++i)
					{
						const EdgeSegment& edge = contour.edges[(corners[0] + i) % contour.edges.size()];
						EdgeSegment a, b, c;
						edge.splitInThirds(a, b, c);
						parts.push_back(a);
						parts.push_back(b);
						parts.push_back(c);
					}
					contour.edges = std::move(parts);
					corners[0] = 0;
				}

				const auto m = static_cast<int32>(contour.edges.size());
				for (int32 i = 0; i < m; ++i)
				{
					contour.edges[(corners[0] + static_cast<size_t>(i)) % static_cast<size_t>(m)].color = colors[1 + SymmetricalTrichotomy(i, m)];
				}
				continue;
			}

			const size_t cornerCount = corners.size();
			const size_t m = contour.edges.size();
			size_t spline = 0;
			const size_t start = corners[0];
			EdgeColor color = EdgeColor::White;
			SwitchColor(color, seed);
			const EdgeColor initialColor = color;
			for (size_t i = 0; i < m; ++i)
			{
				const size_t index = (start + i) % m;
				if (((spline + 1) < cornerCount) && (corners[spline + 1] == index))
				{
					++spline;
					SwitchColor(color, seed, ((spline == (cornerCount - 1)) ? initialColor : EdgeColor::Black));
				}
				contour.edges[index].color = color;
			}
		}
	}

	Array<float> GenerateSDF(const Shape& shape, const int32 width, const int32 height, const double range, const Vec2& translate, const uint64 workBudget)
	{
		const Flattened flattened = Flatten(shape);
		Array<float> field(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
		NearestSearch search{ flattened, width, height, translate, AnyEdge, range / 2, workBudget };
		const bool done = search.run([&](const int32 x, const int32 y, const Vec2& p, const bool inside, std::span<const uint32> candidates) {
			field[static_cast<size_t>(y) * width + x] = SDFTexel(flattened, candidates, p, inside, range);
		});
		return done ? field : Array<float>{};
	}

	Array<float> GenerateMSDF(const Shape& shape, const int32 width, const int32 height, const double range, const Vec2& translate, const uint64 workBudget)
	{
		const Flattened flattened = Flatten(shape);
		Array<float> field(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 3);
		NearestSearch search{ flattened, width, height, translate, static_cast<uint8>(AnyEdge | 7), range / 2, workBudget };
		const bool done = search.run([&](const int32 x, const int32 y, const Vec2& p, const bool inside, std::span<const uint32> candidates) {
			MSDFTexel(flattened, candidates, p, inside, range, &field[(static_cast<size_t>(y) * width + x) * 3]);
		});
		return done ? field : Array<float>{};
	}

	Array<float> detail::GenerateSDFExhaustive(const Shape& shape, const int32 width, const int32 height, const double range, const Vec2& translate)
	{
		const Flattened flattened = Flatten(shape);
		const Array<uint32> all = AllPieces(flattened);
		Array<float> field(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
		for (int32 y = 0; y < height; ++y)
		{
			for (int32 x = 0; x < width; ++x)
			{
				const Vec2 p = SamplePoint(x, y, translate);
				field[static_cast<size_t>(y) * width + x] = SDFTexel(flattened, all, p, IsInside(flattened, p), range);
			}
		}
		return field;
	}

	Array<float> detail::GenerateMSDFExhaustive(const Shape& shape, const int32 width, const int32 height, const double range, const Vec2& translate)
	{
		const Flattened flattened = Flatten(shape);
		const Array<uint32> all = AllPieces(flattened);
		Array<float> field(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 3);
		for (int32 y = 0; y < height; ++y)
		{
			for (int32 x = 0; x < width; ++x)
			{
				const Vec2 p = SamplePoint(x, y, translate);
				MSDFTexel(flattened, all, p, IsInside(flattened, p), range, &field[(static_cast<size_t>(y) * width + x) * 3]);
			}
		}
		return field;
	}

	uint64 FieldWorkBudget(const int32 fontPixelSize) noexcept
	{
		const auto size = static_cast<uint64>(std::clamp(fontPixelSize, 1, 1 << 16));
		return (uint64{ 1 } << 22) + (uint64{ 1 } << 9) * size * size;
	}

	uint8 DistanceByte(const float value) noexcept
	{
		const float scaled = std::trunc(value * 256.0f);
		return static_cast<uint8>(std::clamp(scaled, 0.0f, 255.0f));
	}
}
