// One script of the script host: built at construction from source text or from a file, rebuilt by
// reload, with its functions found by declaration or by name (cached), its included files and the
// messages of its last failed build.
#pragma once
#include "base/HashMap.hpp"
#include "script/detail/IMorvaneScript.hpp"

namespace qrv
{
	class ScriptBuilder;

	class ScriptData
	{
	public:
		/// The null script: an engine and an empty module, nothing built.
		explicit ScriptData(AngelScript::asIScriptEngine* engine);

		/// Builds from source text. host supplies the messages of a failed build.
		[[nodiscard]]
		static std::unique_ptr<ScriptData> FromCode(StringView code, AngelScript::asIScriptEngine* engine, int32 compileOption, IMorvaneScript& host);

		/// Builds from a file; the record is not valid when the path is not a file.
		[[nodiscard]]
		static std::unique_ptr<ScriptData> FromFile(FilePathView path, AngelScript::asIScriptEngine* engine, int32 compileOption, IMorvaneScript& host);

		/// Rebuilds a file script; false for a script from code and for a failed build.
		bool reload(int32 compileOption, ScriptID id, IMorvaneScript& host);

		[[nodiscard]]
		AngelScript::asIScriptFunction* getFunction(StringView declaration);

		[[nodiscard]]
		Array<String> getFunctionDeclarations(bool withParameterNames) const;

		[[nodiscard]] bool isCompiled() const noexcept { return m_compiled; }

		[[nodiscard]] bool isValid() const noexcept { return m_valid; }

		[[nodiscard]] const std::shared_ptr<ScriptModule>& getModule() const noexcept { return m_module; }

		[[nodiscard]] const FilePath& path() const noexcept { return m_fullPath; }

		[[nodiscard]] const Array<FilePath>& getIncludedFiles() const noexcept { return m_includedFiles; }

		[[nodiscard]] const Array<String>& getMessages() const noexcept { return m_messages; }

		[[nodiscard]] const std::function<bool()>& getSystemUpdateCallback() const noexcept { return m_systemUpdateCallback; }

		void setSystemUpdateCallback(const std::function<bool()>& callback) { m_systemUpdateCallback = callback; }

		void setScriptID(ScriptID id) noexcept { m_module->scriptID = id; }

	private:
		AngelScript::asIScriptEngine* m_engine = nullptr;

		std::shared_ptr<ScriptModule> m_module;

		std::string m_moduleName;

		HashMap<String, AngelScript::asIScriptFunction*> m_functionCache;

		std::function<bool()> m_systemUpdateCallback;

		Array<String> m_messages;

		int32 m_compileOption = 0;

		FilePath m_fullPath;

		Array<FilePath> m_includedFiles;

		bool m_compiled = false;

		bool m_valid = true;

		void beginBuild(int32 compileOption);

		bool buildFile(std::vector<std::string>& includeList, IMorvaneScript& host);

		bool finishBuild(ScriptBuilder& builder, const std::vector<std::string>& includeList, IMorvaneScript& host);
	};

	/// Writes the text as one log line at the Plain level (nothing while no engine object exists).
	void LogPlainText(const String& text);

	/// The entries decoded from UTF-8, each text kept once, in the order first seen.
	[[nodiscard]]
	Array<String> ToUniqueFilePaths(const std::vector<std::string>& files);
}
