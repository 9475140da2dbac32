// Every widget of the simple GUI: a headline, buttons, a check box, radio buttons in a column and in
// a row, sliders, a text box and a colour picker, each with what it edits shown beside it. Every
// change is written to the log as well. Escape or the close button ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: simple GUI");
	Scene::SetBackground(ColorF{ 0.8, 0.9, 1.0 });

	const Font& font = SimpleGUI::GetFont();
	const auto log = [](const String& text) { LogToEngine(LogLevel::Info, text); };

	size_t clicks = 0;
	bool sound = true;
	size_t level = 0;
	size_t speed = 1;
	double volume = 0.5;
	double height = 0.25;
	TextEditState name{ U"Taldrin" };
	HSV color{ 200, 0.6, 0.9 };
	const Array<String> levels{ U"Easy", U"Normal", U"Hard" };
	const Array<String> speeds{ U"Slow", U"Fast" };

	while (System::Update())
	{
		SimpleGUI::Headline(U"Simple GUI", Vec2{ 20, 20 });

		if (SimpleGUI::Button(U"Start", Vec2{ 20, 80 }, 120))
		{
			log(Fmt(U"Button `Start` clicked ({})", ++clicks));
		}
		(void)SimpleGUI::Button(U"Disabled", Vec2{ 160, 80 }, 120, false);

		if (SimpleGUI::CheckBox(sound, U"Sound", Vec2{ 20, 130 }, 160))
		{
			log(Fmt(U"Check box `Sound`: {}", sound));
		}

		if (SimpleGUI::RadioButtons(level, levels, Vec2{ 20, 180 }, 160))
		{
			log(Fmt(U"Radio buttons: {}", levels[level]));
		}

		if (SimpleGUI::HorizontalRadioButtons(speed, speeds, Vec2{ 20, 310 }, 100))
		{
			log(Fmt(U"Horizontal radio buttons: {}", speeds[speed]));
		}

		if (SimpleGUI::Slider(U"Volume", volume, Vec2{ 20, 360 }, 100, 200))
		{
			log(Fmt(U"Slider `Volume`: {:.2f}", volume));
		}

		if (SimpleGUI::VerticalSlider(height, Vec2{ 340, 80 }, 200))
		{
			log(Fmt(U"Vertical slider: {:.2f}", height));
		}

		if (SimpleGUI::TextBox(name, Vec2{ 20, 410 }, 300, 20))
		{
			log(U"Text box: " + name.text);
		}
		if (name.enterKey)
		{
			log(U"Text box: Enter");
		}

		if (SimpleGUI::ColorPicker(color, Vec2{ 420, 80 }))
		{
			log(Fmt(U"Colour picker: {:.0f} {:.2f} {:.2f}", color.h, color.s, color.v));
		}
		RoundRect{ 600, 80, 160, 116, 8 }.draw(color.toColorF());

		font(Fmt(U"Clicks: {}  Sound: {}  Level: {}  Speed: {}", clicks, sound, levels[level], speeds[speed])).draw(Vec2{ 20, 470 }, ColorF{ 0.1 });
		font(Fmt(U"Volume: {:.2f}  Height: {:.2f}  Name: {}", volume, height, name.text)).draw(Vec2{ 20, 500 }, ColorF{ 0.1 });
	}
}
