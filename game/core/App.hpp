// The game's entry: reads config.ini, sizes the window and the scene, builds the scene manager with
// the eleven scenes and the five sounds, loads the title sheet and runs the frame loop.
#pragma once
#include <Morvane.hpp>

// The game's scene manager: scenes by name, the first of them "Title".
class App : public qrv::SceneManager<qrv::String>
{
public:

	// Adds the eleven scenes in order, requests "Title" and registers the five sounds.
	App();
};

// The whole of Main(): returns when the loop ends (the window closed, Escape, System::Exit, or the
// scene manager failed), or at once without config.ini, with exit code 1.
void RunGame();

// The state name of the scene running in RunGame ("" outside it).
[[nodiscard]] qrv::String CurrentSceneName();
