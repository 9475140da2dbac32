#include "geometry/OutlinePiece.hpp"
#include <algorithm>
#include <cmath>

namespace qrv
{
	Array<Vec2> OutlinePiece(const Vec2* points, const size_t count, double distanceFromOrigin, double length)
	{
		Array<Vec2> piece;

		if ((points == nullptr) || (count == 0))
		{
			return piece;
		}

		const auto sideVector = [&](const size_t i) -> Vec2
		{
			const Vec2& a = points[i % count];
			const Vec2& b = points[(i + 1) % count];
			return{ (b.x - a.x), (b.y - a.y) };
		};

		double perimeter = 0.0;

		for (size_t i = 0; i < count; ++i)
		{
			perimeter += sideVector(i).length();
		}

		// A negative length ends the piece at the given distance.
		if (length <= 0.0)
		{
			distanceFromOrigin += length;
			length = -length;
		}

		// A ring without perimeter gives NaN here, which no side reaches.
		double start = std::fmod(distanceFromOrigin, perimeter);

		if (distanceFromOrigin < 0.0)
		{
			start += perimeter;
		}

		const double end = (start + std::min(perimeter, length));

		// Walk the ring twice over, so that a piece may run across the first corner.
		double t = 0.0;

		for (size_t i = 0; i < (count * 2); ++i)
		{
			const Vec2& from = points[i % count];
			const Vec2& to = points[(i + 1) % count];
			const Vec2 side = sideVector(i);
			const double sideLength = side.length();
			const double sideEnd = (t + sideLength);

			if (piece.empty())
			{
				if (start <= sideEnd)
				{
					if (sideLength == 0.0)
					{
						piece.push_back(to);
					}
					else
					{
						const double f = ((start - t) / sideLength);
						piece.push_back(Vec2{ (from.x + side.x * f), (from.y + side.y * f) });
					}

					if (end <= sideEnd)
					{
						piece.push_back(from + side.withLength(end - t));
						return piece;
					}

					piece.push_back(to);
				}
			}
			else
			{
				if (end <= sideEnd)
				{
					piece.push_back(from + side.withLength(end - t));
					return piece;
				}

				piece.push_back(to);
			}

			t = sideEnd;
		}

		return piece;
	}
}
