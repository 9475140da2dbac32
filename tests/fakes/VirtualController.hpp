// A game controller made with SDL's virtual joystick API, which SDL lists and reports like a
// plugged-in device (arrival and removal events included). Needs SDL's game-controller support
// started (the engine's XInput component starts it). Engine thread (the test's Main body).
#pragma once
#include "base/Common.hpp"

namespace qrv::fakes
{
	class VirtualController
	{
	public:
		/// Plugs it in: 6 axes, 15 buttons (SDL's controller buttons in order, A first), 1 hat.
		VirtualController();

		/// Unplugs it, if that has not happened yet.
		~VirtualController();

		VirtualController(const VirtualController&) = delete;

		VirtualController& operator=(const VirtualController&) = delete;

		[[nodiscard]]
		bool attached() const noexcept { return (m_joystick != nullptr); }

		/// Takes effect at the UI thread's next event pump.
		void setButton(int32 button, bool pressed);

		void unplug();

	private:
		void* m_joystick = nullptr;
	};
}
