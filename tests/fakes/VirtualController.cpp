/*
 * Adds a virtual joystick to SDL and removes it again, both on the UI thread. The open handle
 * links the steps: while it is null, because attaching failed or the device is already unplugged,
 * setButton and unplug do nothing.
 */
#include "fakes/VirtualController.hpp"
#include <SDL.h>
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::fakes
{
	VirtualController::VirtualController()
	{
		platform::sdl::RunOnUIThread([this]
			{
				const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);

				if (0 <= device)
				{
					m_joystick = SDL_JoystickOpen(device);
				}
			});
	}

	VirtualController::~VirtualController()
	{
		unplug();
	}

	void VirtualController::setButton(const int32 button, const bool pressed)
	{
		if (m_joystick)
		{
			SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(m_joystick), button, (pressed ? SDL_PRESSED : SDL_RELEASED));
		}
	}

	void VirtualController::unplug()
	{
		if (not m_joystick)
		{
			return;
		}

		platform::sdl::RunOnUIThread([this]
			{
				auto* joystick = static_cast<SDL_Joystick*>(m_joystick);
				// Read before closing, as the handle is invalid afterwards.
				const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
				SDL_JoystickClose(joystick);

				// SDL detaches by device index, and indices shift as devices come and go, so the
				// present one is found through the instance id.
				for (int device = 0; device < SDL_NumJoysticks(); ++device)
				{
					if (SDL_JoystickGetDeviceInstanceID(device) == id)
					{
						SDL_JoystickDetachVirtual(device);
						break;
					}
				}

				m_joystick = nullptr;
			});
	}
}
