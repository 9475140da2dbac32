#include "geometry/EarClipTriangulator.hpp"
#include <algorithm>
#include <cmath>
#include <limits>
#include "base/Optional.hpp"

namespace qrv::detail
{
	namespace
	{
		// One corner of the ring being cut, in a doubly linked list over a flat array.
		struct Node
		{
			Vec2 pos;
			uint32 index;
			uint32 prev;
			uint32 next;
			bool removed;
		};

		[[nodiscard]] double Cross(const Vec2& u, const Vec2& v) noexcept
		{
			return (u.x * v.y - u.y * v.x);
		}

		// Twice the signed area of the ring; positive for a ring that runs clockwise on screen.
		[[nodiscard]] double SignedArea2(const Array<Vec2>& ring) noexcept
		{
			double sum = 0.0;
			for (size_t i = 0, j = (ring.size() - 1); i < ring.size(); j = i++)
			{
				sum += (ring[j].x * ring[i].y - ring[i].x * ring[j].y);
			}
			return sum;
		}

		class EarClipper
		{
		public:
			explicit EarClipper(size_t capacity)
			{
				m_nodes.reserve(capacity);
			}

			// Links the ring; `forward` walks it in its own order, otherwise backwards. Returns the first
			// node.
			uint32 addRing(const Array<Vec2>& ring, const uint32 firstIndex, const bool forward)
			{
				const uint32 first = static_cast<uint32>(m_nodes.size());
				const uint32 count = static_cast<uint32>(ring.size());

				for (uint32 k = 0; k < count; ++k)
				{
					const uint32 i = (forward ? k : (count - 1 - k));
					m_nodes.push_back(Node{ ring[i], (firstIndex + i), (first + ((k + count - 1) % count)), (first + ((k + 1) % count)), false });
				}

				return first;
			}

			[[nodiscard]] uint32 leftmost(const uint32 start) const noexcept
			{
				uint32 best = start;
				uint32 p = start;
				do
				{
					const Vec2& a = m_nodes[p].pos;
					const Vec2& b = m_nodes[best].pos;
					if ((a.x < b.x) || ((a.x == b.x) && (a.y < b.y)))
					{
						best = p;
					}
					p = m_nodes[p].next;
				} while (p != start);
				return best;
			}

			// Joins the hole that starts at `hole` (its leftmost node) into the ring through `outer`.
			// Returns false when nothing of the ring lies to the left to bridge to.
			bool bridgeHole(const uint32 hole, const uint32 outer)
			{
				const auto bridge = findBridge(hole, outer);

				if (not bridge)
				{
					return false;
				}

				split(*bridge, hole);
				return true;
			}

			void clip(uint32 start, uint32 remaining, Array<TriangleIndex>& out)
			{
				buildGrid(start, remaining);
				uint32 ear = start;
				uint32 stop = ear;

				while (remaining > 2)
				{
					const Node& b = m_nodes[ear];
					const Node& a = m_nodes[b.prev];
					const Node& c = m_nodes[b.next];
					const double turn = Cross((b.pos - a.pos), (c.pos - b.pos));

					if ((turn == 0.0) || (turn > 0.0 && isEar(ear)))
					{
						// A flat corner (collinear points, a repeated point, a zero-width spike) goes
						// without a triangle: the area it spans is zero.
						if (turn != 0.0)
						{
							out.push_back(TriangleIndex{ static_cast<uint16>(a.index), static_cast<uint16>(b.index), static_cast<uint16>(c.index) });
						}

						const uint32 next = b.next;
						unlink(ear);
						--remaining;
						ear = next;
						stop = ear;
						continue;
					}

					ear = b.next;

					if (ear == stop)
					{
						// A whole turn without an ear: only rings that touch or cross themselves get here.
						// Cut the first convex corner anyway so that the walk always ends.
						uint32 forced = ear;
						do
						{
							const Node& fb = m_nodes[forced];
							if (Cross((fb.pos - m_nodes[fb.prev].pos), (m_nodes[fb.next].pos - fb.pos)) > 0.0)
							{
								break;
							}
							forced = fb.next;
						} while (forced != stop);

						const Node& fb = m_nodes[forced];
						out.push_back(TriangleIndex{ static_cast<uint16>(m_nodes[fb.prev].index), static_cast<uint16>(fb.index), static_cast<uint16>(m_nodes[fb.next].index) });
						const uint32 next = fb.next;
						unlink(forced);
						--remaining;
						ear = next;
						stop = ear;
					}
				}
			}

			[[nodiscard]] const Vec2& pos(const uint32 n) const noexcept { return m_nodes[n].pos; }

		private:
			Array<Node> m_nodes;

			// A uniform grid over the corners, so that an ear test looks only at the corners near its
			// triangle instead of walking the whole ring (which makes large rings quadratic).
			struct Grid
			{
				double x0 = 0.0;
				double y0 = 0.0;
				double inverseCell = 0.0;
				int32 columns = 0;
				int32 rows = 0;
				Array<Array<uint32>> cells;

				[[nodiscard]] int32 column(const double x) const noexcept
				{
					return std::clamp(static_cast<int32>((x - x0) * inverseCell), 0, (columns - 1));
				}

				[[nodiscard]] int32 row(const double y) const noexcept
				{
					return std::clamp(static_cast<int32>((y - y0) * inverseCell), 0, (rows - 1));
				}
			};

			Grid m_grid;

			void buildGrid(const uint32 start, const uint32 count)
			{
				if (count < 64)
				{
					return;
				}

				double minX = m_nodes[start].pos.x, maxX = minX;
				double minY = m_nodes[start].pos.y, maxY = minY;
				uint32 p = start;
				do
				{
					const Vec2& q = m_nodes[p].pos;
					minX = std::min(minX, q.x);
					maxX = std::max(maxX, q.x);
					minY = std::min(minY, q.y);
					maxY = std::max(maxY, q.y);
					p = m_nodes[p].next;
				} while (p != start);

				const double w = (maxX - minX);
				const double h = (maxY - minY);

				if ((not std::isfinite(w)) || (not std::isfinite(h)) || ((w <= 0.0) && (h <= 0.0)))
				{
					return;
				}

				// About two corners a cell.
				const double cell = std::max(std::sqrt((w * h * 2.0) / count), (std::max(w, h) / 1024.0));
				m_grid.x0 = minX;
				m_grid.y0 = minY;
				m_grid.inverseCell = (1.0 / cell);
				m_grid.columns = std::clamp(static_cast<int32>(w / cell) + 1, 1, 1024);
				m_grid.rows = std::clamp(static_cast<int32>(h / cell) + 1, 1, 1024);
				m_grid.cells.assign(static_cast<size_t>(m_grid.columns) * m_grid.rows, {});

				p = start;
				do
				{
					const Vec2& q = m_nodes[p].pos;
					m_grid.cells[static_cast<size_t>(m_grid.row(q.y)) * m_grid.columns + m_grid.column(q.x)].push_back(p);
					p = m_nodes[p].next;
				} while (p != start);
			}

			void unlink(const uint32 n) noexcept
			{
				Node& node = m_nodes[n];
				node.removed = true;
				m_nodes[node.prev].next = node.next;
				m_nodes[node.next].prev = node.prev;
			}

			[[nodiscard]] static bool InTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& p) noexcept
			{
				return (Cross((b - a), (p - a)) >= 0.0)
					&& (Cross((c - b), (p - b)) >= 0.0)
					&& (Cross((a - c), (p - c)) >= 0.0);
			}

			[[nodiscard]] static bool InTriangleEitherWinding(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& p) noexcept
			{
				return (InTriangle(a, b, c, p) || InTriangle(a, c, b, p));
			}

			[[nodiscard]] bool isEar(const uint32 ear) const noexcept
			{
				const Node& b = m_nodes[ear];
				const Vec2& pa = m_nodes[b.prev].pos;
				const Vec2& pb = b.pos;
				const Vec2& pc = m_nodes[b.next].pos;

				const double minX = std::min({ pa.x, pb.x, pc.x });
				const double maxX = std::max({ pa.x, pb.x, pc.x });
				const double minY = std::min({ pa.y, pb.y, pc.y });
				const double maxY = std::max({ pa.y, pb.y, pc.y });

				// Only a corner that turns the other way (or not at all) can reach into an ear.
				const auto blocks = [&](const uint32 p)
					{
						const Node& n = m_nodes[p];
						const Vec2& q = n.pos;

						if ((q.x < minX) || (maxX < q.x) || (q.y < minY) || (maxY < q.y))
						{
							return false;
						}

						if ((q == pa) || (q == pb) || (q == pc))
						{
							return false;
						}

						return InTriangle(pa, pb, pc, q)
							&& (Cross((q - m_nodes[n.prev].pos), (m_nodes[n.next].pos - q)) <= 0.0);
					};

				if (m_grid.cells.empty())
				{
					for (uint32 p = m_nodes[b.next].next; p != b.prev; p = m_nodes[p].next)
					{
						if (blocks(p))
						{
							return false;
						}
					}

					return true;
				}

				const int32 c0 = m_grid.column(minX), c1 = m_grid.column(maxX);
				const int32 r0 = m_grid.row(minY), r1 = m_grid.row(maxY);

				for (int32 r = r0; r <= r1; ++r)
				{
					for (int32 c = c0; c <= c1; ++c)
					{
						for (const uint32 p : m_grid.cells[static_cast<size_t>(r) * m_grid.columns + c])
						{
							if ((p != ear) && (p != b.prev) && (p != b.next) && (not m_nodes[p].removed) && blocks(p))
							{
								return false;
							}
						}
					}
				}

				return true;
			}

			// Whether the direction from node n towards `target` runs into the ring's inside at n.
			[[nodiscard]] bool locallyInside(const uint32 n, const Vec2& target) const noexcept
			{
				const Node& node = m_nodes[n];
				const Vec2& a = m_nodes[node.prev].pos;
				const Vec2& p = node.pos;
				const Vec2& c = m_nodes[node.next].pos;
				const bool left = (Cross((p - a), (target - a)) >= 0.0);
				const bool right = (Cross((c - p), (target - p)) >= 0.0);

				if (Cross((p - a), (c - p)) >= 0.0)
				{
					return (left && right);
				}

				return (left || right);
			}

			// A ring node that the hole's leftmost node sees: the nearest edge crossed by a ray to the
			// left, then its farther end unless a corner inside the swept triangle blocks the view.
			[[nodiscard]] Optional<uint32> findBridge(const uint32 hole, const uint32 outer) const noexcept
			{
				const Vec2 h = m_nodes[hole].pos;
				double qx = -std::numeric_limits<double>::infinity();
				Optional<uint32> candidate;

				uint32 p = outer;
				do
				{
					const Vec2& a = m_nodes[p].pos;
					const Vec2& b = m_nodes[m_nodes[p].next].pos;

					// Edges that face the hole from the left run upwards on screen.
					if ((h.y <= a.y) && (b.y <= h.y) && (b.y != a.y))
					{
						const double x = (a.x + (h.y - a.y) * (b.x - a.x) / (b.y - a.y));

						if ((x <= h.x) && (qx < x))
						{
							qx = x;
							candidate = ((a.x < b.x) ? p : m_nodes[p].next);

							if (x == h.x)
							{
								// The hole touches the ring here.
								if (h.y == a.y)
								{
									return p;
								}
								if (h.y == b.y)
								{
									return m_nodes[p].next;
								}
							}
						}
					}

					p = m_nodes[p].next;
				} while (p != outer);

				if (not candidate)
				{
					return none;
				}

				const Vec2 i{ qx, h.y };
				uint32 m = *candidate;
				const Vec2 mp = m_nodes[m].pos;
				double tanMin = std::numeric_limits<double>::infinity();

				p = m;
				do
				{
					const Vec2& q = m_nodes[p].pos;

					if ((mp.x <= q.x) && (q.x < h.x) && InTriangleEitherWinding(h, i, mp, q))
					{
						const double tan = (std::abs(h.y - q.y) / (h.x - q.x));

						if (locallyInside(p, h)
							&& ((tan < tanMin) || ((tan == tanMin) && (m_nodes[m].pos.x < q.x))))
						{
							m = p;
							tanMin = tan;
						}
					}

					p = m_nodes[p].next;
				} while (p != *candidate);

				// Several nodes may share the position (earlier bridges); take one whose corner opens
				// towards the hole.
				if (not locallyInside(m, h))
				{
					const Vec2 at = m_nodes[m].pos;
					p = m_nodes[m].next;
					while (p != m)
					{
						if ((m_nodes[p].pos == at) && locallyInside(p, h))
						{
							return p;
						}
						p = m_nodes[p].next;
					}
				}

				return m;
			}

			// m -> h ... (around the hole) ... h' -> m' -> (m's old next).
			void split(const uint32 m, const uint32 h)
			{
				const uint32 mNext = m_nodes[m].next;
				const uint32 hPrev = m_nodes[h].prev;
				const uint32 h2 = static_cast<uint32>(m_nodes.size());
				const uint32 m2 = (h2 + 1);

				m_nodes.push_back(Node{ m_nodes[h].pos, m_nodes[h].index, hPrev, m2, false });
				m_nodes.push_back(Node{ m_nodes[m].pos, m_nodes[m].index, h2, mNext, false });

				m_nodes[m].next = h;
				m_nodes[h].prev = m;
				m_nodes[hPrev].next = h2;
				m_nodes[mNext].prev = m2;
			}
		};
	}

	Array<TriangleIndex> TriangulateRings(const Array<Vec2>& outer, const Array<Array<Vec2>>& holes)
	{
		Array<TriangleIndex> result;

		if (outer.size() < 3)
		{
			return result;
		}

		size_t total = outer.size();
		for (const auto& hole : holes)
		{
			total += hole.size();
		}

		if (65536 < total)
		{
			return result;
		}

		EarClipper clipper{ (total + 2 * holes.size()) };
		const bool outerForward = (0.0 <= SignedArea2(outer));
		const uint32 start = clipper.addRing(outer, 0, outerForward);
		uint32 count = static_cast<uint32>(outer.size());

		struct HoleStart
		{
			uint32 node;
			uint32 size;
			Vec2 pos;
		};

		Array<HoleStart> holeStarts;
		uint32 firstIndex = static_cast<uint32>(outer.size());

		for (const auto& hole : holes)
		{
			if (3 <= hole.size())
			{
				// Walked against the outer ring's walk, which always turns clockwise on screen.
				const bool forward = (SignedArea2(hole) < 0.0);
				const uint32 left = clipper.leftmost(clipper.addRing(hole, firstIndex, forward));
				holeStarts.push_back(HoleStart{ left, static_cast<uint32>(hole.size()), clipper.pos(left) });
			}
			firstIndex += static_cast<uint32>(hole.size());
		}

		// Left to right, so that each bridge may end on a hole joined before it.
		std::stable_sort(holeStarts.begin(), holeStarts.end(), [](const HoleStart& a, const HoleStart& b)
			{
				return ((a.pos.x < b.pos.x) || ((a.pos.x == b.pos.x) && (a.pos.y < b.pos.y)));
			});

		for (const auto& hole : holeStarts)
		{
			if (clipper.bridgeHole(hole.node, start))
			{
				count += (hole.size + 2);
			}
		}

		clipper.clip(start, count, result);
		return result;
	}
}
