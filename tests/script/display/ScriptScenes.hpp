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

	/// The test names of the two renderer options the display tests run on.
	inline std::string RendererOptionName(const ::testing::TestParamInfo<EngineOption::Renderer>& info)
	{
		return (info.param == EngineOption::Renderer::OpenGL) ? std::string{ "OpenGL" } : std::string{ "Direct3D11" };
	}
}
