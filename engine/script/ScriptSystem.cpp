// Threading, the UserAction flags and the namespace System: the script's frame update, exit and
// termination triggers, sleeping, the browser and the file manager, and the monitor index.
//
// A script's System::Update first asks the host for the running script's update callback (the
// script's id is the context's user data 3000, the host the script engine's): a callback that
// answers false ends the frame loop without advancing a frame. A call from native code, or from a
// context that runs no script of a host, has no callback and runs the engine's update.
#include <angelscript.h>
#include <algorithm>
#include <thread>
#include <unistd.h>
#include "base/Duration.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/system/MonitorInfo.hpp"
#include "core/system/System.hpp"
#include "core/useraction/UserAction.hpp"
#include "script/detail/IMorvaneScript.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptRun.hpp"
#include "script/detail/ScriptSystem.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace Threading
	{
		// The count is taken once, at the first call, and the initialisation of the static is
		// thread-safe. Processors that go online or offline later do not change the result.
		size_t GetConcurrency() noexcept
		{
			static const size_t concurrency = []
				{
					// sysconf returns -1 on failure, so only a positive answer is used. The
					// fallback may itself report 0, which CountOfThreads raises to 1.
					const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
					return detail::CountOfThreads((online > 0) ? static_cast<uint64>(online) : static_cast<uint64>(std::thread::hardware_concurrency()));
				}();

			return concurrency;
		}
	}

	namespace detail
	{
		// Keeps the result at 1 or more, so callers can divide by it or start that many workers: 0
		// gives 1, 8 gives 8.
		size_t CountOfThreads(const uint64 reported) noexcept
		{
			return static_cast<size_t>(std::max<uint64>(reported, 1));
		}

		// Takes the engine's update as a parameter, so the callback logic does not depend on
		// System::Update. The result is false if either the callback or the update says so.
		bool ScriptSystemUpdate(const std::function<bool()>& engineUpdate)
		{
			// Null when no script is executing on this thread; the call then goes straight to the
			// engine's update.
			if (asIScriptContext* context = asGetActiveContext())
			{
				// The user data holds the address of the id, not the id itself, so null means that
				// no id was set.
				const auto* scriptID = static_cast<const uint64*>(context->GetUserData(ScriptIDUserData));
				auto* host = static_cast<IMorvaneScript*>(context->GetEngine()->GetUserData(ScriptHostUserData));

				if (scriptID && host)
				{
					// Held in a local object, so the function stays alive while it runs even if
					// the host replaces its own.
					const std::function<bool()> callback = host->getSystemUpdateCallback(*scriptID);

					// The first test matters: calling an empty std::function throws. A false
					// answer returns before the frame value below is touched.
					if (callback && (not callback()))
					{
						return false;
					}
				}

				// Set to 0 before each engine update made from this context; a context without the
				// value is skipped.
				if (auto* frameValue = static_cast<uint64*>(context->GetUserData(ScriptFrameUserData)))
				{
					*frameValue = 0;
				}
			}

			return engineUpdate();
		}
	}

	namespace
	{
		// Gives the script a plain function without parameters, which asFUNCTION can take, and
		// supplies the real update.
		bool UpdateFromScript()
		{
			return detail::ScriptSystemUpdate([] { return System::Update(); });
		}

		// Sleep is overloaded in the engine. This wrapper and the next have names of their own, so
		// asFUNCTION needs no overload choice.
		void SleepMilliseconds(const int32 milliseconds) { System::Sleep(milliseconds); }

		void SleepFor(const Duration& duration) { System::Sleep(duration); }

		// The view does not own its characters; it is valid here because the script's string
		// outlives the call.
		bool LaunchBrowser(const String& url) { return System::LaunchBrowser(StringView{ url }); }

		bool ShowInFileManager(const String& path) { return System::ShowInFileManager(StringView{ path }); }

		// Widened to uint64 to match the size_t of the script declaration, as in Concurrency
		// below.
		uint64 CurrentMonitorIndex() { return static_cast<uint64>(System::GetCurrentMonitorIndex()); }

		uint64 Concurrency() { return static_cast<uint64>(Threading::GetConcurrency()); }

		// The flag constants, read in place by the script.
		constexpr uint32 CloseButtonClicked = UserAction::CloseButtonClicked;
		constexpr uint32 EscapeKeyDown = UserAction::EscapeKeyDown;
		constexpr uint32 WindowDeactivated = UserAction::WindowDeactivated;
		constexpr uint32 AnyKeyDown = UserAction::AnyKeyDown;
		constexpr uint32 MouseButtonDown = UserAction::MouseButtonDown;
		constexpr uint32 AnyKeyOrMouseDown = UserAction::AnyKeyOrMouseDown;
		// Appears in scripts as UserAction::Default.
		constexpr uint32 DefaultActions = UserAction::Default;
		constexpr uint32 NoAction = UserAction::NoAction;
	}

	void RegisterThreading(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Threading");
		engine->RegisterGlobalFunction("size_t GetConcurrency()", asFUNCTION(Concurrency), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}

	// The script engine stores the addresses and not the values, so the constants need static
	// storage. The const_casts only satisfy the void pointer parameter; the declarations are
	// const, so scripts cannot assign to them.
	void RegisterUserAction(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("UserAction");
		engine->RegisterGlobalProperty("const uint32 CloseButtonClicked", const_cast<uint32*>(&CloseButtonClicked));
		engine->RegisterGlobalProperty("const uint32 EscapeKeyDown", const_cast<uint32*>(&EscapeKeyDown));
		engine->RegisterGlobalProperty("const uint32 WindowDeactivated", const_cast<uint32*>(&WindowDeactivated));
		engine->RegisterGlobalProperty("const uint32 AnyKeyDown", const_cast<uint32*>(&AnyKeyDown));
		engine->RegisterGlobalProperty("const uint32 MouseButtonDown", const_cast<uint32*>(&MouseButtonDown));
		engine->RegisterGlobalProperty("const uint32 AnyKeyOrMouseDown", const_cast<uint32*>(&AnyKeyOrMouseDown));
		engine->RegisterGlobalProperty("const uint32 Default", const_cast<uint32*>(&DefaultActions));
		engine->RegisterGlobalProperty("const uint32 NoAction", const_cast<uint32*>(&NoAction));
		engine->SetDefaultNamespace("");
	}

	// The functions of the namespace are called without an object, so one calling convention
	// serves them all. Duration and String must be registered beforehand.
	void RegisterSystem(asIScriptEngine* engine)
	{
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		engine->SetDefaultNamespace("System");
		function("bool Update()", asFUNCTION(UpdateFromScript));
		// Exit and the trigger functions are registered directly, without a wrapper.
		function("void Exit()", asFUNCTION(System::Exit));
		function("void SetTerminationTriggers(uint32)", asFUNCTION(System::SetTerminationTriggers));
		function("uint32 GetTerminationTriggers()", asFUNCTION(System::GetTerminationTriggers));
		function("uint32 GetUserActions()", asFUNCTION(System::GetUserActions));
		// The argument type decides: a plain integer means milliseconds, a Duration takes the next
		// overload.
		function("void Sleep(int32)", asFUNCTION(SleepMilliseconds));
		function("void Sleep(const Duration& in)", asFUNCTION(SleepFor));
		function("bool LaunchBrowser(const String& in)", asFUNCTION(LaunchBrowser));
		function("bool ShowInFileManager(const String& in)", asFUNCTION(ShowInFileManager));
		engine->SetDefaultNamespace("");
	}

	// Opens the System namespace a second time. It adds to what RegisterSystem puts there, and
	// neither function relies on the other having run.
	void RegisterMonitor(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("System");
		engine->RegisterGlobalFunction("size_t GetCurrentMonitorIndex()", asFUNCTION(CurrentMonitorIndex), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}
