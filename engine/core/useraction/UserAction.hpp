// The user's actions that may end the program, as a set of flags.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The user's actions that may end the program, as flags.
	namespace UserAction
	{
		using Flag = uint32; ///< A set of user actions.

		inline constexpr Flag NoAction = 0x0; ///< No action.

		/// The window's close button (reported by the window procedure).
		inline constexpr Flag CloseButtonClicked = 0x1;

		/// Escape went down (always reported together with AnyKeyDown).
		inline constexpr Flag EscapeKeyDown = 0x2;

		/// The window lost the focus.
		inline constexpr Flag WindowDeactivated = 0x4;

		inline constexpr Flag AnyKeyDown = 0x8; ///< A key went down.

		inline constexpr Flag MouseButtonDown = 0x10; ///< A mouse button went down.

		inline constexpr Flag AnyKeyOrMouseDown = (AnyKeyDown | MouseButtonDown); ///< A key or a mouse button went down.

		/// The termination triggers a program starts with.
		inline constexpr Flag Default = (CloseButtonClicked | EscapeKeyDown);
	}

	namespace detail
	{
		/// Reported by System::Exit(); it ends the program whatever the triggers are.
		inline constexpr UserAction::Flag ExitRequested = 0x10000000;
	}
}
