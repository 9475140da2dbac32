// Running a script function on its script's context, as every caller of scripts does it.
#pragma once
#include "base/String.hpp"
#include "script/detail/IMorvaneScript.hpp"

namespace qrv::detail
{
	/// The context user data that holds a pointer to the running script's id.
	inline constexpr uint64 ScriptIDUserData = 3000;

	/// The context user data that may hold a pointer to a 64-bit value the script's System::Update
	/// resets to 0 on each frame it lets run (a caller's count of work since the last frame).
	inline constexpr uint64 ScriptFrameUserData = 3001;

	/// The script engine's user data that holds its host (IMorvaneScript*).
	inline constexpr uint64 ScriptHostUserData = 3002;

	/// The script engine's user data that holds its modules that declared shared entities
	/// (SharedDeclarations), and the module user data that ties such a module to its entry there.
	inline constexpr uint64 SharedDeclarationsUserData = 3003;

	/// Runs a function without arguments on the module's context, with the script's id under
	/// ScriptIDUserData. True when it returned; otherwise error holds the script's exception text,
	/// or why the function could not run. The result stays readable on the context until its next
	/// use.
	[[nodiscard]]
	bool ExecuteScriptFunction(ScriptModule& module, AngelScript::asIScriptFunction* function, String& error);
}
