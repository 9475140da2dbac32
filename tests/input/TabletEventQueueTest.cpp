/*
 * Checks how tablet events pack their values and how the bounded queue merges events when it
 * overflows. Event and Values write and read through the setter and getter, so most comparisons go
 * by valuator rather than by packed slot. The last test pushes from one thread and takes from
 * another.
 */
#include <thread>
#include <gmock/gmock.h>
#include "platform/input/TabletEventQueue.hpp"

using namespace qrv;
using platform::input::TabletEvent;

namespace
{
	TabletEvent Event(std::initializer_list<std::pair<uint32, double>> values)
	{
		TabletEvent event;

		for (const auto& [valuator, value] : values)
		{
			platform::input::SetTabletValue(event, valuator, value);
		}

		return event;
	}

	// valuator -> value, for every valuator the event carries.
	std::vector<std::pair<uint32, double>> Values(const TabletEvent& event)
	{
		std::vector<std::pair<uint32, double>> values;

		for (uint32 valuator = 0; valuator < platform::input::TabletValuatorCount; ++valuator)
		{
			double value = 0.0;

			if (platform::input::GetTabletValue(event, valuator, value))
			{
				values.emplace_back(valuator, value);
			}
		}

		return values;
	}

	using Pairs = std::vector<std::pair<uint32, double>>;
}

TEST(TabletEvent, ValuesArePackedInValuatorOrderAsTheServerSendsThem)
{
	// Set out of order: the packed values still run from the lowest valuator up.
	TabletEvent event = Event({ { 5, 50.0 }, { 1, 10.0 }, { 3, 30.0 }, { 31, 310.0 } });
	// Slot i belongs to the i-th lowest set bit: bits 1, 3, 5 and 31 own slots 0 to 3.
	EXPECT_EQ(event.mask, (1u << 1) | (1u << 3) | (1u << 5) | (1u << 31));
	EXPECT_EQ(event.values[0], 10.0);
	EXPECT_EQ(event.values[1], 30.0);
	EXPECT_EQ(event.values[2], 50.0);
	EXPECT_EQ(event.values[3], 310.0);

	platform::input::SetTabletValue(event, 3, 33.0);
	platform::input::SetTabletValue(event, 32, 1.0);
	EXPECT_EQ(Values(event), (Pairs{ { 1, 10.0 }, { 3, 33.0 }, { 5, 50.0 }, { 31, 310.0 } })) << "replaced in place; valuator 32 is past the read ones";

	// A failed read must leave the output untouched, so -1.0 has to survive both calls.
	double value = -1.0;
	EXPECT_FALSE(platform::input::GetTabletValue(event, 0, value));
	EXPECT_FALSE(platform::input::GetTabletValue(event, 32, value));
	EXPECT_EQ(value, -1.0);
}

TEST(TabletEventQueue, AFullQueueFoldsItsOldestEventIntoTheNext)
{
	platform::input::TabletEventQueue queue{ 2 };
	queue.push(Event({ { 0, 1.0 }, { 2, 5.0 } }));
	queue.push(Event({ { 0, 2.0 } }));
	// The third push overflows two places: {0: 1, 2: 5} folds into {0: 2}, giving {0: 2, 2: 5} and
	// room for this one.
	queue.push(Event({ { 1, 7.0 } }));

	std::vector<TabletEvent> events;
	queue.take(events);
	ASSERT_EQ(events.size(), 2u);
	EXPECT_EQ(Values(events[0]), (Pairs{ { 0, 2.0 }, { 2, 5.0 } })) << "the newer value wins, the older fills in";
	EXPECT_EQ(Values(events[1]), (Pairs{ { 1, 7.0 } }));

	// The vector still holds two events here, so take must also drop its old contents.
	queue.take(events);
	EXPECT_TRUE(events.empty()) << "a take empties the queue";

	// A capacity of 0 is raised to 1, so the second push folds the first event into itself.
	platform::input::TabletEventQueue one{ 0 };
	EXPECT_EQ(one.capacity(), 1u);
	one.push(Event({ { 4, 1.0 } }));
	one.push(Event({ { 6, 2.0 } }));
	one.take(events);
	ASSERT_EQ(events.size(), 1u);
	EXPECT_EQ(Values(events[0]), (Pairs{ { 4, 1.0 }, { 6, 2.0 } }));
}

TEST(TabletEventQueue, TheReadingThreadSeesEveryValueInOrderAndTheLastOneLast)
{
	constexpr int Count = 20000;
	platform::input::TabletEventQueue queue{ 16 };

	std::thread producer{ [&]
		{
			for (int i = 1; i <= Count; ++i)
			{
				queue.push(Event({ { 2, static_cast<double>(i) } }));
			}
		} };

	double last = 0.0;
	bool ordered = true;
	std::vector<TabletEvent> events;

	// Folding may swallow intermediate values, so only rising order is checked. The newest value
	// survives a fold, which lets the loop reach Count.
	while (last < Count)
	{
		queue.take(events);

		for (const TabletEvent& event : events)
		{
			double value = 0.0;
			ordered = ordered && platform::input::GetTabletValue(event, 2, value) && (last < value);
			last = value;
		}

		std::this_thread::yield();
	}

	// Destroying a joinable std::thread would terminate the program.
	producer.join();
	EXPECT_TRUE(ordered);
	EXPECT_EQ(last, Count);
}
