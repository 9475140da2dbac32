// The pen tablet over XInput2. The X server's tablet drivers present a pen as a slave pointer
// whose valuators carry its axes under fixed labels ("Abs Pressure", "Abs Tilt X", ...).
//
// The back end talks to the X server over a connection of its own: event selections belong to a
// connection, so selecting the tablet's motion there leaves SDL's connection and its mouse events
// as they were. The UI thread drains the connection after each event pump and queues the
// tablet's events for the engine thread. libXi is opened by load(), so a program that never asks
// for a tablet never loads it.
#include <algorithm>
#include <cmath>
#include "kernel/DLL.hpp"
#include "platform/input/TabletBackend.hpp"
#include "platform/input/TabletEventQueue.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLUIThread.hpp"
// Last: Xlib's macros (None, Success, True) would clash with names in the engine's headers.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace qrv::platform::input
{
	namespace
	{
		// Events held between two frames of the engine thread.
		constexpr size_t QueueCapacity = 256;

		// Events read from the connection in one pass of the UI thread; the rest wait for the next.
		constexpr int MaxEventsPerPass = 512;

		// The server's ranges are fixed-point numbers wider than the axis ranges kept here.
		[[nodiscard]]
		int32 RangeEnd(const double value) noexcept
		{
			return static_cast<int32>(std::lround(std::clamp(value, -2147483648.0, 2147483647.0)));
		}

		class XInput2TabletBackend final : public ITabletBackend
		{
		public:
			~XInput2TabletBackend() override
			{
				// The selection ends with the connection; the window may be gone by now.
				sdl::SetInputPollHandler(nullptr, nullptr);

				if (m_display)
				{
					::XCloseDisplay(m_display);
				}

				DLL::Unload(m_library);
			}

			TabletLoad load() override
			{
				SDL_Window* window = sdl::GetMainWindow();
				SDL_SysWMinfo info;
				SDL_VERSION(&info.version);

				if ((not window) || (not SDL_GetWindowWMInfo(window, &info)) || (info.subsystem != SDL_SYSWM_X11))
				{
					return TabletLoad::NotAvailable;
				}

				m_window = info.info.x11.window;
				m_library = DLL::LoadSystemLibraryNoThrow(U"libXi.so.6");

				if (not m_library)
				{
					return TabletLoad::NotAvailable;
				}

				m_queryVersion = DLL::GetFunctionNoThrow<decltype(&::XIQueryVersion)>(m_library, "XIQueryVersion");
				m_queryDevice = DLL::GetFunctionNoThrow<decltype(&::XIQueryDevice)>(m_library, "XIQueryDevice");
				m_freeDeviceInfo = DLL::GetFunctionNoThrow<decltype(&::XIFreeDeviceInfo)>(m_library, "XIFreeDeviceInfo");
				m_selectEvents = DLL::GetFunctionNoThrow<decltype(&::XISelectEvents)>(m_library, "XISelectEvents");

				if ((not m_queryVersion) || (not m_queryDevice) || (not m_freeDeviceInfo) || (not m_selectEvents))
				{
					return TabletLoad::FunctionsMissing;
				}

				m_display = ::XOpenDisplay(DisplayString(info.info.x11.display));

				if (not m_display)
				{
					return TabletLoad::NotAvailable;
				}

				int event = 0, error = 0;
				int major = 2, minor = 0;

				if ((not ::XQueryExtension(m_display, "XInputExtension", &m_opcode, &event, &error))
					|| (m_queryVersion(m_display, &major, &minor) != Success) || (major < 2))
				{
					return TabletLoad::NotAvailable;
				}

				return TabletLoad::Loaded;
			}

			bool findDevice(TabletDevice& device) override
			{
				// A label no device carries has no atom yet: without "Abs Pressure" there is no tablet.
				const Atom pressure = ::XInternAtom(m_display, "Abs Pressure", True);

				if (pressure == None)
				{
					return false;
				}

				const Atom throttle = ::XInternAtom(m_display, "Abs Throttle", True);
				const Atom tiltX = ::XInternAtom(m_display, "Abs Tilt X", True);
				const Atom tiltY = ::XInternAtom(m_display, "Abs Tilt Y", True);
				const Atom wheel = ::XInternAtom(m_display, "Abs Wheel", True);

				int count = 0;
				XIDeviceInfo* devices = m_queryDevice(m_display, XIAllDevices, &count);
				bool found = false;

				for (int i = 0; (i < count) && (not found); ++i)
				{
					const XIDeviceInfo& info = devices[i];

					if ((info.use != XISlavePointer) || (not info.enabled))
					{
						continue;
					}

					TabletDevice candidate;
					candidate.name = (info.name ? info.name : "");

					for (int c = 0; c < info.num_classes; ++c)
					{
						if (info.classes[c]->type != XIValuatorClass)
						{
							continue;
						}

						const auto* valuator = reinterpret_cast<const XIValuatorClassInfo*>(info.classes[c]);

						if (valuator->label == None)
						{
							continue;
						}

						const TabletAxis axis{ valuator->number, RangeEnd(valuator->min), RangeEnd(valuator->max) };

						if (valuator->label == pressure)
						{
							candidate.pressure = axis;
						}
						else if (valuator->label == throttle)
						{
							candidate.tangentPressure = axis;
						}
						else if (valuator->label == tiltX)
						{
							candidate.tiltX = axis;
						}
						else if (valuator->label == tiltY)
						{
							candidate.tiltY = axis;
						}
						else if (valuator->label == wheel)
						{
							candidate.twist = axis;
						}
					}

					if (candidate.pressure.exists())
					{
						device = candidate;
						m_device = info.deviceid;
						found = true;
					}
				}

				if (devices)
				{
					m_freeDeviceInfo(devices);
				}

				return found;
			}

			bool open() override
			{
				unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
				XISetMask(bits, XI_Motion);
				XIEventMask mask{ m_device, static_cast<int>(sizeof(bits)), bits };

				if (m_selectEvents(m_display, m_window, &mask, 1) != Success)
				{
					return false;
				}

				::XFlush(m_display);
				sdl::SetInputPollHandler(&Poll, this);
				return true;
			}

			size_t queueCapacity() const noexcept override
			{
				return m_queue.capacity();
			}

			void takeEvents(std::vector<TabletEvent>& events) override
			{
				m_queue.take(events);
			}

		private:
			DLL::LibraryHandle m_library = nullptr;

			decltype(&::XIQueryVersion) m_queryVersion = nullptr;

			decltype(&::XIQueryDevice) m_queryDevice = nullptr;

			decltype(&::XIFreeDeviceInfo) m_freeDeviceInfo = nullptr;

			decltype(&::XISelectEvents) m_selectEvents = nullptr;

			::Display* m_display = nullptr;

			::Window m_window = 0;

			int m_opcode = 0;

			int m_device = 0;

			TabletEventQueue m_queue{ QueueCapacity };

			// UI thread, after each event pump.
			static void Poll(void* context)
			{
				auto& self = *static_cast<XInput2TabletBackend*>(context);

				for (int n = 0; (n < MaxEventsPerPass) && (0 < ::XPending(self.m_display)); ++n)
				{
					XEvent event;
					::XNextEvent(self.m_display, &event);
					XGenericEventCookie& cookie = event.xcookie;

					if ((cookie.type != GenericEvent) || (cookie.extension != self.m_opcode)
						|| (not ::XGetEventData(self.m_display, &cookie)))
					{
						continue;
					}

					if (cookie.evtype == XI_Motion)
					{
						const auto& motion = *static_cast<const XIDeviceEvent*>(cookie.data);

						if (motion.deviceid == self.m_device)
						{
							self.m_queue.push(ToTabletEvent(motion.valuators));
						}
					}

					::XFreeEventData(self.m_display, &cookie);
				}
			}

			// The server packs the values in valuator order, so those past the ones read here
			// are simply the last.
			[[nodiscard]]
			static TabletEvent ToTabletEvent(const XIValuatorState& state) noexcept
			{
				TabletEvent event;
				const int bitCount = std::min<int>(state.mask_len * 8, TabletValuatorCount);
				int next = 0;

				for (int bit = 0; bit < bitCount; ++bit)
				{
					if (XIMaskIsSet(state.mask, bit))
					{
						event.mask |= (1u << bit);
						event.values[next] = state.values[next];
						++next;
					}
				}

				return event;
			}
		};
	}

	std::unique_ptr<ITabletBackend> CreateXInput2TabletBackend()
	{
		return std::make_unique<XInput2TabletBackend>();
	}
}
