// The script host component: one AngelScript engine, created on the first request for a
// script or for the engine itself, and the table of scripts built on it.
#pragma once
#include <functional>
#include <memory>
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "kernel/EngineInstance.hpp"
#include "script/ScriptCompileOption.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptModule;
	class asIScriptContext;
	class asIScriptFunction;
}

namespace qrv
{
	/// A built AngelScript module and its one execution context, shared between a script and its
	/// users so that a user keeps the module across a rebuild.
	struct ScriptModule
	{
		/// Not owned: the module stays in the AngelScript engine until the engine shuts down.
		AngelScript::asIScriptModule* module = nullptr;

		/// Owned: released with this record.
		AngelScript::asIScriptContext* context = nullptr;

		ScriptID scriptID = 0;

		bool withLineCues = false;

		ScriptModule() = default;

		ScriptModule(const ScriptModule&) = delete;

		ScriptModule& operator=(const ScriptModule&) = delete;

		~ScriptModule();
	};

	class IMorvaneScript : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneScript> Create();

		virtual ~IMorvaneScript() = default;

		virtual void init() = 0;

		virtual void shutdown() = 0;

		[[nodiscard]]
		virtual ScriptID createFromCode(StringView code, ScriptCompileOption option) = 0;

		[[nodiscard]]
		virtual ScriptID createFromFile(FilePathView path, ScriptCompileOption option) = 0;

		virtual void release(ScriptID id) = 0;

		[[nodiscard]]
		virtual bool isCompiled(ScriptID id) = 0;

		virtual bool reload(ScriptID id, ScriptCompileOption option) = 0;

		[[nodiscard]]
		virtual const std::shared_ptr<ScriptModule>& getModule(ScriptID id) = 0;

		[[nodiscard]]
		virtual AngelScript::asIScriptFunction* getFunction(ScriptID id, StringView declaration) = 0;

		[[nodiscard]]
		virtual Array<String> getFunctionDeclarations(ScriptID id, bool withParameterNames) = 0;

		[[nodiscard]]
		virtual const FilePath& path(ScriptID id) = 0;

		/// Moves out the compiler messages collected since the last call.
		[[nodiscard]]
		virtual Array<String> retrieveMessages() = 0;

		[[nodiscard]]
		virtual const Array<FilePath>& getIncludedFiles(ScriptID id) = 0;

		[[nodiscard]]
		virtual const Array<String>& getMessages(ScriptID id) = 0;

		virtual void setSystemUpdateCallback(ScriptID id, const std::function<bool()>& callback) = 0;

		[[nodiscard]]
		virtual const std::function<bool()>& getSystemUpdateCallback(ScriptID id) = 0;

		[[nodiscard]]
		virtual AngelScript::asIScriptEngine* getEngine() = 0;
	};
}
