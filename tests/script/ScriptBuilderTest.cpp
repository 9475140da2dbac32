#include <filesystem>
#include <unistd.h>
#include "ScriptFixture.hpp"
#include "script/detail/ScriptBuilder.hpp"
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	namespace
	{
		using ScriptBuilderTest = ScriptTest;

		// Changes the current directory for one test.
		class CurrentDirectory
		{
		public:
			explicit CurrentDirectory(const std::string& path)
				: m_previous{ std::filesystem::current_path() }
			{
				std::filesystem::current_path(path);
			}

			~CurrentDirectory()
			{
				std::filesystem::current_path(m_previous);
			}

		private:
			std::filesystem::path m_previous;
		};

		TEST_F(ScriptBuilderTest, Directives)
		{
			const String cwd = Unicode::FromUTF8(std::filesystem::current_path().string());

			const struct
			{
				const char32* code;
				std::optional<int32> result;
				const char32* firstMessage;
			} cases[] = {
				{ U"#pragma once\nint main(){return 1;}", std::nullopt, U"[error] (0): Invalid #pragma directive" },
				{ U"#!/bin/x\n#if FOO\nint x = ;\n#endif\n[meta] int main(){ return 7; }", 7, nullptr },
				{ U"#endif\nint main(){return 1;}", std::nullopt, nullptr },
				{ U"#if A\n#if B\nint x = ;\n#endif\nint y = ;\n#endif\nint main(){return 2;}", 2, nullptr },
				{ U"#if A\nint x = ;\nint main(){return 2;}", std::nullopt, nullptr },
				{ U"[a] [b[c]] /* c */ [d]\nint main(){return 3;}", 3, nullptr },
				{ U"class C { [m] int v = 4; }\nint main(){ C c; return c.v; }", 4, nullptr },
				{ U"namespace N { [m] int g() { return 5; } }\nint main(){ return N::g(); }", 5, nullptr },
				{ U"int main(){ int[] a; return 1; }", std::nullopt, nullptr },
				{ U"final class C { [m] int v = 4; }\nint main(){ return 1; }", std::nullopt, nullptr },
				{ U"#include \"\"\nint main(){return 1;}", std::nullopt, nullptr },
				{ U"#include x\nint main(){return 1;}", std::nullopt, nullptr },
			};

			for (const auto& c : cases)
			{
				const ScriptID id = host.createFromCode(c.code, ScriptCompileOption::Default);
				ASSERT_NE(id, 0u) << String{ c.code };

				if (c.result)
				{
					ASSERT_TRUE(host.isCompiled(id)) << String{ c.code } << "\n" << (host.getMessages(id).empty() ? String{} : host.getMessages(id).front());
					EXPECT_EQ(run<int32>(c.code, U"main").value, c.result) << String{ c.code };
				}
				else
				{
					EXPECT_FALSE(host.isCompiled(id)) << String{ c.code };
				}

				if (c.firstMessage)
				{
					ASSERT_FALSE(host.getMessages(id).empty()) << String{ c.code };
					EXPECT_EQ(host.getMessages(id).front(), c.firstMessage);
				}

				host.release(id);
			}

			const ScriptID missing = host.createFromCode(U"#include \"missing.as\"\nint main(){return 1;}", ScriptCompileOption::Default);
			EXPECT_FALSE(host.isCompiled(missing));
			EXPECT_EQ(host.getMessages(missing), Array<String>{ U"[error] missing.as(0): Failed to open script file '" + cwd + U"/missing.as'" });
			EXPECT_TRUE(host.getIncludedFiles(missing).empty());
		}

		TEST_F(ScriptBuilderTest, BlankedTextKeepsTheRowsOfTheLinesAfterIt)
		{
			const ScriptID id = host.createFromCode(U"#if X\nint a = ;\n#endif\n[meta]\nint f() { return ; }", ScriptCompileOption::Default);
			ASSERT_FALSE(host.isCompiled(id));
			EXPECT_TRUE(host.getMessages(id).back().starts_with(U"[error] (5): ")) << host.getMessages(id).back();
		}

		// Depth first: an included file's own includes are listed before its next sibling.
		TEST_F(ScriptBuilderTest, IncludesLoadOnceAndAreListedEveryTimeTheyAreMet)
		{
			const TemporaryDirectory folder;
			WriteBytes(folder / U"main.as", "#include \"util.as\"\n#include \"UTIL.as\"\nint main(){ return two(); }");
			WriteBytes(folder / U"util.as", "#include \"main.as\"\nint two(){ return 2; }");

			const ScriptID id = host.createFromFile(folder / U"main.as", ScriptCompileOption::Default);
			ASSERT_TRUE(host.isCompiled(id)) << (host.getMessages(id).empty() ? String{} : host.getMessages(id).front());
			EXPECT_EQ(host.path(id), folder / U"main.as");
			EXPECT_EQ(host.getIncludedFiles(id), (Array<String>{ folder / U"util.as", folder / U"main.as", folder / U"UTIL.as" }));

			const std::shared_ptr<ScriptModule> before = host.getModule(id);
			String error;
			ASSERT_TRUE(detail::ExecuteScriptFunction(*before, host.getFunction(id, U"int main()"), error)) << error;
			EXPECT_EQ(before->context->GetReturnDWord(), 2u);

			EXPECT_TRUE(host.reload(id, ScriptCompileOption::Default));
			EXPECT_NE(host.getModule(id), before);
			EXPECT_EQ(host.getModule(id)->scriptID, id);
			EXPECT_NE(host.getModule(id)->module, before->module);

			std::filesystem::remove(folder.native(U"util.as"));
			EXPECT_FALSE(host.reload(id, ScriptCompileOption::Default));
			EXPECT_FALSE(host.isCompiled(id));
			EXPECT_TRUE(host.getIncludedFiles(id).empty());
			EXPECT_TRUE(host.getMessages(id).front().starts_with(U"[error] util.as(0): Failed to open script file '")) << host.getMessages(id).front();
			EXPECT_NE(before->module, nullptr);

			const ScriptID fromCode = host.createFromCode(U"int main(){ return 1; }", ScriptCompileOption::Default);
			EXPECT_FALSE(host.reload(fromCode, ScriptCompileOption::Default));
			EXPECT_TRUE(host.isCompiled(fromCode));
		}

		TEST_F(ScriptBuilderTest, RelativeAndParentIncludesOfFilesAndOfText)
		{
			const TemporaryDirectory folder;
			WriteBytes(folder / U"game/main.as", "#include \"../lib/x.as\"\nint main(){ return x() + y(); }");
			WriteBytes(folder / U"lib/x.as", "#include \"y.as\"\nint x(){ return 10; }");
			WriteBytes(folder / U"lib/y.as", "int y(){ return 5; }");

			const ScriptID id = host.createFromFile(folder / U"game/main.as", ScriptCompileOption::Default);
			ASSERT_TRUE(host.isCompiled(id)) << (host.getMessages(id).empty() ? String{} : host.getMessages(id).front());
			EXPECT_EQ(host.getIncludedFiles(id), (Array<String>{ folder / U"game/../lib/x.as", folder / U"lib/y.as" }));

			const CurrentDirectory cwd{ folder.native(U"lib") };
			EXPECT_EQ(run<int32>(U"#include \"y.as\"\nint main(){ return y(); }", U"main").value, 5);
		}

		TEST_F(ScriptBuilderTest, AnIncludedFileIsReadExactlyAndOnlyWhenItIsARegularFile)
		{
			const TemporaryDirectory folder;
			WriteBytes(folder / U"empty.as", "");
			WriteBytes(folder / U"bom.as", "\xEF\xBB\xBFint b(){ return 1; }");
			std::filesystem::create_directory(folder.native(U"dir.as"));

			EXPECT_EQ(run<int32>(U"#include \"" + folder.path() + U"empty.as\"\nint main(){ return 4; }", U"main").value, 4);

			// The mark of an included file reaches the compiler as it is; its tokenizer passes over it.
			EXPECT_EQ(run<int32>(U"#include \"" + folder.path() + U"bom.as\"\nint main(){ return b(); }", U"main").value, 1);

			const ScriptID directory = host.createFromCode(U"#include \"" + folder.path() + U"dir.as\"\nint main(){ return 1; }", ScriptCompileOption::Default);
			EXPECT_FALSE(host.isCompiled(directory));
			EXPECT_EQ(host.getMessages(directory), Array<String>{ U"[error] dir.as(0): Failed to load script file '" + folder.path() + U"dir.as'" });
		}

		TEST_F(ScriptBuilderTest, TopLevelFilesMayCarryAByteOrderMarkOrBeUTF16)
		{
			const TemporaryDirectory folder;
			WriteBytes(folder / U"bom.as", "\xEF\xBB\xBFint main(){ return 8; }");
			std::string utf16 = "\xFF\xFE";

			for (const char ch : std::string_view{ "int main(){ return 16; }" })
			{
				utf16 += ch;
				utf16 += '\0';
			}

			WriteBytes(folder / U"wide.as", utf16);

			for (const auto& [name, expected] : { std::pair{ U"bom.as", 8u }, std::pair{ U"wide.as", 16u } })
			{
				const ScriptID id = host.createFromFile(folder / name, ScriptCompileOption::Default);
				ASSERT_TRUE(host.isCompiled(id)) << String{ name };
				String error;
				ASSERT_TRUE(detail::ExecuteScriptFunction(*host.getModule(id), host.getFunction(id, U"main"), error)) << error;
				EXPECT_EQ(host.getModule(id)->context->GetReturnDWord(), expected);
			}
		}

		// AngelScript as Debian builds it aborts the process when it makes a type of a class or enum
		// named with 100 bytes or more, or of such an interface or funcdef once something uses it as
		// a type. Those are refused with an error before the compiler sees them; every other name of
		// that length compiles, and type names up to 99 bytes build as before.
		TEST_F(ScriptBuilderTest, TypeNamesOfAHundredBytesOrMoreAreRefusedBeforeTheyReachTheCompiler)
		{
			const String n99(99, U'c');
			const String n100(100, U'c');
			const String message = U"bytes is longer than the 99 a type's name may have";

			const struct
			{
				String code;
				std::optional<int32> result;
				const char32* firstMessage;
			} cases[] = {
				// The input that aborted the fuzzing harness: a forward declaration of a class named with 122 bytes.
				{ U"class " + String(121, U'c') + U"C;", std::nullopt, U"[error] (1): Type name of 122 bytes is longer than the 99 a type's name may have" },
				{ U"class " + n100 + U" {}\nint main(){ return 1; }", std::nullopt, nullptr },
				{ U"int main(){ return 1; }\n  enum " + n100 + U" { A }", std::nullopt, U"[error] (2): Type name of 100 bytes is longer than the 99 a type's name may have" },
				{ U"shared class " + n100 + U" {}", std::nullopt, nullptr },
				{ U"namespace N { class " + n100 + U" {} }", std::nullopt, nullptr },
				// Interfaces and funcdefs where they are used as a type: the error stands at the use.
				{ U"interface " + n100 + U" {}\nvoid f(" + n100 + U"@ x) {}", std::nullopt, U"[error] (2): Type name of 100 bytes is longer than the 99 a type's name may have" },
				{ U"namespace N { interface " + n100 + U" {} }\nint main(){ N::" + n100 + U"@ x; return 1; }", std::nullopt, nullptr },
				{ U"funcdef void " + n100 + U"();\nvoid g() {}\nint main(){ " + n100 + U"@ f = @g; return 1; }", std::nullopt, nullptr },
				{ U"class B { funcdef int " + n100 + U"(); }\nint main(){ B::" + n100 + U"@ f; return 1; }", std::nullopt, nullptr },
				// Declared only, or only named as a base, they are no type the compiler makes.
				{ U"interface " + n100 + U" {}\ninterface J : " + n100 + U" {}\nclass B : " + n100 + U" {}\nint main(){ B b; return 1; }", 1, nullptr },
				{ U"funcdef void " + n100 + U"();\nint main(){ return 2; }", 2, nullptr },
				// Every other name compiles at that length.
				{ U"int main(){ int " + n100 + U" = 3; return " + n100 + U"; }", 3, nullptr },
				{ U"int " + n100 + U"(){ return 4; }\nint main(){ return " + n100 + U"(); }", 4, nullptr },
				{ U"class C { int " + n100 + U" = 5; int " + n100 + U"x() { return " + n100 + U"; } }\nint main(){ C c; return c." + n100 + U"x(); }", 5, nullptr },
				{ U"enum E { " + n100 + U" = 6 }\nint main(){ return E::" + n100 + U"; }", 6, nullptr },
				{ U"namespace " + n100 + U" { int f(){ return 7; } }\nint main(){ return " + n100 + U"::f(); }", 7, nullptr },
				{ U"class " + n99 + U" { int v = 8; }\nint main(){ " + n99 + U" c; return c.v; }", 8, nullptr },
				{ U"enum " + n99 + U" { A = 9 }\nint main(){ return " + n99 + U"::A; }", 9, nullptr },
				// Only identifiers count: not comments, strings, numbers or blanked blocks.
				{ U"// class " + n100 + U"\n/* enum " + n100 + U" */\nint main(){ String s = \"class " + n100 + U"\"; return s.length() / 10; }", 10, nullptr },
				{ U"#if NOWHERE\nclass " + n100 + U" {}\n#endif\n[" + n100 + U"] int main(){ return 11; }", 11, nullptr },
			};

			for (const auto& c : cases)
			{
				const ScriptID id = host.createFromCode(c.code, ScriptCompileOption::Default);
				ASSERT_NE(id, 0u);

				if (c.result)
				{
					ASSERT_TRUE(host.isCompiled(id)) << c.code << "\n" << (host.getMessages(id).empty() ? String{} : host.getMessages(id).front());
					EXPECT_EQ(run<int32>(c.code, U"main").value, c.result) << c.code;
				}
				else
				{
					EXPECT_FALSE(host.isCompiled(id)) << c.code;
					ASSERT_FALSE(host.getMessages(id).empty()) << c.code;
					EXPECT_TRUE(host.getMessages(id).front().includes(message)) << host.getMessages(id).front();
				}

				if (c.firstMessage)
				{
					EXPECT_EQ(host.getMessages(id).front(), c.firstMessage);
				}

				host.release(id);
			}

			// A class in an included file is refused at its row there; an interface declared in one
			// section and used in another, at the use.
			const TemporaryDirectory folder;
			WriteBytes(folder / U"long.as", "\n\nclass " + std::string(100, 'x') + " {}\n");
			WriteBytes(folder / U"face.as", "interface " + std::string(100, 'y') + " {}\n");
			const struct
			{
				String code;
				const char32* firstMessage;
			} included[] = {
				{ U"#include \"" + folder.path() + U"long.as\"\nint main(){ return 1; }", U"[error] long.as(3): Type name of 100 bytes is longer than the 99 a type's name may have" },
				{ U"#include \"" + folder.path() + U"face.as\"\n\nvoid f(" + String(100, U'y') + U"@ x) {}", U"[error] (3): Type name of 100 bytes is longer than the 99 a type's name may have" },
			};
			for (const auto& c : included)
			{
				const ScriptID id = host.createFromCode(c.code, ScriptCompileOption::Default);
				EXPECT_FALSE(host.isCompiled(id));
				ASSERT_FALSE(host.getMessages(id).empty());
				EXPECT_EQ(host.getMessages(id).front(), c.firstMessage);
				host.release(id);
			}
		}

		TEST(ToAbsolutePathTest, ResolvesSeparatorsAndDotSteps)
		{
			char buffer[1024];
			ASSERT_NE(::getcwd(buffer, sizeof(buffer)), nullptr);
			const std::string cwd = buffer;

			const std::pair<const char*, std::string> cases[] = {
				{ "/game/main.as", "/game/main.as" },
				{ "/game/../lib/x.as", "/lib/x.as" },
				{ "\\game\\.\\x.as", "/game/x.as" },
				{ "/a/b/../../c.as", "/c.as" },
				{ "C:/game/../lib/x.as", "C:/lib/x.as" },
				{ "/../x.as", "/../x.as" },
				{ "util.as", cwd + "/util.as" },
			};

			for (const auto& [path, expected] : cases)
			{
				EXPECT_EQ(ToAbsolutePath(path), expected) << path;
			}
		}
	}
}
