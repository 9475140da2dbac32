/*
 * Tests the script host directly: when its engine is created, which id a script gets, where build
 * messages go, how functions are found, and what release and shutdown leave behind. Id 0 is the
 * null script, a real record that unknown and released ids fall back to, so a count of 1 means
 * that no other script exists. Messages collect in a buffer of the host until a failed build takes
 * them into its own record. The last test needs no host and calls the message callback by itself.
 */
#include <angelscript.h>
#include "ScriptFixture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		using ScriptHost = ScriptTest;

		TEST_F(ScriptHost, CreatesTheEngineOnceWithItsPropertiesAndNoRefusedDeclaration)
		{
			asIScriptEngine* engine = host.getEngine();
			ASSERT_NE(engine, nullptr);
			// With AS_MAX_PORTABILITY the AngelScript library has no native calling conventions,
			// and functions can be registered only through the generic one. npos means the option
			// is absent.
			EXPECT_EQ(String{ Unicode::Widen(asGetLibraryOptions()) }.indexOf(U"AS_MAX_PORTABILITY"), String::npos);

			for (const asEEngineProp property : { asEP_REQUIRE_ENUM_SCOPE, asEP_USE_CHARACTER_LITERALS, asEP_DISALLOW_EMPTY_LIST_ELEMENTS, asEP_ALLOW_UNSAFE_REFERENCES })
			{
				EXPECT_EQ(engine->GetEngineProperty(property), 1u) << property;
			}

			// AngelScript reports a refused registration through its message callback, so an empty
			// buffer and an empty log show that the declarations were accepted.
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});
			EXPECT_TRUE(log.texts().empty());

			// The count is taken before the second getEngine(), so that a repeated registration of
			// the types would show as a changed number.
			const asUINT typeCount = engine->GetObjectTypeCount();
			EXPECT_EQ(host.getEngine(), engine);
			EXPECT_EQ(engine->GetObjectTypeCount(), typeCount);

			// The null script has a ScriptModule object whose members are null. Callers can
			// dereference the result of getModule() without a check, but must check the module and
			// context inside it.
			const std::shared_ptr<ScriptModule>& nullModule = host.getModule(0);
			EXPECT_EQ(nullModule->module, nullptr);
			EXPECT_EQ(nullModule->context, nullptr);
			EXPECT_EQ(nullModule->scriptID, 0u);
			EXPECT_EQ(host.scriptCount(), 1u);
		}

		TEST_F(ScriptHost, EmptyTextAndMissingFilesGiveTheNullScriptAndNoRecord)
		{
			const TemporaryDirectory folder;
			EXPECT_EQ(host.createFromCode(U"", ScriptCompileOption::Default), 0u);
			EXPECT_NE(host.getEngine(), nullptr);
			EXPECT_EQ(host.createFromFile(folder / U"none.as", ScriptCompileOption::Default), 0u);
			// A path that exists but names a folder is treated like a missing file.
			EXPECT_EQ(host.createFromFile(folder.path(), ScriptCompileOption::Default), 0u);
			EXPECT_EQ(host.createFromFile(U"", ScriptCompileOption::Default), 0u);
			EXPECT_EQ(host.scriptCount(), 1u);
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});
		}

		// Unlike empty text, code with errors gets an id and a record of its own, because the
		// caller needs the id to read the messages. Its module is that of a script that never
		// compiled, so lookups in it give null or empty results.
		TEST_F(ScriptHost, CodeThatDoesNotCompileGetsAnIdAndKeepsTheFormattedMessages)
		{
			const ScriptID id = host.createFromCode(U"int f() { return 1 + ; }", ScriptCompileOption::Default);
			ASSERT_NE(id, 0u);
			EXPECT_FALSE(host.isCompiled(id));
			EXPECT_EQ(host.getFunction(id, U"f"), nullptr);
			EXPECT_EQ(host.getFunction(id, U"int f()"), nullptr);
			EXPECT_TRUE(host.getFunctionDeclarations(id, false).empty());
			EXPECT_EQ(host.getModule(id)->module, nullptr);

			const Array<String>& messages = host.getMessages(id);
			ASSERT_FALSE(messages.empty());
			// AngelScript names the function being compiled before its first error. The section
			// part of the entry is empty, since code from memory has no file name.
			EXPECT_EQ(messages.front(), U"[info] (1): Compiling int f()");
			EXPECT_TRUE(std::ranges::any_of(messages, [](const String& m) { return m.starts_with(U"[error] (1): "); }));
			// The log line orders the same message differently from the buffer entry: position
			// first, then the kind of message.
			EXPECT_TRUE(std::ranges::any_of(log.lines(), [](const LogLine& line) {
				return (line.level == LogLevel::Plain) && line.text.starts_with(U"(1): error: ");
			}));
			// The failed build moved its messages into the script's record, so the shared buffer
			// is empty again.
			EXPECT_TRUE(host.retrieveMessages().empty());
		}

		TEST_F(ScriptHost, FindsFunctionsByNameAndByDeclarationAndListsThem)
		{
			const ScriptID id = host.createFromCode(U"int main() { return 3; }\nnamespace N { double g(int a, String b) { return a; } }", ScriptCompileOption::Default);
			ASSERT_TRUE(host.isCompiled(id));
			EXPECT_EQ(host.getModule(id)->scriptID, id);
			EXPECT_NE(host.getModule(id)->context, nullptr);

			asIScriptFunction* byName = host.getFunction(id, U"main");
			ASSERT_NE(byName, nullptr);
			// A full declaration and a bare name must lead to the same function object, and a
			// repeated lookup must not change it.
			EXPECT_EQ(host.getFunction(id, U"int main()"), byName);
			EXPECT_EQ(host.getFunction(id, U"main"), byName);
			EXPECT_EQ(host.getFunction(id, U"int missing()"), nullptr);

			// The second argument decides whether parameter names are listed; the namespace is
			// part of the text either way.
			EXPECT_EQ(host.getFunctionDeclarations(id, false), (Array<String>{ U"int main()", U"double N::g(int, String)" }));
			EXPECT_EQ(host.getFunctionDeclarations(id, true), (Array<String>{ U"int main()", U"double N::g(int a, String b)" }));
		}

		// Reading x before it is set gives a warning, yet the first script compiles and reports no
		// messages. The warning stays in the host's buffer and then appears in the record of the
		// second script, whose own code only causes errors.
		TEST_F(ScriptHost, WarningsOfAGoodBuildWaitForTheNextFailure)
		{
			const ScriptID good = host.createFromCode(U"void f() { int x; int y = x; }", ScriptCompileOption::Default);
			ASSERT_TRUE(host.isCompiled(good));
			EXPECT_TRUE(host.getMessages(good).empty());

			const ScriptID bad = host.createFromCode(U"void g() { h(); }", ScriptCompileOption::Default);
			ASSERT_FALSE(host.isCompiled(bad));
			const Array<String>& messages = host.getMessages(bad);
			EXPECT_TRUE(std::ranges::any_of(messages, [](const String& m) { return m.starts_with(U"[warning] "); }));
			EXPECT_TRUE(std::ranges::any_of(messages, [](const String& m) { return m.starts_with(U"[error] "); }));
		}

		TEST_F(ScriptHost, UnknownAndReleasedIdsActAsTheNullScript)
		{
			const ScriptID id = host.createFromCode(U"int f() { return 1; }", ScriptCompileOption::Default);
			ASSERT_TRUE(host.isCompiled(id));
			host.release(id);
			host.release(0);
			EXPECT_EQ(host.scriptCount(), 1u);

			// One id was valid and has been released, the other was never given out; both must
			// behave alike.
			for (const ScriptID unknown : { id, ScriptID{ 12345 } })
			{
				EXPECT_FALSE(host.isCompiled(unknown));
				EXPECT_FALSE(host.reload(unknown, ScriptCompileOption::Default));
				EXPECT_EQ(host.getModule(unknown)->module, nullptr);
				EXPECT_EQ(host.getFunction(unknown, U"f"), nullptr);
				EXPECT_TRUE(host.getFunctionDeclarations(unknown, false).empty());
				EXPECT_TRUE(host.path(unknown).isEmpty());
				EXPECT_TRUE(host.getMessages(unknown).empty());
				EXPECT_TRUE(host.getIncludedFiles(unknown).empty());
				// Setting a callback through an unknown id must have no effect. If it were stored
				// in the null script, the getter would return it on the next line.
				host.setSystemUpdateCallback(unknown, [] { return false; });
				EXPECT_FALSE(host.getSystemUpdateCallback(unknown));
			}

			EXPECT_EQ(host.scriptCount(), 1u);
			EXPECT_NE(host.getModule(0), nullptr);
		}

		TEST_F(ScriptHost, KeepsTheSystemUpdateCallbackOfAScript)
		{
			const ScriptID id = host.createFromCode(U"void f() {}", ScriptCompileOption::Default);
			EXPECT_FALSE(host.getSystemUpdateCallback(id));
			host.setSystemUpdateCallback(id, [] { return false; });
			// This checks that a callback is stored, while the next line calls it and checks the
			// false it returns.
			ASSERT_TRUE(host.getSystemUpdateCallback(id));
			EXPECT_FALSE(host.getSystemUpdateCallback(id)());
		}

		// The second shutdown() must do nothing. The count drops to 0 and not to 1, because the
		// null script is released too; the eval that follows has to bring back both the engine and
		// the null script.
		TEST_F(ScriptHost, ShutdownReleasesEverythingAndTheNextCreateStartsAgain)
		{
			const ScriptID id = host.createFromCode(U"int f() { return 1; }", ScriptCompileOption::Default);
			ASSERT_NE(id, 0u);
			host.shutdown();
			host.shutdown();
			EXPECT_EQ(host.scriptCount(), 0u);

			EXPECT_EQ(eval<int32>(U"return 6 * 7;").value, 42);
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});
		}

		// The option is an engine property that is set for each build, so the engine shows the
		// value of the latest build, while withLineCues keeps the choice for each script. The
		// property is negative: 1 means built without cues.
		TEST_F(ScriptHost, LineCuesFollowTheCompileOption)
		{
			asIScriptEngine* engine = host.getEngine();
			const ScriptID plain = host.createFromCode(U"void f() {}", ScriptCompileOption::Default);
			EXPECT_EQ(engine->GetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES), 1u);
			EXPECT_FALSE(host.getModule(plain)->withLineCues);

			const ScriptID cued = host.createFromCode(U"void f() {}", ScriptCompileOption::BuildWithLineCues);
			EXPECT_EQ(engine->GetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES), 0u);
			EXPECT_TRUE(host.getModule(cued)->withLineCues);
		}

		TEST_F(ScriptHost, RunsFunctionsAndReportsTheirExceptions)
		{
			EXPECT_EQ(eval<int64>(U"int64 s = 0; for (int64 i = 1; i <= 100; ++i) { s += i; } return s;").value, 5050);
			EXPECT_EQ(eval<double>(U"return 1.0 / 4;").value, 0.25);
			EXPECT_EQ(eval<bool>(U"return 2 < 3;").value, true);
			// The divisor is a variable, so the division happens while the script runs and ends in
			// an exception instead of a build message.
			EXPECT_EQ(eval<int32>(U"int32 z = 0; return 1 / z;").error, U"Divide by zero");
			EXPECT_EQ(eval<int32>(U"int32 z = 0; try { return 1 / z; } catch { return 9; } return 0;").value, 9);
		}

		TEST(ScriptMessageCallbackTest, FormatsTheLogLineAndTheBufferEntry)
		{
			LogCapture log;
			Array<String> buffer;

			const struct
			{
				// The entry keeps only the file name of the section, while the log line keeps the
				// whole path.
				asEMsgType type;
				const char* section;
				const char* word;
				const char32* entry;
				const char32* line;
			} cases[] = {
				{ asMSGTYPE_ERROR, "/game/src/main.as", "error", U"[error] main.as(3): text", U"/game/src/main.as(3): error: text" },
				{ asMSGTYPE_WARNING, "", "warning", U"[warning] (3): text", U"(3): warning: text" },
				{ asMSGTYPE_INFORMATION, "a.as", "info", U"[info] a.as(3): text", U"a.as(3): info: text" },
			};

			for (const auto& c : cases)
			{
				// Both sinks are emptied for each case, since the checks below compare their full
				// content.
				buffer.clear();
				log.clear();
				// The fields are section, row, column, type and text. Row 3 appears in both
				// outputs, and column 7 in neither.
				const asSMessageInfo message{ c.section, 3, 7, c.type, "text" };
				ScriptMessageCallback(&message, &buffer);
				EXPECT_EQ(buffer, Array<String>{ c.entry }) << c.word;
				// The log level is Plain for errors and warnings as well; the kind of message is
				// told only by the word in the text.
				EXPECT_EQ(log.lines(), (std::vector<LogLine>{ { LogLevel::Plain, c.line } })) << c.word;
			}
		}
	}
}
