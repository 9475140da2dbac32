#include "platform/sdl/SDLUIThread.hpp"
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <time.h>
#include <unistd.h>
#include <X11/Xlib.h>
#include <SDL.h>
#include "platform/gio/SessionBus.hpp"
#include "platform/sdl/SDLDisplays.hpp"
#include "platform/sdl/SDLInputMethod.hpp"
#include "platform/sdl/SDLWindow.hpp"
#include "platform/sdl/VariableOverride.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		bool g_eventsInitialized = false;

		bool g_videoInitialized = false;

		bool g_glLibraryLoaded = false;

		EventHandler g_eventHandler = nullptr;

		void* g_eventContext = nullptr;

		AfterPumpHandler g_afterPumpHandler = nullptr;

		void* g_afterPumpContext = nullptr;

		std::mutex g_inputPollMutex;

		AfterPumpHandler g_inputPollHandler = nullptr;

		void* g_inputPollContext = nullptr;

		std::thread::id g_uiThread;

		std::atomic<bool> g_serving{ false };

		std::atomic<uint64_t> g_pumpPasses{ 0 };

		// How long a bus may take to answer before SDL is kept from it. A bus answers within a
		// millisecond, and within some tens on a loaded machine; one that has not answered in a
		// second is stopped, stuck or no bus at all, and the start waits no longer for it.
		constexpr std::chrono::milliseconds BusAnswerBound{ 1000 };

		// SDL's first start in the process connects to the session bus, then to the system bus
		// (for the screen saver's inhibition, its fcitx client, the realtime priority of its audio
		// thread), and never tries again after a failure; a connection it made stays until SDL_Quit,
		// which the engine never calls. libdbus's hand-shake waits for as long as a bus says
		// nothing: a socket that takes the connection and never answers (a stopped daemon) would
		// hold the start for ever. So each bus is asked first, within a bound, and SDL is kept from
		// one that gives no bus's answer by the address "disabled:", with which libdbus fails at
		// once; the system bus matters only where SDL reaches it, after a session bus that answers.
		// Without a session bus named, libdbus would run dbus-launch to start one, on every start:
		// "disabled:" too. Set only around SDL's first start, before the engine's threads exist, and
		// put back after, so that programs started later see the environment as it was.
		class SDLBusStart
		{
		public:

			SDLBusStart()
			{
				static bool settled = false;

				if (std::exchange(settled, true))
				{
					return;
				}

				if ((std::getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) && (not IsSessionBusNamed()))
				{
					m_session.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
					return;
				}

				// Without a socket that takes a connection libdbus fails at once by itself.
				if (not SessionBusAnswers())
				{
					return;
				}

				const BusAnswers answers = AskBuses(BusAnswerBound);

				if (answers.session == BusAnswer::Fails)
				{
					m_session.emplace("DBUS_SESSION_BUS_ADDRESS", "disabled:");
				}
				else if (answers.system == BusAnswer::Fails)
				{
					m_system.emplace("DBUS_SYSTEM_BUS_ADDRESS", "disabled:");
				}
			}

			SDLBusStart(const SDLBusStart&) = delete;

			SDLBusStart& operator=(const SDLBusStart&) = delete;

		private:

			std::optional<VariableOverride> m_session;

			std::optional<VariableOverride> m_system;
		};

		// SIGHUP (the terminal that started the program closed) ends it as SIGTERM and SIGINT do,
		// whose handlers SDL installs: as the close button does, so the program's loop ends and
		// what follows it runs (a game saves there). The handler only notes it; the next pump
		// hands SDL's quit event to the window procedure, which takes it for the close button.
		std::atomic<bool> g_hungUp{ false };

		static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler stores without a lock");

		extern "C" void NoteHangUp(int)
		{
			g_hungUp.store(true, std::memory_order_relaxed);
		}

		class HangUpAsClose
		{
		public:

			// A signal the program ignores (nohup) or handles itself is left so.
			void install() noexcept
			{
				if (m_installed || (::sigaction(SIGHUP, nullptr, &m_previous) != 0) || (m_previous.sa_flags & SA_SIGINFO)
					|| (m_previous.sa_handler != SIG_DFL))
				{
					return;
				}

				struct sigaction ours{};
				ours.sa_handler = NoteHangUp;
				ours.sa_flags = SA_RESTART;
				sigemptyset(&ours.sa_mask);
				m_installed = (::sigaction(SIGHUP, &ours, nullptr) == 0);
			}

			void uninstall() noexcept
			{
				if (std::exchange(m_installed, false))
				{
					(void)::sigaction(SIGHUP, &m_previous, nullptr);
				}
			}

		private:

			struct sigaction m_previous{};

			bool m_installed = false;
		};

		HangUpAsClose g_hangUp;

		[[nodiscard]]
		std::string NoDisplayMessage()
		{
			const char* display = std::getenv("DISPLAY");
			const std::string what = ((display && (*display != '\0'))
				? ("The X display \"" + std::string{ display } + "\" (DISPLAY) cannot be reached")
				: std::string{ "No X display: DISPLAY is not set" });
			return what + ". The program opens an X11 window: start it in a desktop session or under xvfb-run,"
				" or build it with MORVANE_SET(EngineOption::Renderer::Headless)";
		}
	}

	std::string InitUIThread(const bool withVideo)
	{
		g_uiThread = std::this_thread::get_id();

		if (withVideo)
		{
			// The engine thread makes GL calls on the X connection this thread pumps; Xlib must
			// know before its first call.
			static const bool threadsInitialized = (::XInitThreads() != 0);
			(void)threadsInitialized;
		}

		if (not g_eventsInitialized)
		{
			int started = 0;

			{
				const SDLBusStart buses;
				started = SDL_InitSubSystem(SDL_INIT_EVENTS);
			}

			if (started != 0)
			{
				return std::string{ "SDL_InitSubSystem(SDL_INIT_EVENTS) failed: " } + SDL_GetError();
			}

			g_eventsInitialized = true;
		}

		if (withVideo && (not g_videoInitialized))
		{
			// Without an X display SDL would fall back to its offscreen driver and the program would
			// run unseen: unless a driver is named (SDL_VIDEODRIVER), X11 it is, or a clear failure.
			const bool driverNamed = (std::getenv("SDL_VIDEODRIVER") != nullptr);

			if (not driverNamed)
			{
				SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
			}

			const InputMethodStart inputMethod;

			if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
			{
				StopInputMethod();
				return (driverNamed ? (std::string{ "SDL_InitSubSystem(SDL_INIT_VIDEO) failed: " } + SDL_GetError()) : NoDisplayMessage());
			}

			g_videoInitialized = true;
			detail::SetDisplayEnumerator(&EnumerateDisplayRecords);

			// The GL library stays loaded until shut-down: the engine thread's GL driver keeps
			// thread-local state whose destructors run when that thread ends, after the window
			// (whose destruction would otherwise unload the library) is gone.
			g_glLibraryLoaded = (SDL_GL_LoadLibrary(nullptr) == 0);
		}

		// The quit event is the close button's, with a window or without one (headless).
		g_hangUp.install();

		return {};
	}

	bool IsVideoInitialized() noexcept
	{
		return g_videoInitialized;
	}

	void QuitUIThread()
	{
		g_serving.store(false, std::memory_order_release);
		ServeUIThreadCalls();
		DestroyMainWindow();
		g_hangUp.uninstall();
		g_hungUp.store(false, std::memory_order_relaxed);

		if (g_videoInitialized)
		{
			if (g_glLibraryLoaded)
			{
				SDL_GL_UnloadLibrary();
				g_glLibraryLoaded = false;
			}

			detail::SetDisplayEnumerator(nullptr);
			SDL_QuitSubSystem(SDL_INIT_VIDEO);
			StopInputMethod();
			g_videoInitialized = false;
		}

		if (g_eventsInitialized)
		{
			SDL_QuitSubSystem(SDL_INIT_EVENTS);
			g_eventsInitialized = false;
		}

		g_eventHandler = nullptr;
		g_eventContext = nullptr;
		g_afterPumpHandler = nullptr;
		g_afterPumpContext = nullptr;
	}

	void SetEventHandler(const EventHandler handler, void* context) noexcept
	{
		g_eventHandler = handler;
		g_eventContext = context;
	}

	void SetAfterPumpHandler(const AfterPumpHandler handler, void* context) noexcept
	{
		g_afterPumpHandler = handler;
		g_afterPumpContext = context;
	}

	void SetInputPollHandler(const AfterPumpHandler handler, void* context) noexcept
	{
		std::lock_guard lock{ g_inputPollMutex };
		g_inputPollHandler = handler;
		g_inputPollContext = context;
	}

	int PumpEvents(const int maxEvents)
	{
		if (not g_eventsInitialized)
		{
			return 0;
		}

		ServeUIThreadCalls();

		if (g_hungUp.exchange(false, std::memory_order_relaxed))
		{
			SDL_Event quit{};
			quit.type = SDL_QUIT;
			(void)SDL_PushEvent(&quit);
		}

		int count = 0;
		SDL_Event event;

		while ((count < maxEvents) && SDL_PollEvent(&event))
		{
			++count;

			if (g_eventHandler && (not HeldByInputMethod(event)))
			{
				g_eventHandler(event, g_eventContext);
			}

			// The handler copied what it keeps; SDL hands the text over to the receiver.
			if ((event.type == SDL_DROPFILE) || (event.type == SDL_DROPTEXT))
			{
				SDL_free(event.drop.file);
			}
			else if (event.type == SDL_TEXTEDITING_EXT)
			{
				SDL_free(event.editExt.text);
			}
		}

		ReleaseHeldKeys(g_eventHandler, g_eventContext);

		if (g_afterPumpHandler)
		{
			g_afterPumpHandler(g_afterPumpContext);
		}

		{
			std::lock_guard lock{ g_inputPollMutex };

			if (g_inputPollHandler)
			{
				g_inputPollHandler(g_inputPollContext);
			}
		}

		g_pumpPasses.fetch_add(1, std::memory_order_acq_rel);
		return count;
	}

	bool PushUserEvent() noexcept
	{
		SDL_Event event{};
		event.type = SDL_USEREVENT;
		return (SDL_PushEvent(&event) == 1);
	}

	uint64_t GetPumpPassCount() noexcept
	{
		return g_pumpPasses.load(std::memory_order_acquire);
	}

	std::thread::id UIThreadId() noexcept
	{
		return g_uiThread;
	}

	void SetServingCalls(const bool serving) noexcept
	{
		g_serving.store(serving, std::memory_order_release);
	}

	bool IsUIThreadServing() noexcept
	{
		return g_serving.load(std::memory_order_acquire);
	}

	void SleepOneMillisecond() noexcept
	{
		timespec duration{ 0, 1'000'000 };

		while (::nanosleep(&duration, &duration) != 0) {}
	}

	void ReleaseSDLWhenThreadEnds() noexcept
	{
		struct Release
		{
			~Release()
			{
				SDL_TLSCleanup();
			}
		};

		thread_local const Release release;
		static_cast<void>(release);
	}
}
