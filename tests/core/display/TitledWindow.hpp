// The engine's window shown by the first frame, with a title to find it by and the keyboard focus,
// for tests that type into it through the X server. Engine thread (a test's Main body).
#pragma once
#include <string>
#include <Morvane.hpp>
#include "fakes/SDLEvents.hpp"
#include "support/XSession.hpp"

namespace qrv::test
{
	/// The window's X id, or 0 when it cannot be found.
	inline unsigned long ShowTitledWindow(const std::string& title)
	{
		(void)System::Update();
		Window::SetTitle(Unicode::FromUTF8(title));
		fakes::TakeFocusOfTheNewWindow();
		return std::stoul("0" + Shell("xdotool search --name '" + title + "' | head -n 1"));
	}
}
