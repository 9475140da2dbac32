/*
 * Checks the window, scene and system functions that scripts can call, partly by comparing printed
 * lines and partly by running a script function inside a live engine. The engine run records its
 * findings in optionals, which are checked once the engine has ended. The last test calls the
 * helpers with no script running, to fix what they fall back to.
 */
#include "ScriptFixture.hpp"
#include "ScriptPrintRun.hpp"
#include "core/scene/Scene.hpp"
#include "script/detail/ScriptSystem.hpp"

namespace qrv::test
{
	namespace
	{
		TEST(ScriptSystem, WindowSceneAndRendererStateAsScriptsSeeIt)
		{
			// Print adds nothing between values, so the expected texts are runs of numbers: "4816"
			// is 4, 8 and 16, and "true240" is true, 24 and 0, where 24 is 8 and 16 combined. The
			// bodies that change the maximum delta time or the termination triggers put the
			// default back before they end.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Print << (UserAction::Default == (UserAction::CloseButtonClicked | UserAction::EscapeKeyDown)) << UserAction::AnyKeyOrMouseDown << UserAction::NoAction;", U"true240\n" },
				{ U"Print << UserAction::WindowDeactivated << UserAction::AnyKeyDown << UserAction::MouseButtonDown;", U"4816\n" },
				{ U"Window::SetTitle(\"Named\"); Print << Window::GetTitle();", U"Named\n" },
				{ U"Print << Window::DefaultClientSize << Scene::DefaultSceneSize;", U"(800, 600)(800, 600)\n" },
				{ U"Print << Scene::DefaultBackgroundColor << Scene::DefaultLetterBoxColor;", U"(0.04314, 0.08627, 0.12941, 1)(0.00392, 0.00784, 0.01176, 1)\n" },
				{ U"Print << Scene::DefaultMaxDeltaTime << \" \" << (Scene::DefaultResizeMode == ResizeMode::Virtual) << int32(ResizeMode::Keep);", U"0.1 true2\n" },
				{ U"Print << (CursorStyle::Default == CursorStyle::Arrow) << int32(CursorStyle::Hidden);", U"true10\n" },
				{ U"Scene::SetMaxDeltaTime(0.25); Print << Scene::GetMaxDeltaTime(); Scene::SetMaxDeltaTime(0.1);", U"0.25\n" },
				{ U"Print << (Threading::GetConcurrency() >= 1);", U"true\n" },
				{ U"System::SetTerminationTriggers(UserAction::NoAction); Print << System::GetTerminationTriggers(); System::SetTerminationTriggers(UserAction::Default);", U"0\n" },
				{ U"Window::SetToggleFullscreenEnabled(false); Print << Window::IsToggleFullscreenEnabled();", U"false\n" },
			};

			ExpectPrintedLines(cases);
		}

		TEST(ScriptSystem, AnUpdateCallbackThatRefusesTheFrameStopsTheScriptsLoop)
		{
			// These stay empty if an assertion inside the lambda returns early, since that leaves
			// only the lambda. The comparisons after the run then fail instead of passing on a
			// default value.
			std::optional<bool> refused, allowed;
			std::optional<int32> framesWhileRefused, framesWhileAllowed;

			const int exitCode = RunEngineWith([&] {
				CScript host;
				// One number carries both answers: 1000 is added when the update returned true,
				// and the rest is how many frames passed. An allowed update of one frame gives
				// 1001, a refused one gives 0.
				const ScriptID id = host.createFromCode(U"int32 f() { int32 before = Scene::FrameCount(); bool r = System::Update(); return (r ? 1000 : 0) + Scene::FrameCount() - before; }",
					ScriptCompileOption::Default);
				ASSERT_TRUE(host.isCompiled(id));
				String error;
				const std::shared_ptr<ScriptModule> module = host.getModule(id);

				// A caller's count of work since the last frame: each frame the update lets run resets it.
				uint64 sinceFrame = 5;
				// The context keeps only the address of this local, so the slot is cleared again
				// before the lambda ends.
				module->context->SetUserData(&sinceFrame, qrv::detail::ScriptFrameUserData);

				ASSERT_TRUE(qrv::detail::ExecuteScriptFunction(*module, host.getFunction(id, U"f"), error)) << error;
				const int32 first = *static_cast<const int32*>(module->context->GetAddressOfReturnValue());
				allowed = (first >= 1000) && (sinceFrame == 0);
				framesWhileAllowed = (first % 1000);

				int calls = 0;
				// The first run has set the counter to zero, so it goes back to 5; otherwise an
				// untouched counter could not be told from a reset one.
				sinceFrame = 5;
				// With a callback that returns false the script must see false, the callback must
				// have run exactly once, and neither the frame count nor the counter may move.
				host.setSystemUpdateCallback(id, [&calls] { ++calls; return false; });
				ASSERT_TRUE(qrv::detail::ExecuteScriptFunction(*module, host.getFunction(id, U"f"), error)) << error;
				const int32 second = *static_cast<const int32*>(module->context->GetAddressOfReturnValue());
				refused = (second < 1000) && (calls == 1) && (sinceFrame == 5);
				framesWhileRefused = (second % 1000);
				module->context->SetUserData(nullptr, qrv::detail::ScriptFrameUserData);
				host.release(id);
			});

			EXPECT_EQ(exitCode, 0);
			EXPECT_EQ(allowed, true);
			EXPECT_EQ(framesWhileAllowed, 1);
			EXPECT_EQ(refused, true);
			EXPECT_EQ(framesWhileRefused, 0);
		}

		TEST(ScriptSystem, WithoutAScriptTheUpdateIsTheEnginesAndThreadCountsAreAtLeastOne)
		{
			// With no script running, the result is whatever the passed update function returns.
			EXPECT_TRUE(qrv::detail::ScriptSystemUpdate([] { return true; }));
			EXPECT_FALSE(qrv::detail::ScriptSystemUpdate([] { return false; }));

			// A thread count of zero is raised to one; other counts pass through unchanged.
			EXPECT_EQ(qrv::detail::CountOfThreads(0), 1u);
			EXPECT_EQ(qrv::detail::CountOfThreads(1), 1u);
			EXPECT_EQ(qrv::detail::CountOfThreads(6), 6u);
			EXPECT_GE(Threading::GetConcurrency(), 1u);
		}
	}
}
