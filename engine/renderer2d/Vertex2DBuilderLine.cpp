// Strokes: single lines in the five line styles, open and closed line strings with mitred joins,
// and polygon frames.
#include <cmath>
#include "base/Error.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/ShapeQuality.hpp"
#include "renderer2d/detail/BuilderCommon.hpp"

namespace qrv::Vertex2DBuilder
{
	using detail::Request;
	using detail::WriteCell;
	using detail::Writer;

	namespace
	{
		// Limits the input count, tested before duplicates are dropped or corner points added.
		constexpr size_t MaxLineStringPoints = 32759;

		// Turns d by a quarter and keeps its length: (1, 0) becomes (0, 1), so callers pass a unit
		// vector or normalize the result.
		[[nodiscard]] Float2 Normal(const Float2& d) noexcept
		{
			return{ -d.y, d.x };
		}

		// The quad of a segment: begin and end moved by `extend` along the line.
		void WriteSegment(Writer& w, const Float2& begin, const Float2& end, const Float2& d, const float h, const float extend, const Float4 (&colors)[2])
		{
			// d must be a unit vector. From (0, 0) to (10, 0) with h = 2 and extend = 2, the
			// corners are (-2, 2), (-2, -2), (12, 2) and (12, -2).
			const Float2 n = (Normal(d) * h);
			const Float2 b = (begin - d * extend);
			const Float2 e = (end + d * extend);
			w.v[0] = { b + n, {}, colors[0] };
			w.v[1] = { b - n, {}, colors[0] };
			w.v[2] = { e + n, {}, colors[1] };
			w.v[3] = { e - n, {}, colors[1] };
			WriteCell(w, 0, 0);
		}

		// Gives the WritePie angle whose first rim point lies on the +Normal(d) side; half a turn
		// clockwise from there bulges backwards, against d. For d = (0, 1) the result is -Pi / 2:
		// the rim starts at the left, passes the top and ends at the right. The cap at the other
		// end needs Pi added.
		[[nodiscard]] float CapAngle(const Float2& d, const float h) noexcept
		{
			return std::atan2((-d.y * h), (-d.x * h));
		}

		// The two half discs of round caps follow the body in the same allocation.
		struct RoundCaps
		{
			// Rim points of one half disc. Each disc also has a centre, so n = 5 means 12 vertices
			// and 24 indices for the pair.
			uint16 n;

			[[nodiscard]] uint32 vertexCount() const noexcept { return (n + 1u) * 2u; }

			[[nodiscard]] uint32 indexCount() const noexcept { return (n * 3u - 3u) * 2u; }

			void write(const Writer& w, const Float2& p0, const float a0, const Float4& c0, const Float2& p1, const float a1, const Float4& c1, const float r) const
			{
				detail::WritePie(w, n, p0, r, a0, detail::Pi, c0, c0);
				// The second disc starts right after the first, at half of vertexCount() and half
				// of indexCount(); these offsets must change together with those two.
				detail::WritePie(w.after((n + 1u), (n * 3u - 3u)), n, p1, r, a1, detail::Pi, c1, c1);
			}
		};

		// The cap radius is half the thickness. The count is settled before the request because
		// the buffer sizes depend on it.
		[[nodiscard]] RoundCaps MakeRoundCaps(const float h, const float maxScaling) noexcept
		{
			return{ detail::PieQuality(h, detail::Pi, maxScaling) };
		}

		// Writes one quad for the whole line; the dots are described by the texture coordinates
		// alone, so their number does not change the vertex count.
		IndexType BuildDotLine(const BufferCreator& bufferCreator, const bool round, const double offset, const bool aligned, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2], const float maxScaling)
		{
			Writer w;

			if (not Request(bufferCreator, 4, 6, w))
			{
				return 0;
			}

			const float h = (thickness / 2.0f);
			const Float2 delta = (end - begin);
			const float length = delta.length();
			const Float2 d = (delta / length);
			WriteSegment(w, begin, end, d, h, h, colors);

			const float dotOffset = static_cast<float>(offset);

			if (round)
			{
				float l = (length / thickness);
				const float g = (dotOffset * 0.5f / thickness);
				// The offset wraps every two thicknesses, and a larger one lowers u0. Thickness 10
				// with offset 5 gives g = 0.25 and u0 = 1.5. Taking floor keeps the fraction in 0
				// to 1 for negative offsets too.
				float u0 = ((1.0f - (g - std::floor(g))) * 2.0f);

				if (aligned)
				{
					// Aligned dots ignore the offset. The length becomes an odd whole number, so u
					// starts and ends on a half: l = 4 becomes 4 + 2 - 1 = 5, and u runs from 0.5
					// to 5.5.
					u0 = 0.5f;
					l = (l + 2.0f - std::fmod((l - 1.0f), 2.0f));
				}

				w.v[0].tex = { u0, 1.0f };
				w.v[1].tex = { u0, -1.0f };
				w.v[2].tex = { u0 + l, 1.0f };
				w.v[3].tex = { u0 + l, -1.0f };
			}
			else
			{
				// Here the pattern repeats every three thicknesses: thickness 4 with offset 6
				// gives g = 0.5 and u0 = 1.5.
				const float g = (dotOffset / 3.0f / thickness);
				const float u0 = ((1.0f - (g - std::floor(g))) * 3.0f);
				const float u1 = (u0 + length / thickness);
				// The inverse of the scaled thickness, held at 1 for lines thinner than one unit:
				// thickness 4 at scaling 1 gives 0.25. All four vertices carry it, so it is
				// constant over the quad.
				const float fade = std::fmin(1.0f, (1.0f / (thickness * maxScaling)));
				w.v[0].tex = { u0, fade };
				w.v[1].tex = { u0, fade };
				w.v[2].tex = { u1, fade };
				w.v[3].tex = { u1, fade };
			}

			return 6;
		}

		// ---- Line strings ------------------------------------------------------------------------

		enum class Ends
		{
			// Flush stops at the end point, Square moves the end out by half the thickness, and
			// Round adds the half discs of RoundCaps.
			Flush,
			Square,
			Round,
		};

		// Per-point colours of a coloured string: the input's, and those of the cleaned list and the
		// path, kept parallel to the points.
		struct PathColors
		{
			const ColorF* input = nullptr;

			Array<Float4> cleaned;

			Array<Float4> path;
		};

		// The cleaned points of a string in `buffer`, the path with split corners in `path`.
		bool PreparePath(Array<Float2>& buffer, Array<Float2>& path, const Vec2* points, const size_t count, const bool closed, const bool exactLastTest, const bool keepSharpCorners, const float maxScaling, PathColors* colors = nullptr)
		{
			// Compared with squared lengths below, but used as a plain distance when a corner is
			// split. At scaling 1, points less than 0.1 apart are merged and split corners are
			// 0.01 apart.
			const float tol = (0.01f / maxScaling);
			buffer.clear();
			buffer.push_back(Float2{ points[0] });

			const auto keepColor = [&](const size_t k)
				{
					if (colors)
					{
						colors->cleaned.push_back(colors->input[k].toFloat4());
					}
				};

			if (colors)
			{
				colors->cleaned.clear();
				colors->path.clear();
			}

			keepColor(0);

			// Stops before the last point, which has its own test below. Each point is measured
			// against its neighbour in the input, not against the last one kept.
			for (size_t k = 0; (k + 2) < count; ++k)
			{
				if (tol <= (points[k + 1] - points[k]).lengthSq())
				{
					buffer.push_back(Float2{ points[k + 1] });
					keepColor(k + 1);
				}
			}

			const Vec2& last = points[count - 1];
			const Vec2& beforeLast = points[count - 2];

			// With the exact test, the end of an open string is dropped just when it equals the
			// point before it, so a tiny last step still reaches the true end.
			if (exactLastTest ? ((last.x != beforeLast.x) || (last.y != beforeLast.y)) : (tol <= (last - beforeLast).lengthSq()))
			{
				buffer.push_back(Float2{ last });
				keepColor(count - 1);
			}

			// A ring may repeat its first point at the end; A, B, C, D, A becomes four points, as
			// the closing edge is added by WritePath.
			if (closed && (2 <= buffer.size()) && ((buffer.back() - buffer.front()).lengthSq() <= tol))
			{
				buffer.pop_back();

				if (colors)
				{
					colors->cleaned.pop_back();
				}
			}

			// Everything has merged into one point, so there is no direction to stroke; the
			// builders then return 0 without a request.
			if (buffer.size() < 2)
			{
				return false;
			}

			path.clear();
			path.reserve(buffer.size() + 8);
			const size_t n = buffer.size();

			// An inserted corner point carries the colour of its corner.
			const auto append = [&](const Float2& point, const size_t from)
				{
					path.push_back(point);

					if (colors)
					{
						colors->path.push_back(colors->cleaned[from]);
					}
				};

			append(buffer.front(), 0);

			// Adds a second point beside a sharp corner, so that one hard turn becomes two softer
			// ones and the mitre in WriteJoint stays short.
			const auto split = [&](const Float2& prev, const Float2& q, const Float2& next, const bool atRingEnd, const size_t from)
				{
					const Float2 a = (prev - q).normalized();
					const Float2 b = (next - q).normalized();

					// a and b point from the corner to its neighbours, so a dot above 0.55 means
					// less than about 57 degrees between the arms.
					if (0.55f < b.dot(a))
					{
						// m is the direction of travel halfway through the turn, so the tiny edge
						// added along it takes half of the turn at each end.
						const Float2 m = (b + (q - prev).normalized()).normalized();
						const bool forward = (0.0f <= (next - q).dot(m));

						if (atRingEnd)
						{
							// The first corner's extra point goes at the end of the path, which in
							// a ring is just before q, so it has to lie behind q and not ahead of
							// it.
							append((forward ? (q - m * tol) : (q + m * tol)), from);
						}
						else
						{
							append((forward ? (q + m * tol) : (q - m * tol)), from);
						}
					}
				};

			// In a ring the last point is a corner too, with buffer[0] as its next point.
			const size_t interiorEnd = (closed ? n : (n - 1));

			for (size_t k = 1; k < interiorEnd; ++k)
			{
				const Float2& q = buffer[k];
				append(q, k);

				if (not keepSharpCorners)
				{
					split(buffer[k - 1], q, buffer[(k + 1) % n], false, k);
				}
			}

			if (not closed)
			{
				append(buffer.back(), (n - 1));
			}
			else if (not keepSharpCorners)
			{
				// Corner 0 comes last because its previous point is the back of the list.
				split(buffer.back(), buffer.front(), buffer[1], true, 0);
			}

			return true;
		}

		// Both vertices of a path point that has two neighbours.
		void WriteJoint(Vertex2D* v, const Float2& prev, const Float2& p, const Float2& next, const float h)
		{
			const Float2 dIn = (p - prev);
			const Float2 nIn = Normal(dIn).normalized();
			const Float2 s = (dIn.normalized() + (next - p).normalized());
			// When the two directions nearly cancel, their sum is too short to normalize reliably,
			// so the line between the neighbours serves as the tangent.
			const Float2 t = ((0.001f < s.lengthSq()) ? s.normalized() : (next - prev).normalized());
			const Float2 nt = Normal(t);
			// Mitre length that keeps both edges at distance h from their segments: a right-angle
			// turn gives h / 0.707, about 1.41 h. It grows without limit as the path folds back,
			// which is why PreparePath splits sharp corners unless told to keep them.
			const float r = (h / nt.dot(nIn));
			v[0].pos = (p + nt * r);
			v[1].pos = (p - nt * r);
		}

		// `pathColors`, when given, holds one colour a path point and replaces `color`.
		IndexType WritePath(const BufferCreator& bufferCreator, const Array<Float2>& path, const bool closed, const Ends ends, const Optional<Float2>& offset, const float thickness, const Float4& color, const float maxScaling, const Array<Float4>* pathColors = nullptr)
		{
			const uint32 k = static_cast<uint32>(path.size());
			const float h = (thickness / 2.0f);
			const uint32 bodyVertices = (k * 2);
			// A ring has as many cells as points, an open path one fewer.
			const uint32 bodyIndices = (closed ? (k * 6) : ((k - 1) * 6));
			const RoundCaps caps = MakeRoundCaps(h, maxScaling);
			const bool round = (ends == Ends::Round);
			const uint32 vertexCount = (bodyVertices + (round ? caps.vertexCount() : 0u));
			const uint32 indexCount = (bodyIndices + (round ? caps.indexCount() : 0u));
			Writer w;

			if (not Request(bufferCreator, vertexCount, indexCount, w))
			{
				return 0;
			}

			const Float2 move = offset.value_or(Float2{ 0.0f, 0.0f });

			if (closed)
			{
				for (uint32 j = 0; j < k; ++j)
				{
					// Adding k - 1 rather than subtracting 1 keeps the unsigned index from
					// wrapping below 0 at j = 0.
					WriteJoint((w.v + j * 2), path[(j + k - 1) % k], path[j], path[(j + 1) % k], h);
				}
			}
			else
			{
				// Square ends move the first and last pairs out by h. Round ends stay at the end
				// points, since the discs cover the rest.
				const float e = ((ends == Ends::Square) ? h : 0.0f);
				const Float2 d0 = (path[1] - path[0]).normalized();
				const Float2 n0 = (Normal(d0) * h);
				w.v[0].pos = (path[0] - d0 * e + n0);
				w.v[1].pos = (path[0] - d0 * e - n0);

				for (uint32 j = 1; (j + 1) < k; ++j)
				{
					WriteJoint((w.v + j * 2), path[j - 1], path[j], path[j + 1], h);
				}

				const Float2 d1 = (path[k - 1] - path[k - 2]).normalized();
				const Float2 n1 = (Normal(d1) * h);
				w.v[k * 2 - 2].pos = (path[k - 1] + d1 * e + n1);
				w.v[k * 2 - 1].pos = (path[k - 1] + d1 * e - n1);

				if (round)
				{
					// The loop below moves and colours body vertices alone, so the caps must get
					// their offset and colour here.
					caps.write(w.after(bodyVertices, bodyIndices), (path[0] + move), CapAngle(d0, h), color,
						(path[k - 1] + move), (CapAngle(d1, h) + detail::Pi), color, h);
				}
			}

			for (uint32 j = 0; j < bodyVertices; ++j)
			{
				w.v[j].pos += move;
				// Both vertices of point j / 2 share its colour, so pathColors needs at least as
				// many entries as the path.
				w.v[j].color = (pathColors ? (*pathColors)[j / 2] : color);
			}

			const uint32 cells = (bodyIndices / 6);

			for (uint32 j = 0; j < cells; ++j)
			{
				const uint32 at = (j * 6);
				const uint32 first = (j * 2);
				// The modulo joins a ring's last pair to vertices 0 and 1. On an open path the
				// highest value is 2k - 1, so it changes nothing.
				w.index(at + 0, (first + 0) % bodyVertices);
				w.index(at + 1, (first + 1) % bodyVertices);
				w.index(at + 2, (first + 2) % bodyVertices);
				w.index(at + 3, (first + 2) % bodyVertices);
				w.index(at + 4, (first + 1) % bodyVertices);
				w.index(at + 5, (first + 3) % bodyVertices);
			}

			return static_cast<IndexType>(indexCount);
		}

		// A quad along the line, its ends moved out by `extend`.
		IndexType BuildSegment(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2], const bool extend)
		{
			Writer w;

			// Thickness is tested first so that a rejected line makes no request; writing it as
			// not (0 < thickness) rejects NaN as well.
			if ((not (0.0f < thickness)) || (not Request(bufferCreator, 4, 6, w)))
			{
				return 0;
			}

			const float h = (thickness / 2.0f);
			WriteSegment(w, begin, end, (end - begin).normalized(), h, (extend ? h : 0.0f), colors);
			return 6;
		}

		[[nodiscard]] bool AcceptsString(const Vec2* points, const size_t count, const float thickness) noexcept
		{
			return (2 <= count) && (count <= MaxLineStringPoints) && (0.0f < thickness) && points;
		}

		[[noreturn]] void ThrowDotted()
		{
			throw NotImplementedError{ U"LineString does not support dotted line style yet" };
		}
	}

	IndexType BuildLine(const BufferCreator& bufferCreator, const LineStyle& style, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2], const float maxScaling)
	{
		if (not (0.0f < thickness))
		{
			return 0;
		}

		const float h = (thickness / 2.0f);

		if (style.hasNoCap() || style.hasSquareCap())
		{
			return BuildSegment(bufferCreator, begin, end, thickness, colors, style.hasSquareCap());
		}

		if (style.hasRoundCap())
		{
			// The body and both caps in one request, so that the one draw the renderer records covers
			// them in one batch. When that is refused the half discs are still tried, together.
			const RoundCaps caps = MakeRoundCaps(h, maxScaling);
			const Float2 d = (end - begin).normalized();
			const float a = CapAngle(d, h);
			Writer w;

			if (Request(bufferCreator, (4 + caps.vertexCount()), (6 + caps.indexCount()), w))
			{
				WriteSegment(w, begin, end, d, h, 0.0f, colors);
				// The body's 4 vertices and 6 indices come first, and the caps follow them. With 5
				// rim points a cap, the total is 16 vertices and 30 indices.
				caps.write(w.after(4, 6), begin, a, colors[0], end, (a + detail::Pi), colors[1], h);
				return static_cast<IndexType>(6 + caps.indexCount());
			}

			if (not Request(bufferCreator, caps.vertexCount(), caps.indexCount(), w))
			{
				return 0;
			}

			caps.write(w, begin, a, colors[0], end, (a + detail::Pi), colors[1], h);
			return static_cast<IndexType>(caps.indexCount());
		}

		if (style.hasSquareDot() || style.hasRoundDot())
		{
			return BuildDotLine(bufferCreator, style.roundShape, style.dotShift, style.dotsFitEnds, begin, end, thickness, colors, maxScaling);
		}

		return 0;
	}

	IndexType BuildUncappedLine(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2])
	{
		return BuildSegment(bufferCreator, begin, end, thickness, colors, false);
	}

	IndexType BuildSquareCappedLine(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2])
	{
		return BuildSegment(bufferCreator, begin, end, thickness, colors, true);
	}

	IndexType BuildRoundCappedLineBody(const BufferCreator& bufferCreator, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2], float& capAngle)
	{
		// Set even when the thickness is rejected and 0 is returned. It is the angle of the cap at
		// begin; the one at end is this plus Pi.
		capAngle = CapAngle((end - begin).normalized(), (thickness / 2.0f));
		return BuildSegment(bufferCreator, begin, end, thickness, colors, false);
	}

	IndexType BuildSquareDotLine(const BufferCreator& bufferCreator, const double dotOffset, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2], const float maxScaling)
	{
		return (0.0f < thickness) ? BuildDotLine(bufferCreator, false, dotOffset, false, begin, end, thickness, colors, maxScaling) : 0;
	}

	IndexType BuildRoundDotLine(const BufferCreator& bufferCreator, const double dotOffset, const bool hasAlignedDots, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2], const float maxScaling)
	{
		return (0.0f < thickness) ? BuildDotLine(bufferCreator, true, dotOffset, hasAlignedDots, begin, end, thickness, colors, maxScaling) : 0;
	}

	IndexType BuildUncappedLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Vec2* points, const size_t count, const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const Float4& color, const float maxScaling, float* startAngle, float* endAngle)
	{
		Array<Float2> path;

		if ((not AcceptsString(points, count, thickness)) || (not PreparePath(buffer, path, points, count, false, true, keepSharpCorners, maxScaling)))
		{
			return 0;
		}

		const float h = (thickness / 2.0f);

		// Both angles come from the cleaned path, so repeated end points do not disturb them.
		// Either pointer may be null, and neither target is written when the input is rejected.
		if (startAngle)
		{
			*startAngle = CapAngle((path[1] - path[0]).normalized(), h);
		}

		if (endAngle)
		{
			*endAngle = CapAngle((path[path.size() - 1] - path[path.size() - 2]).normalized(), h);
		}

		// buffer keeps the cleaned points for the caller, without the corner points that were
		// added to path.
		return WritePath(bufferCreator, path, false, Ends::Flush, offset, thickness, color, maxScaling);
	}

	IndexType BuildSquareCappedLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Vec2* points, const size_t count, const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const Float4& color, const float maxScaling)
	{
		Array<Float2> path;

		if ((not AcceptsString(points, count, thickness)) || (not PreparePath(buffer, path, points, count, false, true, keepSharpCorners, maxScaling)))
		{
			return 0;
		}

		return WritePath(bufferCreator, path, false, Ends::Square, offset, thickness, color, maxScaling);
	}

	IndexType BuildClosedLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Vec2* points, const size_t count, const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const Float4& color, const float maxScaling)
	{
		Array<Float2> path;

		if ((not AcceptsString(points, count, thickness)) || (not PreparePath(buffer, path, points, count, true, false, keepSharpCorners, maxScaling)))
		{
			return 0;
		}

		return WritePath(bufferCreator, path, true, Ends::Flush, offset, thickness, color, maxScaling);
	}

	IndexType BuildStyledLineString(const BufferCreator& bufferCreator, Array<Float2>& buffer, const LineStyle& style, const Vec2* points, const size_t count, const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const Float4& color, const bool closed, const float maxScaling)
	{
		// Tested before the style, so that unusable input returns 0 even for a dotted style
		// instead of throwing.
		if ((count < 2) || (MaxLineStringPoints < count) || (not (0.0f < thickness)) || (not points))
		{
			return 0;
		}

		// A closed string has no ends, so the style is not looked at and a dotted one does not
		// throw here.
		if (closed)
		{
			return BuildClosedLineString(bufferCreator, buffer, points, count, offset, thickness, keepSharpCorners, color, maxScaling);
		}

		if (style.hasNoCap())
		{
			return BuildUncappedLineString(bufferCreator, buffer, points, count, offset, thickness, keepSharpCorners, color, maxScaling);
		}

		if (style.hasSquareCap())
		{
			return BuildSquareCappedLineString(bufferCreator, buffer, points, count, offset, thickness, keepSharpCorners, color, maxScaling);
		}

		if (not style.hasRoundCap())
		{
			ThrowDotted();
		}

		// The body and its two half discs in one request (see BuildLine); a refused body has no caps.
		Array<Float2> path;

		if (not PreparePath(buffer, path, points, count, false, true, keepSharpCorners, maxScaling))
		{
			return 0;
		}

		return WritePath(bufferCreator, path, false, Ends::Round, offset, thickness, color, maxScaling);
	}

	IndexType BuildLineString(const BufferCreator& bufferCreator, const Vec2* points, const ColorF* colors, const size_t count, const Optional<Float2>& offset, const float thickness, const bool keepSharpCorners, const bool closed, const float maxScaling)
	{
		if ((count < 2) || (MaxLineStringPoints < count) || (not (0.0f < thickness)) || (not points) || (not colors))
		{
			return 0;
		}

		// points and colors run in parallel, and PreparePath drops or repeats both together, so
		// path and pathColors.path end up the same length.
		Array<Float2> cleaned;
		Array<Float2> path;
		PathColors pathColors{ colors };

		if (not PreparePath(cleaned, path, points, count, closed, false, keepSharpCorners, maxScaling, &pathColors))
		{
			return 0;
		}

		// The empty colour is not used: pathColors covers the body, and neither kind of end chosen
		// here draws caps.
		return WritePath(bufferCreator, path, closed, (closed ? Ends::Flush : Ends::Square), offset, thickness, Float4{}, maxScaling, &pathColors.path);
	}

	IndexType BuildPolygonFrame(const BufferCreator& bufferCreator, Array<Float2>& buffer, const Float2* points, const size_t count, const float thickness, const Float4& color, const float maxScaling)
	{
		if ((count < 3) || (MaxLineStringPoints < count) || (not (0.0f < thickness)) || (not points))
		{
			return 0;
		}

		// PreparePath reads Vec2, so the Float2 corners are copied into a temporary that lives
		// until the call has finished.
		Array<Vec2> widened(points, (points + count));
		Array<Float2> path;

		// The minimum of three applies to the input; after merging, two distinct points are enough
		// to go on.
		if (not PreparePath(buffer, path, widened.data(), count, true, false, false, maxScaling))
		{
			return 0;
		}

		return WritePath(bufferCreator, path, true, Ends::Flush, none, thickness, color, maxScaling);
	}
}
