// Mouse: the buttons as inputs and this frame's wheel.
#pragma once
#include "base/Array.hpp"
#include "core/input/Input.hpp"

namespace qrv
{
	/// The mouse's buttons and wheel (the cursor is Cursor's).
	namespace Mouse
	{
		/// Every mouse button as an input, in button order.
		[[nodiscard]] const Array<Input>& GetAllInputs();

		/// This frame's vertical wheel: positive toward the user.
		[[nodiscard]] double Wheel();

		/// This frame's horizontal wheel: positive to the right.
		[[nodiscard]] double WheelH();
	}
}
