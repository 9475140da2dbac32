/*
 * Runs short scripts through the fixture's script host and checks what the registered Array type
 * returns, throws or reports, then drives the same array class directly from C++. Tables pair a
 * script body with an expected number or exception text; number and failure wrap the body in a
 * function f behind the shared Helpers source, and expectNumbers and expectFailures walk the
 * tables. Scripts often fold a whole array into one integer with digits, so one comparison checks
 * contents and order. The remaining tests look at compile messages, garbage collector counts and
 * raw element storage, and there the C++ side must release each array it creates.
 */
#include <angelscript.h>
#include <algorithm>
#include <cstring>
#include <span>
#include "ScriptFixture.hpp"
#include "geometry/Vector2D.hpp"
#include "script/detail/ScriptArray.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		// digits(a) reads an Array<int32> of single digits as one decimal number.
		constexpr const char32* Helpers =
			U"int64 digits(const Array<int32>@ a) { int64 r = 0; for (uint i = 0; i < a.size(); ++i) { r = r * 10 + a[i]; } return r; }\n"
			U"bool lessInt(const int32 &in a, const int32 &in b) { return a < b; }\n"
			U"bool greaterInt(const int32 &in a, const int32 &in b) { return a > b; }\n"
			U"class Foo { int v; }\n"
			U"class V { int v; V() { v = 0; } V(int x) { v = x; } int opCmp(const V &in o) const { return v - o.v; } bool opEquals(const V &in o) const { return v == o.v; } }\n"
			U"class Twice { int opCmp(const Twice &in o) const { return 0; } int opCmp(const Twice@ o) const { return 0; } }\n"
			U"class Throws { int v; Throws(int x) { v = x; } int opCmp(const Throws &in o) const { Array<int> e; e[1] = 0; return 0; } }\n"
			U"class NeedsArgument { NeedsArgument(int x) {} }\n"
			U"int asked = 0;\n"
			U"class Never { bool opEquals(const Never &in o) const { ++asked; return false; } }\n";

		// The object address comes last because the behaviour is registered with
		// asCALL_CDECL_OBJLAST. The value is copied bytewise into the raw storage, which must hold
		// at least four bytes, the size given to NoDefault.
		void ConstructFromInt(const int32 value, void* storage)
		{
			std::memcpy(storage, &value, sizeof(value));
		}

		// Gives NoDefault a destructor behaviour, which a value type not flagged as plain data has
		// to register, although there is nothing to clean up.
		void DestructNothing(void*) {}

		class ScriptArray : public ScriptTest
		{
		protected:
			/// Runs `int64 f() { body }` after the helpers.
			[[nodiscard]]
			Evaluated<int64> number(const StringView body)
			{
				// The body must return a value on its own. The line break before the closing brace
				// keeps a trailing line comment in a body from swallowing it.
				return run<int64>(String{ Helpers } + U"int64 f() { " + body + U"\n}", U"f");
			}

			/// The exception that body ends with, after the helpers.
			[[nodiscard]]
			String failure(const StringView body)
			{
				// The appended return lets a body consist of nothing but the failing statements;
				// it is reached only if the expected exception does not occur.
				return run<int64>(String{ Helpers } + U"int64 f() { " + body + U"\nreturn 0; }", U"f").error;
			}

			void expectNumbers(const std::span<const std::pair<const char32*, int64>> cases)
			{
				for (const auto& [body, expected] : cases)
				{
					const auto result = number(body);
					// A non-fatal check, so one wrong row does not hide the rows after it. The
					// script source and its error are printed because the rows share this single
					// line.
					EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
				}
			}

			void expectFailures(const std::span<const std::pair<const char32*, const char32*>> cases)
			{
				for (const auto& [body, expected] : cases)
				{
					// The whole message must match, not just a part of it, so rewording an
					// exception text in the array breaks these rows.
					EXPECT_EQ(failure(body), String{ expected }) << String{ body };
				}
			}
		};

		// Never answers false and counts its calls in asked, so a result of 100 means equal
		// without asking, and 1 means one call that said no. In the first row the arrays are one
		// and the same with two elements, yet the result is 1: there is no shortcut for identity,
		// and the comparison stops at the first unequal pair. Handles to different objects, as in
		// the n and m row, do fall back to opEquals.
		TEST_F(ScriptArray, ObjectsAskTheirOpEqualsEvenOfThemselvesHandlesDoNot)
		{
			const std::pair<const char32*, int64> cases[] = {
				// The same object in both arrays: its opEquals still decides, once per element pair.
				{ U"Array<Never> a(2); return ((a == a) ? 100 : 0) + asked;", 1 },
				{ U"Array<Never> a(1); Array<Never> b = a; return ((a == b) ? 100 : 0) + asked;", 1 },
				// Handles to one object are equal without a call; two nulls likewise.
				{ U"Never n; Array<Never@> a = {n, null}; return ((a == a) ? 100 : 0) + asked;", 100 },
				{ U"Never n; Never m; Array<Never@> a = {n}; Array<Never@> b = {m}; return ((a == b) ? 100 : 0) + asked;", 1 },
				{ U"Array<V> a = {V(1), V(2)}; Array<V> b = {V(1), V(2)}; return (a == b) ? 1 : 0;", 1 },
			};
			expectNumbers(cases);
		}

		// The shift operator hands back the array itself, so a chain works on one temporary that
		// must outlive each step. In the second row the handle a then keeps that temporary alive,
		// and reading 1, 2, 3 back shows that no element was lost or reordered.
		TEST_F(ScriptArray, ShiftChainsOnATemporaryArrayKeepTheirElements)
		{
			const std::pair<const char32*, int64> cases[] = {
				{ U"return (Array<Spline2D>() << Spline2D() << Spline2D() << Spline2D()).size();", 3 },
				{ U"Array<V>@ a = Array<V>() << V(1) << V(2) << V(3); return digits(Array<int32> = {a[0].v, a[1].v, a[2].v});", 123 },
			};
			expectNumbers(cases);
		}

		TEST_F(ScriptArray, RegistersWithoutMessages)
		{
			ASSERT_NE(host.getEngine(), nullptr);
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});
			// Looking up a declaration such as Array<int32> makes the engine instantiate the
			// template, so a null result would mean that the template is not registered or refuses
			// this subtype.
			EXPECT_NE(host.getEngine()->GetTypeInfoByDecl("Array<int32>"), nullptr);
			EXPECT_NE(host.getEngine()->GetTypeInfoByDecl("Grid<String>"), nullptr);
		}

		// The optional numbers are a start index and a count, not an end: sortAsc(1, 2) on 5 4 3 2
		// touches only 4 and 3 and gives 5 3 4 2. Null handles sort as the smallest value, first
		// when ascending and last when descending. An empty array is accepted by sortAsc and
		// sortDesc.
		TEST_F(ScriptArray, Sorts)
		{
			// The integer rows use values that change order if read with the wrong width or sign.
			// 4294967297 is 2^32 + 1, whose low 32 bits equal 1; 255 as a signed byte is -1;
			// 9223372036854775808 is negative as a signed 64-bit value. Each type therefore needs
			// its own comparison.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Array<int32> a = {3, 1, 2}; a.sortAsc(); return digits(a);", 123 },
				{ U"Array<int32> a = {3, 1, 2}; a.sortDesc(); return digits(a);", 321 },
				{ U"Array<int32> a = {3, 1, 2}; a.sort(); return digits(a);", 123 },
				{ U"Array<int32> a = {5, 4, 3, 2}; a.sortAsc(1, 2); return digits(a);", 5342 },
				{ U"Array<int32> a = {5, 4, 3, 2}; a.sortAsc(0, 1); return digits(a);", 5432 },
				{ U"Array<int32> a = {1, 2, 3, 4}; a.sortDesc(1, 3); return digits(a);", 1432 },
				{ U"Array<int32> a = {4, 3, 2, 1}; a.sort(lessInt, 1); return digits(a);", 4123 },
				{ U"Array<int32> a = {1, 3, 2}; a.sort(greaterInt); return digits(a);", 321 },
				{ U"Array<int32> a = {2, 1, 3}; a.sort(function(a, b) { return a < b; }, 0, 2); return digits(a);", 123 },
				{ U"Array<int32> a = {5, 1, 4, 2, 3, 9, 7, 8, 6}; a.sortAsc(); return digits(a);", 123456789 },
				{ U"Array<int32> a; a.clear(); a.reverse(); a.sortAsc(); a.sortDesc(); return a.size();", 0 },
				{ U"Array<int64> a = {4294967297, 1}; a.sortAsc(); return a[0];", 1 },
				{ U"Array<uint64> a = {9223372036854775808, 1}; a.sortAsc(); return int64(a[0]);", 1 },
				{ U"Array<int8> a = {1, -1}; a.sortAsc(); return a[0];", -1 },
				{ U"Array<uint8> a = {255, 1}; a.sortAsc(); return a[0];", 1 },
				{ U"Array<uint32> a = {4294967295, 1}; a.sortDesc(); return a[1];", 1 },
				{ U"Array<bool> a = {true, false, true}; a.sortAsc(); return (!a[0] && a[1] && a[2]) ? 1 : 0;", 1 },
				// A NaN is never less, so no value moves across it.
				{ U"double big = 1e300; double nan = (big * big) - (big * big); Array<double> a = {3, nan, 2, 1}; a.sortAsc();"
				  U" return (a[0] == 3 && a[1] != a[1] && a[2] == 1 && a[3] == 2) ? 1 : 0;", 1 },
				{ U"Array<String> a = {\"pear\", \"apple\", \"fig\"}; a.sortAsc(); return (a[0] == \"apple\" && a[2] == \"pear\") ? 1 : 0;", 1 },
				{ U"Array<V> a = {V(3), V(1), V(2)}; a.sortAsc(); return a[0].v * 100 + a[1].v * 10 + a[2].v;", 123 },
				{ U"Array<V@> a = {V(2), null, V(1), null}; a.sortAsc(); return (a[0] is null && a[1] is null && a[2].v == 1 && a[3].v == 2) ? 1 : 0;", 1 },
				{ U"Array<V@> a = {V(2), null, V(1), null}; a.sortDesc(); return (a[0].v == 2 && a[1].v == 1 && a[2] is null && a[3] is null) ? 1 : 0;", 1 },
				// An exception inside a comparison ends only that comparison.
				{ U"Array<Throws@> a = {Throws(2), Throws(1)}; a.sortAsc(); return a.size();", 2 },
			};

			expectNumbers(cases);
		}

		// Start plus count must stay within the size, and the sum must not wrap: 1 + 4294967295 is
		// 0 in 32 bits and would pass a naive check. Unlike sortAsc, sort with a callback rejects
		// an empty array, because its start index 0 is already out of range. A missing opCmp is
		// reported even when there is nothing to compare.
		TEST_F(ScriptArray, SortFailures)
		{
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Array<int32> a = {5, 4, 3, 2}; a.sortAsc(3, 2);", U"Index out of bounds" },
				{ U"Array<int32> a = {5, 4, 3, 2}; a.sortDesc(4, 2);", U"Index out of bounds" },
				{ U"Array<int32> a = {5, 4, 3, 2}; a.sortAsc(1, 4294967295);", U"Index out of bounds" },
				{ U"Array<int32> a = {4, 3, 2, 1}; a.sort(lessInt, 4);", U"Index out of bounds" },
				{ U"Array<int32> a; a.sort(lessInt);", U"Index out of bounds" },
				{ U"Array<Foo@> a = {Foo()}; a.sortAsc();", U"Type 'Foo' does not have a matching opCmp method" },
				{ U"Array<Foo@> a; a.sortDesc();", U"Type 'Foo' does not have a matching opCmp method" },
				{ U"Array<Twice@> a = {Twice(), Twice()}; a.sortAsc();", U"Type 'Twice' has multiple matching opCmp methods" },
			};

			expectFailures(cases);
		}

		// The hard cases pass an array, or one of its own elements, back to itself. Inserting 1 2
		// 3 into itself at index 1 must give 1 1 2 3 2 3, so the source has to be read as it was
		// before the gap opened. push_back(a[0]) likewise refers to storage that may move when the
		// buffer grows.
		TEST_F(ScriptArray, InsertsAndRemovals)
		{
			// Growing fills with zeros, hence 12300 after resize(5). A failed insert must leave
			// the array as it was, which the row returning -123 checks from inside the catch
			// block.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Array<int32> a = {1, 2, 3}; a.insert(1, a); return digits(a);", 112323 },
				{ U"Array<int32> a = {1, 2, 3}; a.insert(0, a); return digits(a);", 123123 },
				{ U"Array<int32> a = {1, 2, 3}; a.insertAt(3, a); return digits(a);", 123123 },
				{ U"Array<int32> a = {1, 2, 3}; Array<int32> b = {8, 9}; a.insert(2, b); return digits(a);", 12893 },
				{ U"Array<int32> a = {1, 2, 3}; a.insert(3, 4); return digits(a);", 1234 },
				{ U"Array<int32> a = {1, 2, 3}; a.insertAt(0, 9); return digits(a);", 9123 },
				{ U"Array<int32> a = {1, 2, 3}; try { a.insert(4, 9); } catch { return -digits(a); } return 0;", -123 },
				{ U"Array<int32> a = {1, 2, 3}; a << 4 << 5; return digits(a);", 12345 },
				{ U"Array<int32> a = {1, 2, 3}; a.push_front(9); a.push_back(8); return digits(a);", 91238 },
				{ U"Array<int32> a = {1, 2, 3}; a.push_back(a[0]); a.push_back(a[3]); return digits(a);", 12311 },
				{ U"Array<int32> a = {1, 2, 3}; a.pop_front(); return digits(a);", 23 },
				{ U"Array<int32> a = {1, 2, 3}; a.pop_back(); return digits(a);", 12 },
				{ U"Array<int32> a = {1, 2, 3}; a.removeAt(1); return digits(a);", 13 },
				{ U"Array<int32> a = {1, 2, 3, 4}; a.reverse(); return digits(a);", 4321 },
				{ U"Array<int32> a = {1, 2, 3}; a.resize(5); return digits(a);", 12300 },
				{ U"Array<int32> a = {1, 2, 3}; a.resize(1); return digits(a);", 1 },
				{ U"Array<int32> a = {1, 2, 3}; a.clear(); return a.size() + (a.empty() ? 10 : 0) + (a.isEmpty() ? 100 : 0);", 110 },
				{ U"Array<int32> a(3, 7); return digits(a);", 777 },
				{ U"Array<int32> a(3); return a.count() * 10 + digits(a);", 30 },
				{ U"Array<int32> a = {1, 2, 3}; Array<int32> b = {9}; b = a; a[0] = 5; return digits(b);", 123 },
				{ U"Array<int32> a = {1, 2, 3}; a = a; return digits(a);", 123 },
				{ U"Array<int32> a = {1, 2, 3}; a.front() = 7; a.back() = 8; return digits(a);", 728 },
				{ U"Array<int32> a = {4}; return a.choice() * 10 + a.choice();", 44 },
				{ U"Array<String> a = {\"a\", \"b\"}; a.insert(1, a); a.removeAt(0); return (a.size() == 3 && a[0] == \"a\" && a[1] == \"b\" && a[2] == \"b\") ? 1 : 0;", 1 },
				{ U"Array<Array<int32>> a = {{1, 2}, {3}}; a.insert(0, a[1]); return digits(a[0]) * 100 + digits(a[2]);", 303 },
				{ U"V x(5); Array<V@> a = {x, x}; a.insert(1, a); @a[0] = null; return a.findByRef(x) * 10 + a.size();", 14 },
			};

			expectNumbers(cases);
		}

		// The size rows ask for byte counts just below 2^32: 1073741822 elements of 4 bytes make
		// 4294967288, and 536870911 of 8 bytes make the same. The limit must therefore leave some
		// room under the 32-bit maximum rather than merely detect a wrapped product. An empty
		// choice has its own message prefix, unlike the other index errors.
		TEST_F(ScriptArray, AccessFailures)
		{
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Array<int32> a; a.choice();", U"Array: Index out of bounds" },
				{ U"Array<int32> a; a.front();", U"Index out of bounds" },
				{ U"Array<int32> a; a.back();", U"Index out of bounds" },
				{ U"Array<int32> a; a.pop_front();", U"Index out of bounds" },
				{ U"Array<int32> a; a.pop_back();", U"Index out of bounds" },
				{ U"Array<int32> a = {1}; a[1];", U"Index out of bounds" },
				{ U"Array<int32> a = {1}; a.removeAt(1);", U"Index out of bounds" },
				{ U"Array<int32> a = {1}; a.insert(2, a);", U"Index out of bounds" },
				{ U"Array<int32> a = {1}; a.resize(1073741822);", U"Too large array size" },
				{ U"Array<int64> a; a.reserve(536870911);", U"Too large array size" },
				{ U"Array<uint8> a; a.resize(4294967285);", U"Too large array size" },
				{ U"Array<Foo@> a(536870911);", U"Too large array size" },
				{ U"Array<Foo@> a = {Foo()}; a.find(a[0]);", U"Type 'Foo' does not have a matching opEquals or opCmp method" },
				{ U"Array<Foo> a = {Foo()}; a.find(1, a[0]);", U"Type 'Foo' does not have a matching opEquals or opCmp method" },
			};

			expectFailures(cases);

			// A refused resize must happen before any element is touched, so 1 and 2 are still
			// there afterwards.
			EXPECT_EQ(number(U"Array<int32> a = {1, 2}; try { a.resize(1073741822); } catch { return digits(a); } return 0;").value, 12);
		}

		// With two arguments the start index comes first, so find(1, 7) on 7 8 7 skips index 0 and
		// gives 2. A start beyond the end is not an error but gives -1, as does a missing value:
		// -1 * 10 - 1 is the -11 row.
		TEST_F(ScriptArray, FindAndEquality)
		{
			// Comparing raw bytes would fail some of these rows: a NaN never equals itself, while
			// 0.0 and -0.0 are equal despite different bits. Handles compare by value through
			// opEquals where the class has one; Foo has none, so == on its handles depends on
			// identity alone, and findByRef always does.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Array<int64> a = {4294967297, 1}; return a.find(1);", 1 },
				{ U"Array<uint64> a = {4294967297, 1}; return a.find(1);", 1 },
				{ U"Array<int64> a = {4294967297}; Array<int64> b = {1}; return (a == b) ? 1 : 0;", 0 },
				{ U"Array<int32> a = {1, 2, 3}; Array<int32> b = {1, 2, 3}; return (a == b) ? 1 : 0;", 1 },
				{ U"Array<int32> a = {1, 2, 3}; Array<int32> b = {1, 2}; return (a == b) ? 1 : 0;", 0 },
				{ U"Array<int32> a; Array<int32> b; return (a == b) ? 1 : 0;", 1 },
				{ U"Array<int32> a = {7, 8, 7}; return a.find(7) * 10 + a.find(1, 7);", 2 },
				{ U"Array<int32> a = {7, 8, 7}; return a.find(3, 7) * 10 + a.find(9);", -11 },
				{ U"double big = 1e300; double nan = (big * big) - (big * big); Array<double> a = {1, nan}; return a.find(nan);", -1 },
				{ U"double z = 0.0; Array<double> a = {1, -z}; return a.find(z);", 1 },
				{ U"Array<int16> a = {1, -2}; return a.find(-2);", 1 },
				{ U"Array<String> a = {\"x\", \"y\"}; return a.find(\"y\");", 1 },
				{ U"Array<V> a = {V(1), V(2)}; return a.find(V(2));", 1 },
				{ U"Array<V@> a = {V(1), null, V(2)}; return a.find(V(2)) * 10 + a.find(null);", 21 },
				{ U"Array<V@> a = {V(1)}; Array<V@> b = {V(1)}; return (a == b) ? 1 : 0;", 1 },
				{ U"Foo x; Array<Foo@> a = {Foo(), x}; return a.findByRef(x) * 10 + a.findByRef(1, Foo());", 1 * 10 - 1 },
				{ U"Foo x; Array<Foo@> a = {x}; Array<Foo@> b = {x}; Array<Foo@> c = {Foo()}; return ((a == b) ? 10 : 0) + ((a == c) ? 1 : 0);", 10 },
			};

			expectNumbers(cases);
		}

		// The values equal their indices, so seen tallies how often each index is drawn. An even
		// draw expects 1000 of 4000 per index with a standard deviation of about 27, so the
		// allowed 800 to 1200 leaves roughly seven deviations on each side and a chance failure is
		// very unlikely.
		TEST_F(ScriptArray, ChoiceDrawsEveryIndexEvenly)
		{
			const auto result = number(U"Array<int32> a = {0, 1, 2, 3}; Array<int32> seen(4);"
				U" for (int i = 0; i < 4000; ++i) { seen[a.choice()] += 1; }"
				U" int64 r = 0; for (uint i = 0; i < 4; ++i) { if (seen[i] < 800 || seen[i] > 1200) { return -1; } } return 1;");
			EXPECT_EQ(result.value, 1) << result.error;
		}

		TEST_F(ScriptArray, RejectsSubtypesWithoutDefaultConstruction)
		{
			asIScriptEngine* engine = host.getEngine();
			// Registration calls return a negative code on failure. NoDefault gets only a
			// constructor that takes an int, whereas PlainValue below carries asOBJ_POD and gets
			// no behaviours.
			ASSERT_GE(engine->RegisterObjectType("NoDefault", 4, asOBJ_VALUE | asOBJ_APP_PRIMITIVE), 0);
			ASSERT_GE(engine->RegisterObjectBehaviour("NoDefault", asBEHAVE_CONSTRUCT, "void f(int)", asFUNCTION(ConstructFromInt), asCALL_CDECL_OBJLAST), 0);
			ASSERT_GE(engine->RegisterObjectBehaviour("NoDefault", asBEHAVE_DESTRUCT, "void f()", asFUNCTION(DestructNothing), asCALL_CDECL_OBJLAST), 0);
			ASSERT_GE(engine->RegisterObjectType("PlainValue", 4, asOBJ_VALUE | asOBJ_POD | asOBJ_APP_PRIMITIVE), 0);

			// Value types are refused for lacking a default constructor, script classes for
			// lacking a default factory. Grid reports itself as array in lower case, so the two
			// spellings are both intended here.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"int32 f() { Array<NoDefault> a; return 0; }", U"[error] Array(0): The subtype has no default constructor" },
				{ U"int32 f() { Grid<NoDefault> g; return 0; }", U"[error] array(0): The subtype has no default constructor" },
				{ U"class NeedsArgument { NeedsArgument(int x) {} }\nint32 f() { Array<NeedsArgument> a; return 0; }", U"[error] Array(0): The subtype has no default factory" },
				{ U"class NeedsArgument { NeedsArgument(int x) {} }\nint32 f() { Grid<NeedsArgument> g; return 0; }", U"[error] array(0): The subtype has no default factory" },
			};

			for (const auto& [code, message] : cases)
			{
				const ScriptID id = host.createFromCode(code, ScriptCompileOption::Default);
				EXPECT_FALSE(host.isCompiled(id)) << String{ code };
				const Array<String>& messages = host.getMessages(id);
				EXPECT_TRUE(std::find(messages.begin(), messages.end(), String{ message }) != messages.end())
					<< String{ code } << "\n" << (messages.isEmpty() ? String{} : messages.front());
				// Released only after the checks, because messages is a reference and may point at
				// data the host keeps for this id.
				host.release(id);
			}

			// Plain data needs no constructor; a handle needs no factory.
			EXPECT_EQ(run<int32>(U"class NeedsArgument { NeedsArgument(int x) {} }\n"
				U"int32 f() { Array<PlainValue> a(2); Grid<PlainValue> g(2, 2); Array<NeedsArgument@> h(3); Grid<NeedsArgument@> k(1, 1); return a.size() + g.width() + h.size(); }", U"f").value, 7);
		}

		TEST_F(ScriptArray, NativeCallersBuildAndReadArrays)
		{
			asIScriptEngine* engine = host.getEngine();

			// A uint32 count, then the packed values.
			unsigned char ints[4 + 3 * 4];
			const uint32 count = 3;
			const int32 values[3] = { 7, -1, 9 };
			std::memcpy(ints, &count, 4);
			std::memcpy(ints + 4, values, sizeof(values));
			// The buffer has the layout of a script initialisation list. The array copies the
			// values out, and the caller owns the reference it gets back until release.
			CScriptArray* array = CScriptArray::createFromList(engine->GetTypeInfoByDecl("Array<int32>"), ints);
			ASSERT_NE(array, nullptr);
			EXPECT_EQ(array->size(), 3u);
			EXPECT_EQ(*static_cast<const int32*>((*array)[1]), -1);
			// From C++ an index equal to the size yields a null pointer, so native callers have to
			// check the result.
			EXPECT_EQ((*array)[3], nullptr);
			array->release();

			unsigned char points[4 + 2 * sizeof(Vec2)];
			const uint32 two = 2;
			const Vec2 vectors[2] = { { 1.5, -2.0 }, { 3.0, 4.25 } };
			std::memcpy(points, &two, 4);
			// The vectors start at offset 4, which need not suit the alignment of Vec2, so they
			// are copied in as bytes.
			std::memcpy(points + 4, vectors, sizeof(vectors));
			array = CScriptArray::createFromList(engine->GetTypeInfoByDecl("Array<Vec2>"), points);
			ASSERT_NE(array, nullptr);
			ASSERT_EQ(array->size(), 2u);
			Vec2 second;
			std::memcpy(&second, (*array)[1], sizeof(second));
			EXPECT_EQ(second, (Vec2{ 3.0, 4.25 }));
			array->release();

			// The count never shrinks the capacity; growth within it keeps the buffer.
			array = CScriptArray::Create(engine->GetTypeInfoByDecl("Array<int32>"));
			// Reserving changes the capacity alone, so the ten pushes below fit without a new
			// allocation.
			array->reserve(10);
			EXPECT_EQ(array->size(), 0u);

			for (int32 i = 0; i < 10; ++i)
			{
				array->pushBack(&i);
			}

			EXPECT_EQ(array->capacity(), 10u);
			const void* storage = (*array)[0];
			// Asking for less than the current capacity does nothing; the first element keeps its
			// address.
			array->reserve(5);
			EXPECT_EQ((*array)[0], storage);
			array->resize(0);
			EXPECT_EQ(array->capacity(), 10u);
			array->resize(3);
			// Slot 2 held the value 2 before resize(0), so reading 0 shows that growth clears
			// reused slots rather than exposing old contents.
			EXPECT_EQ(*static_cast<const int32*>((*array)[2]), 0);
			array->release();
		}

		TEST_F(ScriptArray, CollectsCyclesThroughHandles)
		{
			asIScriptEngine* engine = host.getEngine();
			// A full cycle first clears garbage left by earlier work, so that the baseline counts
			// do not include it.
			engine->GarbageCollect(asGC_FULL_CYCLE);
			asUINT before = 0;
			asUINT detectedBefore = 0;
			engine->GetGCStatistics(&before, nullptr, &detectedBefore);

			// Nodes a and b hold each other and a also holds itself, while c holds itself through
			// its grid. Reference counting alone could never free them, so both containers must
			// report their handles to the collector.
			const auto result = run<int32>(
				U"class Node { Array<Node@> links; Grid<Node@>@ cells = Grid<Node@>(1, 1); }\n"
				U"int32 f() { Node a; Node b; a.links.push_back(b); b.links.push_back(a); a.links.push_back(a);"
				U" Node c; @c.cells[0, 0] = c; return a.links.size(); }", U"f");
			ASSERT_EQ(result.value, 2) << result.error;

			engine->GarbageCollect(asGC_FULL_CYCLE);
			engine->GarbageCollect(asGC_FULL_CYCLE);
			asUINT after = 0;
			asUINT detectedAfter = 0;
			engine->GetGCStatistics(&after, nullptr, &detectedAfter);
			// Nothing from the script may survive. The detected count must rise by at least 3, one
			// for each node; containers may add to it.
			EXPECT_EQ(after, before);
			EXPECT_GE((detectedAfter - detectedBefore), 3u);
		}

		// A random comparator follows no consistent order, so a sort that relies on one could run
		// outside its range or drop a handle. The script checks size and sum after each round,
		// returning -1 for the opCmp sorts and -2 for the callback sorts; 44850 is the sum of 0 to
		// 299.
		TEST_F(ScriptArray, SortingIsSafeWithAnyComparator)
		{
			// opCmp and less answer at random; every sort must still give back the same elements. R is
			// final and holds no handles, so its arrays need no garbage collector, whose step after
			// every comparison would walk the whole array.
			const auto result = run<int64>(
				U"uint seed = 12345;\n"
				U"int randomAnswer() { seed = seed * 1103515245 + 12345; return int((seed >> 16) % 3) - 1; }\n"
				U"final class R { int v; R(int x) { v = x; } int opCmp(const R@ o) const { return randomAnswer(); } }\n"
				U"int64 total(const Array<R@>@ a) { int64 t = 0; for (uint i = 0; i < a.size(); ++i) { if (a[i] !is null) { t += a[i].v; } } return t; }\n"
				U"int64 f() {\n"
				U"  Array<R@> a; a.reserve(10000);\n"
				U"  for (int i = 0; i < 10000; ++i) { if ((i % 97) == 0) { a.push_back(null); } else { a.push_back(R(i)); } }\n"
				U"  const int64 expected = total(a);\n"
				U"  for (int run = 0; run < 100; ++run) {\n"
				U"    if ((run % 2) == 0) { a.sortAsc(); } else { a.sortDesc(0, 10000 - run); }\n"
				U"    if (a.size() != 10000 || total(a) != expected) { return -1; }\n"
				U"  }\n"
				U"  Array<R@> b; for (int i = 0; i < 300; ++i) { b.push_back(R(i)); }\n"
				U"  for (int run = 0; run < 5; ++run) { b.sort(function(x, y) { return randomAnswer() < 0; }, run); if (total(b) != 44850) { return -2; } }\n"
				U"  return expected;\n"
				U"}", U"f");
			int64 expected = 0;

			for (int64 i = 0; i < 10000; ++i)
			{
				// Mirrors the script's filling rule, where each index divisible by 97 becomes
				// null. The total is 49995000 - 519532 = 49475468, worked out here so that the
				// script's own sum is checked too.
				expected += ((i % 97 == 0) ? 0 : i);
			}

			EXPECT_EQ(result.value, expected) << result.error;
		}
	}
}
