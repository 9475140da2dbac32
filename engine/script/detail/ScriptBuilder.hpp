// Turns one top-level script (a file or a text) and every file it includes into one AngelScript
// module. A small preprocessor runs over each section first: conditional blocks are removed,
// include directives resolved, pragma directives refused, a leading "#!" line and metadata blocks in
// square brackets blanked. Removed text becomes blanks with every line break kept, so the
// compiler's row numbers still match the file. Works on 8-bit text (UTF-8 script text and paths).
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include "base/FileSystem.hpp"
#include "script/detail/ScriptCheck.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptModule;
}

namespace qrv
{
	class ScriptBuilder
	{
	public:
		/// 0, or -1 when engine is null or no module could be made. A module of the same name is
		/// replaced.
		int beginModule(AngelScript::asIScriptEngine* engine, const char* moduleName);

		/// 1 when the section was added, 0 when a section of that name (ignoring case) already was,
		/// negative on failure. A length of 0 takes the text up to its terminating zero.
		int addSectionFromMemory(std::vector<std::string>& includeList, const char* sectionName,
			const char* code, unsigned length = 0, int lineOffset = 0);

		/// As above, reading a file or an embedded resource; -1 without a message when it cannot be
		/// opened.
		int addSectionFromFile(const FilePath& path, std::vector<std::string>& includeList);

		/// The module's Build result when negative, otherwise 0. -1 with an error, before the
		/// compiler runs, when a type's name is longer than the script compiler can take where the
		/// module uses it (declared in the module, or in a module it takes shared entities from).
		int build();

	private:
		struct CaseInsensitiveLess
		{
			bool operator()(const std::string& a, const std::string& b) const noexcept;
		};

		AngelScript::asIScriptEngine* m_engine = nullptr;

		AngelScript::asIScriptModule* m_module = nullptr;

		std::string m_modifiedScript;

		std::string m_currentClass;

		std::string m_currentNamespace;

		std::set<std::string, CaseInsensitiveLess> m_includedScripts;

		// Nothing defines a word, so every conditional block is excluded.
		std::set<std::string> m_definedWords;

		// Of every section added since beginModule.
		std::vector<LongName> m_longNames;

		// A shared entity a section declares or takes from another module (external), by its name
		// without its namespace.
		struct SharedName
		{
			std::string name;

			bool external = false;
		};

		std::vector<SharedName> m_sharedNames;

		std::vector<ScriptSection> m_sections;

		// Notes the section's long identifiers and its shared entities.
		void recordNames(const std::string& section, int lineOffset);

		// After a build: the module noted with the engine when it declares shared entities.
		void noteSharedDeclarations();

		// -1, with an error at the name to blame, when the module declares a type with a name too
		// long for the compiler, or takes shared entities from a module that does, and its build
		// ends the compiler's process, or when that could not be checked; otherwise 0.
		int refuseLongTypeNames();

		// What the module's build does in the helper, after the modules it takes shared entities
		// from, with each of `shortened` (identifiers) made a short name that none of them has.
		[[nodiscard]] CheckResult checkBuild(const std::vector<const DeclaringModule*>& declaring, const std::vector<std::string_view>& shortened) const;

		// Calls visit(position, identifier, text) for every identifier token of the text.
		template <class Visit>
		void forEachIdentifier(const std::string& text, Visit&& visit) const;

		bool markIncluded(const std::string& name);

		int processSection(std::string code, const std::string& sectionName, int lineOffset, std::vector<std::string>& includeList);

		int loadIncludedFile(const std::string& fileName, std::vector<std::string>& includeList);

		// The token at pos: its class and its length (at least 1 while text remains).
		int token(size_t pos, size_t& length) const;

		void blank(size_t pos, size_t length);

		// Passes over tokens up to and including the first whose first byte is one of stops (stop
		// is that byte, or 0 at the end of the text).
		size_t skipPast(size_t pos, const char* stops, char& stop) const;

		size_t skipExcludedCode(size_t pos);

		size_t skipStatement(size_t pos);

		size_t extractMetadata(size_t pos);

		size_t skipWhitespaceAndComments(size_t pos) const;
	};

	/// An 8-bit path made absolute against the current directory, with '\\' turned into '/' and the
	/// "/./" and "/../" steps resolved.
	[[nodiscard]]
	std::string ToAbsolutePath(std::string_view path);
}
