/*
 * Exercises the script template Optional through snippets that store, copy, reset and read values
 * of several subtypes, and then through its native class CScriptOptional. Numeric cases fold their
 * outcome into one int64, so a single table can serve many subtypes. The later tests cover the
 * refusals: reading an empty optional raises an exception, and a subtype that cannot be held stops
 * the script from being built.
 */
#include <new>
#include "ScriptFixture.hpp"
#include "script/detail/ScriptOptional.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		using ScriptOptional = ScriptTest;

		TEST_F(ScriptOptional, HoldsNothingOrOneValueOfAnySubtype)
		{
			// Most rows encode two facts in one number. In the second, a is 5 while o is set and
			// value_or gives 7 after the reset, so 5 * 10 + 7 = 57. In the fifth, p still holds 5
			// after o is reset, so the copy stands alone. -3000000000 needs more than 32 bits, and
			// 200 + 5 = 205 shows the uint8 kept unsigned.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Optional<int32> o; return (!o.has_value() && !bool(o) && (o == none)) ? 1 : 0;", 1 },
				{ U"Optional<int32> o; o = 5; int32 a = o.value_or(7); o.reset(); return (a * 10) + o.value_or(7);", 57 },
				{ U"Optional<int32> o(none); Optional<int32> p(unspecified); return (o.has_value() || p.has_value()) ? 1 : 0;", 0 },
				{ U"Optional<int32> o(1); o.value() = 9; return o.value();", 9 },
				{ U"Optional<int32> o(5); Optional<int32> p; p = o; o.reset(); return p.value() + (o.has_value() ? 100 : 0);", 5 },
				{ U"Optional<int32> o(5); o = none; return o.has_value() ? 1 : 0;", 0 },
				{ U"Optional<int64> o(-3000000000); o.reset(4); return o.value();", 4 },
				{ U"Optional<uint8> o(200); Optional<double> d(2.5); return o.value() + int64(d.value() * 2);", 205 },
				{ U"Optional<bool> o(true); if (o) { return o.value() ? 1 : 2; } return 0;", 1 },
				{ U"Optional<int32> e; try { e.value(); } catch { return 1; } return 0;", 1 },
				{ U"Optional<Duration> o(SecondsF(2)); return int64(o.value().count());", 2 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<int64>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
			}
		}

		TEST_F(ScriptOptional, AHeldHandleKeepsItsObjectAlive)
		{
			// The field is changed from 3 to 4 before storing, so reading 4 shows that the same
			// object is held and not a new one. Once c is null the optional has the only handle
			// left, and the field is read before reset lets go of it.
			const auto result = run<int64>(U"class C { int32 v = 3; }\n"
				U"int64 f() { C@ c = C(); c.v = 4; Optional<C@> o; o = c; @c = null; int64 kept = o.value().v; o.reset(); return kept; }", U"f");
			EXPECT_EQ(result.value, 4) << result.error;
		}

		TEST_F(ScriptOptional, StringsAreCopiedAndAssignmentFromItselfKeepsTheValue)
		{
			// The second row feeds the optional its own contents, by assignment and through
			// reset(o.value()). value() gives a reference into the optional, so the old string
			// must not be destroyed before the new one has been taken from it. The text is long so
			// that it lives on the heap, where a mistake in that order would show.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Optional<String> a(\"abc\"); Optional<String> b; b = a; a.value() += \"d\"; return a.value() + b.value();", U"abcdabc" },
				{ U"Optional<String> o(\"a string longer than any small-string buffer\"); o = o; o = o.value(); o.reset(o.value()); return o.value();",
					U"a string longer than any small-string buffer" },
				{ U"Optional<String> o; o = \"x\"; o = o; return o.value_or(\"none\");", U"x" },
				{ U"Optional<String> o; return o.value_or(\"fallback\");", U"fallback" },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<String>(body);
				EXPECT_EQ(result.value, String{ expected }) << String{ body } << "\n" << result.error;
			}
		}

		TEST_F(ScriptOptional, ReadingAnEmptyOptionalRaisesBadOptionalAccess)
		{
			EXPECT_EQ(exceptionOf(U"Optional<int32> e; int32 x = e.value();"), U"Optional: Bad Optional access");
			EXPECT_EQ(exceptionOf(U"Optional<String> e; e.reset(); String s = e.value();"), U"Optional: Bad Optional access");
		}

		// A value type whose only registered constructor needs an int32, so an optional has no way
		// to make one by default.
		struct NoDefault
		{
			int32 value;
		};

		// The engine passes raw storage for the object as the last argument, as
		// asCALL_CDECL_OBJLAST says, and the constructor builds the value in place there.
		void ConstructNoDefault(const int32 value, void* storage) { new (storage) NoDefault{ value }; }

		// There is nothing to release, but a value type that is not plain data must still register
		// a destructor.
		void DestructNoDefault(void*) {}

		TEST_F(ScriptOptional, SubtypesThatCannotBeHeldAreRefused)
		{
			asIScriptEngine* engine = host.getEngine();
			engine->RegisterObjectType("NoDefault", sizeof(NoDefault), asOBJ_VALUE | asOBJ_APP_CLASS_CD);
			engine->RegisterObjectBehaviour("NoDefault", asBEHAVE_CONSTRUCT, "void f(int32)", asFUNCTION(ConstructNoDefault), asCALL_CDECL_OBJLAST);
			engine->RegisterObjectBehaviour("NoDefault", asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNoDefault), asCALL_CDECL_OBJLAST);

			const auto refused = eval<int32>(U"Optional<NoDefault> o; return 0;");
			EXPECT_FALSE(refused.value);
			// Looks for the reason in the message, since a build that failed over something else
			// would also leave no value.
			EXPECT_NE(refused.error.indexOf(U"The subtype has no default constructor"), String::npos) << refused.error;

			const auto voidOptional = eval<int32>(U"Optional<void> o; return 0;");
			EXPECT_FALSE(voidOptional.value);
			EXPECT_TRUE(voidOptional.error.starts_with(U"build failed:")) << voidOptional.error;
		}

		TEST_F(ScriptOptional, NativeConstructionForBindingsThatReturnOptionals)
		{
			asIScriptEngine* engine = host.getEngine();
			asITypeInfo* type = engine->GetTypeInfoByDecl("Optional<String>");
			ASSERT_NE(type, nullptr);

			const String text = U"held";
			const CScriptOptional full{ &text, type };
			const CScriptOptional empty{ type };
			ASSERT_TRUE(full.has_value());
			// The native value_or hands out pointers: to the held string when there is one,
			// otherwise the very pointer passed in, as the comparison with &text shows.
			EXPECT_EQ(*static_cast<const String*>(full.value_or(nullptr)), U"held");
			EXPECT_FALSE(empty.has_value());
			EXPECT_EQ(empty.value_or(&text), &text);
			// The engine sets aside the registered size for each value, so it must match the
			// native class.
			EXPECT_EQ(type->GetSize(), sizeof(CScriptOptional));
		}
	}
}
