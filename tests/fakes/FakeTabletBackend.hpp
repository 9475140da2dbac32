// A tablet device the tests describe: its name, its axes' valuators and ranges, and motion events
// in XInput2's shape, handed over through the same queue the X server's events go through.
#pragma once
#include "platform/input/TabletBackend.hpp"
#include "platform/input/TabletEventQueue.hpp"

namespace qrv::fakes
{
	struct FakeTabletCalls
	{
		int load = 0;

		int findDevice = 0;

		int open = 0;

		int takeEvents = 0;
	};

	class FakeTabletBackend final : public platform::input::ITabletBackend
	{
	public:
		platform::input::TabletLoad loadResult = platform::input::TabletLoad::Loaded;

		/// False: no device.
		bool hasDevice = true;

		platform::input::TabletDevice device;

		bool openResult = true;

		FakeTabletCalls& calls;

		platform::input::TabletEventQueue& queue;

		FakeTabletBackend(FakeTabletCalls& calls, platform::input::TabletEventQueue& queue)
			: calls{ calls }
			, queue{ queue } {}

		platform::input::TabletLoad load() override
		{
			++calls.load;
			return loadResult;
		}

		bool findDevice(platform::input::TabletDevice& found) override
		{
			++calls.findDevice;

			if (hasDevice)
			{
				found = device;
			}

			return hasDevice;
		}

		bool open() override
		{
			++calls.open;
			return openResult;
		}

		size_t queueCapacity() const noexcept override
		{
			return queue.capacity();
		}

		void takeEvents(std::vector<platform::input::TabletEvent>& events) override
		{
			++calls.takeEvents;
			queue.take(events);
		}
	};
}
