// The script host component. The AngelScript engine is made on the first request for a script or
// for the engine itself; a program that never builds a script never registers anything.
#pragma once
#include "kernel/detail/AssetHandleTable.hpp"
#include "script/detail/IMorvaneScript.hpp"
#include "script/detail/ScriptData.hpp"

namespace qrv
{
	class CScript final : public IMorvaneScript
	{
	public:
		CScript();

		~CScript() override;

		void init() override;

		void shutdown() override;

		[[nodiscard]]
		ScriptID createFromCode(StringView code, ScriptCompileOption option) override;

		[[nodiscard]]
		ScriptID createFromFile(FilePathView path, ScriptCompileOption option) override;

		void release(ScriptID id) override;

		[[nodiscard]]
		bool isCompiled(ScriptID id) override;

		bool reload(ScriptID id, ScriptCompileOption option) override;

		[[nodiscard]]
		const std::shared_ptr<ScriptModule>& getModule(ScriptID id) override;

		[[nodiscard]]
		AngelScript::asIScriptFunction* getFunction(ScriptID id, StringView declaration) override;

		[[nodiscard]]
		Array<String> getFunctionDeclarations(ScriptID id, bool withParameterNames) override;

		[[nodiscard]]
		const FilePath& path(ScriptID id) override;

		[[nodiscard]]
		Array<String> retrieveMessages() override;

		[[nodiscard]]
		const Array<FilePath>& getIncludedFiles(ScriptID id) override;

		[[nodiscard]]
		const Array<String>& getMessages(ScriptID id) override;

		void setSystemUpdateCallback(ScriptID id, const std::function<bool()>& callback) override;

		[[nodiscard]]
		const std::function<bool()>& getSystemUpdateCallback(ScriptID id) override;

		[[nodiscard]]
		AngelScript::asIScriptEngine* getEngine() override;

		/// The number of records in the table, the null script included.
		[[nodiscard]]
		size_t scriptCount() const noexcept { return m_scripts.size(); }

	private:
		AngelScript::asIScriptEngine* m_engine = nullptr;

		AssetHandleTable<ScriptData> m_scripts{ U"Script" };

		bool m_initialized = false;

		Array<String> m_messageBuffer;

		// Stands in for the records of ids the table does not hold (released or never issued).
		ScriptData m_unknown{ nullptr };

		[[nodiscard]]
		ScriptData& find(ScriptID id);

		ScriptID add(std::unique_ptr<ScriptData>&& data);

		void releaseEngine() noexcept;
	};

	/// Collects one AngelScript message: the log line "{}({}): {}: " and the buffer entry
	/// "[{}] {}({}): ", each followed by the message text.
	void ScriptMessageCallback(const void* message, Array<String>* buffer);
}
