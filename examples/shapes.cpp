// Shapes, text and a sprite. The arrow keys move the ball; a line runs from the mouse cursor to it.
// Escape or the close button ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: shapes");

	const Font font{ 24 };
	Image checker{ 32, 32, Palette::White };
	for (int32 y = 0; y < checker.height(); ++y)
	{
		for (int32 x = 0; x < checker.width(); ++x)
		{
			if (((x / 8) + (y / 8)) % 2)
			{
				checker[y][x] = Color{ 40, 120, 200 };
			}
		}
	}
	const Texture sprite{ checker };

	Vec2 ball{ 400, 300 };

	while (System::Update())
	{
		const double step = 240.0 * Scene::DeltaTime();
		ball.x += (KeyRight.pressed() - KeyLeft.pressed()) * step;
		ball.y += (KeyDown.pressed() - KeyUp.pressed()) * step;

		Rect{ 40, 40, 300, 160 }.draw(ColorF{ 0.2, 0.6, 0.3 });
		Circle{ ball, 40 }.draw(Palette::Orange);
		Line{ Cursor::PosF(), ball }.draw(4, Palette::Skyblue);
		sprite.draw(500, 60);
		font(U"Hello, Morvane").draw(Vec2{ 60, 80 }, Palette::White);
	}
}
