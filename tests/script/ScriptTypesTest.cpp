/*
 * Checks the script engine from the C++ side: the types, methods and registrations it holds, the
 * results of its character functions, and the bytes that the construction helpers write. The
 * fixture tests read the engine held by host or run short script bodies through eval. One test
 * instead fills a bare engine of its own, because it must look at the state between two
 * registrations. Many expectations are fixed ids, counts or positions, so adding or moving a
 * registration means updating them.
 */
#include <angelscript.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "ScriptFixture.hpp"
#include "geometry/Vector2D.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		using ScriptTypes = ScriptTest;

		TEST_F(ScriptTypes, DeclaresEveryTypeWithTheIdsTheFormatterUses)
		{
			asIScriptEngine* engine = host.getEngine();
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});

			// AngelScript keeps a sequence number in the low bits of a type id and flags above it,
			// so 0x400000d is application object type 13. Enumerations carry no object flag but
			// draw on the same sequence: XInput_impl has number 0x61, which is 97, and
			// TextEncoding has 98. The last two names resolve to built-in integer ids.
			const std::pair<const char*, int> cases[] = {
				{ "Arg::topLeft_", 0x400000d },
				{ "char32", 0x4000013 },
				{ "String", 0x4000014 },
				{ "None_t", 0x4000015 },
				{ "Duration", 0x4000016 },
				{ "Color", 0x4000023 },
				{ "Vec2", 0x4000028 },
				{ "LineString", 0x400003c },
				{ "Camera2DParameters", 0x4000051 },
				{ "Audio", 0x4000058 },
				{ "XInput_impl", 0x4000061 },
				{ "TextEncoding", 98 },
				{ "CameraControl", 121 },
				{ "size_t", asTYPEID_UINT64 },
				{ "GlyphIndex", asTYPEID_UINT32 },
			};

			for (const auto& [declaration, id] : cases)
			{
				EXPECT_EQ(engine->GetTypeIdByDecl(declaration), id) << declaration;
			}

			// A script reserves this many bytes for a String value, so the registered size has to
			// equal the C++ one.
			EXPECT_EQ(engine->GetTypeInfoByDecl("String")->GetSize(), sizeof(String));
		}

		TEST_F(ScriptTypes, RegistersTheFamiliesInTheirFixedOrder)
		{
			const std::span<const ScriptRegistration> registrations = ScriptRegistrations();
			// Asserted rather than expected because the landmarks go up to index 132, the last
			// valid one for 133 entries.
			ASSERT_EQ(registrations.size(), 133u);

			const std::pair<size_t, const char*> landmarks[] = {
				{ 0, "RegisterArray" }, { 1, "RegisterGrid" }, { 2, "RegisterTypes" }, { 3, "RegisterYesNo" },
				{ 6, "RegisterChar" }, { 7, "RegisterString" }, { 38, "RegisterColor" }, { 70, "RegisterInterpolation" },
				{ 71, "RegisterInput" }, { 109, "RegisterPrint" }, { 132, "RegisterDialog" },
			};

			for (const auto& [index, name] : landmarks)
			{
				EXPECT_STREQ(registrations[index].name, name) << index;
			}

			for (size_t i = 0; i < registrations.size(); ++i)
			{
				for (size_t k = (i + 1); k < registrations.size(); ++k)
				{
					EXPECT_STRNE(registrations[i].name, registrations[k].name);
				}
			}
		}

		// The names of a type's methods in the order they were registered.
		[[nodiscard]]
		std::vector<std::string> MethodNames(const asITypeInfo* type)
		{
			// The type must not be null, since it is dereferenced at once. An overloaded method
			// gives its name once for each overload, so the result is as long as the method count.
			std::vector<std::string> names;

			for (asUINT i = 0; i < type->GetMethodCount(); ++i)
			{
				names.emplace_back(type->GetMethodByIndex(i)->GetName());
			}

			return names;
		}

		// Texture's queries come in the order of its declarations, its own three after the size
		// queries it shares with VideoTexture; VideoTexture has only the shared ones.
		TEST_F(ScriptTypes, TextureRegistersItsQueriesAfterTheSizeQueries)
		{
			const std::vector<std::string> texture = MethodNames(host.getEngine()->GetTypeInfoByName("Texture"));
			// The size is settled before the slices below, because begin() + 13 and back() need
			// that many elements.
			ASSERT_EQ(texture.size(), 62u);
			const std::vector<std::string> first{ "opAssign", "release", "opImplConv", "isEmpty", "opEquals", "width", "height", "size", "hasMipMap",
				"srgbSampling", "isSDF", "hasDepth", "region" };
			EXPECT_EQ(std::vector<std::string>(texture.begin(), texture.begin() + 13), first);
			EXPECT_EQ(texture.back(), "swap");

			const std::vector<std::string> video = MethodNames(host.getEngine()->GetTypeInfoByName("VideoTexture"));
			ASSERT_EQ(video.size(), 66u);
			const std::vector<std::string> shown{ "getTexture", "opImplConv", "width", "height", "size", "hasMipMap", "region" };
			EXPECT_EQ(std::vector<std::string>(video.begin() + 10, video.begin() + 17), shown);
			EXPECT_EQ(std::count(video.begin(), video.end(), "srgbSampling"), 0);
		}

		// Everything a script engine has been given: functions, properties, types with their members and
		// behaviours, enumerations with their values, typedefs and funcdefs.
		[[nodiscard]]
		size_t Footprint(asIScriptEngine* engine)
		{
			// The total is only useful when compared before and after a registration. Counting 1
			// for a type or enumeration itself makes an empty one visible, and counting members
			// catches a family that merely extends an earlier type. An enumeration with 4 values
			// adds 5.
			size_t count = (engine->GetGlobalFunctionCount() + engine->GetGlobalPropertyCount() + engine->GetFuncdefCount() + engine->GetTypedefCount());

			for (asUINT i = 0; i < engine->GetObjectTypeCount(); ++i)
			{
				const asITypeInfo* type = engine->GetObjectTypeByIndex(i);
				count += (1 + type->GetMethodCount() + type->GetBehaviourCount() + type->GetFactoryCount() + type->GetPropertyCount());
			}

			for (asUINT i = 0; i < engine->GetEnumCount(); ++i)
			{
				count += (1 + engine->GetEnumByIndex(i)->GetEnumValueCount());
			}

			return count;
		}

		TEST(ScriptRegistration, EveryFamilyRegistersSomething)
		{
			asIScriptEngine* engine = asCreateScriptEngine();
			ASSERT_NE(engine, nullptr);
			// The properties come before the first registration because AngelScript parses the
			// registered declarations under them; asEP_ALLOW_UNSAFE_REFERENCES, for one, permits a
			// plain & reference to a value type.
			engine->SetEngineProperty(asEP_REQUIRE_ENUM_SCOPE, 1);
			engine->SetEngineProperty(asEP_USE_CHARACTER_LITERALS, 1);
			engine->SetEngineProperty(asEP_DISALLOW_EMPTY_LIST_ELEMENTS, 1);
			engine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, 1);

			// All families go into the same engine in list order, so that one can name types
			// declared before it. EXPECT lets the loop go on after an empty family and still reach
			// the shutdown.
			for (const ScriptRegistration& registration : ScriptRegistrations())
			{
				const size_t before = Footprint(engine);
				registration.function(engine);
				EXPECT_GT(Footprint(engine), before) << registration.name << " registers nothing";
			}

			engine->ShutDownAndRelease();
		}

		TEST_F(ScriptTypes, YesNoConstantsInEveryNamespace)
		{
			for (const char32* name : { U"StartImmediately", U"Centering", U"CloseRing", U"SkipValidation", U"TransformCursor",
				U"AllowScaleUp", U"Loop", U"InvertColor", U"AllowHoles", U"Antialiased" })
			{
				// For Loop the body becomes return Loop::Yes && !Loop::No;. If it fails to build,
				// the empty optional is unequal to true, so that is reported too.
				const String scope{ name };
				EXPECT_EQ(eval<bool>(U"return " + scope + U"::Yes && !" + scope + U"::No;").value, true) << scope;
			}
		}

		TEST_F(ScriptTypes, Char32AndTheCharacterFunctions)
		{
			// Conditions are turned into 1 or 0 so that one int64 table serves every function. The
			// width also shows that char32 is unsigned: 5 - 6 gives 4294967295, not -1. Case is
			// ignored only between two letters: '_' (0x5F) sorts before 'a' (0x61) and 'A' (0x41)
			// before '[' (0x5B), which no single folding to upper or lower case would give.
			const std::pair<const char32*, int64> cases[] = {
				{ U"return ToLower('Z');", 'z' },
				{ U"return ToLower('z');", 'z' },
				{ U"return ToLower(0xC4);", 0xC4 },
				{ U"return ToUpper('a');", 'A' },
				{ U"return ToUpper(0x7B);", 0x7B },
				{ U"return IsSpace(0x0B) ? 1 : 0;", 1 },
				{ U"return IsBlank(0x0B) ? 1 : 0;", 0 },
				{ U"return (IsSpace(0x3000) && IsBlank(0x3000)) ? 1 : 0;", 1 },
				{ U"return (IsSpace(0xA0) || IsBlank(0xA0)) ? 1 : 0;", 0 },
				{ U"return (IsControl(0x7F) && IsControl(0x9F)) ? 1 : 0;", 1 },
				{ U"return IsControl(0xA0) ? 1 : 0;", 0 },
				{ U"return IsPrint(0x1F600) ? 1 : 0;", 1 },
				{ U"return (IsPrint('a') && IsPrint(0xE9) && !IsPrint(0x07)) ? 1 : 0;", 1 },
				{ U"return (IsASCII(0x7F) && !IsASCII(0x80)) ? 1 : 0;", 1 },
				{ U"return (IsDigit('9') && !IsDigit('a') && IsXdigit('f') && IsXdigit('F') && !IsXdigit('g')) ? 1 : 0;", 1 },
				{ U"return (IsAlpha('q') && IsAlnum('7') && !IsAlpha(0xE9) && IsLower('q') && IsUpper('Q') && !IsUpper('q')) ? 1 : 0;", 1 },
				{ U"return CaseInsensitiveCompare('a', 'B');", -1 },
				{ U"return CaseInsensitiveCompare('b', 'A');", 1 },
				{ U"return CaseInsensitiveCompare('x', 'X');", 0 },
				{ U"return CaseInsensitiveCompare('_', 'a');", -1 },
				{ U"return CaseInsensitiveCompare('A', '[');", -1 },
				{ U"return CaseInsensitiveEquals('a', 'A') ? 1 : 0;", 1 },
				{ U"return CaseInsensitiveEquals('@', 0x60) ? 1 : 0;", 0 },
				{ U"char32 c = 0xFFFFFFFF; c += 1; return c;", 0 },
				{ U"char32 c = 5; return c - 6;", 0xFFFFFFFF },
				{ U"char32 c = 'a'; c -= 1; return (c + 2);", 'b' },
				{ U"char32 a = 'a'; char32 b = 0x80000000; return a.opCmp(b);", -1 },
				{ U"char32 a = 'a'; char32 b = 'a'; return (a == b && a.opCmp(b) == 0) ? 1 : 0;", 1 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = eval<int64>(body);
				EXPECT_EQ(result.value, expected) << String{ body } << " " << result.error;
			}

			EXPECT_EQ(eval<char32>(U"return ToUpper('x');").value, U'X');
		}

		TEST(ScriptBindingTest, ConstructionFunctionsWriteTheirFieldsAndNothingElse)
		{
			// Eight bytes more than the largest copy, so that storage[size] exists even for 64 and
			// can serve as a guard. The source never contains 0xEE, so a byte left unwritten
			// differs from it.
			unsigned char storage[72];
			const unsigned char source[64] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17 };

			const std::pair<void (*)(const void*, void*), size_t> copies[] = {
				{ CopyConstructBytes4, 4 }, { CopyConstructBytes8, 8 }, { CopyConstructFloats8, 8 }, { CopyConstructBytes12, 12 },
				{ CopyConstructBytes16, 16 }, { CopyConstructBytes24, 24 }, { CopyConstructBytes32, 32 }, { CopyConstructBytes48, 48 },
				{ CopyConstructBytes64, 64 },
			};

			for (const auto& [copy, size] : copies)
			{
				std::memset(storage, 0xEE, sizeof(storage));
				copy(source, storage);
				EXPECT_EQ(std::memcmp(storage, source, size), 0) << size;
				EXPECT_EQ(storage[size], 0xEE) << size;
			}

			std::memset(storage, 0xEE, sizeof(storage));
			ZeroConstructBytes12(storage);
			EXPECT_EQ(storage[11], 0);
			EXPECT_EQ(storage[12], 0xEE);

			std::memset(storage, 0xEE, sizeof(storage));
			// The sign of -0.0 is lost to ==, hence signbit below. Three doubles and one more fill
			// 32 bytes, which puts the guard at index 32.
			const double triple[3] = { 1.0, -0.0, 3.5 };
			ConstructTripleWithDouble(triple, 0.25, storage);
			double quad[4];
			std::memcpy(quad, storage, sizeof(quad));
			EXPECT_EQ(quad[2], 3.5);
			EXPECT_TRUE(std::signbit(quad[1]));
			EXPECT_EQ(quad[3], 0.25);
			EXPECT_EQ(storage[32], 0xEE);

			ConstructVec2Quad(Vec2{ 1, 2 }, Vec2{ 3, 4 }, Vec2{ 5, 6 }, Vec2{ 7, 8 }, storage);
			Vec2 points[4];
			std::memcpy(points, storage, sizeof(points));
			EXPECT_EQ(points[3], (Vec2{ 7, 8 }));
			EXPECT_EQ(ScaleFloatPair(2.0f, Float2{ 1.5f, -2.0f }), (Float2{ 3.0f, -4.0f }));

			const Vec2 zero{ 0.0, 0.0 };
			const Vec2 negativeZero{ -0.0, 0.0 };
			// The two vectors differ only in the sign bit of x, so a hash over the raw bytes tells
			// them apart although 0.0 == -0.0.
			EXPECT_NE(HashBytes(zero), HashBytes(negativeZero));
		}
	}
}
