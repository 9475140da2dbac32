// Runs the engine inside the test process: the calling thread becomes the UI thread and `body`
// runs as Main() on the engine thread. Tests that use it capture the log and the boxes.
#pragma once
#include <functional>
#include "kernel/EngineOption.hpp"

namespace qrv::test
{
	/// Returns the engine's exit code.
	int RunEngineWith(std::function<void()> body, EngineOption::Renderer renderer = EngineOption::Renderer::Headless);
}
