// The distance-field text styles as scripts make them: every field of each factory, and the
// one-width forms equal to the two-width forms with half the width on each side.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include "ScriptValueTest.hpp"
#include "core/MessageBox.hpp"
#include "font/Font.hpp"
#include "font/TextStyle.hpp"
#include "support/EngineRunner.hpp"

namespace qrv::test
{
	// Gives the fixture's templates the script name of TextStyle. A specialisation has to be
	// declared before the first use that would instantiate it, so it stands ahead of the tests.
	template <> inline constexpr const char* ScriptTypeName<TextStyle> = "TextStyle";

	namespace
	{
		using ScriptTextStyle = ScriptValueTest;

		[[nodiscard]]
		bool SameFields(const TextStyle& a, const TextStyle& b)
		{
			// The comparison is exact, so both forms of a factory must arrive at the same
			// floating-point values.
			return (a.param == b.param) && (a.outlineColor == b.outlineColor) && (a.shadowColor == b.shadowColor) && (a.type == b.type);
		}

		TEST_F(ScriptTextStyle, FactoriesFillEveryField)
		{
			// The outline rows are crossed on purpose: a script call with one width of 0.2 is
			// compared with the C++ call with 0.1 on each side, and the other way round.
			const std::pair<const char32*, TextStyle> cases[] = {
				{ U"return TextStyle();", TextStyle{} },
				{ U"return TextStyle::Default();", TextStyle{} },
				{ U"return TextStyle::CustomShader();", TextStyle::CustomShader() },
				{ U"return TextStyle::Outline(0.2, ColorF(1, 0, 0));", TextStyle::Outline(0.1, 0.1, ColorF{ 1, 0, 0 }) },
				{ U"return TextStyle::Outline(0.1, 0.1, ColorF(1, 0, 0));", TextStyle::Outline(0.2, ColorF{ 1, 0, 0 }) },
				{ U"return TextStyle::Shadow(Vec2(2, 3), ColorF(0, 0, 1));", TextStyle::Shadow(Vec2{ 2, 3 }, ColorF{ 0, 0, 1 }) },
				{ U"return TextStyle::OutlineShadow(0.2, ColorF(1, 0, 0), Vec2(2, 3), ColorF(0, 0, 1));",
					TextStyle::OutlineShadow(0.1, 0.1, ColorF{ 1, 0, 0 }, Vec2{ 2, 3 }, ColorF{ 0, 0, 1 }) },
			};

			for (const auto& [body, expected] : cases)
			{
				const Evaluated<TextStyle> result = eval<TextStyle>(body);
				// Stops the test here when there is no value, since the next line dereferences the
				// optional.
				ASSERT_TRUE(result.value.has_value()) << String{ body } << " " << result.error;
				EXPECT_TRUE(SameFields(*result.value, expected)) << String{ body };
			}

			// These checks use literal numbers, so an error shared by the script and C++ factories
			// would still show. A width of 0.2 puts the first two parameters 0.1 above and below
			// 0.5, giving 0.6 and 0.4.
			const TextStyle outline = *eval<TextStyle>(U"return TextStyle::Outline(0.2, ColorF(1, 0, 0));").value;
			EXPECT_EQ(outline.param, (Float4{ 0.6f, 0.4f, 0.0f, 0.0f }));
			EXPECT_EQ(outline.shadowColor, (Float4{ 0.0f, 0.0f, 0.0f, 0.5f })) << "kept though unused";
			EXPECT_EQ(outline.type, TextStyle::Type::Outline);
			// A shadow without an outline leaves both thresholds at 0.5 and stores its offset in
			// the last two parameters.
			const TextStyle shadow = *eval<TextStyle>(U"return TextStyle::Shadow(Vec2(2, 3), ColorF(0, 0, 1));").value;
			EXPECT_EQ(shadow.param, (Float4{ 0.5f, 0.5f, 2.0f, 3.0f }));
			EXPECT_EQ(shadow.outlineColor, (Float4{ 0.0f, 0.0f, 0.0f, 1.0f }));
		}

		TEST_F(ScriptTextStyle, CopyingAFontNeedsTheEngineAsEveryFontConstructorDoes)
		{
			// A Font made on the C++ side while an engine ran (every constructor needs one), handed to
			// a script that runs after the engine has ended.
			static std::optional<Font> held;
			// The font is static because the script engine is handed its address; it is built
			// once, in an engine run of its own.
			if (not held)
			{
				ASSERT_EQ(test::RunEngineWith([] { held.emplace(); }), 0);
			}
			ASSERT_GE(host.getEngine()->RegisterGlobalProperty("Font heldFont", &*held), 0);
			// Using a font that already exists must work without an engine; only making a new one
			// needs it.
			EXPECT_EQ(exceptionOf(U"bool open = heldFont.opImplConv();"), U"");

			// The copy ends the process, so it runs in a death test's child. If it returned, the
			// child would exit with 0 instead of the expected 1 and the test would fail.
			EXPECT_EXIT(
				{
					detail::SetMessageBoxSinkForTesting([](StringView, const StringView text, MessageBoxStyle)
						{
							// Sends the message box text to stderr, which is where the death test
							// looks for its pattern.
							std::fputs(Unicode::ToUTF8(text).c_str(), stderr);
						});
					const String error = exceptionOf(U"Font copy(heldFont);");
					std::fprintf(stderr, "no exit: %s\n", Unicode::ToUTF8(error).c_str());
					std::exit(0);
				},
				::testing::ExitedWithCode(1), "E200\n\nVariables of type Font must be initialized after the engine has started");
		}
	}
}
