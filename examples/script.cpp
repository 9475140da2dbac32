// A program whose scene is a script: script.as beside the executable draws shapes, text and a
// sprite, moves the sprite with the arrow keys and shows a button and a text box; the host runs its
// frame() once a frame and writes what the script reports to the log. Escape or the close button
// ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: script");
	Scene::SetBackground(ColorF{ 0.8, 0.9, 1.0 });

	const Script script{ FileSystem::ParentPath(FileSystem::ModulePath()) + U"script.as" };

	if (not script.compiled())
	{
		for (const String& message : script.getMessages())
		{
			LogToEngine(LogLevel::Error, message);
		}

		return;
	}

	script.call<void>(U"setup");

	while (System::Update())
	{
		script.call<void>(U"frame");

		for (const String& line : script.call<String>(U"takeEvents").split(U'\n'))
		{
			if (not line.isEmpty())
			{
				LogToEngine(LogLevel::Info, line);
			}
		}
	}

	LogToEngine(LogLevel::Info, Fmt(U"Sprite at x {:.0f}", script.call<double>(U"spriteX")));
}
