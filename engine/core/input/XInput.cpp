/*
 * Gives programs a per-player view of a controller and sends their settings back to the engine's
 * component. XInput(i) returns a reference to the state the component holds for that player; its
 * buttons are Input values tagged with the player's index, and its settings go to the same
 * component under that index. The two functions in detail are pure arithmetic: one turns a stick
 * position into a direction, the other passes an axis through a dead zone.
 */
#include "core/input/XInput.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneXInput.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		constexpr Input Button(const uint8 code, const uint32 playerIndex) noexcept
		{
			// The index is narrowed to eight bits, which is ample for 0 to 3.
			return Input{ InputDeviceType::XInput, code, static_cast<uint8>(playerIndex) };
		}

		[[nodiscard]]
		IMorvaneXInput* Component()
		{
			// Looked up on every call, so no pointer is kept here that could outlive the
			// component.
			return MORVANE_ENGINE(XInput);
		}
	}

	// Start and Menu share code 4, and Back and View share code 5, so either name reads the same
	// button. The codes skip 10 and 11: A to Y begin at 12.
	XInput_impl::XInput_impl(const uint32 index) noexcept
		: playerIndex{ index }
		, buttonUp{ Button(0, index) }
		, buttonDown{ Button(1, index) }
		, buttonLeft{ Button(2, index) }
		, buttonRight{ Button(3, index) }
		, buttonStart{ Button(4, index) }
		, buttonMenu{ Button(4, index) }
		, buttonBack{ Button(5, index) }
		, buttonView{ Button(5, index) }
		, buttonLThumb{ Button(6, index) }
		, buttonRThumb{ Button(7, index) }
		, buttonLB{ Button(8, index) }
		, buttonRB{ Button(9, index) }
		, buttonA{ Button(12, index) }
		, buttonB{ Button(13, index) }
		, buttonX{ Button(14, index) }
		, buttonY{ Button(15, index) } {}

	bool XInput_impl::isConnected() const
	{
		return Component()->isConnected(playerIndex);
	}

	void XInput_impl::setLeftTriggerDeadZone(const DeadZone& deadZone) const
	{
		// The second argument selects the control: 0 left trigger, 1 right trigger, 2 left stick,
		// 3 right stick. The component must use the same numbering.
		Component()->setDeadZone(playerIndex, 0, deadZone);
	}

	void XInput_impl::setRightTriggerDeadZone(const DeadZone& deadZone) const
	{
		Component()->setDeadZone(playerIndex, 1, deadZone);
	}

	void XInput_impl::setLeftThumbDeadZone(const DeadZone& deadZone) const
	{
		Component()->setDeadZone(playerIndex, 2, deadZone);
	}

	void XInput_impl::setRightThumbDeadZone(const DeadZone& deadZone) const
	{
		Component()->setDeadZone(playerIndex, 3, deadZone);
	}

	void XInput_impl::setVibration(const XInputVibration& vibration) const
	{
		Component()->setVibration(playerIndex, vibration);
	}

	const XInputVibration& XInput_impl::getVibration() const
	{
		return Component()->getVibration(playerIndex);
	}

	void XInput_impl::pauseVibration() const
	{
		Component()->pauseVibration(playerIndex);
	}

	void XInput_impl::resumeVibration() const
	{
		Component()->resumeVibration(playerIndex);
	}

	void XInput_impl::stopVibration() const
	{
		// Goes through setVibration so that the stored value becomes zero as well; a later resume
		// then has nothing to bring back, unlike after a pause.
		setVibration(XInputVibration{ 0.0, 0.0 });
	}

	Optional<int32> XInput_impl::leftThumbD4(const double threshold) const
	{
		return detail::StickDirection(leftThumbX, leftThumbY, threshold, 4);
	}

	Optional<int32> XInput_impl::leftThumbD8(const double threshold) const
	{
		// The result's meaning depends on the sector count: a stick at (0.5, 0.4) points about 51
		// degrees from up, which is 1 in both cases, but right among 4 and up-right among 8.
		return detail::StickDirection(leftThumbX, leftThumbY, threshold, 8);
	}

	Optional<int32> XInput_impl::rightThumbD4(const double threshold) const
	{
		return detail::StickDirection(rightThumbX, rightThumbY, threshold, 4);
	}

	Optional<int32> XInput_impl::rightThumbD8(const double threshold) const
	{
		return detail::StickDirection(rightThumbX, rightThumbY, threshold, 8);
	}

	const XInput_impl& XInput_helper::operator()(const uint32 playerIndex) const
	{
		return Component()->getState(playerIndex);
	}

	namespace detail
	{
		Optional<int32> StickDirection(const double x, const double y, const double threshold, const int32 sectors)
		{
			// A length equal to the threshold passes. With a threshold of 0 even a centred stick
			// does, and reads as up.
			if (std::sqrt(x * x + y * y) < threshold)
			{
				return none;
			}

			// Clockwise from straight up, in (-180, 180].
			double angle = (std::atan2(x, y) * (180.0 / std::numbers::pi));

			// atan2 yields -180 degrees when x is negative zero and y is negative; folding it
			// gives straight down a single angle.
			if (angle == -180.0)
			{
				angle = 180.0;
			}

			// Sector k spans (k w - w/2, k w + w/2]: it includes its clockwise edge. The last
			// sectors lie past 180 degrees, where negative angles are found one turn on.
			const double width = (360.0 / sectors);
			const double half = (width * 0.5);

			for (int32 sector = 0; sector < sectors; ++sector)
			{
				const double low = (sector * width - half);
				const double high = (sector * width + half);

				// With 4 sectors, left is -90 degrees: it fits no range directly, but 270 lies in
				// sector 3's (225, 315].
				if (((low < angle) && (angle <= high)) || ((low < angle + 360.0) && (angle + 360.0 <= high)))
				{
					return sector;
				}
			}

			// The sectors cover the full turn, so an ordinary angle returns inside the loop; a NaN
			// input fails every comparison and ends here.
			return (sectors / 2);
		}

		double ApplyDeadZone(const double value, const DeadZone& deadZone)
		{
			const double size = deadZone.size;
			// Must be positive, so size has to stay below maxValue. With size 0.2 and maxValue
			// 1.0, the range is 0.8 and a value of 0.6 gives 0.4 / 0.8 = 0.5. Subtracting size
			// first makes the output start at 0 at the zone's edge instead of jumping.
			const double range = (deadZone.maxValue - size);
			double result = 0.0;

			if (value < -size)
			{
				result = ((value + size) / range);
			}
			else if (size < value)
			{
				result = ((value - size) / range);
			}

			return std::clamp(result, -1.0, 1.0);
		}
	}
}
