/*
 * Reads, writes and merges tablet events whose values are packed without gaps, so a valuator's
 * slot depends on how many lower mask bits are set.
 */
#include "platform/input/TabletBackend.hpp"
#include <algorithm>
#include <bit>

namespace qrv::platform::input
{
	namespace
	{
		// Where the value of `valuator` sits among the packed values.
		[[nodiscard]]
		uint32 PackedIndex(const uint32 mask, const uint32 valuator) noexcept
		{
			// Mask 0b1101 and valuator 3 leave 0b0101 below, so index 2. Valuator 0 is handled
			// apart because shifting 32 bits by 32 is undefined.
			const uint32 below = (valuator == 0) ? 0u : (mask & (0xFFFF'FFFFu >> (32 - valuator)));
			return static_cast<uint32>(std::popcount(below));
		}
	}

	bool GetTabletValue(const TabletEvent& event, const uint32 valuator, double& value) noexcept
	{
		if ((TabletValuatorCount <= valuator) || (not (event.mask & (1u << valuator))))
		{
			return false;
		}

		value = event.values[PackedIndex(event.mask, valuator)];
		return true;
	}

	void SetTabletValue(TabletEvent& event, const uint32 valuator, const double value) noexcept
	{
		if (TabletValuatorCount <= valuator)
		{
			return;
		}

		const uint32 index = PackedIndex(event.mask, valuator);
		const uint32 bit = (1u << valuator);

		if (not (event.mask & bit))
		{
			// Make room: the values of the higher valuators move up by one.
			const auto count = static_cast<uint32>(std::popcount(event.mask));
			// Copies from the back because the ranges overlap. The valuator's bit is still clear,
			// so count is at most 31 and the shifted values fit.
			std::copy_backward(event.values.begin() + index, event.values.begin() + count, event.values.begin() + count + 1);
			event.mask |= bit;
		}

		event.values[index] = value;
	}

	TabletEvent FoldTabletEvents(const TabletEvent& older, const TabletEvent& newer) noexcept
	{
		TabletEvent folded;
		uint32 next = 0;

		for (uint32 valuator = 0; valuator < TabletValuatorCount; ++valuator)
		{
			double value = 0.0;

			// Newer is asked first, and older only when newer lacks the valuator.
			if (GetTabletValue(newer, valuator, value) || GetTabletValue(older, valuator, value))
			{
				folded.mask |= (1u << valuator);
				folded.values[next++] = value;
			}
		}

		return folded;
	}
}
