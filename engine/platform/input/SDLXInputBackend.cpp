// XInput over SDL's game-controller API. A user index takes the first game controller no other
// index holds when it is asked while empty, and keeps it until it is unplugged.
#include <array>
#include <SDL.h>
#include "platform/input/SDLControllerSubsystem.hpp"
#include "platform/input/XInputBackend.hpp"

namespace qrv::platform::input
{
	namespace
	{
		// The XInput button bit of each SDL button that has one.
		struct ButtonBit
		{
			SDL_GameControllerButton button;

			uint16 bit;
		};

		constexpr ButtonBit ButtonBits[] = {
			{ SDL_CONTROLLER_BUTTON_DPAD_UP, 0 }, { SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1 },
			{ SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2 }, { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 3 },
			{ SDL_CONTROLLER_BUTTON_START, 4 }, { SDL_CONTROLLER_BUTTON_BACK, 5 },
			{ SDL_CONTROLLER_BUTTON_LEFTSTICK, 6 }, { SDL_CONTROLLER_BUTTON_RIGHTSTICK, 7 },
			{ SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 8 }, { SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 9 },
			{ SDL_CONTROLLER_BUTTON_A, 12 }, { SDL_CONTROLLER_BUTTON_B, 13 },
			{ SDL_CONTROLLER_BUTTON_X, 14 }, { SDL_CONTROLLER_BUTTON_Y, 15 },
		};

		// SDL's triggers run from 0 to 32767.
		[[nodiscard]]
		uint8 TriggerByte(const Sint16 value) noexcept
		{
			return static_cast<uint8>((value <= 0) ? 0 : ((static_cast<int32>(value) * 255) / 32767));
		}

		// SDL's y grows downward, XInput's upward: -32768 and 32767 trade places.
		[[nodiscard]]
		int16 UpwardY(const Sint16 value) noexcept
		{
			return static_cast<int16>(-1 - static_cast<int32>(value));
		}

		class SDLXInputBackend final : public IXInputBackend
		{
		public:
			~SDLXInputBackend() override
			{
				for (SDL_GameController*& controller : m_controllers)
				{
					if (controller)
					{
						SDL_GameControllerClose(controller);
						controller = nullptr;
					}
				}

				ReleaseControllerSubsystem(true);
			}

			bool getState(const uint32 index, XInputGamepad& state) override
			{
				SDL_GameController* controller = controllerAt(index);

				if (controller == nullptr)
				{
					return false;
				}

				state = XInputGamepad{};

				for (const ButtonBit& button : ButtonBits)
				{
					if (SDL_GameControllerGetButton(controller, button.button))
					{
						state.buttons = static_cast<uint16>(state.buttons | (1u << button.bit));
					}
				}

				state.leftTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
				state.rightTrigger = TriggerByte(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
				state.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
				state.thumbLY = UpwardY(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
				state.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
				state.thumbRY = UpwardY(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
				return true;
			}

			bool setState(const uint32 index, const uint16 leftMotor, const uint16 rightMotor) override
			{
				SDL_GameController* controller = controllerAt(index);

				if (controller == nullptr)
				{
					return false;
				}

				// A controller without motors still counts as connected.
				// SDL's longest rumble; sending the same speeds again only extends it.
				(void)SDL_GameControllerRumble(controller, leftMotor, rightMotor, MotorHoldMilliseconds);
				return true;
			}

		private:
			std::array<SDL_GameController*, 4> m_controllers{};

			// The controller that holds the index, after dropping one that was unplugged and
			// taking a free one when the index is empty; null when there is none.
			[[nodiscard]]
			SDL_GameController* controllerAt(const uint32 index)
			{
				if (m_controllers.size() <= index)
				{
					return nullptr;
				}

				SDL_GameController*& controller = m_controllers[index];

				if (controller && (not SDL_GameControllerGetAttached(controller)))
				{
					SDL_GameControllerClose(controller);
					controller = nullptr;
				}

				if (controller == nullptr)
				{
					controller = openFreeController();
				}

				return controller;
			}

			[[nodiscard]]
			SDL_GameController* openFreeController() const
			{
				const int count = SDL_NumJoysticks();

				for (int device = 0; device < count; ++device)
				{
					if ((not SDL_IsGameController(device)) || isHeld(SDL_JoystickGetDeviceInstanceID(device)))
					{
						continue;
					}

					if (SDL_GameController* controller = SDL_GameControllerOpen(device))
					{
						return controller;
					}
				}

				return nullptr;
			}

			[[nodiscard]]
			bool isHeld(const SDL_JoystickID id) const
			{
				for (SDL_GameController* controller : m_controllers)
				{
					if (controller && (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == id))
					{
						return true;
					}
				}

				return false;
			}
		};
	}

	std::unique_ptr<IXInputBackend> OpenXInputBackend()
	{
		if (not AcquireControllerSubsystem(true))
		{
			return nullptr;
		}

		return std::make_unique<SDLXInputBackend>();
	}
}
