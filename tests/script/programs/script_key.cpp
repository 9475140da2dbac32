// A windowed program whose script waits in its frame loop for the first key that goes down and
// prints its name; the program reports the name on standard error as "note: key <name>".
#include <Morvane.hpp>
#include <string>
#include <unistd.h>
#include "composition/detail/EngineMain.hpp"
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	using qrv::test::Note;

	const bool g_configured = []
		{
			detail::SetEngineOption(EngineOption::Renderer::OpenGL);
			return true;
		}();

	constexpr const char32* Code = UR"(
		String main()
		{
			Window::SetTitle("Script key");
			Scene::Resize(Window::DefaultClientSize);

			while (System::Update())
			{
				const Array<Input>@ inputs = Keyboard::GetAllInputs();

				for (uint i = 0; i < inputs.size(); ++i)
				{
					if (inputs[i].down())
					{
						Print << inputs[i].name();
						System::Update();
						return inputs[i].name();
					}
				}
			}

			return "";
		})";
}

void Main()
{
	System::SetTerminationTriggers(UserAction::CloseButtonClicked);
	try
	{
		const Script script = Script::FromCode(Code);
		const String name = script.call<String>(U"main");
		Note("key " + Unicode::ToUTF8(name));
		Note("scene " + Unicode::ToUTF8(Format(Scene::Size())));
	}
	catch (const Error& error)
	{
		Note("error " + error.what().toUTF8());
	}
}
