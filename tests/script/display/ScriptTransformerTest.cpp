// Scripts' scoped 2D state inside a running engine: Transformer2D combines and restores the local
// and camera transforms (and the cursor's when asked), nested ones in reverse order; a camera's
// transformer pushes its transform; ScopedViewport2D sets and restores the viewport, including no
// viewport at all. The test reads the renderer's state through functions it adds to the script
// engine.
#include <gtest/gtest.h>
#include <Morvane.hpp>
#include <angelscript.h>
#include "composition/detail/EngineComponents.hpp"
#include "script/detail/IMorvaneScript.hpp"
#include "ScriptScenes.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;
using namespace AngelScript;

namespace
{
	// Gives scripts read access to the renderer's and cursor's state through global functions. It
	// has to run before the script is built, because AngelScript resolves function names at
	// compile time and a build that names an unregistered one fails.
	void AddProbes(asIScriptEngine* engine)
	{
		// The unary plus turns the captureless lambda into a plain function pointer, which the
		// cdecl calling convention needs; a lambda with captures would not convert.
		engine->RegisterGlobalFunction("Mat3x2 LocalTransform()", asFunctionPtr(+[] { return Graphics2D::GetLocalTransform(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 CameraTransform()", asFunctionPtr(+[] { return Graphics2D::GetCameraTransform(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 CursorLocal()", asFunctionPtr(+[] { return Cursor::GetLocalTransform(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 CursorCamera()", asFunctionPtr(+[] { return Cursor::GetCameraTransform(); }), asCALL_CDECL);
		// Lets cameraTransformer work out its expected matrix from the real render target size
		// instead of a fixed one.
		engine->RegisterGlobalFunction("Point Graphics2D_RenderTargetSize()", asFunctionPtr(+[] { return Graphics2D::GetRenderTargetSize(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool HasViewport()", asFunctionPtr(+[] { return Graphics2D::GetViewport().has_value(); }), asCALL_CDECL);
		// With no viewport set, the answer is a rectangle of -1s, which equals none of the
		// rectangles the script compares with, so a lost viewport fails the comparison.
		engine->RegisterGlobalFunction("Rect ViewportRect()", asFunctionPtr(+[] { return Graphics2D::GetViewport().value_or(Rect{ -1, -1, -1, -1 }); }), asCALL_CDECL);
	}

	// The script functions run in order within one engine run and share its transforms. Several
	// compare with the identity matrix, so a scope that failed to restore its matrix would also
	// fail the functions after it.
	TEST(ScriptTransformer, ScopesCombineAndRestoreTransformsAndViewports)
	{
		// Declared outside the lambda so that the answers outlive the engine run. If the body
		// never gets as far as the calls, the list stays empty and the count check below fails.
		test::ScriptAnswers result;

		EXPECT_EQ(test::RunEngineWith([&]
			{
				// The script engine is reached through the running engine's components, so the
				// probes are added inside the run, ahead of the build in CallEach.
				AddProbes(MORVANE_ENGINE(Script)->getEngine());

				// Matrices are compared exactly, element by element. In nestedPushes the order
				// matters: scaling by 2 and then moving by 10 takes x = 3 to 16, while the other
				// order would give 26. cameraUpdate only asks that one step of 0.1 moves the
				// centre towards 100 without reaching it. In viewports each inner scope replaces
				// the viewport and its end brings back the enclosing one, whether that was a
				// rectangle or none.
				result = test::CallEach(UR"(
						bool Same(const Mat3x2& in a, const Mat3x2& in b)
						{
							return a._11 == b._11 && a._12 == b._12 && a._21 == b._21 && a._22 == b._22 && a._31 == b._31 && a._32 == b._32;
						}

						int32 nestedPushes()
						{
							const Mat3x2 before = LocalTransform();
							bool inner = false;
							{
								const Transformer2D t(Mat3x2::Translate(10, 0));
								{
									const Transformer2D u(Mat3x2::Scale(2));
									// The newest matrix acts on a point first: scale, then translate.
									inner = Same(LocalTransform(), Mat3x2::Scale(2) * Mat3x2::Translate(10, 0) * before);
								}
								inner = inner && Same(LocalTransform(), Mat3x2::Translate(10, 0) * before);
							}
							return (inner && Same(LocalTransform(), before) && Same(CursorLocal(), Mat3x2::Identity())) ? 1 : 0;
						}

						int32 setCameraMovesTheCursorToo()
						{
							bool set = false;
							{
								const Transformer2D t(Mat3x2::Translate(5, 6), Transformer2D::Target::SetCamera);
								set = Same(CameraTransform(), Mat3x2::Translate(5, 6)) && Same(CursorCamera(), Mat3x2::Translate(5, 6));
							}
							return (set && Same(CameraTransform(), Mat3x2::Identity()) && Same(CursorCamera(), Mat3x2::Identity())) ? 1 : 0;
						}

						int32 aMatrixAloneLeavesTheCursor()
						{
							const Transformer2D t(Mat3x2::Translate(5, 6));
							const Transformer2D e;
							return (Same(CursorLocal(), Mat3x2::Identity()) && Same(LocalTransform(), Mat3x2::Translate(5, 6))) ? 1 : 0;
						}

						int32 separateCursorMatrix()
						{
							const Transformer2D t(Mat3x2::Translate(1, 0), Mat3x2::Translate(0, 1));
							return (Same(LocalTransform(), Mat3x2::Translate(1, 0)) && Same(CursorLocal(), Mat3x2::Translate(0, 1))) ? 1 : 0;
						}

						int32 cameraTransformer()
						{
							const Camera2D camera(Vec2(100, 50), 2);
							bool pushed = false;
							{
								const auto t = camera.createTransformer();
								pushed = Same(CameraTransform(), camera.getMat3x2(Graphics2D_RenderTargetSize())) && Same(CursorCamera(), CameraTransform());
							}
							return (pushed && Same(CameraTransform(), Mat3x2::Identity())) ? 1 : 0;
						}

						int32 cameraUpdate()
						{
							Camera2D c(Vec2(0, 0), 1, CameraControl::None_);
							c.setTargetCenter(Vec2(100, 0));
							c.update(0.1, Vec2(800, 600));
							return (0 < c.getCenter().x && c.getCenter().x < 100) ? 1 : 0;
						}

						int32 viewports()
						{
							bool steps = !HasViewport();
							{
								const ScopedViewport2D v(10, 20, 30, 40);
								steps = steps && ViewportRect() == Rect(10, 20, 30, 40);
								{
									const ScopedViewport2D none_(none);
									steps = steps && !HasViewport();
									{
										const ScopedViewport2D some(Optional<Rect>(Rect(1, 2, 3, 4)));
										steps = steps && ViewportRect() == Rect(1, 2, 3, 4);
										{
											const ScopedViewport2D empty(Optional<Rect>());
											steps = steps && !HasViewport();
										}
										{
											const ScopedViewport2D nothing;
										}
										steps = steps && ViewportRect() == Rect(1, 2, 3, 4);
									}
									steps = steps && !HasViewport();
								}
								steps = steps && ViewportRect() == Rect(10, 20, 30, 40);
							}
							return (steps && !HasViewport()) ? 1 : 0;
						}
					)", { U"nestedPushes", U"setCameraMovesTheCursorToo", U"aMatrixAloneLeavesTheCursor", U"separateCursorMatrix", U"cameraTransformer", U"cameraUpdate", U"viewports" });
			}, EngineOption::Renderer::OpenGL), 0);

		// The count must match the list of names above. A call that throws ends CallEach early and
		// leaves fewer answers, and a build message of any kind fails the test through the error
		// text.
		test::ExpectEveryAnswerOne(result, 7u);
	}
}
