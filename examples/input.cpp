// Keyboard, mouse, gamepad and pen, drawn live: the keys held down by name, the cursor with its
// buttons and the wheel, the first gamepad's axes and buttons (or that none is connected), and the
// pen tablet's pressure and angles when the system has one. Every key and button pressed or
// released, and every turn of the wheel, is written to the log as well. Escape or the close button
// ends it.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: keyboard, mouse, gamepad and pen");
	Scene::SetBackground(ColorF{ 0.1, 0.12, 0.16 });

	const Font font{ 18 };
	const Font title{ 22, Typeface::Bold };
	const auto log = [](const String& text) { LogToEngine(LogLevel::Info, text); };
	double wheel = 0.0;
	Array<Vec2> trail;

	while (System::Update())
	{
		// The log: what went down or up this frame, keys and mouse buttons alike.
		for (const Input& input : Keyboard::GetAllInputs())
		{
			if (input.down())
			{
				log(Fmt(U"Key down: {}", input.name()));
			}
		}
		for (const Input& button : { MouseL, MouseR, MouseM })
		{
			if (button.down())
			{
				log(Fmt(U"{} down at ({}, {})", button.name(), Cursor::Pos().x, Cursor::Pos().y));
			}
			if (button.up())
			{
				log(Fmt(U"{} up", button.name()));
			}
		}
		if (Mouse::Wheel() != 0.0)
		{
			log(Fmt(U"Wheel {:.0f}", Mouse::Wheel()));
		}

		// Keyboard: every key that is held down this frame, by its name.
		title(U"Keyboard").draw(Vec2{ 30, 20 }, Palette::Orange);
		String keys;
		for (const Input& key : Keyboard::GetAllInputs())
		{
			keys += key.name() + U"  ";
		}
		font(keys.isEmpty() ? U"(no key held)" : keys).draw(Vec2{ 30, 55 }, Palette::White);
		font(Fmt(U"arrows: left {}  right {}  up {}  down {}", KeyLeft.pressed(), KeyRight.pressed(), KeyUp.pressed(), KeyDown.pressed()))
			.draw(Vec2{ 30, 85 }, Palette::Skyblue);

		// Mouse: the position, the buttons, the wheel, and a trail of the last positions.
		title(U"Mouse").draw(Vec2{ 30, 130 }, Palette::Orange);
		const Point cursor = Cursor::Pos();
		wheel += Mouse::Wheel();
		font(Fmt(U"position ({}, {})  left {}  right {}  wheel {:.0f}", cursor.x, cursor.y, MouseL.pressed(), MouseR.pressed(), wheel))
			.draw(Vec2{ 30, 165 }, Palette::White);
		trail << Cursor::PosF();
		if (trail.size() > 30)
		{
			trail.erase(trail.begin());
		}
		for (size_t i = 1; i < trail.size(); ++i)
		{
			Line{ trail[i - 1], trail[i] }.draw(2, ColorF{ 0.4, 0.8, 1.0, static_cast<double>(i) / 30 });
		}
		Circle{ Cursor::PosF(), MouseL.pressed() ? 18.0 : 12.0 }.draw(MouseR.pressed() ? Palette::Red : Palette::Skyblue);

		// Gamepad: slot 0, its axes as bars and its buttons as dots.
		title(U"Gamepad").draw(Vec2{ 30, 220 }, Palette::Orange);
		if (const auto& pad = Gamepad(0))
		{
			font(pad.getInfo().name).draw(Vec2{ 30, 255 }, Palette::White);
			for (size_t i = 0; i < pad.axes.size(); ++i)
			{
				const double y = 290 + 26.0 * static_cast<double>(i);
				RectF{ 30, y, 200, 18 }.drawFrame(1, Palette::Gray);
				RectF{ 130, y, 100 * pad.axes[i], 18 }.draw(Palette::Skyblue);
			}
			for (size_t i = 0; i < pad.buttons.size(); ++i)
			{
				Circle{ 270 + 26.0 * static_cast<double>(i % 12), 300 + 26.0 * static_cast<double>(i / 12), 10 }.draw(
					pad.buttons[i].pressed() ? ColorF{ Palette::Orange } : ColorF{ 0.3 });
			}
		}
		else
		{
			font(U"no gamepad connected").draw(Vec2{ 30, 255 }, Palette::Gray);
		}

		// Pen tablet: pressure and orientation, when there is one.
		title(U"Pen").draw(Vec2{ 30, 440 }, Palette::Orange);
		if (Pentablet::IsAvailable())
		{
			const PentabletState& pen = Pentablet::GetState();
			font(Fmt(U"pressure {:.2f}  azimuth {:.0f}  altitude {:.0f}  twist {:.0f}", pen.pressure, pen.azimuth, pen.altitude, pen.twist))
				.draw(Vec2{ 30, 475 }, Palette::White);
			RectF{ 30, 505, 300 * pen.pressure, 20 }.draw(Palette::Skyblue);
		}
		else
		{
			font(U"no pen tablet on this system").draw(Vec2{ 30, 475 }, Palette::Gray);
		}
	}
}
