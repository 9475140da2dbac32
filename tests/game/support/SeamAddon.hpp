// The engine add-on through which the seams see every System::Update: it starts the next virtual
// frame after the present (before the scene time is sampled) and ends scripted key taps after the
// keyboard has sampled them. Registered on first use, while the engine runs.
#pragma once
#include <functional>

namespace taldrin::test::detail
{
	// Called after every present (empty function: none).
	void SetFrameAdvance(std::function<void()> advance);

	// Called after every input sampling (empty function: none).
	void SetAfterInput(std::function<void()> afterInput);

	// Registers the add-on when the engine runs and it is not registered yet.
	void EnsureSeamAddon();
}
