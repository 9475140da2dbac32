#include "composition/detail/EngineMain.hpp"
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <fmt/format.h>
#include "base/Error.hpp"
#include "base/CommandLineArgs.hpp"
#include "base/FileSystem.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "kernel/EngineOption.hpp"
#include "core/detail/FaultHandler.hpp"
#include "core/MessageBox.hpp"
#include "composition/detail/CSystem.hpp"
#include "core/window/detail/CWindow.hpp"
#include "platform/process/HelperProcess.hpp"
#include "platform/sdl/DebugOutput.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv::detail
{
	namespace
	{
		// The start-up hand-shake. Each state change is followed by one notify: at most one
		// thread waits at a time.
		struct Startup
		{
			std::mutex mutex;

			std::condition_variable condition;

			int32 state = 0;

			bool aborted = false;

			// The exit code of a run that started: written by the engine thread before it marks
			// itself finished, read by the UI thread after.
			int32 exitCode = 0;

			std::atomic<bool> engineThreadFinished{ false };
		};

		std::mutex g_hookMutex;

		// Function-local: tests set hooks from static initialisers of other files.
		[[nodiscard]]
		std::function<void()>& Hook(const StartupHook hook)
		{
			static std::function<void()> hooks[2];
			return hooks[static_cast<size_t>(hook)];
		}

		[[nodiscard]]
		String ErrorText(const Error& error)
		{
			String text{ U"[" };
			text.append(error.type().data(), error.type().size());
			text.append(U"] ");
			text.append(error.what());
			return text;
		}

		// Runs one start-up step; on failure returns the text that describes it.
		template <class Function>
		[[nodiscard]]
		Optional<String> RunStartupStep(Function&& function)
		{
			try
			{
				function();
				return none;
			}
			catch (const Error& error)
			{
				return ErrorText(error);
			}
			catch (const std::exception& error)
			{
				return String{ U"[std::exception] " } + Unicode::Widen(error.what());
			}
			catch (...)
			{
				return String{ U"[Unknown Exception]" };
			}
		}

		// An engine-thread start-up failure goes to the debugger output and into the engine box.
		void ReportStartupFailure(const String& text)
		{
			platform::WriteDebugOutput(Unicode::ToUTF8(text) + "\n");
			ShowEngineMessageBox(text);
		}

		void ReportUnhandledException(const uint32 code)
		{
			const StringView name = ExceptionCodeName(code);
			LogToEngine(LogLevel::Error, Fmt(U"🛑 Application terminated due to an exception `{}`", name));

			if (EngineInstance::IsActive())
			{
				if (IMorvaneWindow* window = MORVANE_ENGINE(Window))
				{
					window->minimize();
				}
			}

			ShowEngineMessageBox(Fmt(U"Application terminated due to an exception `{}`", name));
		}

		// Calls Main() and reports an exception that escapes it in the engine box and, as a start-up
		// failure is, on the debugger output (not in the log). True when one escaped.
		[[nodiscard]]
		bool RunUserMain(const UserMainFunction userMain)
		{
			String message;

			try
			{
				userMain();
			}
			catch (const Error& error)
			{
				message = ErrorText(error);
			}
			catch (const fmt::format_error& error)
			{
				message = Fmt(U"Error occured in _fmt : {}", Unicode::Widen(error.what()));
			}
			catch (const std::runtime_error& error)
			{
				message = Fmt(U"[std::runtime_error] {}", Unicode::Widen(error.what()));
			}
			catch (const std::out_of_range& error)
			{
				message = Fmt(U"[std::out_of_range] {}", Unicode::Widen(error.what()));
			}
			catch (const std::exception& error)
			{
				message = Fmt(U"[std::exception] {}", Unicode::Widen(error.what()));
			}

			const bool failed = (not message.empty());

			if (failed)
			{
				message.append(U"\n\nFor more information, run the program under a debugger that stops when a C++ exception is thrown (gdb: catch throw).");
				// Before the box, which waits for a click: a script or a CI job reads it at once.
				platform::WriteDebugOutput(Unicode::ToUTF8(message) + "\n");
				ShowEngineMessageBox(message);
			}

			MORVANE_ENGINE(Script)->shutdown();
			return failed;
		}

		// Main() under the fault handlers. A fault, or an exception of a type RunUserMain does not
		// name, is reported; the script shutdown of a normal end is then skipped. True when Main()
		// failed in any of these ways.
		[[nodiscard]]
		bool RunUserMainGuarded(UserMainFunction userMain)
		{
			struct Context
			{
				UserMainFunction userMain;

				bool failed = false;

				bool unknownException = false;
			} context{ userMain };

			const Optional<uint32> fault = RunCatchingFaults([](void* p)
				{
					auto& c = *static_cast<Context*>(p);

					try
					{
						c.failed = RunUserMain(c.userMain);
					}
					catch (...)
					{
						c.unknownException = true;
					}
				}, &context);

			if (fault)
			{
				ReportUnhandledException(*fault);
				return true;
			}

			if (context.unknownException)
			{
				ReportUnhandledException(UnknownExceptionCode);
				return true;
			}

			return context.failed;
		}

		void RunMainThread(Startup& startup, const UserMainFunction userMain)
		{
			ScopedAlternateSignalStack signalStack;
			std::optional<EngineInstance> engine{ std::in_place };

			const auto abort = [&](std::unique_lock<std::mutex>& lock)
				{
					startup.aborted = true;
					lock.unlock();
					startup.condition.notify_one();
					platform::sdl::WakeUIThread();
				};

			std::unique_lock lock{ startup.mutex };

			if (const auto failure = RunStartupStep([] { MORVANE_ENGINE(System)->init(); }))
			{
				ReportStartupFailure(*failure);
				abort(lock);
			}
			else
			{
				startup.state = 1;
				lock.unlock();
				startup.condition.notify_one();
				platform::sdl::WakeUIThread();

				lock.lock();
				startup.condition.wait(lock, [&] { return ((startup.state == 2) || startup.aborted); });

				if (startup.aborted)
				{
					lock.unlock();
					startup.condition.notify_one();
					platform::sdl::WakeUIThread();
				}
				else if (const auto failure2 = RunStartupStep([] { static_cast<CSystem*>(MORVANE_ENGINE(System))->init2(); }))
				{
					ReportStartupFailure(*failure2);
					abort(lock);
				}
				else
				{
					startup.state = 3;
					lock.unlock();
					startup.condition.notify_one();
					platform::sdl::WakeUIThread();

					// A Main() that failed is a failed run, whatever the program asked for before.
					const bool failed = RunUserMainGuarded(userMain);
					startup.exitCode = (failed ? 1 : MORVANE_ENGINE(System)->getExitCode());
				}
			}

			engine.reset();
		}

		// The UI thread's waits for the engine thread. The engine thread holds the start-up mutex
		// through each phase and may hand window calls to this thread meanwhile: they are served
		// while the mutex is taken, so neither thread waits for the other.
		template <class Predicate>
		void WaitServingCalls(std::unique_lock<std::mutex>& lock, Predicate&& predicate)
		{
			for (;;)
			{
				while (not lock.owns_lock())
				{
					platform::sdl::ServeUIThreadCalls();

					if (lock.try_lock())
					{
						break;
					}

					platform::sdl::WaitForUIThreadWork();
				}

				if (predicate())
				{
					return;
				}

				lock.unlock();
			}
		}

		// After an abort: no events are pumped, but the window can still be destroyed.
		void RunAbortLoop(const Startup& startup)
		{
			while (not startup.engineThreadFinished.load(std::memory_order_acquire))
			{
				platform::sdl::ServeUIThreadCalls();
				detail::ServeWindowDestroyRequest();
				platform::sdl::WaitForUIThreadWork();
			}
		}
	}

	int RunEngine(const int argc, char** argv, const UserMainFunction userMain)
	{
		// The program's helper is this executable again: there it serves from here on, with the
		// static initialisation done and nothing of the program's own started.
		platform::ServeIfHelper();

		StoreCommandLineArgs(argc, argv);

		if (not IsRunningInDeveloperEnvironment())
		{
			if (const FilePath parent = FileSystem::ParentPath(FileSystem::ModulePath()); not parent.empty())
			{
				FileSystem::ChangeCurrentDirectory(parent);
			}
		}

		ScopedFaultHandlers faultHandlers;
		const bool headless = (GetRendererOption() == EngineOption::Renderer::Headless);
		const std::string platformError = platform::sdl::InitUIThread(not headless);
		platform::sdl::SetServingCalls(true);

		Startup startup;
		int exitCode = -1;
		std::unique_lock lock{ startup.mutex };

		std::thread engineThread{ [&startup, userMain]
			{
				platform::sdl::ReleaseSDLWhenThreadEnds();
				RunMainThread(startup, userMain);
				startup.engineThreadFinished.store(true, std::memory_order_release);
				platform::sdl::WakeUIThread();
			} };

		const auto finish = [&]
			{
				if (lock.owns_lock())
				{
					lock.unlock();
				}

				engineThread.join();
				platform::sdl::QuitUIThread();
				return exitCode;
			};

		WaitServingCalls(lock, [&] { return ((startup.state == 1) || startup.aborted); });

		if (startup.aborted)
		{
			lock.unlock();
			RunAbortLoop(startup);
			return finish();
		}

		const auto windowFailure = RunStartupStep([&]
			{
				if (not platformError.empty())
				{
					throw EngineError{ Unicode::Widen(platformError) };
				}

				RunStartupHook(StartupHook::BeforeWindowInit);
				MORVANE_ENGINE(Window)->init();
			});

		if (windowFailure)
		{
			// No box on this path: only the debugger output.
			platform::WriteDebugOutput(Unicode::ToUTF8(*windowFailure) + "\n");
			startup.aborted = true;
			lock.unlock();
			startup.condition.notify_one();
			RunAbortLoop(startup);
			return finish();
		}

		startup.state = 2;
		lock.unlock();
		startup.condition.notify_one();

		WaitServingCalls(lock, [&] { return ((startup.state == 3) || startup.aborted); });

		if (startup.aborted)
		{
			lock.unlock();
			RunAbortLoop(startup);
			return finish();
		}

		// Pass by pass: the completion check, at most 100 events, the window's destruction when
		// asked, then 1 ms of sleep (cut short by a call handed over, or a request).
		for (;;)
		{
			if (startup.engineThreadFinished.load(std::memory_order_acquire))
			{
				exitCode = startup.exitCode;
				return finish();
			}

			platform::sdl::PumpEvents(100);
			detail::ServeWindowDestroyRequest();
			platform::sdl::WaitForUIThreadWork();
		}
	}

	bool IsRunningInDeveloperEnvironment()
	{
		static const bool result = (std::getenv("VisualStudioVersion") != nullptr);
		return result;
	}

	void SetStartupHookForTesting(const StartupHook hook, std::function<void()> function)
	{
		std::lock_guard lock{ g_hookMutex };
		Hook(hook) = std::move(function);
	}

	void RunStartupHook(const StartupHook hook)
	{
		std::function<void()> function;
		{
			std::lock_guard lock{ g_hookMutex };
			function = Hook(hook);
		}

		if (function)
		{
			function();
		}
	}
}
