#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include "ScriptFixture.hpp"
#include "script/detail/ScriptBuilder.hpp"
#include "support/ChildProcess.hpp"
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

		// AngelScript as Debian builds it aborts the process where its compiler asks whether a type
		// named with 100 bytes or more is an enum: at the declaration of such a class or enum, and
		// wherever compiled code takes such an interface or funcdef as a type, with or without its
		// name (a call of a method whose signature has one). Exactly those modules are refused, with
		// an error at the type's name; everything else the compiler compiles, compiles. Each row
		// names with $L one name of 100 bytes.
		TEST_F(ScriptBuilderTest, TypeNamesOfAHundredBytesOrMoreAreRefusedWhereTheCompilerWouldEndTheProgram)
		{
			const String n99(99, U'c');
			const String n100(100, U'c');
			const String message = U"bytes is longer than the 99 a type's name may have";
			const auto withName = [&n100](String code) { return code.replace(U"$L", n100); };

			const struct
			{
				String code;
				std::optional<int32> result; ///< None: refused.
				String firstMessage; ///< Empty: any first message.
			} cases[] = {
				// The input that aborted the fuzzing harness: a forward declaration of a class named with 122 bytes.
				{ U"class " + String(121, U'c') + U"C;", std::nullopt, U"[error] (1): Type name of 122 bytes is longer than the 99 a type's name may have" },
				// A class or an enum, wherever it is declared.
				{ withName(U"class $L {}\nint main(){ return 1; }"), std::nullopt, {} },
				{ withName(U"int main(){ return 1; }\n  enum $L { A }"), std::nullopt, U"[error] (2): Type name of 100 bytes is longer than the 99 a type's name may have" },
				{ withName(U"shared class $L {}"), std::nullopt, {} },
				{ withName(U"abstract class $L {}"), std::nullopt, {} },
				{ withName(U"external shared class $L;"), std::nullopt, {} },
				{ withName(U"namespace N { class $L {} }"), std::nullopt, {} },
				{ withName(U"namespace N { enum $L { A } }"), std::nullopt, {} },
				// An interface or a funcdef taken as a type by compiled code: the error stands at its name.
				{ withName(U"int main(){ return 1; }\ninterface $L {}\nvoid f($L@ x) {}"), std::nullopt, U"[error] (2): Type name of 100 bytes is longer than the 99 a type's name may have" },
				{ withName(U"interface $L {}\n$L@ g;"), std::nullopt, {} },
				{ withName(U"interface $L {}\nint main(){ $L@ x; return 1; }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nclass C { $L@ m; }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nclass C : $L {}\nint main(){ C c; $L@ h = c; return 1; }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nclass C : $L {}\nint main(){ C c; auto h = cast<$L>(c); return 1; }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nint main(){ Array<$L@> a; return 1; }"), std::nullopt, {} },
				{ withName(U"interface $L { $L@ self(); }\nclass C : $L { $L@ self() { return this; } }"), std::nullopt, {} },
				{ withName(U"namespace N { interface $L {} }\nint main(){ N::$L@ x; return 1; }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nnamespace $L { int f() { return 1; } }\nint main(){ return $L::f(); }"), std::nullopt, {} },
				{ withName(U"funcdef void $L();\nvoid g() {}\nint main(){ $L@ f = @g; return 1; }"), std::nullopt, {} },
				{ withName(U"funcdef void $L(int);\nvoid h(int) {}\nint main(){ auto x = $L(h); return 1; }"), std::nullopt, {} },
				{ withName(U"class B { funcdef int $L(); }\nint main(){ B::$L@ f; return 1; }"), std::nullopt, {} },
				// ... and where its name is not written at all: a call of a method, a function handle or an
				// imported function whose signature has it.
				{ withName(U"interface $L { $L@ self(); }\ninterface M { $L@ get(); }\nvoid f(M@ m) { m.get(); }"), std::nullopt, {} },
				{ withName(U"funcdef void $L();\ninterface M { void take($L@); }\nvoid f(M@ m) { m.take(null); }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nfuncdef $L@ F();\nvoid f(F@ h) { h(); }"), std::nullopt, {} },
				{ withName(U"interface $L {}\nimport $L@ g() from \"x\";\nvoid f() { g(); }"), std::nullopt, {} },
				// Declared only, named in signatures that nothing calls, or only named as a base, they are no
				// type the compiler makes.
				{ withName(U"interface $L { $L@ self(); }\nint main(){ return 1; }"), 1, {} },
				{ withName(U"interface $L {}\ninterface J : $L {}\nclass B : $L {}\nint main(){ B b; return 2; }"), 2, {} },
				{ withName(U"interface $L { void take($L@); }\ninterface M { $L@ get(); }\nfuncdef $L@ F();\nimport void g($L@) from \"x\";\nint main(){ return 3; }"), 3, {} },
				{ withName(U"interface $L {}\nfuncdef $L@ F();\nF@ g;\nint main(){ return (g is null) ? 4 : 0; }"), 4, {} },
				{ withName(U"interface $L {}\nclass C : $L { int v = 5; }\nint g(C@ c) { return c.v; }\nint main(){ C c; return g(c); }"), 5, {} },
				{ withName(U"funcdef void $L();\nint main(){ return 6; }"), 6, {} },
				// A variable, a parameter or a method that shares the type's name.
				{ withName(U"interface $L {}\nint main(){ int $L = 7; return $L; }"), 7, {} },
				{ withName(U"interface $L { $L@ self(); }\nclass C { int self = 8; }\nint main(){ C c; return c.self; }"), 8, {} },
				{ withName(U"interface $L {}\nclass C { int $L = 5; int get() { return $L; } }\nint main(){ C c; return c.get() + c.$L - 1; }"), 9, {} },
				{ withName(U"interface $L {}\nclass C { int $L() { return 10; } }\nint main(){ C c; return c.$L(); }"), 10, {} },
				{ withName(U"interface $L {}\nint f(int $L) { return $L; }\nint main(){ return f(11); }"), 11, {} },
				{ withName(U"funcdef void $L();\nint main(){ int $L = 11; $L += 1; return $L; }"), 12, {} },
				// Names of other kinds at that length: a typedef, a mixin, a namespace, a function, a
				// variable, members and enum values; and type names up to 99 bytes.
				{ withName(U"typedef float $L;\nint main(){ $L x = 13; return int(x); }"), 13, {} },
				{ withName(U"mixin class $L { int v = 14; }\nclass C : $L {}\nint main(){ C c; return c.v; }"), 14, {} },
				{ withName(U"namespace $L { int f(){ return 15; } }\nint main(){ return $L::f(); }"), 15, {} },
				{ withName(U"int $L(){ return 16; }\nint main(){ return $L(); }"), 16, {} },
				{ withName(U"class C { int $L = 17; int $Lx() { return $L; } }\nint main(){ C c; return c.$Lx(); }"), 17, {} },
				{ withName(U"enum E { $L = 18 }\nint main(){ return E::$L; }"), 18, {} },
				{ U"class " + n99 + U" { int v = 19; }\nint main(){ " + n99 + U" c; return c.v; }", 19, {} },
				{ U"enum " + n99 + U" { A = 20 }\nint main(){ return " + n99 + U"::A; }", 20, {} },
				{ U"interface " + n99 + U" {}\nclass C : " + n99 + U" {}\nint main(){ C c; " + n99 + U"@ h = c; return 21; }", 21, {} },
				// Only identifiers count: not comments, strings, numbers or blanked blocks.
				{ withName(U"// class $L\n/* enum $L */\nint main(){ String s = \"class $L\"; return s.length() - 84; }"), 22, {} },
				{ withName(U"#if NOWHERE\nclass $L {}\n#endif\n[$L] int main(){ return 23; }"), 23, {} },
				// A module the compiler refuses by itself keeps the compiler's own errors.
				{ withName(U"interface $L {}\nint $L;"), std::nullopt, U"[error] (2): Name conflict. '" + n100 + U"' is an interface." },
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

					if (c.firstMessage.isEmpty())
					{
						EXPECT_TRUE(host.getMessages(id).front().includes(message)) << c.code << "\n" << host.getMessages(id).front();
					}
				}

				if (not c.firstMessage.isEmpty())
				{
					EXPECT_EQ(host.getMessages(id).front(), c.firstMessage) << c.code;
				}

				host.release(id);
			}

			// A class in an included file is refused at its row there; an interface declared in one
			// section and used in another, at its declaration.
			const TemporaryDirectory folder;
			WriteBytes(folder / U"long.as", "\n\nclass " + std::string(100, 'x') + " {}\n");
			WriteBytes(folder / U"face.as", "\ninterface " + std::string(100, 'y') + " {}\n");
			const struct
			{
				String code;
				const char32* firstMessage;
			} included[] = {
				{ U"#include \"" + folder.path() + U"long.as\"\nint main(){ return 1; }", U"[error] long.as(3): Type name of 100 bytes is longer than the 99 a type's name may have" },
				{ U"#include \"" + folder.path() + U"face.as\"\n\nvoid f(" + String(100, U'y') + U"@ x) {}", U"[error] face.as(2): Type name of 100 bytes is longer than the 99 a type's name may have" },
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

		// With several type names that long, the refusal names the one whose use ends the compiler,
		// wherever it was declared; when several do, the first declared of them.
		TEST_F(ScriptBuilderTest, ARefusalNamesTheLongTypeNameWhoseUseEndsTheCompiler)
		{
			const std::string a(100, 'a'), b(101, 'b'), c(102, 'c');
			const auto named = [&](std::string code) {
				for (const auto& [mark, name] : { std::pair{ "$A", &a }, std::pair{ "$B", &b }, std::pair{ "$C", &c } })
				{
					for (size_t at; (at = code.find(mark)) != std::string::npos;)
					{
						code.replace(at, 2, *name);
					}
				}
				return Unicode::FromUTF8(code);
			};
			const String text = U"bytes is longer than the 99 a type's name may have";
			const struct
			{
				std::string code;
				const char32* firstMessage;
			} cases[] = {
				// An interface that nothing takes, then a funcdef that a handle takes.
				{ "interface $A {}\nfuncdef void $B();\nvoid g() {}\nint main(){ $B@ h = @g; return 1; }", U"[error] (2): Type name of 101 bytes is longer than the 99 a type's name may have" },
				// An interface taken as a parameter, declared after two that nothing takes.
				{ "interface $A {}\nfuncdef void $B();\n  interface $C {}\nvoid f($C@ x) {}", U"[error] (3): Type name of 102 bytes is longer than the 99 a type's name may have" },
				// Names shared with a namespace, a variable and a member, which become short with it.
				{ "interface $A {}\nnamespace $A { int $B = 1; }\nfuncdef void $B();\nclass K { $B@ m; int $A; }", U"[error] (3): Type name of 101 bytes is longer than the 99 a type's name may have" },
				// Two classes: the first declared.
				{ "class $B {}\nclass $A {}", U"[error] (1): Type name of 101 bytes is longer than the 99 a type's name may have" },
			};

			for (const auto& c : cases)
			{
				const ScriptID id = host.createFromCode(named(c.code), ScriptCompileOption::Default);
				EXPECT_FALSE(host.isCompiled(id)) << c.code;
				ASSERT_FALSE(host.getMessages(id).empty()) << c.code;
				EXPECT_EQ(host.getMessages(id).front(), c.firstMessage) << c.code;
				host.release(id);
			}
		}

		// A module that takes a shared type named with 100 bytes or more from a module built before it
		// is checked together with the module that declared it, as the program's engine holds them
		// both: refused where its uses would end the compiler, built where they would not. Each row
		// has names of its own ($L of 100 bytes, $S of 99, $M short), as shared types outlive rows.
		TEST_F(ScriptBuilderTest, AModuleThatTakesALongSharedTypeFromAnotherIsCheckedWithTheModuleThatDeclaredIt)
		{
			const String refused = U"[error] (1): Type name of 100 bytes is longer than the 99 a type's name may have";
			const struct
			{
				const char* declaring;
				const char* taking;
				std::optional<int32> result; ///< None: refused.
			} cases[] = {
				// Taken as a parameter, as a handle's type.
				{ "shared interface $L {}", "external shared interface $L;\nvoid f($L@ x) {}", std::nullopt },
				{ "shared funcdef void $L();", "external shared funcdef void $L();\nvoid g() {}\nint main(){ $L@ f = @g; return 1; }", std::nullopt },
				// Taken in the signature of another shared interface, which the module calls.
				{ "shared interface $L {}\nshared interface $M { void take($L@); }", "external shared interface $M;\nvoid f($M@ m) { m.take(null); }", std::nullopt },
				// Taken, but never as a type the compiler makes.
				{ "shared interface $L {}", "external shared interface $L;\nint main(){ return 2; }", 2 },
				{ "shared funcdef void $L();", "external shared funcdef void $L();\nint main(){ return 3; }", 3 },
				{ "shared interface $L {}\nshared interface $M { void take($L@); }", "external shared interface $M;\nint main(){ return 4; }", 4 },
				// Names of 99 bytes, used.
				{ "shared interface $S {}", "external shared interface $S;\nclass C : $S {}\nint main(){ C c; $S@ h = c; return 5; }", 5 },
				{ "shared funcdef int $S();", "external shared funcdef int $S();\nint six() { return 6; }\nint main(){ $S@ f = @six; return f(); }", 6 },
			};

			char letter = 'a';
			for (const auto& c : cases)
			{
				const auto named = [&](std::string code) {
					for (const auto& [mark, name] : { std::pair{ "$L", std::string(100, letter) }, std::pair{ "$S", std::string(99, letter) },
						std::pair{ "$M", std::string{ 'M', letter } } })
					{
						for (size_t at; (at = code.find(mark)) != std::string::npos;)
						{
							code.replace(at, 2, name);
						}
					}
					return Unicode::FromUTF8(code);
				};
				++letter;
				SCOPED_TRACE(c.taking);

				const ScriptID declaring = host.createFromCode(named(c.declaring), ScriptCompileOption::Default);
				ASSERT_TRUE(host.isCompiled(declaring)) << (host.getMessages(declaring).empty() ? String{} : host.getMessages(declaring).front());

				const ScriptID taking = host.createFromCode(named(c.taking), ScriptCompileOption::Default);
				if (c.result)
				{
					ASSERT_TRUE(host.isCompiled(taking)) << (host.getMessages(taking).empty() ? String{} : host.getMessages(taking).front());
					String error;
					ASSERT_TRUE(detail::ExecuteScriptFunction(*host.getModule(taking), host.getFunction(taking, U"main"), error)) << error;
					EXPECT_EQ(static_cast<int32>(host.getModule(taking)->context->GetReturnDWord()), *c.result);
				}
				else
				{
					EXPECT_FALSE(host.isCompiled(taking));
					ASSERT_FALSE(host.getMessages(taking).empty());
					EXPECT_EQ(host.getMessages(taking).front(), refused);
				}
			}
		}

		// Where the check has no declaration of a shared type the module takes (here a module built
		// beside the script builder declares it), it cannot tell what the module's build does: the
		// module is refused, and the error says why.
		TEST_F(ScriptBuilderTest, AModuleThatTakesASharedTypeTheCheckHasNoDeclarationOfIsRefusedAndSaysSo)
		{
			const std::string name(100, 'q');
			AngelScript::asIScriptModule* const beside = host.getEngine()->GetModule("beside", AngelScript::asGM_ALWAYS_CREATE);
			const std::string code = "shared interface " + name + " {}";
			ASSERT_GE(beside->AddScriptSection("beside", code.c_str(), code.size()), 0);
			ASSERT_GE(beside->Build(), 0);

			const String wide = Unicode::FromUTF8(name);
			const ScriptID id = host.createFromCode(U"external shared interface " + wide + U";\nvoid f(" + wide + U"@ x) {}", ScriptCompileOption::Default);
			EXPECT_FALSE(host.isCompiled(id));
			ASSERT_EQ(host.getMessages(id).size(), 1u);
			EXPECT_EQ(host.getMessages(id).front(), U"[error] (1): The check of a type name of 100 bytes could not run (it has no module that declares the shared entity '"
				+ wide + U"'); a type's name of at most 99 bytes needs none");
		}

		// An empty section (a file of no bytes) is an empty text to the compiler: beside other
		// sections it adds nothing, alone it leaves the module without anything to build, as the
		// compiler says. The check's helper takes it as just that, reading nothing of what follows
		// it in the request (here a line offset whose bytes read "{{{{", which would end the build
		// there, before it reached the use of the long type that ends the compiler).
		TEST_F(ScriptBuilderTest, AnEmptySectionIsAnEmptyTextInTheBuildAndInItsCheck)
		{
			const TemporaryDirectory folder;
			WriteBytes(folder / U"empty.as", "");
			const ScriptID empty = host.createFromFile(folder / U"empty.as", ScriptCompileOption::Default);
			EXPECT_FALSE(host.isCompiled(empty));
			EXPECT_EQ(host.getMessages(empty), Array<String>{ U"[error] (0): Nothing was built in the module" });

			const std::string name(100, 'e');
			const std::string use = "interface " + name + " {}\nvoid f(" + name + "@ x) {}";
			const std::string main = "int main(){ return 7; }";
			const struct
			{
				const std::string& code;
				int result;
				std::vector<String> messages;
			} cases[] = {
				{ main, 0, {} },
				{ use, -1, { U"[error] b(1): Type name of 100 bytes is longer than the 99 a type's name may have" } },
			};
			for (const auto& c : cases)
			{
				ScriptBuilder builder;
				ASSERT_EQ(builder.beginModule(host.getEngine(), "empty section"), 0);
				std::vector<std::string> includeList;
				ASSERT_EQ(builder.addSectionFromMemory(includeList, "a", "", 0, 0x7B7B7B7B), 1);
				ASSERT_EQ(builder.addSectionFromMemory(includeList, "b", c.code.c_str(), static_cast<unsigned>(c.code.size()), 0), 1);
				EXPECT_EQ(builder.build(), c.result) << c.code;
				EXPECT_EQ(host.retrieveMessages(), Array<String>(c.messages.begin(), c.messages.end())) << c.code;
			}
		}

		// Where no helper can be had (here: a user at its process limit, where nothing can be started),
		// a module with no type of that length builds as it always does, however long its other names;
		// one that declares a type of that length is refused with an error that says the check could
		// not run, at that type's name, and names no type that is not one.
		TEST_F(ScriptBuilderTest, WhereTheCheckCannotRunOnlyAModuleWithALongTypeNameIsRefusedAndSaysSo)
		{
			if (not InChildProcess())
			{
				const ProcessResult child = RunThisTestInAChildWithoutRights();
				EXPECT_TRUE(ChildPassed(child)) << ChildReport(child);
				return;
			}

			// Lifted again before the process ends (LeakSanitizer starts a thread then).
			rlimit before{};
			ASSERT_EQ(::getrlimit(RLIMIT_NPROC, &before), 0);
			const rlimit none{ 1, before.rlim_max };
			ASSERT_EQ(::setrlimit(RLIMIT_NPROC, &none), 0);
			const std::unique_ptr<const rlimit, void (*)(const rlimit*)> lift{ &before, [](const rlimit* limit) { ::setrlimit(RLIMIT_NPROC, limit); } };
			const String n100(100, U'v');

			EXPECT_EQ(run<int32>(U"int main(){ int " + n100 + U" = 3; return " + n100 + U"; }", U"main").value, 3);
			EXPECT_EQ(run<int32>(U"int " + n100 + U"(int " + n100 + U"x) { return " + n100 + U"x; }\nnamespace " + n100
				+ U" { int g = 4; }\nint main(){ return " + n100 + U"(" + n100 + U"::g); }", U"main").value, 4);

			const ScriptID id = host.createFromCode(U"int main(){ return 1; }\ninterface " + n100 + U" {}", ScriptCompileOption::Default);
			EXPECT_FALSE(host.isCompiled(id));
			ASSERT_EQ(host.getMessages(id).size(), 1u);
			EXPECT_EQ(host.getMessages(id).front(), U"[error] (2): The check of a type name of 100 bytes could not run (the helper process could not start); a type's name of at most 99 bytes needs none");
		}

		// The check runs in a process that the program started with execve, never in a copy of the
		// program made by fork: with fork refused, the modules are refused or built as ever.
		TEST_F(ScriptBuilderTest, TheCheckRunsInNoCopyOfTheProgram)
		{
			if (not InChildProcess())
			{
				const ProcessResult child = RunThisTestInAChild();
				EXPECT_TRUE(ChildPassed(child)) << ChildReport(child);
				return;
			}

			ASSERT_TRUE(RefuseFork());
			const String n100(100, U'f');
			const ScriptID refused = host.createFromCode(U"class " + n100 + U" {}", ScriptCompileOption::Default);
			EXPECT_FALSE(host.isCompiled(refused));
			ASSERT_FALSE(host.getMessages(refused).empty());
			EXPECT_EQ(host.getMessages(refused).front(), U"[error] (1): Type name of 100 bytes is longer than the 99 a type's name may have");
			EXPECT_EQ(run<int32>(U"interface " + n100 + U" {}\nclass C : " + n100 + U" { int v = 5; }\nint main(){ C c; return c.v; }", U"main").value, 5);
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
