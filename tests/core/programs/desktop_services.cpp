// A windowed program that uses the desktop's services as a person would reach them: the environment
// variable MORVANE_TEST_SCENARIO picks what it does, and it reports on standard error in lines
// starting "note: ".
//   license_key - keeps running until F1 has been held for at least 5 frames and then released.
//   open_image  - opens a picture through the file dialog, starting in MORVANE_TEST_FOLDER.
//   open_file   - opens the file dialog titled "Pick the file" at the file MORVANE_TEST_FILE and
//                 writes "picked <path>" (or "picked nothing").
#include <Morvane.hpp>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include "composition/detail/EngineMain.hpp"
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	using qrv::test::Note;
	using qrv::test::Variable;

	const bool g_configured = []
		{
			detail::SetEngineOption(EngineOption::Renderer::OpenGL);
			return true;
		}();
}

void Main()
{
	const std::string scenario = Variable("MORVANE_TEST_SCENARIO");

	if (scenario == "license_key")
	{
		LicenseManager::SetApplicationLicense(U"Key Test", LicenseInfo{ U"Key Test", U"(c) the testers", U"marker-of-the-program" });
		int32 heldFrames = 0;

		while (System::Update())
		{
			if (KeyF1.pressed())
			{
				if (++heldFrames == 5)
				{
					Note("F1 held for 5 frames");
				}
			}
			else if (5 <= heldFrames)
			{
				Note("F1 released after " + std::to_string(heldFrames) + " frames");
				return;
			}
		}
	}
	else if (scenario == "open_image")
	{
		(void)System::Update();
		const Image image = Dialog::OpenImage(Unicode::FromUTF8(Variable("MORVANE_TEST_FOLDER")), U"Pick a \"picture\" & $HOME");
		Note("picked " + std::to_string(image.width()) + "x" + std::to_string(image.height()));
	}
	else if (scenario == "open_file")
	{
		(void)System::Update();
		const Optional<FilePath> path = Dialog::OpenFile({}, Unicode::FromUTF8(Variable("MORVANE_TEST_FILE")), U"Pick the file");
		Note("picked " + (path ? Unicode::ToUTF8(*path) : std::string{ "nothing" }));
	}
}
