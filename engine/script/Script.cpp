/*
 * Wraps a script id in a shared handle and forwards the work to the engine's script component.
 * Copies of a Script share one handle, and the last to go releases the id. call() checks that the
 * script is compiled and that the function's signature fits, runs it in the module's context
 * through ExecuteScriptFunction(), and then copies the result out of that context. Failures in
 * call() surface as exceptions, while ExecuteScriptFunction() itself reports them by return value
 * and text.
 */
#include "script/Script.hpp"
#include <angelscript.h>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "script/detail/ScriptRun.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		IMorvaneScript& Host()
		{
			// The component is dereferenced unchecked, so the engine must be running.
			return *MORVANE_ENGINE(Script);
		}

		// Maps a C++ result type to AngelScript's built-in type id. An unmapped type gives -1,
		// which matches no valid type id, so call() would reject it.
		template <class Result>
		constexpr int ResultTypeId() noexcept
		{
			if constexpr (std::is_void_v<Result>) { return asTYPEID_VOID; }
			else if constexpr (std::is_same_v<Result, bool>) { return asTYPEID_BOOL; }
			else if constexpr (std::is_same_v<Result, int32>) { return asTYPEID_INT32; }
			else if constexpr (std::is_same_v<Result, uint32>) { return asTYPEID_UINT32; }
			else if constexpr (std::is_same_v<Result, int64>) { return asTYPEID_INT64; }
			else if constexpr (std::is_same_v<Result, uint64>) { return asTYPEID_UINT64; }
			else if constexpr (std::is_same_v<Result, float>) { return asTYPEID_FLOAT; }
			else if constexpr (std::is_same_v<Result, double>) { return asTYPEID_DOUBLE; }
			else { return -1; }
		}
	}

	namespace detail
	{
		bool ExecuteScriptFunction(ScriptModule& module, asIScriptFunction* function, String& error)
		{
			asIScriptContext* context = module.context;

			if ((not context) || (not function))
			{
				error = U"The script is not compiled or has no such function";
				return false;
			}

			// Prepare() gives a negative code on failure, for example while this context is still
			// executing another function.
			if (context->Prepare(function) < 0)
			{
				error = U"The script function cannot be prepared";
				return false;
			}

			// The context stores this pointer and not a copy of the id, so the module must stay
			// alive for the whole run.
			context->SetUserData(&module.scriptID, ScriptIDUserData);
			const int result = context->Execute();

			if (result == asEXECUTION_FINISHED)
			{
				return true;
			}

			if (result == asEXECUTION_EXCEPTION)
			{
				error = Unicode::Widen(context->GetExceptionString() ? context->GetExceptionString() : "");
			}
			else
			{
				// Other outcomes, such as a suspended or aborted run, carry no exception text, so
				// the result code is reported.
				error = Fmt(U"The script function did not finish ({})", result);
			}

			return false;
		}
	}

	struct Script::Handle
	{
		// Spelled out: clang 14 has no parenthesised aggregate initialisation (make_shared).
		explicit Handle(const ScriptID scriptId) noexcept : id{ scriptId } {}

		ScriptID id = 0;

		~Handle()
		{
			// Id 0 owns nothing. The engine check covers a Script that outlives the engine, such
			// as a static one, when Host() would have no component to return.
			if (id && EngineInstance::IsActive())
			{
				Host().release(id);
			}
		}
	};

	Script::Script(const ScriptID id)
		: m_handle{ std::make_shared<Handle>(id) } {}

	Script::Script(const FilePathView path, const ScriptCompileOption option)
		: Script{ Host().createFromFile(path, option) } {}

	Script Script::FromCode(const StringView code, const ScriptCompileOption option)
	{
		return Script{ Host().createFromCode(code, option) };
	}

	ScriptID Script::id() const noexcept
	{
		return (m_handle ? m_handle->id : 0);
	}

	bool Script::compiled() const
	{
		return Host().isCompiled(id());
	}

	bool Script::reload(const ScriptCompileOption option)
	{
		return Host().reload(id(), option);
	}

	const Array<String>& Script::getMessages() const
	{
		return Host().getMessages(id());
	}

	Array<String> Script::getFunctionDeclarations(const bool withParameterNames) const
	{
		return Host().getFunctionDeclarations(id(), withParameterNames);
	}

	const FilePath& Script::path() const
	{
		return Host().path(id());
	}

	template <class Result>
	Result Script::call(const StringView declaration) const
	{
		IMorvaneScript& host = Host();

		if (not host.isCompiled(id()))
		{
			throw Error{ U"Script::call(): the script is not compiled" };
		}

		asIScriptFunction* function = host.getFunction(id(), declaration);

		if (not function)
		{
			throw Error{ Fmt(U"Script::call(): no function `{}`", declaration) };
		}

		// No arguments are ever set on the context, so a function that expects them is refused
		// before it can run.
		if (function->GetParamCount() != 0)
		{
			throw Error{ Fmt(U"Script::call(): `{}` takes parameters", declaration) };
		}

		asIScriptEngine* engine = function->GetEngine();
		// String is a registered type whose id is known only to the running engine, so it is
		// looked up by name; the built-in types have constant ids.
		const int expected = (std::is_same_v<Result, String> ? engine->GetTypeIdByDecl("String") : ResultTypeId<Result>());

		// The match must be exact, with no conversion: the result is later read as raw memory of
		// type Result, and an int32 read as a double would be garbage.
		if (function->GetReturnTypeId() != expected)
		{
			throw Error{ Fmt(U"Script::call(): `{}` does not return that type", declaration) };
		}

		// Holding the shared pointer keeps the module and its scriptID alive during the run and
		// until the result is read.
		const std::shared_ptr<ScriptModule> module = host.getModule(id());
		String error;

		if (not detail::ExecuteScriptFunction(*module, function, error))
		{
			throw Error{ error };
		}

		if constexpr (not std::is_void_v<Result>)
		{
			// The value still belongs to the context, which drops it when next prepared, so it is
			// returned as a copy.
			return *static_cast<const Result*>(module->context->GetAddressOfReturnValue());
		}
	}

	// The template is defined in this file, so only the result types instantiated here link
	// elsewhere. A new one needs a line here and, unless looked up by name as String is, a case in
	// ResultTypeId().
	template void Script::call<void>(StringView) const;
	template bool Script::call<bool>(StringView) const;
	template int32 Script::call<int32>(StringView) const;
	template uint32 Script::call<uint32>(StringView) const;
	template int64 Script::call<int64>(StringView) const;
	template uint64 Script::call<uint64>(StringView) const;
	template float Script::call<float>(StringView) const;
	template double Script::call<double>(StringView) const;
	template String Script::call<String>(StringView) const;
}
