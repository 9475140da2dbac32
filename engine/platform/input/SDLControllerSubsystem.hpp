// SDL's joystick and game-controller subsystems, started and stopped on the UI thread (which
// pumps their events) however many back ends use them.
#pragma once
#include "base/Common.hpp"

namespace qrv::platform::input
{
	/// Starts SDL's game-controller subsystem (with the joystick one) or only the joystick one;
	/// false when it cannot start. Input is read whether or not the window has the focus, as the
	/// system's controller APIs do.
	[[nodiscard]]
	bool AcquireControllerSubsystem(bool gameControllers);

	/// Undoes one successful AcquireControllerSubsystem with the same argument.
	void ReleaseControllerSubsystem(bool gameControllers);
}
