// A windowed program whose only screen-capture shortcut is Ctrl+P, saving under the directory
// MORVANE_TEST_FOLDER names. It counts the frames in which P went down and, after the first
// capture, notes "captured after N P presses" and ends; "note: ready" once it runs.
#include <Morvane.hpp>
#include <string>
#include "composition/detail/EngineMain.hpp"
#include "graphics/detail/IMorvaneScreenCapture.hpp"
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	const bool g_configured = []
		{
			detail::SetEngineOption(EngineOption::Renderer::OpenGL);
			return true;
		}();
}

void Main()
{
	IMorvaneScreenCapture* const capture = MORVANE_ENGINE(ScreenCapture);
	capture->setScreenshotDirectory(Unicode::FromUTF8(qrv::test::Variable("MORVANE_TEST_FOLDER")));
	capture->setScreenshotShortcutKeys({ InputGroup{}.append(InputCombination{ KeyControl, KeyP }) });
	int32 pPresses = 0;
	int32 frames = 0;

	while (System::Update())
	{
		pPresses += (KeyP.down() ? 1 : 0);

		if (capture->hasNewFrame())
		{
			qrv::test::Note("captured after " + std::to_string(pPresses) + " P presses");
			return;
		}

		if (++frames == 3)
		{
			qrv::test::Note("ready");
		}
	}
}
