// The fixture of every script test: a script component of its own (no engine object needed for
// the host and the value families), eval<T>(body) to build and run `T f() { body }`, and the log
// lines the host writes.
#pragma once
#include <angelscript.h>
#include <gtest/gtest.h>
#include <optional>
#include "base/Unicode.hpp"
#include "script/detail/CScript.hpp"
#include "script/detail/ScriptRun.hpp"
#include "support/LogCapture.hpp"

namespace qrv::test
{
	/// The script name of a C++ result type; a family test specialises it for its own types.
	template <class Type>
	inline constexpr const char* ScriptTypeName = nullptr;

	template <> inline constexpr const char* ScriptTypeName<bool> = "bool";
	template <> inline constexpr const char* ScriptTypeName<int8> = "int8";
	template <> inline constexpr const char* ScriptTypeName<int16> = "int16";
	template <> inline constexpr const char* ScriptTypeName<int32> = "int32";
	template <> inline constexpr const char* ScriptTypeName<int64> = "int64";
	template <> inline constexpr const char* ScriptTypeName<uint8> = "uint8";
	template <> inline constexpr const char* ScriptTypeName<uint16> = "uint16";
	template <> inline constexpr const char* ScriptTypeName<uint32> = "uint32";
	template <> inline constexpr const char* ScriptTypeName<uint64> = "uint64";
	template <> inline constexpr const char* ScriptTypeName<float> = "float";
	template <> inline constexpr const char* ScriptTypeName<double> = "double";
	template <> inline constexpr const char* ScriptTypeName<char32> = "char32";
	template <> inline constexpr const char* ScriptTypeName<String> = "String";

	/// What a script function gave: its value, or the text of the exception it ended with (or
	/// the build's messages when it did not compile).
	template <class Type>
	struct Evaluated
	{
		std::optional<Type> value;

		String error;
	};

	class ScriptTest : public ::testing::Test
	{
	protected:
		LogCapture log;

		CScript host;

		/// Builds `T f() { body }` and runs f.
		template <class Type>
		[[nodiscard]]
		Evaluated<Type> eval(const StringView body)
		{
			static_assert(ScriptTypeName<Type> != nullptr, "specialise ScriptTypeName for this type");
			return run<Type>(Unicode::Widen(ScriptTypeName<Type>) + U" f() { " + body + U"\n}", U"f");
		}

		/// Builds code and runs the function of that declaration or name.
		template <class Type>
		[[nodiscard]]
		Evaluated<Type> run(const StringView code, const StringView declaration)
		{
			Evaluated<Type> result;
			const ScriptID id = host.createFromCode(code, ScriptCompileOption::Default);

			if (not host.isCompiled(id))
			{
				result.error = U"build failed:";

				for (const String& message : host.getMessages(id))
				{
					result.error += (U"\n" + message);
				}

				host.release(id);
				return result;
			}

			const std::shared_ptr<ScriptModule> module = host.getModule(id);

			if (detail::ExecuteScriptFunction(*module, host.getFunction(id, declaration), result.error))
			{
				if constexpr (std::is_same_v<Type, void>)
				{
				}
				else
				{
					result.value = *static_cast<const Type*>(module->context->GetAddressOfReturnValue());
				}
			}

			host.release(id);
			return result;
		}

		/// The text of the exception that `body` ends with (empty when it returns).
		[[nodiscard]]
		String exceptionOf(const StringView body)
		{
			return run<int32>(U"int32 f() { " + String{ body } + U"\nreturn 0; }", U"f").error;
		}
	};
}
