/*
 * Turns script text into the sections of one AngelScript module and builds it. Text from memory or
 * a file takes one path: conditional code and directives are blanked in place, long and shared
 * names are recorded, the section joins the module, then its includes go the same way,
 * recursively. The scans share m_modifiedScript, which holds one section at a time and is
 * overwritten by the next. beginModule must come first, as it sets the engine and module and
 * clears what the previous module left; build comes last, checks long type names before compiling,
 * and notes shared declarations for later modules.
 */
#include "script/detail/ScriptBuilder.hpp"
#include <angelscript.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <utility>
#include <string>
#include "base/BinaryReader.hpp"
#include "base/TextEncoding.hpp"
#include "base/TextReader.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		char ToLowerASCII(const char ch) noexcept
		{
			return (('A' <= ch) && (ch <= 'Z')) ? static_cast<char>(ch + 32) : ch;
		}

		// A colon anywhere makes a name absolute, so "C:/a.as" is taken as it stands.
		[[nodiscard]]
		bool IsRelative(const std::string_view name) noexcept
		{
			return (not name.starts_with('/')) && (not name.starts_with('\\')) && (name.find(':') == std::string_view::npos);
		}

		void WriteError(asIScriptEngine* engine, const std::string& section, const std::string& text, const int row = 0, const int column = 0)
		{
			engine->WriteMessage(section.c_str(), row, column, asMSGTYPE_ERROR, text.c_str());
		}

		// The names among `names` that a type is declared with, each once, by its first (its
		// declaration), after those `types` has.
		void AddTypeNames(const std::vector<LongName>& names, std::vector<const LongName*>& types)
		{
			for (const LongName& name : names)
			{
				if ((name.role != LongName::Other)
					&& std::none_of(types.begin(), types.end(), [&name](const LongName* type) { return (type->text == name.text); }))
				{
					// Only the address is kept, so the vector behind `names` must outlive `types`
					// and must not grow meanwhile.
					types.push_back(&name);
				}
			}
		}
	}

	// Orders strings by their bytes with A to Z folded to lower case, so "Main.as" and "main.as"
	// are equivalent. When one string is a prefix of the other, the shorter comes first.
	bool ScriptBuilder::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const noexcept
	{
		const size_t n = std::min(a.size(), b.size());

		for (size_t i = 0; i < n; ++i)
		{
			// Compared as unsigned, bytes from 128 up sort after ASCII even where char is signed.
			const unsigned char ca = static_cast<unsigned char>(ToLowerASCII(a[i]));
			const unsigned char cb = static_cast<unsigned char>(ToLowerASCII(b[i]));

			if (ca != cb)
			{
				return (ca < cb);
			}
		}

		return (a.size() < b.size());
	}

	// Returns 0, or -1 without an engine or module. The words in m_definedWords are not reset
	// here, so they carry over from one module to the next.
	int ScriptBuilder::beginModule(asIScriptEngine* engine, const char* moduleName)
	{
		if (not engine)
		{
			return -1;
		}

		m_engine = engine;
		// asGM_ALWAYS_CREATE discards an existing module of this name, so building again starts
		// from an empty one.
		m_module = engine->GetModule(moduleName, asGM_ALWAYS_CREATE);

		if (not m_module)
		{
			return -1;
		}

		m_includedScripts.clear();
		m_currentClass.clear();
		m_currentNamespace.clear();
		m_longNames.clear();
		m_sharedNames.clear();
		m_sections.clear();
		return 0;
	}

	// Returns 1 when the section was added, 0 when its name was already taken in this module, and
	// a negative value on failure. Null code still adds a section, an empty one.
	int ScriptBuilder::addSectionFromMemory(std::vector<std::string>& includeList, const char* sectionName,
		const char* code, const unsigned length, const int lineOffset)
	{
		const std::string name = (sectionName ? sectionName : "");

		if (not markIncluded(name))
		{
			return 0;
		}

		std::string text;

		if (code)
		{
			// A length of 0 means that the code is null-terminated and is taken whole.
			text.assign(code, (length ? length : std::strlen(code)));
		}

		const int result = processSection(std::move(text), name, lineOffset, includeList);
		return (result < 0) ? result : 1;
	}

	// Has the same results as addSectionFromMemory: 1 added, 0 already included, negative on
	// failure.
	int ScriptBuilder::addSectionFromFile(const FilePath& path, std::vector<std::string>& includeList)
	{
		const std::string name = path.narrow();

		if (not markIncluded(name))
		{
			return 0;
		}

		auto reader = std::make_unique<BinaryReader>(path);

		if (not reader->isOpen())
		{
			return -1;
		}

		std::string text;

		const TextEncoding encoding = Unicode::GetTextEncoding(*reader);

		switch (encoding)
		{
		case TextEncoding::UTF16LE:
		case TextEncoding::UTF16BE:
			// The text is scanned as bytes, so UTF-16 is converted to UTF-8 first; the TextReader
			// takes over the open reader.
			text = TextReader{ std::move(reader) }.readAll().toUTF8();
			break;
		case TextEncoding::UTF8_WITH_BOM:
		default:
			{
				// Drops the byte order mark: a marked file of 10 bytes gives 7 bytes of text, read
				// from offset 3.
				const int64 skip = ((encoding == TextEncoding::UTF8_WITH_BOM) ? 3 : 0);
				const int64 size = reader->size();
				text.resize(static_cast<size_t>(std::max<int64>(size - skip, 0)));

				// A short read fails the call, so a truncated script never reaches the module.
				if (reader->read(text.data(), skip, static_cast<int64>(text.size())) != static_cast<int64>(text.size()))
				{
					return -1;
				}
			}
			break;
		}

		const int result = processSection(std::move(text), name, 0, includeList);
		return (result < 0) ? result : 1;
	}

	int ScriptBuilder::build()
	{
		// This has to run before Build(), which could otherwise end the whole process on a long
		// type name.
		if (const int refused = refuseLongTypeNames(); refused < 0)
		{
			return refused;
		}

		const int result = m_module->Build();
		if (result < 0)
		{
			return result;
		}

		// Reached only after a successful build, so later modules never look for shared entities
		// in one that failed.
		noteSharedDeclarations();
		return 0;
	}

	// Records what this module shares, so that the check of a later module taking those entities
	// can build this one first. The record holds copies of the names and sections, because
	// beginModule clears the builder's own.
	void ScriptBuilder::noteSharedDeclarations()
	{
		DeclaringModule declaring;
		for (const SharedName& shared : m_sharedNames)
		{
			(shared.external ? declaring.taken : declaring.declared).push_back(shared.name);
		}
		// A module that only takes shared entities has nothing to offer a later one.
		if (declaring.declared.empty())
		{
			return;
		}

		std::vector<const LongName*> types;
		AddTypeNames(m_longNames, types);
		for (const LongName* type : types)
		{
			declaring.longTypeNames.push_back(*type);
		}
		declaring.sections = m_sections;
		SharedDeclarations::Of(*m_engine).add(*m_module, std::move(declaring));
	}

	// Reads the processed text of the section in a single token scan that does two jobs: it notes
	// identifiers too long for a type name with the role they are declared in, and it collects the
	// names of shared and external declarations. Rows count from 1 plus lineOffset, columns from
	// 1: with a line break at index 9, a name at index 14 is in column 5.
	void ScriptBuilder::recordNames(const std::string& section, const int lineOffset)
	{
		const size_t size = m_modifiedScript.size();
		int row = 1;
		size_t lineStart = 0;
		// The last two tokens that are not blanks or comments.
		std::string_view previous, beforePrevious;
		// Between "funcdef" and its '(': the return type, then the funcdef's name.
		bool inFuncdef = false;
		// In a declaration whose first words name it shared (or external): the words, then the
		// name after its kind (a class, an interface, an enum), or the last identifier before its
		// '(' (a funcdef, a function). A word "shared" elsewhere at worst names a module's entity
		// it has not, which only makes its checks send more.
		enum class Shared { None, Words, Name, BeforeParen } shared = Shared::None;
		bool external = false;
		std::string_view lastIdentifier;

		for (size_t pos = 0; pos < size;)
		{
			size_t length;
			const int tokenClass = token(pos, length);
			length = std::min(length, (size - pos));
			const std::string_view text{ m_modifiedScript.data() + pos, length };

			if ((tokenClass != asTC_WHITESPACE) && (tokenClass != asTC_COMMENT))
			{
				// Names within the limit need no check, so they are not kept.
				if ((tokenClass == asTC_IDENTIFIER) && (length > MaxScriptTypeNameLength))
				{
					LongName name{ std::string{ text }, section, (row + lineOffset), static_cast<int>(pos - lineStart + 1), LongName::Other };
					// Looks ahead because a funcdef's own name is the identifier right before its
					// '('. A long return type is followed by something else and keeps the role
					// Other.
					const size_t next = skipWhitespaceAndComments(pos + length);

					// A mixin class is no type, so the word before "class" matters too.
					if (((previous == "class") && (beforePrevious != "mixin")) || (previous == "enum"))
					{
						name.role = LongName::ClassOrEnum;
					}
					else if ((previous == "interface") || (inFuncdef && (next < size) && (m_modifiedScript[next] == '(')))
					{
						name.role = LongName::InterfaceOrFuncdef;
					}

					m_longNames.push_back(std::move(name));
				}

				if ((text == "{") || (text == ";") || (text == "("))
				{
					// The name was classified one token earlier, by looking ahead, so the '('
					// itself can end the funcdef.
					inFuncdef = false;
				}
				else if (text == "funcdef")
				{
					inFuncdef = true;
				}

				if ((tokenClass == asTC_IDENTIFIER) && ((text == "shared") || (text == "external"))
					&& ((shared == Shared::None) || (shared == Shared::Words)))
				{
					// In "external shared class A;" the first word sets the flag and "shared"
					// keeps it, as the state is already Words. Coming from None, a flag left by an
					// earlier declaration is dropped.
					external = (((shared == Shared::Words) && external) || (text == "external"));
					shared = Shared::Words;
				}
				else if (shared == Shared::Words)
				{
					if ((text == "class") || (text == "interface") || (text == "enum"))
					{
						shared = Shared::Name;
					}
					else if ((text != "abstract") && (text != "final"))
					{
						// A funcdef's return type follows, or this is a function's.
						shared = Shared::BeforeParen;
						lastIdentifier = ((tokenClass == asTC_IDENTIFIER) ? text : std::string_view{});
					}
				}
				else if (shared == Shared::Name)
				{
					if (tokenClass == asTC_IDENTIFIER)
					{
						m_sharedNames.push_back(SharedName{ std::string{ text }, external });
					}
					// Only the token right after the kind can be the name; whatever it was, the
					// declaration is done with.
					shared = Shared::None;
				}
				else if (shared == Shared::BeforeParen)
				{
					if (text == "(")
					{
						if (not lastIdentifier.empty())
						{
							m_sharedNames.push_back(SharedName{ std::string{ lastIdentifier }, external });
						}
						shared = Shared::None;
					}
					else if ((text == ";") || (text == "{") || (text == "}") || (text == "="))
					{
						// None of these can come before a parameter list, so this was no function
						// or funcdef and nothing is recorded.
						shared = Shared::None;
					}
					else if (tokenClass == asTC_IDENTIFIER)
					{
						// Each identifier replaces the one before: in "shared Foo@ make(" Foo
						// gives way to make, which the '(' then records.
						lastIdentifier = text;
					}
				}

				// These are views into m_modifiedScript, so the text must not change during the
				// scan.
				beforePrevious = previous;
				previous = text;
			}

			// Line breaks inside comments and long strings count as well. Counting after the token
			// is handled gives a name the row it starts on.
			for (size_t i = pos; i < (pos + length); ++i)
			{
				if (m_modifiedScript[i] == '\n')
				{
					++row;
					lineStart = (i + 1);
				}
			}

			pos += length;
		}
	}

	// Debian builds AngelScript with its assertions on, and one of them (a sanity check on the
	// names of types) ends the whole process where the compiler asks whether a type whose name
	// has 100 bytes or more is an enum: at the declaration of such a class or enum, and wherever
	// compiled code takes such an interface or funcdef as a type (a variable, a parameter, a
	// cast, a call of a method or a function handle that has one), which only the whole module
	// tells. A module that declares a type named that long, or takes shared entities from a
	// module that does, is built first in the program's helper process, and refused when the
	// build ends the helper: what the compiler compiles still compiles. Other names of that
	// length (variables, functions, namespaces) are no type's and need no check.
	int ScriptBuilder::refuseLongTypeNames()
	{
		// What the module takes from other modules comes with the modules that declared it. The
		// long names that a type is declared with, each once, by its declaration: the module's,
		// then those of the modules it takes from.
		std::vector<std::string> taken;
		// Only external names tie this module to others; shared entities it declares itself are in
		// its own sections.
		for (const SharedName& shared : m_sharedNames)
		{
			if (shared.external)
			{
				taken.push_back(shared.name);
			}
		}
		const std::vector<const DeclaringModule*> declaring = (taken.empty() ? std::vector<const DeclaringModule*>{}
			: SharedDeclarations::Of(*m_engine).declaring(std::move(taken)));
		std::vector<const LongName*> types;
		// The module's own names go in first, so they are also the first to be tried and blamed
		// below.
		AddTypeNames(m_longNames, types);
		for (const DeclaringModule* module : declaring)
		{
			AddTypeNames(module->longTypeNames, types);
		}
		// Without a long type name no helper process is started.
		if (types.empty())
		{
			return 0;
		}

		const CheckResult check = checkBuild(declaring, {});
		if (check.outcome == CheckResult::Builds)
		{
			return 0;
		}
		// A check that did not run proves nothing, so the module is refused rather than built in
		// this process at its own risk.
		if (check.outcome == CheckResult::NotRun)
		{
			const LongName& name = *types.front();
			WriteError(m_engine, name.section, ("The check of a type name of " + std::to_string(name.text.size()) + " bytes could not run ("
				+ check.why + "); a type's name of at most " + std::to_string(MaxScriptTypeNameLength) + " bytes needs none"), name.row, name.column);
			return -1;
		}

		// The name to blame is the one whose use ends the build alone, with every other type's long
		// name made short; the first that does, as the compiler meets the declarations. Failing
		// that (a second check that could not run), a class or an enum, whose declaration alone ends
		// the compiler, else the first.
		const LongName* blamed = nullptr;
		// Tries one name per round: with types A, B and C, the second round shortens A and C and
		// leaves B long. Every round costs a helper build, and a single type skips the loop, as
		// only it can be to blame.
		for (size_t i = 0; (i < types.size()) && (types.size() > 1) && (not blamed); ++i)
		{
			std::vector<std::string_view> others;
			for (const LongName* type : types)
			{
				// Comparing addresses is enough, since AddTypeNames keeps each text once.
				if (type != types[i])
				{
					others.push_back(type->text);
				}
			}
			const CheckResult alone = checkBuild(declaring, others);
			if (alone.outcome == CheckResult::NotRun)
			{
				break;
			}
			if (alone.outcome == CheckResult::Ends)
			{
				blamed = types[i];
			}
		}
		if (not blamed)
		{
			const auto classOrEnum = std::find_if(types.begin(), types.end(), [](const LongName* type) { return (type->role == LongName::ClassOrEnum); });
			blamed = ((classOrEnum != types.end()) ? *classOrEnum : types.front());
		}

		WriteError(m_engine, blamed->section, ("Type name of " + std::to_string(blamed->text.size()) + " bytes is longer than the "
			+ std::to_string(MaxScriptTypeNameLength) + " a type's name may have"), blamed->row, blamed->column);
		return -1;
	}

	// Builds copies of this module and of those it takes from in the helper process and reports
	// how that went. Names in `shortened` are replaced in the copies; the builder's own sections
	// stay as they are.
	CheckResult ScriptBuilder::checkBuild(const std::vector<const DeclaringModule*>& declaring, const std::vector<std::string_view>& shortened) const
	{
		// Each shortened name becomes one that no identifier of the modules is, in all of them alike.
		std::vector<std::pair<std::string_view, std::string>> renames;
		if (not shortened.empty())
		{
			// The set holds views into the sections of this module and the declaring ones, which
			// stay unchanged during the call.
			std::unordered_set<std::string_view> identifiers;
			const auto note = [&](const std::vector<ScriptSection>& sections) {
				for (const ScriptSection& section : sections)
				{
					forEachIdentifier(section.text, [&identifiers](size_t, const std::string_view identifier, const std::string&) { identifiers.insert(identifier); });
				}
			};
			note(m_sections);
			for (const DeclaringModule* module : declaring)
			{
				note(module->sections);
			}
			// n also moves past names in use, while renames.size() indexes the next name to
			// replace: if a script already contains checked0, the first replacement is checked1.
			for (size_t n = 0; renames.size() < shortened.size(); ++n)
			{
				std::string name = ("checked" + std::to_string(n));
				if (not identifiers.contains(name))
				{
					renames.emplace_back(shortened[renames.size()], std::move(name));
				}
			}
		}

		// Applied to every module with the same table, so a shared entity still has one name on
		// both sides.
		const auto renamed = [&](const std::vector<ScriptSection>& sections) {
			std::vector<ScriptSection> copies = sections;
			if (renames.empty())
			{
				return copies;
			}
			for (ScriptSection& copy : copies)
			{
				std::string text;
				size_t copied = 0;
				forEachIdentifier(copy.text, [&](const size_t pos, const std::string_view identifier, const std::string& all) {
					const auto rename = std::find_if(renames.begin(), renames.end(), [identifier](const auto& r) { return (r.first == identifier); });
					if (rename != renames.end())
					{
						// Copies the stretch since the last replacement, then the new name. For "a
						// LONG b" this appends "a " and the replacement and sets copied to 6,
						// leaving " b" for the append after the loop.
						text.append(all, copied, (pos - copied));
						text += rename->second;
						copied = (pos + identifier.size());
					}
				});
				text.append(copy.text, copied);
				copy.text = std::move(text);
			}
			return copies;
		};

		std::vector<std::vector<ScriptSection>> before;
		for (const DeclaringModule* module : declaring)
		{
			before.push_back(renamed(module->sections));
		}
		return CheckInHelper(WriteCheckRequest(*m_engine, renamed(m_sections), before));
	}

	// Calls visit with the position, the identifier and the whole text for each identifier token,
	// so words in strings and comments are passed over. It works on any text, whereas token()
	// reads only m_modifiedScript.
	template <class Visit>
	void ScriptBuilder::forEachIdentifier(const std::string& text, Visit&& visit) const
	{
		for (size_t pos = 0; pos < text.size();)
		{
			asUINT length = 0;
			const int tokenClass = m_engine->ParseToken((text.data() + pos), (text.size() - pos), &length);
			// At least 1, so the loop always advances, and at most what is left of the text.
			const size_t size = std::min<size_t>(std::max<asUINT>(length, 1), (text.size() - pos));
			if (tokenClass == asTC_IDENTIFIER)
			{
				visit(pos, std::string_view{ (text.data() + pos), size }, text);
			}
			pos += size;
		}
	}

	// True only the first time a name is seen since beginModule; callers skip the section
	// otherwise.
	bool ScriptBuilder::markIncluded(const std::string& name)
	{
		return m_includedScripts.insert(name).second;
	}

	// Classifies the token at pos, which must lie before the end of the text: ParseToken takes a
	// length of 0 to mean a null-terminated string.
	int ScriptBuilder::token(const size_t pos, size_t& length) const
	{
		asUINT tokenLength = 0;
		const int tokenClass = m_engine->ParseToken(m_modifiedScript.data() + pos, (m_modifiedScript.size() - pos), &tokenLength);
		// The tokenizer always moves on, so a scan can never stall.
		length = std::max<size_t>(tokenLength, 1);
		return tokenClass;
	}

	// Overwrites with spaces instead of erasing. Line breaks and the length stay, so rows and
	// columns in compiler messages still fit the script, and positions and sizes held by the scans
	// remain valid.
	void ScriptBuilder::blank(const size_t pos, const size_t length)
	{
		const size_t end = std::min(pos + length, m_modifiedScript.size());

		for (size_t i = pos; i < end; ++i)
		{
			if (m_modifiedScript[i] != '\n')
			{
				m_modifiedScript[i] = ' ';
			}
		}
	}

	size_t ScriptBuilder::skipWhitespaceAndComments(size_t pos) const
	{
		while (pos < m_modifiedScript.size())
		{
			size_t length;
			const int tokenClass = token(pos, length);

			if ((tokenClass != asTC_WHITESPACE) && (tokenClass != asTC_COMMENT))
			{
				break;
			}

			pos += length;
		}

		return pos;
	}

	// Runs two passes over the text, adds the result to the module and then loads the includes.
	// Conditional blocks go first, so that an include in excluded code is already blank when the
	// second pass looks for directives. Returns 0, or a negative value on failure.
	int ScriptBuilder::processSection(std::string code, const std::string& sectionName, const int lineOffset, std::vector<std::string>& includeList)
	{
		m_modifiedScript = std::move(code);
		std::vector<std::string> includes;
		const size_t size = m_modifiedScript.size();

		// Conditional blocks
		{
			// Counts the blocks kept so far whose #endif still has to be blanked. An #endif
			// without such a block stays in the text.
			int openBlocks = 0;
			size_t pos = 0;

			while (pos < size)
			{
				size_t length;
				const int tokenClass = token(pos, length);

				if ((tokenClass == asTC_UNKNOWN) && (m_modifiedScript[pos] == '#') && ((pos + 1) < size))
				{
					const size_t start = pos;
					pos += 1;
					token(pos, length);
					const std::string word = m_modifiedScript.substr(pos, length);
					pos += length;

					if (word == "if")
					{
						// Looks ahead with its own position; pos moves on only once a word is
						// found, so an #if without one is left in the text.
						size_t next = pos;
						size_t nextLength;
						int nextClass = ((next < size) ? token(next, nextLength) : asTC_UNKNOWN);

						if ((next < size) && (nextClass == asTC_WHITESPACE))
						{
							next += nextLength;
							nextClass = ((next < size) ? token(next, nextLength) : asTC_UNKNOWN);
						}

						if ((next < size) && (nextClass == asTC_IDENTIFIER))
						{
							const std::string identifier = m_modifiedScript.substr(next, nextLength);
							pos = (next + nextLength);
							blank(start, (pos - start));

							// For a defined word only the two directive lines' own tokens are
							// blanked. Otherwise the body and its #endif are blanked at once, and
							// openBlocks must not count the block.
							if (m_definedWords.contains(identifier))
							{
								++openBlocks;
							}
							else
							{
								pos = skipExcludedCode(pos);
							}
						}
					}
					else if ((word == "endif") && (openBlocks > 0))
					{
						blank(start, (pos - start));
						--openBlocks;
					}

					continue;
				}

				pos += length;
			}
		}

		// Declarations and directives
		{
			size_t pos = 0;

			while (pos < size)
			{
				size_t length;
				const int tokenClass = token(pos, length);
				const std::string_view text{ m_modifiedScript.data() + pos, length };

				// Modifiers are stepped over one by one, so that the kind after them is what the
				// next round sees.
				if ((tokenClass == asTC_WHITESPACE) || (tokenClass == asTC_COMMENT)
					|| (text == "shared") || (text == "abstract") || (text == "mixin") || (text == "external"))
				{
					pos += length;
				}
				else if (m_currentClass.empty() && ((text == "class") || (text == "interface")))
				{
					pos = skipWhitespaceAndComments(pos + length);

					if ((pos < size) && (token(pos, length) == asTC_IDENTIFIER))
					{
						m_currentClass = m_modifiedScript.substr(pos, length);

						char stop = 0;
						// Moves past any base list into the body, whose members are then scanned
						// like statements at the top level.
						pos = skipPast((pos + length), "{;", stop);

						// A declaration without a body ends at ';'.
						if (stop == ';')
						{
							m_currentClass.clear();
						}
					}
				}
				else if ((not m_currentClass.empty()) && (text == "}"))
				{
					// skipStatement consumes the braces of member functions, so a '}' met here is
					// the end of the class.
					m_currentClass.clear();
					pos += length;
				}
				else if (text == "namespace")
				{
					pos = skipWhitespaceAndComments(pos + length);

					if (pos < size)
					{
						// Nested namespaces join up: B inside A gives "A::B", and the matching '}'
						// cuts that back to "A".
						if (not m_currentNamespace.empty())
						{
							m_currentNamespace += "::";
						}

						token(pos, length);
						m_currentNamespace += m_modifiedScript.substr(pos, length);
						pos += length;
					}

					char stop = 0;
					pos = skipPast(pos, "{", stop);
				}
				else if ((not m_currentNamespace.empty()) && m_currentClass.empty() && (text == "}"))
				{
					const size_t separator = m_currentNamespace.rfind("::");
					m_currentNamespace.resize((separator == std::string::npos) ? 0 : separator);
					pos += length;
				}
				else if (text == "[")
				{
					pos = extractMetadata(pos);
				}
				else if ((m_modifiedScript[pos] == '#') && ((pos + 1) < size))
				{
					const size_t start = pos;
					size_t wordLength;
					const int wordClass = token(pos + 1, wordLength);
					const std::string_view word{ m_modifiedScript.data() + pos + 1, wordLength };

					if ((wordClass == asTC_IDENTIFIER) && (word == "include"))
					{
						pos += (1 + wordLength);

						if ((pos < size) && (token(pos, length) == asTC_WHITESPACE))
						{
							pos += length;
						}

						if (pos < size)
						{
							const int valueClass = token(pos, length);
							const char quote = m_modifiedScript[pos];

							// A length above 2 rules out empty quotes. For "a.as" the token has 6
							// characters, of which the inner 4 are the name.
							if ((valueClass == asTC_VALUE) && (length > 2) && ((quote == '"') || (quote == '\'')))
							{
								// Only collected here: loading a file now would overwrite the text
								// being scanned.
								includes.push_back(m_modifiedScript.substr(pos + 1, length - 2));
								pos += length;
								blank(start, (pos - start));
							}
						}
					}
					else if ((wordClass == asTC_IDENTIFIER) && (word == "pragma"))
					{
						WriteError(m_engine, sectionName, "Invalid #pragma directive");
						// Fails before the section has been added to the module.
						return -1;
					}
					else if ((wordClass != asTC_IDENTIFIER) && (m_modifiedScript[pos + 1] == '!'))
					{
						// Blanks a "#!" line up to its line break, so that the rows below keep
						// their numbers.
						const size_t lineEnd = m_modifiedScript.find('\n', pos);
						const size_t end = ((lineEnd == std::string::npos) ? size : lineEnd);
						blank(pos, (end - pos));
						pos = end;
					}
					else
					{
						pos += 1;
					}
				}
				else
				{
					pos = skipStatement(pos);
				}
			}
		}

		// Needs the fully blanked text, so that names in excluded code are not recorded, and has
		// to come before the includes replace it.
		recordNames(sectionName, lineOffset);

		// Makes the engine keep its own copy of the code, since m_modifiedScript is reused before
		// the module is built.
		m_engine->SetEngineProperty(asEP_COPY_SCRIPT_SECTIONS, 1);
		AddScriptSection(*m_module, sectionName, m_modifiedScript, lineOffset);
		// Kept for the helper's check and for modules that later take shared entities from this
		// one.
		m_sections.push_back(ScriptSection{ sectionName, m_modifiedScript, lineOffset });

		if (includes.empty())
		{
			return 0;
		}

		const size_t separator = sectionName.find_last_of("/\\");
		// The directory with its separator: "scripts/main.as" gives "scripts/", so an include of
		// "a.as" becomes "scripts/a.as". Without a separator it is empty.
		const std::string base = ((separator == std::string::npos) ? std::string{} : sectionName.substr(0, separator + 1));

		for (const std::string& include : includes)
		{
			const std::string name = (IsRelative(include) ? (base + include) : include);
			// Added before the test for duplicates, so the list also names files that are already
			// included.
			includeList.push_back(name);

			const std::string absolutePath = ToAbsolutePath(name);

			// Marked under the absolute path before loading: two spellings of one file count as
			// one, and files that include each other do not recurse forever.
			if (markIncluded(absolutePath))
			{
				if (const int result = loadIncludedFile(absolutePath, includeList); result < 0)
				{
					return result;
				}
			}
		}

		return 0;
	}

	// Reads an included file and processes it as a section named by its path, so its own relative
	// includes resolve against its directory. The file is closed on every way out.
	int ScriptBuilder::loadIncludedFile(const std::string& fileName, std::vector<std::string>& includeList)
	{
		const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{ std::fopen(fileName.c_str(), "rb"), &std::fclose };

		if (not file)
		{
			WriteError(m_engine, fileName, ("Failed to open script file '" + ToAbsolutePath(fileName) + "'"));
			return -1;
		}

		// A directory opens as well on Linux: only a regular file, read completely, is a script.
		struct stat status {};
		std::string bytes;
		bool loaded = ((::fstat(::fileno(file.get()), &status) == 0) && S_ISREG(status.st_mode) && (status.st_size >= 0));

		if (loaded)
		{
			bytes.resize(static_cast<size_t>(status.st_size));
			// A file that shrank after its size was taken gives a short read and fails.
			loaded = (std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size());
		}

		if (not loaded)
		{
			WriteError(m_engine, fileName, ("Failed to load script file '" + ToAbsolutePath(fileName) + "'"));
			return -1;
		}

		return processSection(std::move(bytes), fileName, 0, includeList);
	}

	// Returns the position after the first token that starts with one of `stops`, and that
	// character in `stop`; without one, the end of the text and 0. Going by tokens keeps a '{' in
	// a string or comment from matching.
	size_t ScriptBuilder::skipPast(size_t pos, const char* stops, char& stop) const
	{
		stop = 0;

		while (pos < m_modifiedScript.size())
		{
			size_t length;
			token(pos, length);
			const char ch = m_modifiedScript[pos];
			pos += length;

			// strchr also finds the terminator of `stops`, so a null byte in the script has to be
			// ruled out.
			if ((ch != '\0') && std::strchr(stops, ch))
			{
				stop = ch;
				break;
			}
		}

		return pos;
	}

	// Blanks from pos through the #endif that closes the block and returns the position after it;
	// without one, everything to the end goes. An inner #if raises nesting to 1, the first #endif
	// lowers it to 0, and the second returns.
	size_t ScriptBuilder::skipExcludedCode(size_t pos)
	{
		const size_t size = m_modifiedScript.size();
		int nesting = 0;

		while (pos < size)
		{
			size_t length;
			token(pos, length);

			if (m_modifiedScript[pos] == '#')
			{
				blank(pos, 1);
				pos += 1;

				if (pos >= size)
				{
					break;
				}

				token(pos, length);
				const std::string word = m_modifiedScript.substr(pos, length);
				blank(pos, length);
				pos += length;

				if (word == "if")
				{
					++nesting;
				}
				else if (word == "endif")
				{
					if (nesting == 0)
					{
						return pos;
					}

					--nesting;
				}

				continue;
			}

			blank(pos, length);
			pos += length;
		}

		return size;
	}

	// Moves past one declaration, which ends at a ';' or at the '}' matching its first '{'. In
	// "int[] a = {1};" it stops after the '}', and the ';' left over passes as a statement of its
	// own.
	size_t ScriptBuilder::skipStatement(size_t pos)
	{
		const size_t size = m_modifiedScript.size();

		while (pos < size)
		{
			size_t length;
			token(pos, length);
			const char ch = m_modifiedScript[pos];
			pos += length;

			if (ch == ';')
			{
				return pos;
			}

			if (ch == '{')
			{
				int level = 1;

				while ((pos < size) && (level > 0))
				{
					const int tokenClass = token(pos, length);

					// Braces in strings and comments belong to tokens of other classes and do not
					// count.
					if (tokenClass == asTC_KEYWORD)
					{
						if (m_modifiedScript[pos] == '{')
						{
							++level;
						}
						else if (m_modifiedScript[pos] == '}')
						{
							--level;
						}
					}

					pos += length;
				}

				return pos;
			}
		}

		return size;
	}

	// Blanks the bracketed block at pos and any that follow it, as in "[a] [b[0]]", and returns
	// the position of the declaration after them. The contents are not kept.
	size_t ScriptBuilder::extractMetadata(size_t pos)
	{
		const size_t size = m_modifiedScript.size();

		for (;;)
		{
			blank(pos, 1);
			pos += 1;
			// Nested brackets count: "[b[0]]" goes 1, 2, 1, 0 and ends at the outer bracket.
			int level = 1;

			while ((level > 0) && (pos < size))
			{
				size_t length;
				const int tokenClass = token(pos, length);

				if (tokenClass == asTC_KEYWORD)
				{
					if ((length == 1) && (m_modifiedScript[pos] == '['))
					{
						++level;
					}
					else if ((length == 1) && (m_modifiedScript[pos] == ']'))
					{
						--level;
					}
				}

				if (tokenClass != asTC_WHITESPACE)
				{
					blank(pos, length);
				}

				pos += length;
			}

			pos = skipWhitespaceAndComments(pos);

			if ((pos < size) && (m_modifiedScript[pos] == '['))
			{
				continue;
			}

			return pos;
		}
	}

	// Works on the text alone: the file need not exist and symbolic links are not followed. Parts
	// that cannot be resolved stay in the result.
	std::string ToAbsolutePath(const std::string_view path)
	{
		std::string result;

		if (IsRelative(path))
		{
			char buffer[1024];

			// A current directory too long for the buffer leaves the path relative.
			if (::getcwd(buffer, sizeof(buffer)))
			{
				result = buffer;
				result += '/';
			}
		}

		result += path;

		// Has to come before the searches below, which know only '/'.
		for (char& ch : result)
		{
			if (ch == '\\')
			{
				ch = '/';
			}
		}

		// Searching from the start again after each replacement also catches overlaps such as
		// "/././".
		for (size_t at; (at = result.find("/./")) != std::string::npos;)
		{
			result.replace(at, 3, "/");
		}

		for (size_t at; (at = result.find("/../")) != std::string::npos;)
		{
			// Nothing lies above the root, so a leading "/../" stays.
			if (at == 0)
			{
				break;
			}

			const size_t previous = result.rfind('/', at - 1);

			if (previous == std::string::npos)
			{
				break;
			}

			// Removes the directory along with the "/..": in "/a/b/../c" at is 4 and previous 2,
			// so 5 characters go and "/a/c" remains.
			result.erase(previous, (at + 3 - previous));
		}

		return result;
	}
}
