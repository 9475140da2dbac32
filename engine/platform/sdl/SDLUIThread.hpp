// The UI thread's side of SDL: set-up on the process's main thread, event pumping, shut-down.
// The window component registers the handler that receives the events.
#pragma once
#include <cstdint>
#include <string>
#include <thread>

union SDL_Event;

namespace qrv::platform::sdl
{
	/// Initialises SDL on the calling (main) thread: the event subsystem always, and X11 threading
	/// and the video subsystem when `withVideo`. Returns an empty text on success, else the reason.
	[[nodiscard]]
	std::string InitUIThread(bool withVideo);

	/// Whether InitUIThread brought the video subsystem up.
	[[nodiscard]]
	bool IsVideoInitialized() noexcept;

	/// Shuts down what InitUIThread started.
	void QuitUIThread();

	using EventHandler = void (*)(const SDL_Event& event, void* context);

	/// The receiver of every pumped event (null: events are dropped). UI thread only.
	void SetEventHandler(EventHandler handler, void* context) noexcept;

	/// Called after each pump pass, for snapshots of the input state. UI thread only.
	using AfterPumpHandler = void (*)(void* context);

	void SetAfterPumpHandler(AfterPumpHandler handler, void* context) noexcept;

	/// Called after the after-pump handler, for input read beside SDL from a display connection
	/// of its own (the pen tablet's). Any thread: once it returns, a replaced handler no longer runs.
	void SetInputPollHandler(AfterPumpHandler handler, void* context) noexcept;

	/// Takes at most `maxEvents` pending events and hands each to the handler; returns the count.
	int PumpEvents(int maxEvents);

	/// How many pump passes have completed (the after-pump handler included).
	[[nodiscard]]
	uint64_t GetPumpPassCount() noexcept;

	/// Queues one user event, as if the system had sent a message.
	bool PushUserEvent() noexcept;

	/// The thread that called InitUIThread (a default id before).
	[[nodiscard]]
	std::thread::id UIThreadId() noexcept;

	/// Set while the UI thread's loop (start-up waits included) serves calls handed over by other
	/// threads; while clear, such calls run on the calling thread.
	void SetServingCalls(bool serving) noexcept;

	[[nodiscard]]
	bool IsUIThreadServing() noexcept;

	/// Sleeps the calling thread for about one millisecond.
	void SleepOneMillisecond() noexcept;

	/// SDL keeps the state of each thread that calls it (its error text, its current GL context)
	/// until SDL_Quit, which the engine never calls, unless the thread lets it go: a thread that
	/// calls SDL, whoever made it, calls this first, and SDL's state of it goes when it ends.
	void ReleaseSDLWhenThreadEnds() noexcept;
}
