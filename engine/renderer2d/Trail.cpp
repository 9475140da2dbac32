/*
 * Adds points at the tail of the ring and drops them at the head, relying on uint8 arithmetic to
 * wrap at 256.
 */
#include "renderer2d/Trail.hpp"

namespace qrv
{
	void Trail::add(const Float2& pos, const float size, const Float4& color) noexcept
	{
		if (count == points.size())
		{
			++head;
			--count;
		}

		// With head 10 and a full ring, head becomes 11 and count 255, so 266 wraps to place 10,
		// the one just freed.
		points[static_cast<uint8>(head + count)] = Point{ pos, 0.0f, size, color };
		++count;
	}

	void Trail::update(const float deltaTime) noexcept
	{
		for (uint32 i = 0; i < count; ++i)
		{
			points[static_cast<uint8>(head + i)].time += deltaTime;
		}

		// The oldest point comes first, so the loop can stop at the first one still alive.
		while (count && (lifeTime < points[head].time))
		{
			++head;
			--count;
		}
	}
}
