// A script built from a file or from source text, kept by the script component under its id.
// Copies share one script; the last copy releases it.
#pragma once
#include <memory>
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "script/ScriptCompileOption.hpp"

namespace qrv
{
	/// A script built from a file or from source text; copies share it, the last copy releases it.
	class Script
	{
	public:
		/// The null script.
		Script() = default;

		/// Builds the file and what it includes. A path that is not a file gives the null script.
		explicit Script(FilePathView path, ScriptCompileOption option = ScriptCompileOption::Default);

		/// Builds source text. Empty text gives the null script.
		[[nodiscard]]
		static Script FromCode(StringView code, ScriptCompileOption option = ScriptCompileOption::Default);

		/// The script's id in the script component (0 for the null script).
		[[nodiscard]]
		ScriptID id() const noexcept;

		/// True if this is the null script.
		[[nodiscard]]
		bool isEmpty() const noexcept { return (id() == 0); }

		/// The last build succeeded.
		[[nodiscard]]
		bool compiled() const;

		/// Rebuilds a file script; false for a script from text and for a failed build.
		bool reload(ScriptCompileOption option = ScriptCompileOption::Default);

		/// The compiler's messages of the last failed build ("[error] main.as(3): ...").
		[[nodiscard]]
		const Array<String>& getMessages() const;

		/// The declarations of the script's global functions, such as "int main()".
		[[nodiscard]]
		Array<String> getFunctionDeclarations(bool withParameterNames = false) const;

		/// The file the script was built from (empty for a script from text).
		[[nodiscard]]
		const FilePath& path() const;

		/// Runs the function without parameters found by its declaration ("int main()") or its bare
		/// name and returns its result. Throws Error when the script is not compiled, when no such
		/// function exists, when its result type is not Result, or with the script's exception text
		/// when it ends with an exception. Result is void, bool, int32, uint32, int64, uint64, float,
		/// double or String.
		template <class Result>
		Result call(StringView declaration) const;

	private:
		struct Handle;

		std::shared_ptr<Handle> m_handle;

		explicit Script(ScriptID id);
	};
}
