// The check of a module whose build could end the process: Debian builds AngelScript with its
// assertions on, and one of them ends the process where the compiler takes a type whose name has
// 100 bytes or more. Such a module is built first in the program's helper process, together with
// what the program's engine holds of the shared entities the module takes from other modules (the
// modules that declared them, kept with the engine from their build on), since a module built
// without them stops at its first missing entity and never compiles the uses that would end the
// process. Here too is the helper's side: the request, its build and the answer.
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "base/Common.hpp"

namespace AngelScript
{
	class asIScriptEngine;
	class asIScriptModule;
}

namespace qrv
{
	/// The longest name of a type that AngelScript's compiler takes without ending the process.
	inline constexpr size_t MaxScriptTypeNameLength = 99;

	/// A section as the builder added it to its module.
	struct ScriptSection
	{
		std::string name;

		std::string text;

		int lineOffset = 0;

		bool operator==(const ScriptSection&) const = default;
	};

	/// Adds a section's text to a module. A length of 0 would have AngelScript read the text up to
	/// a zero byte, so an empty text goes in as one blank, which compiles the same.
	void AddScriptSection(AngelScript::asIScriptModule& module, const std::string& name, std::string_view text, int lineOffset);

	/// An identifier too long for a type's name, where it stands and what it names there.
	struct LongName
	{
		std::string text;

		std::string section;

		int row = 0;

		int column = 0;

		/// The name of a class or enum declared, of an interface or funcdef declared, or any other.
		enum Role { ClassOrEnum, InterfaceOrFuncdef, Other } role = Other;
	};

	/// A built module that declares shared entities, as a check of a module that takes them needs it.
	struct DeclaringModule
	{
		std::vector<ScriptSection> sections;

		/// The names of the shared entities it declares.
		std::vector<std::string> declared;

		/// The names of the shared entities it takes from other modules (declared external).
		std::vector<std::string> taken;

		/// Its type names of 100 bytes or more, each once, by their declaration.
		std::vector<LongName> longTypeNames;
	};

	/// The modules of one engine that declared shared entities, in the order they were built. Made
	/// with the engine's first such module and released with the engine; a module's entry goes
	/// when its module is discarded (the entities it declared may outlive it in a module that took
	/// them: a check then misses them and refuses, never builds without them).
	class SharedDeclarations
	{
	public:
		/// The engine's own (made at the first call).
		[[nodiscard]] static SharedDeclarations& Of(AngelScript::asIScriptEngine& engine);

		/// Notes a module just built; a module whose sections one still noted has already is noted once.
		void add(AngelScript::asIScriptModule& module, DeclaringModule declaring);

		/// The modules that declared what `taken` names, then those that declared what they take in
		/// turn, in the order they were built.
		[[nodiscard]] std::vector<const DeclaringModule*> declaring(std::vector<std::string> taken);

	private:
		struct Entry
		{
			DeclaringModule module;

			/// Held by its module as user data, so that a module made again under the same name is
			/// not taken for it.
			uint64 token = 0;
		};

		explicit SharedDeclarations(AngelScript::asIScriptEngine& engine) noexcept
			: m_engine{ engine } {}

		static void Release(AngelScript::asIScriptEngine* engine);

		void forgetDiscarded();

		AngelScript::asIScriptEngine& m_engine;

		std::vector<Entry> m_entries;

		uint64 m_nextToken = 1;
	};

	/// A check's request: the engine's properties, the sections of the module to check, and the
	/// modules to build and keep before it.
	[[nodiscard]] std::vector<uint8> WriteCheckRequest(const AngelScript::asIScriptEngine& engine, const std::vector<ScriptSection>& sections,
		const std::vector<std::vector<ScriptSection>>& before);

	/// What the build of a check's module met.
	struct CheckAnswer
	{
		/// The first shared entity the module takes from another module that no module of the
		/// request declared, when there was one.
		std::optional<std::string> missing;

		bool operator==(const CheckAnswer&) const = default;
	};

	/// Builds what a check's request holds in `engine`, set up as the script component's, keeping
	/// no module and initialising no global variable (that would run script code). None when the
	/// bytes are not exactly one request; nothing is built then.
	[[nodiscard]] std::optional<CheckAnswer> BuildCheckRequest(AngelScript::asIScriptEngine& engine, std::span<const uint8> request);

	/// How a check went.
	struct CheckResult
	{
		/// Builds: the build ended, with or without errors, as it will in the program. Ends: the
		/// build ended the helper. NotRun: nothing can be told of the build.
		enum Outcome { Builds, Ends, NotRun } outcome = NotRun;

		/// For NotRun: why, in a few words.
		std::string why;
	};

	/// Builds the request's module in the program's helper process.
	[[nodiscard]] CheckResult CheckInHelper(std::span<const uint8> request);
}
