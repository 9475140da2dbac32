// A pen tablet as the pen-tablet component reads it: one pointer device with the axes it carries,
// and its motion events in XInput2's shape (a mask of the valuators an event sets and their values
// packed in valuator order).
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>
#include "base/Common.hpp"

namespace qrv::platform::input
{
	/// The valuators an event can carry here; a device's axes past these are not read.
	inline constexpr uint32 TabletValuatorCount = 32;

	struct TabletEvent
	{
		/// Bit n set: the event carries valuator n.
		uint32 mask = 0;

		/// The carried values, one per set bit of `mask`, lowest valuator first.
		std::array<double, TabletValuatorCount> values{};
	};

	/// The value `event` carries for `valuator`; false when it carries none.
	[[nodiscard]]
	bool GetTabletValue(const TabletEvent& event, uint32 valuator, double& value) noexcept;

	/// Sets (or replaces) the value of `valuator` in `event`; nothing for a valuator out of range.
	void SetTabletValue(TabletEvent& event, uint32 valuator, double value) noexcept;

	/// One event holding what `older` and then `newer` carried: newer's value where both carry one.
	[[nodiscard]]
	TabletEvent FoldTabletEvents(const TabletEvent& older, const TabletEvent& newer) noexcept;

	/// One axis of the device: its valuator and its range (as the device reports it).
	struct TabletAxis
	{
		/// -1: the device has no such axis.
		int32 valuator = -1;

		int32 min = 0;

		int32 max = 0;

		[[nodiscard]]
		bool exists() const noexcept
		{
			return (0 <= valuator) && (valuator < static_cast<int32>(TabletValuatorCount));
		}
	};

	struct TabletDevice
	{
		/// The device's name (UTF-8).
		std::string name;

		TabletAxis pressure;

		TabletAxis tangentPressure;

		/// Tilt from upright in degrees, positive to the right and toward the user.
		TabletAxis tiltX;

		TabletAxis tiltY;

		/// The pen's rotation about its own axis.
		TabletAxis twist;
	};

	enum class TabletLoad : uint8
	{
		Loaded,

		/// No library, no display server connection or no input extension to read a tablet with.
		NotAvailable,

		/// The library lacks a function the back end calls.
		FunctionsMissing,
	};

	/// The system's tablet interface. The component calls load, findDevice and open once, in this
	/// order, each only after the one before succeeded, on the engine thread; takeEvents then once
	/// a frame there. Nothing is loaded before load.
	class ITabletBackend
	{
	public:
		virtual ~ITabletBackend() = default;

		[[nodiscard]]
		virtual TabletLoad load() = 0;

		/// The tablet to read; false when there is none.
		[[nodiscard]]
		virtual bool findDevice(TabletDevice& device) = 0;

		/// Starts receiving the device's events; false on failure.
		[[nodiscard]]
		virtual bool open() = 0;

		/// How many events are held between two takes (older ones are folded into the next).
		[[nodiscard]]
		virtual size_t queueCapacity() const noexcept = 0;

		/// Replaces `events` with what arrived since the last take, oldest first.
		virtual void takeEvents(std::vector<TabletEvent>& events) = 0;
	};

	/// The tablet over XInput2 on the main window's display connection; libXi is opened by load.
	[[nodiscard]]
	std::unique_ptr<ITabletBackend> CreateXInput2TabletBackend();
}
