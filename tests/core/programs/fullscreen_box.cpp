// A full-screen program that shows a message box, for a person to answer through the X server;
// MORVANE_TEST_RENDERER picks the renderer option (default OpenGL). It
// reports on standard error in lines starting "note: ".
//   Before the box: "scene <width>x<height> window <width>x<height>" once full screen has settled,
//   then "showing".
//   The box is shown under a zoom, a colour multiply and a colour add of the program's own.
//   After it: "result <n> triggers <flags> background <r> <g> <b>", "2D settings kept" (or "lost"),
//   then it runs frames (drawing nothing) until System::Update() returns false and writes "ended
//   after <frames> frames".
#include <Morvane.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "composition/detail/EngineMain.hpp"
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	using qrv::test::Note;

	std::string Fixed(const double value)
	{
		char buffer[32];
		std::snprintf(buffer, sizeof(buffer), "%.2f", value);
		return buffer;
	}

	// MORVANE_TEST_RENDERER picks the renderer option (default OpenGL).
	const bool g_configured = []
		{
			const char* renderer = std::getenv("MORVANE_TEST_RENDERER");
			detail::SetEngineOption(renderer ? static_cast<EngineOption::Renderer>(std::atoi(renderer)) : EngineOption::Renderer::OpenGL);
			return true;
		}();
}

void Main()
{
	// An 800 x 600 scene, letterboxed on the screen.
	Scene::SetResizeMode(ResizeMode::Keep);
	Scene::Resize(800, 600);
	Scene::SetTextureFilter(TextureFilter::Nearest);
	Scene::SetBackground(ColorF{ 0.2, 0.4, 0.6, 1.0 });
	Window::SetFullscreen(true);

	// The window takes the screen's size a few frames after the request.
	for (int frame = 0; frame < 600; ++frame)
	{
		if (not System::Update())
		{
			Note("ended before the box");
			return;
		}

		const WindowState& state = Window::GetState();
		if (state.fullscreen && (Window::DefaultClientSize.x < state.frameBufferSize.x) && (10 <= frame))
		{
			break;
		}
	}

	const WindowState& state = Window::GetState();
	Note("scene " + std::to_string(Scene::Width()) + "x" + std::to_string(Scene::Height())
		+ " window " + std::to_string(state.frameBufferSize.x) + "x" + std::to_string(state.frameBufferSize.y));
	Note("showing");

	{
		// The program's own 2D settings, which the box neither draws with nor keeps.
		const Mat3x2 zoom = Mat3x2::Scale(2.0f);
		const Transformer2D transform{ zoom, TransformCursor::Yes };
		const ScopedColorMul2D mul{ 0.5, 1.0 };
		const ScopedColorAdd2D add{ 0.25, 0.0 };

		const MessageBoxResult result = ShowMessageBoxOK(U"Not shown", U"The configuration file is missing. The game will use its defaults.",
			MessageBoxStyle::Error);

		const ColorF background = Scene::GetBackground();
		Note("result " + std::to_string(static_cast<int>(result)) + " triggers " + std::to_string(System::GetTerminationTriggers())
			+ " background " + Fixed(background.r) + " " + Fixed(background.g) + " " + Fixed(background.b));

		const bool kept = ((Graphics2D::GetLocalTransform() == zoom) && (Cursor::GetLocalTransform() == zoom)
			&& (Graphics2D::GetColorMul() == Float4{ 0.5f, 0.5f, 0.5f, 1.0f }) && (Graphics2D::GetColorAdd() == Float4{ 0.25f, 0.25f, 0.25f, 0.0f }));
		Note(kept ? "2D settings kept" : "2D settings lost");
	}

	int frames = 0;
	while (System::Update())
	{
		++frames;
	}
	Note("ended after " + std::to_string(frames) + " frames");
}
