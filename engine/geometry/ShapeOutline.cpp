// The outline members of the closed shapes, which return line strings.
#include "geometry/LineString.hpp"
#include "geometry/OutlinePiece.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	namespace
	{
		// Copies the corners in the order given. With closeRing on, the first corner is appended
		// again, so a triangle gives 4 points (p0, p1, p2, p0) and without it 3.
		template <size_t N>
		[[nodiscard]] LineString Corners(const Vec2 (&corners)[N], const CloseRing closeRing)
		{
			LineString points{ std::begin(corners), std::end(corners) };

			if (closeRing)
			{
				points.push_back(corners[0]);
			}

			return points;
		}

		// N is deduced from the array, so the count handed to OutlinePiece always matches the
		// corners.
		template <size_t N>
		[[nodiscard]] LineString Piece(const Vec2 (&corners)[N], const double distanceFromOrigin, const double length)
		{
			return LineString{ OutlinePiece(corners, N, distanceFromOrigin, length) };
		}
	}

	LineString RectF::outline(const CloseRing closeRing) const
	{
		// The order has to follow the perimeter: swapping two neighbours, such as br and bl, would
		// draw two sides as crossing diagonals.
		const Vec2 corners[4] = { tl(), tr(), br(), bl() };
		return Corners(corners, closeRing);
	}

	LineString RectF::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[4] = { tl(), tr(), br(), bl() };
		return Piece(corners, distanceFromOrigin, length);
	}

	LineString Rect::outline(const CloseRing closeRing) const
	{
		// The conversion to RectF leaves the corner order and the closing rule in one place for
		// both rectangle types.
		return RectF{ *this }.outline(closeRing);
	}

	LineString Rect::outline(const double distanceFromOrigin, const double length) const
	{
		return RectF{ *this }.outline(distanceFromOrigin, length);
	}

	LineString Triangle::outline(const CloseRing closeRing) const
	{
		// Starts at p0 and keeps the stored winding, which is not normalised here.
		const Vec2 corners[3] = { p0, p1, p2 };
		return Corners(corners, closeRing);
	}

	LineString Triangle::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[3] = { p0, p1, p2 };
		return Piece(corners, distanceFromOrigin, length);
	}

	LineString Quad::outline(const CloseRing closeRing) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		return Corners(corners, closeRing);
	}

	LineString Quad::outline(const double distanceFromOrigin, const double length) const
	{
		const Vec2 corners[4] = { p0, p1, p2, p3 };
		return Piece(corners, distanceFromOrigin, length);
	}
}
