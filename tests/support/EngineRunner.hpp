// Runs the engine inside the test process: the calling thread becomes the UI thread and `body`
// runs as Main() on the engine thread. Tests that use it capture the log and the boxes.
#pragma once
#include <chrono>
#include <functional>
#include <future>
#include <utility>
#include "core/system/System.hpp"
#include "kernel/EngineOption.hpp"

namespace qrv::test
{
	/// Returns the engine's exit code.
	int RunEngineWith(std::function<void()> body, EngineOption::Renderer renderer = EngineOption::Renderer::Headless);

	/// What `work` returns, run on a worker task while the calling engine thread runs frames (which
	/// serve the device calls the worker hands over).
	template <class Work>
	auto WhileFramesRun(Work&& work)
	{
		auto result = std::async(std::launch::async, std::forward<Work>(work));
		while (result.wait_for(std::chrono::milliseconds{ 0 }) != std::future_status::ready)
		{
			(void)System::Update();
		}
		return result.get();
	}
}
