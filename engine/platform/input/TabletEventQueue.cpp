/*
 * Holds events under a mutex between push and take, folding the oldest when the capacity is
 * passed.
 */
#include "platform/input/TabletEventQueue.hpp"
#include <algorithm>

namespace qrv::platform::input
{
	TabletEventQueue::TabletEventQueue(const size_t capacity)
		: m_capacity{ std::max<size_t>(capacity, 1) } {}

	void TabletEventQueue::push(const TabletEvent& event)
	{
		std::lock_guard lock{ m_mutex };
		m_events.push_back(event);

		if (m_capacity < m_events.size())
		{
			// Capacity is at least 1, so two events exist here; folding keeps valuators only the
			// oldest carried.
			m_events[1] = FoldTabletEvents(m_events[0], m_events[1]);
			m_events.pop_front();
		}
	}

	void TabletEventQueue::take(std::vector<TabletEvent>& events)
	{
		std::lock_guard lock{ m_mutex };
		events.assign(m_events.begin(), m_events.end());
		m_events.clear();
	}
}
