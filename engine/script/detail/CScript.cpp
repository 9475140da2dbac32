#include "script/detail/CScript.hpp"
#include <angelscript.h>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptRun.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// Gives the engine a callback of the exact type it expects; buffer is the pointer handed
		// to SetMessageCallback in init.
		void MessageCallback(const asSMessageInfo* message, void* buffer)
		{
			ScriptMessageCallback(message, static_cast<Array<String>*>(buffer));
		}
	}

	void ScriptMessageCallback(const void* message_, Array<String>* buffer)
	{
		const asSMessageInfo& message = *static_cast<const asSMessageInfo*>(message_);
		const StringView type = ((message.type == asMSGTYPE_ERROR) ? U"error"
			: (message.type == asMSGTYPE_WARNING) ? U"warning" : U"info");
		// A null section or message becomes empty text, so widening never sees a null pointer. The
		// log line keeps the full section, while the buffer entry shortens it to the file name.
		const String section = Unicode::Widen(message.section ? message.section : "");
		const String text = Unicode::Widen(message.message ? message.message : "");

		LogPlainText(Fmt(U"{}({}): {}: ", section, message.row, type) + text);
		buffer->push_back(Fmt(U"[{}] {}({}): ", type, FileSystem::FileName(section), message.row) + text);
	}

	std::unique_ptr<IMorvaneScript> IMorvaneScript::Create()
	{
		return std::make_unique<CScript>();
	}

	CScript::CScript() = default;

	CScript::~CScript()
	{
		shutdown();
	}

	void CScript::init()
	{
		// Makes repeated calls cheap, which the create functions and getEngine rely on.
		if (m_initialized)
		{
			return;
		}

		m_engine = asCreateScriptEngine(23501);

		if (not m_engine)
		{
			throw EngineError{ U"asCreateScriptEngine() failed" };
		}

		// Set before anything is registered, so that complaints about registrations reach the
		// buffer too. The engine keeps the address of m_messageBuffer, which ties it to this
		// object.
		if (m_engine->SetMessageCallback(asFUNCTION(MessageCallback), &m_messageBuffer, asCALL_CDECL) < 0)
		{
			releaseEngine();
			throw EngineError{ U"SetMessageCallback() failed" };
		}

		m_engine->SetUserData(static_cast<IMorvaneScript*>(this), detail::ScriptHostUserData);
		SetUpScriptEngine(m_engine);

		auto nullScript = std::make_unique<ScriptData>(m_engine);

		if (not nullScript->isValid())
		{
			releaseEngine();
			throw EngineError{ U"Failed to create nullScript" };
		}

		m_scripts.setNullData(std::move(nullScript));
		// Set last: an init that throws earlier leaves the flag false, and the next request tries
		// again.
		m_initialized = true;
	}

	void CScript::shutdown()
	{
		if (not m_initialized)
		{
			return;
		}

		// Scripts go before the engine because their records own contexts that belong to it.
		m_scripts.destroy();
		releaseEngine();
		m_initialized = false;
	}

	ScriptID CScript::createFromCode(const StringView code, const ScriptCompileOption option)
	{
		init();

		if (code.isEmpty())
		{
			return 0;
		}

		return add(ScriptData::FromCode(code, m_engine, static_cast<int32>(option), *this));
	}

	ScriptID CScript::createFromFile(const FilePathView path, const ScriptCompileOption option)
	{
		init();

		if (path.isEmpty())
		{
			return 0;
		}

		return add(ScriptData::FromFile(path, m_engine, static_cast<int32>(option), *this));
	}

	void CScript::release(const ScriptID id)
	{
		m_scripts.erase(id);
	}

	bool CScript::isCompiled(const ScriptID id)
	{
		return find(id).isCompiled();
	}

	bool CScript::reload(const ScriptID id, const ScriptCompileOption option)
	{
		ScriptData* data = m_scripts[id];
		return (data && data->reload(static_cast<int32>(option), id, *this));
	}

	const std::shared_ptr<ScriptModule>& CScript::getModule(const ScriptID id)
	{
		return find(id).getModule();
	}

	asIScriptFunction* CScript::getFunction(const ScriptID id, const StringView declaration)
	{
		return find(id).getFunction(declaration);
	}

	Array<String> CScript::getFunctionDeclarations(const ScriptID id, const bool withParameterNames)
	{
		return find(id).getFunctionDeclarations(withParameterNames);
	}

	const FilePath& CScript::path(const ScriptID id)
	{
		return find(id).path();
	}

	Array<String> CScript::retrieveMessages()
	{
		// Leaves the same array object behind, empty, so the address the engine holds stays valid.
		return std::exchange(m_messageBuffer, {});
	}

	const Array<FilePath>& CScript::getIncludedFiles(const ScriptID id)
	{
		return find(id).getIncludedFiles();
	}

	const Array<String>& CScript::getMessages(const ScriptID id)
	{
		return find(id).getMessages();
	}

	void CScript::setSystemUpdateCallback(const ScriptID id, const std::function<bool()>& callback)
	{
		if (ScriptData* data = m_scripts[id])
		{
			data->setSystemUpdateCallback(callback);
		}
	}

	const std::function<bool()>& CScript::getSystemUpdateCallback(const ScriptID id)
	{
		return find(id).getSystemUpdateCallback();
	}

	asIScriptEngine* CScript::getEngine()
	{
		init();
		return m_engine;
	}

	// The reference belongs to the table's record or to m_unknown, so getters that return
	// references are good only until that script is released.
	ScriptData& CScript::find(const ScriptID id)
	{
		ScriptData* data = m_scripts[id];
		return (data ? *data : m_unknown);
	}

	ScriptID CScript::add(std::unique_ptr<ScriptData>&& data)
	{
		if (not data->isValid())
		{
			return 0;
		}

		// Taken before the move empties data. If the table answers 0, the record may already be
		// gone, so it is not touched.
		ScriptData* record = data.get();
		const ScriptID id = m_scripts.add(std::move(data));

		if (id != 0)
		{
			record->setScriptID(id);
		}

		return id;
	}

	void CScript::releaseEngine() noexcept
	{
		if (m_engine)
		{
			m_engine->ShutDownAndRelease();
			m_engine = nullptr;
		}
	}
}
