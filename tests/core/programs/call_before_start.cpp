// One public engine call made from a global's initialiser, before the engine has started, as a
// newcomer's `const Vec2 g_center = Scene::CenterF();` makes it, or an engine-bound object made
// there (the calls named "E200 <type>"). MORVANE_TEST_CALL names the call; "list" writes every
// name, one a line, to standard output. A call that returns writes "note: returned" and ends the
// program with exit code 3.
#include <Morvane.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	// Runs a chosen call during static initialisation by pairing names with small functions in a
	// table and walking that table from the initialiser of a global. The table has to be defined
	// above that global, since globals in one source file are initialised in the order they are
	// written. Both the listing and the lookup read the same table, so a new entry shows up in
	// each without further changes. When a name matches, the process ends inside the initialiser
	// and Main() is not reached.
	struct Call
	{
		const char* name;

		// A plain function pointer, so an entry's lambda must capture nothing. Each entry builds
		// what it needs inside its own body.
		void (*make)();
	};

	// Names are compared whole, including the "E200 " prefix and its space, and must be unique
	// because the first match ends the search. Objects made in an entry are destroyed before it
	// returns, so their destructors run before the engine starts too.
	const Call Calls[] = {
		{ "Scene::Size", [] { (void)Scene::Size(); } },
		{ "Scene::Width", [] { (void)Scene::Width(); } },
		{ "Scene::Height", [] { (void)Scene::Height(); } },
		{ "Scene::Center", [] { (void)Scene::Center(); } },
		{ "Scene::CenterF", [] { (void)Scene::CenterF(); } },
		{ "Scene::Rect", [] { (void)Scene::Rect(); } },
		{ "Scene::Resize", [] { Scene::Resize(640, 480); } },
		{ "Scene::Time", [] { (void)Scene::Time(); } },
		{ "Scene::DeltaTime", [] { (void)Scene::DeltaTime(); } },
		{ "Scene::FrameCount", [] { (void)Scene::FrameCount(); } },
		{ "Scene::SetBackground", [] { Scene::SetBackground(Palette::Black); } },
		{ "Scene::SetResizeMode", [] { Scene::SetResizeMode(ResizeMode::Keep); } },
		{ "Window::SetTitle", [] { Window::SetTitle(U"title"); } },
		{ "Window::GetState", [] { (void)Window::GetState(); } },
		{ "Window::Resize", [] { (void)Window::Resize(640, 480); } },
		{ "Window::SetStyle", [] { Window::SetStyle(WindowStyle::Sizable); } },
		{ "Window::Centering", [] { Window::Centering(); } },
		{ "Window::SetFullscreen", [] { Window::SetFullscreen(true); } },
		{ "Cursor::Pos", [] { (void)Cursor::Pos(); } },
		{ "Cursor::PosF", [] { (void)Cursor::PosF(); } },
		{ "Cursor::Delta", [] { (void)Cursor::Delta(); } },
		{ "Cursor::ScreenPos", [] { (void)Cursor::ScreenPos(); } },
		{ "Cursor::SetPos", [] { Cursor::SetPos(10, 10); } },
		{ "Cursor::RequestStyle", [] { Cursor::RequestStyle(CursorStyle::Hand); } },
		{ "KeyA.down", [] { (void)KeyA.down(); } },
		{ "KeyRight.pressed", [] { (void)KeyRight.pressed(); } },
		{ "KeySpace.up", [] { (void)KeySpace.up(); } },
		{ "KeyEnter.pressedDuration", [] { (void)KeyEnter.pressedDuration(); } },
		{ "Keyboard::GetAllInputs", [] { (void)Keyboard::GetAllInputs(); } },
		{ "MouseL.down", [] { (void)MouseL.down(); } },
		{ "Mouse::Wheel", [] { (void)Mouse::Wheel(); } },
		{ "Gamepad.isConnected", [] { (void)Gamepad(0).isConnected(); } },
		{ "XInput.isConnected", [] { (void)XInput(0).isConnected(); } },
		{ "Pentablet::IsAvailable", [] { (void)Pentablet::IsAvailable(); } },
		{ "System::Update", [] { (void)System::Update(); } },
		{ "System::Exit", [] { System::Exit(); } },
		{ "System::SetTerminationTriggers", [] { System::SetTerminationTriggers(UserAction::CloseButtonClicked); } },
		{ "Graphics::SetVSyncEnabled", [] { Graphics::SetVSyncEnabled(true); } },
		{ "GlobalAudio::SetVolume", [] { GlobalAudio::SetVolume(0.5); } },
		{ "GlobalAudio::GetActiveVoiceCount", [] { (void)GlobalAudio::GetActiveVoiceCount(); } },
		{ "TextToSpeech::Speak", [] { (void)TextToSpeech::Speak(U"hello"); } },
		{ "Say", [] { Say << U"hello"; } },
		{ "Print", [] { Print << U"hello"; } },
		{ "ClearPrint", [] { ClearPrint(); } },
		{ "Graphics2D::SetColorMul", [] { Graphics2D::SetColorMul(Float4{ 1, 1, 1, 1 }); } },
		{ "Graphics2D::GetLocalTransform", [] { (void)Graphics2D::GetLocalTransform(); } },
		{ "Graphics2D::GetMaxScaling", [] { (void)Graphics2D::GetMaxScaling(); } },
		{ "Transformer2D", [] { const Transformer2D transformer{ Mat3x2::Scale(2.0) }; } },
		{ "Circle.draw", [] { Circle{ 400, 300, 50 }.draw(); } },
		{ "RectF.draw", [] { RectF{ 0, 0, 100, 100 }.draw(Palette::Skyblue); } },
		{ "Line.draw", [] { Line{ 0, 0, 100, 100 }.draw(); } },
		{ "TextInput::GetRawInput", [] { (void)TextInput::GetRawInput(); } },
		{ "TextInput::UpdateText", [] { String text; TextInput::UpdateText(text); } },
		{ "Clipboard::SetText", [] { Clipboard::SetText(U"text"); } },
		{ "Clipboard::GetText", [] { String text; (void)Clipboard::GetText(text); } },
		{ "DragDrop::HasNewFilePaths", [] { (void)DragDrop::HasNewFilePaths(); } },
		{ "Profiler::FPS", [] { (void)Profiler::FPS(); } },
		{ "SimpleGUI::Button", [] { (void)SimpleGUI::Button(U"OK", Vec2{ 10, 10 }); } },
		{ "LicenseManager::ShowInBrowser", [] { LicenseManager::ShowInBrowser(); } },
		{ "E200 Texture", [] { const Texture texture{ U"example/windmill.png" }; } },
		{ "E200 Font", [] { const Font font{ 30 }; } },
		{ "E200 Audio", [] { const Audio audio{ Wave{ 100 } }; } },
		{ "E200 Mesh", [] { const Mesh mesh{ MeshData::Box(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) }; } },
		{ "E200 VertexShader", [] { const VertexShader shader = VertexShader::HLSL(U"shader.hlsl"); } },
		{ "E200 PixelShader", [] { const PixelShader shader = PixelShader::HLSL(U"shader.hlsl"); } },
	};

	// The value is not used; the lambda runs for its side effects while this global is
	// initialised. An exception leaving it would end in std::terminate, as nothing can catch it
	// here.
	const bool g_called = []
		{
			const std::string wanted = test::Variable("MORVANE_TEST_CALL");

			if (wanted == "list")
			{
				for (const Call& call : Calls)
				{
					std::printf("%s\n", call.name);
				}

				// std::_Exit need not flush stdio buffers, so without this the names could be lost
				// when standard output is a pipe.
				std::fflush(stdout);
				// Ends at once, without running destructors or atexit handlers and without going
				// on to main().
				std::_Exit(0);
			}

			// For "Scene::CenterF" the first four entries are passed over, the fifth is run, and
			// the process exits with 3.
			for (const Call& call : Calls)
			{
				if (wanted == call.name)
				{
					// If the call ends the process itself, neither the note nor exit code 3
					// follows, which is how a caller tells the two outcomes apart.
					call.make();
					test::Note("returned");
					std::_Exit(3);
				}
			}

			// Reached only when no entry has the wanted name; start-up then carries on to Main().
			return false;
		}();
}

// Empty because the work is done before it; it runs only after an unmatched name.
void Main()
{
}
