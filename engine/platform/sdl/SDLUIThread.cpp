#include "platform/sdl/SDLUIThread.hpp"
#include <time.h>
#include <X11/Xlib.h>
#include <SDL.h>
#include "platform/sdl/SDLDisplays.hpp"

namespace qrv::platform::sdl
{
	namespace
	{
		bool g_eventsInitialized = false;

		bool g_videoInitialized = false;

		EventHandler g_eventHandler = nullptr;

		void* g_eventContext = nullptr;

		AfterPumpHandler g_afterPumpHandler = nullptr;

		void* g_afterPumpContext = nullptr;
	}

	std::string InitUIThread(const bool withVideo)
	{
		if (withVideo)
		{
			// The engine thread makes GL calls on the X connection this thread pumps; Xlib must
			// know before its first call.
			static const bool threadsInitialized = (::XInitThreads() != 0);
			(void)threadsInitialized;
		}

		if (not g_eventsInitialized)
		{
			if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
			{
				return std::string{ "SDL_InitSubSystem(SDL_INIT_EVENTS) failed: " } + SDL_GetError();
			}

			g_eventsInitialized = true;
		}

		if (withVideo && (not g_videoInitialized))
		{
			if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
			{
				return std::string{ "SDL_InitSubSystem(SDL_INIT_VIDEO) failed: " } + SDL_GetError();
			}

			g_videoInitialized = true;
			detail::SetDisplayEnumerator(&EnumerateDisplayRecords);
		}

		return {};
	}

	bool IsVideoInitialized() noexcept
	{
		return g_videoInitialized;
	}

	void QuitUIThread()
	{
		if (g_videoInitialized)
		{
			detail::SetDisplayEnumerator(nullptr);
			SDL_QuitSubSystem(SDL_INIT_VIDEO);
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

	int PumpEvents(const int maxEvents)
	{
		if (not g_eventsInitialized)
		{
			return 0;
		}

		int count = 0;
		SDL_Event event;

		while ((count < maxEvents) && SDL_PollEvent(&event))
		{
			++count;

			if (g_eventHandler)
			{
				g_eventHandler(event, g_eventContext);
			}
		}

		if (g_afterPumpHandler)
		{
			g_afterPumpHandler(g_afterPumpContext);
		}

		return count;
	}

	bool PushUserEvent() noexcept
	{
		SDL_Event event{};
		event.type = SDL_USEREVENT;
		return (SDL_PushEvent(&event) == 1);
	}

	void SleepOneMillisecond() noexcept
	{
		timespec duration{ 0, 1'000'000 };

		while (::nanosleep(&duration, &duration) != 0) {}
	}
}
