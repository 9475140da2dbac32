// Script shapes in a real window, read back under Xvfb: a script's rectangle, circle and line give
// the pixels of the same C++ draws on the OpenGL option (2) and the Direct3D 11 option (0), and the
// shapes' mouse queries answer from the cursor and buttons that SDL events set.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "ScriptScenes.hpp"
#include "fakes/SDLEvents.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;

namespace
{
	constexpr Color Red{ 255, 0, 0, 255 };
	constexpr Color Green{ 0, 255, 0, 255 };
	constexpr Color Blue{ 0, 0, 255, 255 };

	size_t CountOf(const std::vector<Color>& pixels, const Color color)
	{
		return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), color));
	}

	class ScriptShapeDisplay : public ::testing::TestWithParam<EngineOption::Renderer> {};

	TEST_P(ScriptShapeDisplay, AScriptsShapesDrawTheSamePixelsAsTheSameCallsInCpp)
	{
		const test::ScriptAndEngineScenes scenes = test::DrawByScriptThenByEngine(UR"(
			void main()
			{
				Rect(20, 20, 100, 60).draw(ColorF(1, 0, 0));
				Circle(220, 80, 40).draw(ColorF(0, 1, 0));
				Line(20, 160, 300, 220).draw(8, ColorF(0, 0, 1));
			})", []
			{
				Rect{ 20, 20, 100, 60 }.draw(ColorF{ 1, 0, 0 });
				Circle{ 220, 80, 40 }.draw(ColorF{ 0, 1, 0 });
				Line{ 20, 160, 300, 220 }.draw(8, ColorF{ 0, 0, 1 });
			}, GetParam());

		EXPECT_EQ(scenes.exitCode, 0);
		EXPECT_EQ(scenes.error, U"");
		ASSERT_EQ(scenes.scriptSize, scenes.engineSize);
		ASSERT_EQ(scenes.clearedSize, scenes.engineSize);
		EXPECT_EQ(CountOf(scenes.byScript, Red), 6000u);
		EXPECT_GT(CountOf(scenes.byScript, Green), 4500u);
		EXPECT_GT(CountOf(scenes.byScript, Blue), 2000u);
		EXPECT_EQ(CountOf(scenes.cleared, Red) + CountOf(scenes.cleared, Green) + CountOf(scenes.cleared, Blue), 0u);
		EXPECT_TRUE(scenes.byScript == scenes.byEngine);
	}

	INSTANTIATE_TEST_SUITE_P(Options, ScriptShapeDisplay,
		::testing::Values(EngineOption::Renderer::OpenGL, EngineOption::Renderer::Default), test::RendererOptionName);

	// The seven mouse queries of a shape as bits: left clicked, pressed, released, right clicked,
	// pressed, released, mouse over.
	template <class Shape>
	int64 MouseBits(const Shape& s)
	{
		return (int64{ s.leftClicked() } << 0) | (int64{ s.leftPressed() } << 1) | (int64{ s.leftReleased() } << 2)
			| (int64{ s.rightClicked() } << 3) | (int64{ s.rightPressed() } << 4) | (int64{ s.rightReleased() } << 5)
			| (int64{ s.mouseOver() } << 6);
	}

	// Claimed again each frame: windows of tests running beside this one may take the focus, and an
	// unfocused window drops its buttons.
	void NextFrame()
	{
		fakes::PushFocus(true);
		fakes::WaitForUIThread();
		(void)System::Update();
	}

	TEST(ScriptShapeMouse, EveryShapesMouseQueriesAnswerAsTheEngineDoes)
	{
		// The cursor rests at (50, 40): every shape but the last of each pair covers it.
		const std::pair<const char32*, std::function<int64()>> shapes[] = {
			{ U"Rect(0, 0, 100, 100)", [] { return MouseBits(Rect{ 0, 0, 100, 100 }); } },
			{ U"Rect(200, 200, 10, 10)", [] { return MouseBits(Rect{ 200, 200, 10, 10 }); } },
			{ U"RectF(40.5, 30.5, 20, 20)", [] { return MouseBits(RectF{ 40.5, 30.5, 20, 20 }); } },
			{ U"Circle(50, 40, 5)", [] { return MouseBits(Circle{ 50, 40, 5 }); } },
			{ U"Circle(0, 0, 5)", [] { return MouseBits(Circle{ 0, 0, 5 }); } },
			{ U"Ellipse(50, 40, 10, 3)", [] { return MouseBits(Ellipse{ 50, 40, 10, 3 }); } },
			{ U"Triangle(40, 30, 70, 30, 40, 60)", [] { return MouseBits(Triangle{ 40, 30, 70, 30, 40, 60 }); } },
			{ U"Quad(Rect(45, 35, 10, 10))", [] { return MouseBits(Quad{ Rect{ 45, 35, 10, 10 } }); } },
		};

		String code = U"int64 bits(bool a, bool b, bool c, bool d, bool e, bool f, bool g)\n"
			U"{ return (a ? 1 : 0) | (b ? 2 : 0) | (c ? 4 : 0) | (d ? 8 : 0) | (e ? 16 : 0) | (f ? 32 : 0) | (g ? 64 : 0); }\n";

		for (size_t i = 0; i < std::size(shapes); ++i)
		{
			const String shape = shapes[i].first;
			const String type = shape.substr(0, shape.indexOf(U'('));
			code += U"int64 shape" + Format(i) + U"() { const " + type + U" s = " + shape
				+ U"; return bits(s.leftClicked(), s.leftPressed(), s.leftReleased(), s.rightClicked(), s.rightPressed(), s.rightReleased(), s.mouseOver()); }\n";
		}

		// Per frame: the engine's answers, then the script's.
		std::vector<std::pair<std::vector<int64>, std::vector<int64>>> frames;
		String error;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				(void)System::Update();
				fakes::TakeFocusOfTheNewWindow();

				try
				{
					const Script script = Script::FromCode(code);
					const auto record = [&]
						{
							auto& [engine, byScript] = frames.emplace_back();

							for (size_t i = 0; i < std::size(shapes); ++i)
							{
								engine.push_back(shapes[i].second());
								byScript.push_back(script.call<int64>(U"shape" + Format(i)));
							}
						};

					fakes::PushMouseMotion(50, 40);
					NextFrame();
					record();

					// A button event carries a position of its own: the cursor is put back after it.
					for (const uint8 button : { uint8{ 1 }, uint8{ 3 } })
					{
						for (const bool down : { true, false })
						{
							fakes::PushMouseButton(button, down);
							fakes::PushMouseMotion(50, 40);
							NextFrame();
							record();
						}
					}
				}
				catch (const Error& e)
				{
					error = e.what();
				}
			}, EngineOption::Renderer::OpenGL), 0);

		EXPECT_EQ(error, U"");
		ASSERT_EQ(frames.size(), 5u);

		for (const auto& [engine, byScript] : frames)
		{
			EXPECT_EQ(byScript, engine);
		}

		// A covering shape answers what the buttons did that frame; the others never answer true.
		constexpr bool Covers[] = { true, false, true, true, false, true, true, true };
		constexpr int64 Answers[] = { 0b1000000, 0b1000011, 0b1000100, 0b1011000, 0b1100000 };

		for (size_t frame = 0; frame < frames.size(); ++frame)
		{
			for (size_t i = 0; i < std::size(shapes); ++i)
			{
				EXPECT_EQ(frames[frame].first[i], (Covers[i] ? Answers[frame] : 0)) << String{ shapes[i].first } << " frame " << frame;
			}
		}
	}
}
