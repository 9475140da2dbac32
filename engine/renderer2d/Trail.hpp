// Trail: a short history of points (position, size, colour, time) that the trail renderer draws as
// a strip. Points live in a 256-place ring; the scale and alpha functions map a point's relative
// age (time / life time) to its width factor and opacity factor.
#pragma once
#include <array>
#include "base/Common.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// A short history of points that the 2D renderer draws as a fading strip.
	struct Trail
	{
		/// One point of the trail.
		struct Point
		{
			Float2 pos; ///< Position.

			/// The point's age in seconds.
			float time;

			/// The strip extends this far on each side of the point, before scaling.
			float size;

			Float4 color; ///< Colour.
		};

		static_assert(sizeof(Point) == 32);

		/// Maps a point's relative age (0 to 1) to a factor.
		using Function = double (*)(double);

		std::array<Point, 256> points{}; ///< The ring of points; read them through point().

		/// Ring index of the first (oldest) point.
		uint8 head = 0;

		/// Number of points held, at most 256.
		uint32 count = 0;

		float lifeTime = 1.0f; ///< Seconds a point lives.

		Function scaleFunction = [](double) { return 1.0; }; ///< Width factor by relative age.

		Function alphaFunction = [](double age) { return (1.0 - age); }; ///< Opacity factor by relative age.

		/// The i-th point, oldest first.
		[[nodiscard]] const Point& point(const uint32 i) const noexcept { return points[static_cast<uint8>(head + i)]; }

		/// Appends a point of age 0; a full ring drops its oldest point.
		void add(const Float2& pos, float size, const Float4& color) noexcept;

		/// Ages every point and drops the ones older than the life time.
		void update(float deltaTime) noexcept;
	};
}
