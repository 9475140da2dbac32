// The window procedure: the UI thread's receiver of every SDL event. It turns window events into
// state changes of the window component and input events into calls on the input components,
// which keep what arrives until the engine thread samples it once a frame.
#pragma once
#include <array>
#include "base/Common.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	class CWindow;

	namespace detail
	{
		/// Registers the procedure with the UI thread's pump (UI thread, from the window's init).
		void InstallWindowProc(CWindow* window);

		/// UI thread, from the window's destruction.
		void UninstallWindowProc();

		/// Without a window (headless): the procedure takes only the quit event (SIGTERM, SIGINT,
		/// SIGHUP), as the close button, until the routing is closed (UI thread, from the null
		/// window's init).
		void InstallQuitOnlyProc();

		/// Stops routing events into the engine's components; returns once no event is being
		/// routed. Called when the engine object's teardown begins, from any thread.
		void CloseWindowProcRouting();

		/// The pointer's last client position the window procedure saw (or that was set).
		[[nodiscard]]
		Point GetPointerClientPos() noexcept;

		void SetPointerClientPos(const Point& pos) noexcept;
	}
}
