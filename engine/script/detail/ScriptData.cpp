/*
 * Compiles a script from text or from a file into an engine module of its own and looks up
 * functions in it. FromCode, FromFile and reload all go through beginBuild, a ScriptBuilder and
 * finishBuild, in that order. A failed build still leaves a usable object: m_compiled stays false,
 * the host's messages are kept, and lookups return nothing.
 */
#include "script/detail/ScriptData.hpp"
#include <angelscript.h>
#include "base/UUID.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "script/detail/ScriptBuilder.hpp"

using namespace AngelScript;

namespace qrv
{
	// Gives back the reference that CreateContext handed to finishBuild; the context is null when
	// the build never got that far.
	ScriptModule::~ScriptModule()
	{
		if (context)
		{
			context->Release();
			context = nullptr;
		}
	}

	ScriptData::ScriptData(asIScriptEngine* engine)
		: m_engine{ engine }
		, m_module{ std::make_shared<ScriptModule>() } {}

	std::unique_ptr<ScriptData> ScriptData::FromCode(const StringView code, asIScriptEngine* engine, const int32 compileOption, IMorvaneScript& host)
	{
		auto data = std::make_unique<ScriptData>(engine);
		data->beginBuild(compileOption);

		ScriptBuilder builder;
		builder.beginModule(engine, data->m_moduleName.c_str());

		std::vector<std::string> includeList;
		const std::string utf8 = Unicode::ToUTF8(code);

		if (builder.addSectionFromMemory(includeList, "", utf8.c_str(), static_cast<unsigned>(utf8.size()), 0) < 0)
		{
			data->m_messages = host.retrieveMessages();
			return data;
		}

		data->finishBuild(builder, includeList, host);
		return data;
	}

	std::unique_ptr<ScriptData> ScriptData::FromFile(const FilePathView path, asIScriptEngine* engine, const int32 compileOption, IMorvaneScript& host)
	{
		auto data = std::make_unique<ScriptData>(engine);
		data->m_fullPath = FileSystem::FullPath(path);
		// Without a file the caller still gets an object, not null, holding the full path but
		// marked invalid.
		data->m_valid = false;

		if (not FileSystem::IsFile(path))
		{
			return data;
		}

		data->m_valid = true;
		data->beginBuild(compileOption);

		std::vector<std::string> includeList;
		data->buildFile(includeList, host);
		return data;
	}

	bool ScriptData::reload(const int32 compileOption, const ScriptID id, IMorvaneScript& host)
	{
		if (m_fullPath.isEmpty())
		{
			return false;
		}

		// A new object instead of a changed one: whoever still shares the old module keeps it and
		// its context. The cached functions belong to the old module, so they go too.
		m_module = std::make_shared<ScriptModule>();
		m_functionCache.clear();
		m_messages.clear();
		beginBuild(compileOption);

		std::vector<std::string> includeList;

		if (not buildFile(includeList, host))
		{
			return false;
		}

		// Set after a successful build only; after a failed one the new module keeps its default
		// ID.
		m_module->scriptID = id;
		return true;
	}

	asIScriptFunction* ScriptData::getFunction(const StringView declaration)
	{
		if (not m_compiled)
		{
			return nullptr;
		}

		if (const auto it = m_functionCache.find(declaration); it != m_functionCache.end())
		{
			return it->second;
		}

		const std::string text = Unicode::Narrow(declaration);
		// A space marks a full declaration: "void Main()" is looked up by declaration, "Main" by
		// name.
		asIScriptFunction* function = ((declaration.find(U' ') != StringView::npos)
			? m_module->module->GetFunctionByDecl(text.c_str())
			: m_module->module->GetFunctionByName(text.c_str()));

		// Failed lookups are not cached, so they are searched for again at each call.
		if (function)
		{
			m_functionCache.emplace(String{ declaration }, function);
		}

		return function;
	}

	Array<String> ScriptData::getFunctionDeclarations(const bool withParameterNames) const
	{
		Array<String> declarations;

		if (not m_compiled)
		{
			return declarations;
		}

		const asUINT count = m_module->module->GetFunctionCount();
		declarations.reserve(count);

		for (asUINT i = 0; i < count; ++i)
		{
			const asIScriptFunction* function = m_module->module->GetFunctionByIndex(i);
			declarations.push_back(Unicode::Widen(function->GetDeclaration(true, true, withParameterNames)));
		}

		return declarations;
	}

	void ScriptData::beginBuild(const int32 compileOption)
	{
		// A fresh name for each build, because beginModule replaces a module of the same name and
		// a reload would destroy the one still in use.
		m_moduleName = UUID::Generate().narrow();
		m_compileOption = compileOption;
		m_compiled = false;
		// The property is the reverse of the option's lowest bit: option 1 gives 0 and keeps line
		// cues, option 2 gives 1 and drops them. It belongs to the engine, so it is set again
		// before each build.
		m_engine->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, ((compileOption & 1) ? 0 : 1));
	}

	bool ScriptData::buildFile(std::vector<std::string>& includeList, IMorvaneScript& host)
	{
		ScriptBuilder builder;
		builder.beginModule(m_engine, m_moduleName.c_str());

		if (builder.addSectionFromFile(m_fullPath, includeList) < 0)
		{
			// Drops the list of an earlier build, which a reload would otherwise leave in place.
			m_includedFiles.clear();
			m_messages = host.retrieveMessages();
			return false;
		}

		return finishBuild(builder, includeList, host);
	}

	bool ScriptData::finishBuild(ScriptBuilder& builder, const std::vector<std::string>& includeList, IMorvaneScript& host)
	{
		// Filled before the build, so the included files are known even when compiling fails.
		m_includedFiles = ToUniqueFilePaths(includeList);

		if (builder.build() < 0)
		{
			m_messages = host.retrieveMessages();
			return false;
		}

		m_module->module = m_engine->GetModule(m_moduleName.c_str(), asGM_ONLY_IF_EXISTS);
		m_module->context = m_engine->CreateContext();
		m_module->withLineCues = ((m_compileOption & 1) != 0);
		// Set last, since getFunction and getFunctionDeclarations use the module pointer without a
		// check once this is true.
		m_compiled = true;
		return true;
	}

	void LogPlainText(const String& text)
	{
		LogToEngine(LogLevel::Plain, text);
	}

	Array<String> ToUniqueFilePaths(const std::vector<std::string>& files)
	{
		Array<String> paths;

		for (const std::string& file : files)
		{
			String path = Unicode::FromUTF8(file);

			// Keeps the first of equal paths and their order: a, b, a becomes a, b.
			if (std::find(paths.begin(), paths.end(), path) == paths.end())
			{
				paths.push_back(std::move(path));
			}
		}

		return paths;
	}
}
