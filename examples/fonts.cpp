// Fonts: the same line in the three ways a font can render (bitmap, SDF, MSDF), SDF and MSDF text
// with an outline and a shadow, at sizes far from the one the glyphs were made at; colour emoji
// and icons as fallbacks of a text font, and as textures of their own. Escape ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: fonts");
	Scene::SetBackground(ColorF{ 0.9, 0.92, 0.95 });

	const ColorF ink{ 0.1, 0.12, 0.2 };

	// Bitmap glyphs are exact at their own size; distance-field glyphs stay sharp at any size.
	const Font bitmap{ FontMethod::Bitmap, 28, Typeface::Bold };
	const Font sdf{ FontMethod::SDF, 40, Typeface::Bold };
	const Font msdf{ FontMethod::MSDF, 40, Typeface::Bold };

	// A text font that draws emoji and icons too: the fallbacks are asked for glyphs it lacks.
	const Font text{ 28 };
	const Font emoji{ 28, Typeface::ColorEmoji };
	const Font icons{ 28, Typeface::Icon_Awesome_Solid };
	text.addFallback(emoji);
	text.addFallback(icons);

	// An emoji and an icon as textures of their own.
	const Texture cat{ Emoji{ U"🐈" } };
	const Texture gear{ Icon{ 0xF013 }, 96 };

	while (System::Update())
	{
		bitmap(U"Bitmap: Morvane 123").draw(Vec2{ 30, 20 }, ink);
		sdf(U"SDF: Morvane 123").draw(28, Vec2{ 30, 60 }, ink);
		msdf(U"MSDF: Morvane 123").draw(28, Vec2{ 30, 100 }, ink);

		// Scaled far up: the bitmap blurs, the distance fields keep their edges.
		bitmap(U"Ag").draw(80, Vec2{ 480, 10 }, ink);
		msdf(U"Ag").draw(80, Vec2{ 610, 10 }, ink);

		// Outline and shadow are effects of the distance-field fonts.
		sdf(U"Outline").draw(TextStyle::Outline(0.25, ColorF{ 0.9, 0.4, 0.1 }), 56, Vec2{ 30, 160 }, ColorF{ 1.0, 0.9, 0.5 });
		msdf(U"Shadow").draw(TextStyle::Shadow(Vec2{ 3, 3 }, ColorF{ 0.0, 0.5 }), 56, Vec2{ 300, 160 }, ColorF{ 0.2, 0.5, 0.9 });
		msdf(U"Both").draw(TextStyle::OutlineShadow(0.2, ink, Vec2{ 4, 4 }, ColorF{ 0.4, 0.4, 0.4, 0.6 }), 56, Vec2{ 560, 160 }, Palette::Yellow);

		// Emoji and icons inside a line of text, through the fallbacks.
		text(U"Emoji 🐈🚀🍣 and icons \U0000F013 \U0000F004 in a line").draw(Vec2{ 30, 270 }, ink);

		// And as textures, turned a little each frame.
		const double angle = Scene::FrameCount() * 0.02;
		cat.rotated(angle).drawAt(160, 440);
		gear.rotated(-angle).drawAt(450, 440, ColorF{ 0.3, 0.3, 0.35 });
		text(U"Texture{ Emoji }").drawAt(Vec2{ 160, 530 }, ink);
		text(U"Texture{ Icon, 96 }").drawAt(Vec2{ 450, 530 }, ink);
	}
}
