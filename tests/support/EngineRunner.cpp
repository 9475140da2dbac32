/*
 * Passes a test's callable to the engine through a file-wide variable, swapping the renderer
 * option for the run.
 */
#include "support/EngineRunner.hpp"
#include "composition/detail/EngineMain.hpp"

namespace qrv::test
{
	namespace
	{
		// One slot for the whole process, so runs must not overlap.
		std::function<void()> g_body;

		void RunBody()
		{
			g_body();
		}
	}

	int RunEngineWith(std::function<void()> body, const EngineOption::Renderer renderer)
	{
		const auto previous = detail::GetRendererOption();
		detail::SetEngineOption(renderer);
		g_body = std::move(body);

		char name[] = "test";
		char* argv[] = { name, nullptr };
		const int exitCode = detail::RunEngine(1, argv, RunBody);

		g_body = nullptr;
		detail::SetEngineOption(previous);
		return exitCode;
	}
}
