// Tablet events handed from the thread that reads them (the UI thread) to the engine thread. A
// full queue folds its oldest event into the next one, so a reader that comes late still finds
// the newest value of every valuator.
#pragma once
#include <deque>
#include <mutex>
#include <vector>
#include "platform/input/TabletBackend.hpp"

namespace qrv::platform::input
{
	class TabletEventQueue
	{
	public:
		/// At least 1.
		explicit TabletEventQueue(size_t capacity);

		[[nodiscard]]
		size_t capacity() const noexcept
		{
			return m_capacity;
		}

		/// Any thread.
		void push(const TabletEvent& event);

		/// Replaces `events` with the held events, oldest first, and empties the queue. Any thread.
		void take(std::vector<TabletEvent>& events);

	private:
		size_t m_capacity;

		std::mutex m_mutex;

		std::deque<TabletEvent> m_events;
	};
}
