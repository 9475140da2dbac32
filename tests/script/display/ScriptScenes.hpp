// The display tests' common frame pair: a script draws one frame, the same calls in C++ draw the
// next, and both scenes are read back for comparison, on each renderer option.
#pragma once
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include "fakes/SceneReadBack.hpp"
#include "support/EngineRunner.hpp"

namespace qrv::test
{
	struct ScriptAndEngineScenes
	{
		std::vector<Color> byScript, cleared, byEngine;
		Point scriptSize, clearedSize, engineSize;
		/// What the script's build or call threw; empty when it ran.
		String error;
		int32 exitCode = -1;
	};

	/// Runs the engine on `renderer`: the script's `void main()` draws the first frame, the scene of
	/// the next frame is read before and after `draw` runs in C++.
	inline ScriptAndEngineScenes DrawByScriptThenByEngine(const char32* code, const std::function<void()>& draw, const EngineOption::Renderer renderer)
	{
		ScriptAndEngineScenes scenes;

		scenes.exitCode = RunEngineWith([&]
			{
				ASSERT_TRUE(System::Update());

				try
				{
					const Script script = Script::FromCode(code);
					script.call<void>(U"main");
				}
				catch (const Error& e)
				{
					scenes.error = e.what();
				}

				scenes.byScript = fakes::ReadScene(scenes.scriptSize);
				ASSERT_TRUE(System::Update());
				scenes.cleared = fakes::ReadScene(scenes.clearedSize);
				draw();
				scenes.byEngine = fakes::ReadScene(scenes.engineSize);
			}, renderer);

		return scenes;
	}

	/// The answers of a script's `int32` functions, by function, and what went wrong on the way.
	struct ScriptAnswers
	{
		std::vector<std::pair<String, int32>> answers;
		/// The build's messages, or what a call threw; empty when every call ran.
		String error;
	};

	/// Inside a running engine: builds `code` and calls each of `functions` (`int32 f()`) in turn.
	inline ScriptAnswers CallEach(const char32* code, std::initializer_list<const char32*> functions)
	{
		ScriptAnswers result;

		try
		{
			const Script script = Script::FromCode(code);

			for (const String& message : script.getMessages())
			{
				result.error += (message + U"\n");
			}

			for (const char32* function : functions)
			{
				result.answers.emplace_back(function, script.call<int32>(function));
			}
		}
		catch (const Error& e)
		{
			result.error += e.what();
		}

		return result;
	}

	/// Every function ran and answered 1.
	inline void ExpectEveryAnswerOne(const ScriptAnswers& result, const size_t functions)
	{
		EXPECT_EQ(result.error, U"");
		ASSERT_EQ(result.answers.size(), functions);

		for (const auto& [function, answer] : result.answers)
		{
			EXPECT_EQ(answer, 1) << function;
		}
	}

	/// The test names of the two renderer options the display tests run on.
	inline std::string RendererOptionName(const ::testing::TestParamInfo<EngineOption::Renderer>& info)
	{
		return (info.param == EngineOption::Renderer::OpenGL) ? std::string{ "OpenGL" } : std::string{ "Direct3D11" };
	}
}
