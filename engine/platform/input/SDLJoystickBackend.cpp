// DirectInput-style joysticks over SDL's joystick API: SDL's first six axes are X to Rz and the
// next two the sliders, its hats turn into the hundredths of degrees DirectInput reports.
#include <algorithm>
#include <SDL.h>
#include "platform/input/JoystickBackend.hpp"
#include "platform/input/SDLControllerSubsystem.hpp"

namespace qrv::platform::input
{
	namespace
	{
		constexpr uint32 Centred = 0xFFFF'FFFF;

		// SDL's hat bits (up 1, right 2, down 4, left 8) as hundredths of degrees clockwise from up.
		[[nodiscard]]
		uint32 HatToPov(const Uint8 hat) noexcept
		{
			// Each eighth of a turn adds 4500: right with down (2 | 4 = 6) gives 13500. Zero and
			// impossible pairs, such as up with down, fall to Centred.
			switch (hat)
			{
			case SDL_HAT_UP: return 0;
			case SDL_HAT_RIGHTUP: return 4500;
			case SDL_HAT_RIGHT: return 9000;
			case SDL_HAT_RIGHTDOWN: return 13500;
			case SDL_HAT_DOWN: return 18000;
			case SDL_HAT_LEFTDOWN: return 22500;
			case SDL_HAT_LEFT: return 27000;
			case SDL_HAT_LEFTUP: return 31500;
			default: return Centred;
			}
		}

		// Owns the opened SDL joystick and closes it on destruction. The counts are taken once, on
		// construction, and bound every loop in poll but the hats' one.
		class SDLJoystickDevice final : public IJoystickDevice
		{
		public:
			explicit SDLJoystickDevice(SDL_Joystick* joystick)
				: m_joystick{ joystick }
			{
				// SDL reports failure as a negative count; raised to 0 before the cast, as -1
				// would otherwise become 4294967295 and pass for six axes.
				const uint32 axes = static_cast<uint32>(std::max(SDL_JoystickNumAxes(joystick), 0));
				m_counts.axes = std::min(axes, 6u);
				// Only what the first six leave over: 7 SDL axes give one slider, 8 or more give
				// two, 6 or fewer none.
				m_counts.sliders = std::min(axes - m_counts.axes, 2u);
				m_counts.buttons = std::min(static_cast<uint32>(std::max(SDL_JoystickNumButtons(joystick), 0)), 128u);
				m_counts.hats = std::min(static_cast<uint32>(std::max(SDL_JoystickNumHats(joystick), 0)), 4u);
			}

			~SDLJoystickDevice() override
			{
				SDL_JoystickClose(m_joystick);
			}

			JoystickObjectCounts objectCounts() const override
			{
				return m_counts;
			}

			bool poll(JoystickState& state) override
			{
				if (not SDL_JoystickGetAttached(m_joystick))
				{
					return false;
				}

				// Clears the whole record, so that axes, sliders and buttons the device lacks read
				// as zero, and motion too.
				state = JoystickState{};

				for (uint32 i = 0; i < m_counts.axes; ++i)
				{
					state.axes[i] = SDL_JoystickGetAxis(m_joystick, static_cast<int>(i));
				}

				for (uint32 i = 0; i < m_counts.sliders; ++i)
				{
					// A slider exists only once all six axes are filled, so slider 0 reads SDL
					// axis 6 and slider 1 reads axis 7.
					state.sliders[i] = SDL_JoystickGetAxis(m_joystick, static_cast<int>(m_counts.axes + i));
				}

				// Goes over all four slots, not just the device's hats: a slot left at zero would
				// read as held up.
				for (uint32 i = 0; i < 4; ++i)
				{
					state.povs[i] = ((i < m_counts.hats) ? HatToPov(SDL_JoystickGetHat(m_joystick, static_cast<int>(i))) : Centred);
				}

				for (uint32 i = 0; i < m_counts.buttons; ++i)
				{
					state.buttons[i] = (SDL_JoystickGetButton(m_joystick, static_cast<int>(i)) ? 0x80 : 0x00);
				}

				return true;
			}

		private:
			SDL_Joystick* m_joystick = nullptr;

			JoystickObjectCounts m_counts;
		};

		class SDLJoystickBackend final : public IJoystickBackend
		{
		public:
			~SDLJoystickBackend() override
			{
				// Pairs with the acquire in OpenJoystickBackend, which creates this object only
				// after that succeeded.
				ReleaseControllerSubsystem(false);
			}

			Array<JoystickDeviceInfo> enumerate() override
			{
				Array<JoystickDeviceInfo> devices;
				const int count = SDL_NumJoysticks();

				for (int device = 0; device < count; ++device)
				{
					const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);

					// SDL answers -1 for an index that is no longer valid.
					if (id < 0)
					{
						continue;
					}

					const char* name = SDL_JoystickNameForIndex(device);
					devices.push_back(JoystickDeviceInfo{ id, (name ? name : ""),
						SDL_JoystickGetDeviceVendor(device), SDL_JoystickGetDeviceProduct(device) });
				}

				return devices;
			}

			std::unique_ptr<IJoystickDevice> open(const int64 instanceID) override
			{
				const int count = SDL_NumJoysticks();

				for (int device = 0; device < count; ++device)
				{
					// Device indexes shift as controllers come and go, so the index is looked up
					// afresh from the instance ID.
					if (SDL_JoystickGetDeviceInstanceID(device) == instanceID)
					{
						if (SDL_Joystick* joystick = SDL_JoystickOpen(device))
						{
							return std::make_unique<SDLJoystickDevice>(joystick);
						}

						return nullptr;
					}
				}

				return nullptr;
			}
		};
	}

	std::unique_ptr<IJoystickBackend> OpenJoystickBackend()
	{
		if (not AcquireControllerSubsystem(false))
		{
			return nullptr;
		}

		return std::make_unique<SDLJoystickBackend>();
	}
}
