// A first program: a window with a circle, a line of text, and a square that the arrow keys move.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	const Font font{ 40 };
	Vec2 pos{ 400, 500 };

	while (System::Update())
	{
		pos.x += (KeyRight.pressed() - KeyLeft.pressed()) * 300 * Scene::DeltaTime();
		Circle{ 400, 250, 170 }.draw(Palette::Orange);
		font(U"Hello, Morvane!").drawAt(400, 250, Palette::Black);
		RectF{ Arg::center = pos, 60 }.draw(Palette::Skyblue);
	}
}
