/*
 * Computes single-channel and three-channel signed distance fields from glyph outlines made of
 * lines and quadratic or cubic curves. Both generators flatten the shape into straight pieces,
 * then measure from the centre of each pixel to every piece and take the sign from the winding
 * number. The three-channel field needs EdgeColoringSimple to run first: it gives the edges that
 * meet at a corner different channel sets, so that the median of the channels keeps the corner
 * sharp. Fields are stored as distance / range + 0.5, which puts the outline at 0.5, and
 * DistanceByte turns such a value into a byte.
 */
#include "font/DistanceField.hpp"
#include <algorithm>
#include <cmath>
#include <limits>

namespace qrv::sdf
{
	namespace
	{
		constexpr double Infinity = std::numeric_limits<double>::infinity();

		double Cross(const Vec2& a, const Vec2& b) noexcept { return a.x * b.y - a.y * b.x; }

		double Dot(const Vec2& a, const Vec2& b) noexcept { return a.x * b.x + a.y * b.y; }

		Vec2 Lerp(const Vec2& a, const Vec2& b, const double t) noexcept { return a + (b - a) * t; }

		// Zero counts as negative rather than as 0, so multiplying by it cannot wipe out the
		// distance of a point in line with a piece.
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
					// A line stays one piece, a quadratic curve becomes 12 and a cubic 16.
					const int32 steps = (edge.pointCount == 2) ? 1 : ((edge.pointCount == 3) ? 12 : 16);
					const Vec2 startDirection = edge.direction(0.0), endDirection = edge.direction(1.0);
					Vec2 previous = edge.p[0];
					for (int32 i = 1; i <= steps; ++i)
					{
						// The last piece ends on the stored end point itself, not on a computed
						// one, so rounding leaves no gap before the next edge.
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
			// Infinite in size, so the first finite candidate compared with it wins.
			double distance = -Infinity;

			// |cos| between the piece and the direction to the nearest point: breaks ties between
			// pieces that meet at a shared end point.
			double dot = 1.0;

			// Compares sizes without signs. On a tie the smaller dot wins, that is the piece seen
			// more squarely from the point.
			bool operator<(const Distance& other) const noexcept
			{
				const double a = std::abs(distance), b = std::abs(other.distance);
				return (a < b) || ((a == b) && (dot < other.dot));
			}
		};

		// Positive to the right of a→b with y upwards. For the piece (0,0)-(10,0), the point
		// (5,-2) gives 20 / 10 = 2. The point (13,-4) lies past the end: param is 1.3, the
		// distance to b is 5 and dot is 0.6. param is left unclamped because PseudoDistance reads
		// from it which end was passed.
		Distance SignedDistance(const Piece& piece, const Vec2& origin, double& param) noexcept
		{
			const Vec2 aq = origin - piece.a;
			const Vec2 ab = piece.b - piece.a;
			const double lengthSquared = Dot(ab, ab);
			// A piece of zero length has no direction to project on; param 0 makes it count as the
			// point a.
			param = (lengthSquared > 0.0) ? (Dot(aq, ab) / lengthSquared) : 0.0;
			const Vec2 eq = ((param > 0.5) ? piece.b : piece.a) - origin;
			const double endpointDistance = eq.length();
			if ((0.0 < param) && (param < 1.0) && (lengthSquared > 0.0))
			{
				const double ortho = Cross(aq, ab) / std::sqrt(lengthSquared);
				if (std::abs(ortho) < endpointDistance)
				{
					// Dot 0 lets a perpendicular hit win a tie against an end point.
					return Distance{ ortho, 0.0 };
				}
			}
			const double dot = (lengthSquared > 0.0 && endpointDistance > 0.0) ? std::abs(Dot(ab, eq) / (std::sqrt(lengthSquared) * endpointDistance)) : 1.0;
			return Distance{ NonZeroSign(Cross(aq, ab)) * endpointDistance, dot };
		}

		// Past the ends of an edge, the distance to the edge's extended tangent line.
		double PseudoDistance(const Piece& piece, const Distance& distance, const double param, const Vec2& origin) noexcept
		{
			// Only the outer ends of an edge are extended. At a joint inside a flattened curve the
			// true distance stands, or the joints would show up as corners.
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
					// Carrying on the example of SignedDistance, the point (13,-4) past b = (10,0)
					// with direction (1,0) gives 4, which replaces the true distance 5.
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
				// Half-open test: a piece counts if it starts at or below p.y and ends above it,
				// or the reverse. A vertex exactly at p.y is thus not counted twice, and
				// horizontal pieces are never counted.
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

		double TrueDistance(const Flattened& shape, const Vec2& p) noexcept
		{
			// Without pieces the result stays infinite; GenerateSDF then gets minus infinity,
			// which DistanceByte turns into 0.
			double best = Infinity;
			for (const Piece& piece : shape.pieces)
			{
				double param = 0.0;
				best = std::min(best, std::abs(SignedDistance(piece, p, param).distance));
			}
			return best;
		}

		bool IsCorner(const Vec2& a, const Vec2& b, const double crossThreshold) noexcept
		{
			// The dot test catches turns of a right angle or more, whose cross product may be
			// small again. For gentler turns the cross product of unit vectors is the sine of the
			// angle.
			return (Dot(a, b) <= 0.0) || (std::abs(Cross(a, b)) > crossThreshold);
		}

		// Changes the colour to another one and uses up part of the seed where it has a choice.
		// Colours are three-bit sets of channels.
		void SwitchColor(EdgeColor& color, uint64& seed, const EdgeColor banned = EdgeColor::Black)
		{
			const auto combined = static_cast<uint8>(static_cast<uint8>(color) & static_cast<uint8>(banned));
			if ((combined == 1) || (combined == 2) || (combined == 4))
			{
				// Colour and banned colour share just one channel, so the other two make the new
				// colour: 6 with 3 banned shares 2 and gives 5, which differs from both.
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
			// Rotates the three bits by one or two places as the seed's lowest bit says: 6 becomes
			// 5 for an even seed and 3 for an odd one.
			const uint32 shifted = static_cast<uint32>(static_cast<uint8>(color)) << (1 + (seed & 1));
			color = static_cast<EdgeColor>((shifted | (shifted >> 3)) & 7);
			seed >>= 1;
		}

		// Maps positions 0 to n - 1 to -1, 0 or 1 in balanced thirds: six positions give -1, -1,
		// 0, 0, 1, 1. n must be at least 2. The 3 added and taken off again keeps the value
		// positive, so that the cast rounds down.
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

	// The tangent without its degree factor, so its direction is what counts, not its length.
	// Where a control point lies on an end point the tangent vanishes there, and the chord to the
	// next distinct control point is used instead.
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
			// Starts from a copy so that the part keeps the point count and colour.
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
				// Uses the plain interpolation instead of direction(), whose fallback for a zero
				// tangent would put the control point elsewhere.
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

	// Widens the box passed in and never resets it, so the caller starts with plus infinity for l
	// and b and minus infinity for r and t. A shape without edges leaves these untouched.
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
		// The threshold is in radians; 3.0 gives a sine of about 0.141, so a turn of more than
		// about 8 degrees is a corner.
		const double crossThreshold = std::sin(angleThreshold);
		for (Contour& contour : shape.contours)
		{
			if (contour.edges.empty())
			{
				continue;
			}

			Array<size_t> corners;
			// The contour is closed, so the first edge is compared with the end of the last. An
			// entry in corners is the index of the edge that starts there.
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
					// A smooth contour has no corner to keep, so all its edges go to every
					// channel.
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

				// Three colours need at least three edges. One edge becomes 3 parts and two become
				// 6, listed from the corner on, which is why the corner's index is then 0.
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
					// The last run meets the first one again at the starting corner, so its colour
					// must also differ from the initial one.
					SwitchColor(color, seed, ((spline == (cornerCount - 1)) ? initialColor : EdgeColor::Black));
				}
				contour.edges[index].color = color;
			}
		}
	}

	Array<float> GenerateSDF(const Shape& shape, const int32 width, const int32 height, const double range, const Vec2& translate)
	{
		const Flattened flattened = Flatten(shape);
		Array<float> field(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)));
		for (int32 y = 0; y < height; ++y)
		{
			for (int32 x = 0; x < width; ++x)
			{
				// The pixel's centre taken back into shape coordinates; translate is where the
				// shape's origin lies in the field.
				const Vec2 p{ x + 0.5 - translate.x, y + 0.5 - translate.y };
				const double distance = TrueDistance(flattened, p) * (IsInside(flattened, p) ? 1.0 : -1.0);
				// With range 8, a point 2 inside is stored as 0.75 and one 4 outside as 0.
				field[static_cast<size_t>(y) * width + x] = static_cast<float>(distance / range + 0.5);
			}
		}
		return field;
	}

	Array<float> GenerateMSDF(const Shape& shape, const int32 width, const int32 height, const double range, const Vec2& translate)
	{
		const Flattened flattened = Flatten(shape);
		Array<float> field(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 3);
		for (int32 y = 0; y < height; ++y)
		{
			for (int32 x = 0; x < width; ++x)
			{
				const Vec2 p{ x + 0.5 - translate.x, y + 0.5 - translate.y };
				double channel[3];
				double nearestTrue = Infinity;
				for (int32 c = 0; c < 3; ++c)
				{
					Distance best;
					const Piece* bestPiece = nullptr;
					double bestParam = 0.0;
					for (const Piece& piece : flattened.pieces)
					{
						double param = 0.0;
						const Distance d = SignedDistance(piece, p, param);
						// Taken over all pieces whatever their colour, as the true distance is the
						// reference the channels are checked against.
						nearestTrue = std::min(nearestTrue, std::abs(d.distance));
						if (((piece.color >> c) & 1) && (d < best))
						{
							best = d;
							bestPiece = &piece;
							bestParam = param;
						}
					}
					// A channel without any piece stays at minus infinity and is written as 0,
					// fully outside.
					channel[c] = bestPiece ? PseudoDistance(*bestPiece, best, bestParam, p) : -Infinity;
				}

				const double signedTrue = IsInside(flattened, p) ? nearestTrue : -nearestTrue;
				// The middle one of the three values: 2, -1 and 3 give max(-1, 2) = 2.
				const double median = std::max(std::min(channel[0], channel[1]), std::min(std::max(channel[0], channel[1]), channel[2]));
				// Channels whose median lands on the wrong side of the edge would draw artefacts.
				if ((median > 0.0) != (signedTrue > 0.0))
				{
					// Three equal channels have that value as their median, so this pixel falls
					// back to the plain distance.
					channel[0] = channel[1] = channel[2] = signedTrue;
				}

				float* out = &field[(static_cast<size_t>(y) * width + x) * 3];
				for (int32 c = 0; c < 3; ++c)
				{
					out[c] = static_cast<float>(std::isfinite(channel[c]) ? (channel[c] / range + 0.5) : ((channel[c] > 0) ? 1.0 : 0.0));
				}
			}
		}
		return field;
	}

	uint8 DistanceByte(const float value) noexcept
	{
		const float scaled = std::trunc(value * 256.0f);
		// Clamped before the cast, since converting a float outside the byte's range is undefined.
		// 0.5 gives 128, and 1.0 gives 256, which is cut to 255.
		return static_cast<uint8>(std::clamp(scaled, 0.0f, 255.0f));
	}
}
