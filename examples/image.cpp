// Image processing and painting: an image painted in memory (shapes, a line, a polygon), then a row
// of what the image operations make of it (grey, negated, mirrored, blurred, rotated, scaled), each
// turned into a texture and drawn with its name. A brush circles over the painted image and paints
// into it a little more every frame; the texture is filled again from the image. Escape ends it.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: image processing and painting");
	Scene::SetBackground(ColorF{ 0.2, 0.22, 0.25 });

	const Font font{ 16 };

	// Painting: each shape blends into the pixels of the image.
	Image image{ 240, 180, Color{ 250, 240, 220 } };
	Rect{ 20, 20, 90, 70 }.paint(image, Color{ 40, 120, 200 });
	Circle{ 160, 70, 50 }.paint(image, Color{ 230, 90, 40, 200 });
	Line{ 10, 170, 230, 110 }.paint(image, 6, Color{ 30, 30, 30 });
	Polygon{ Vec2{ 60, 110 }, Vec2{ 110, 170 }, Vec2{ 10, 170 } }.paint(image, Color{ 60, 170, 80 });

	// Operations: each returns a new image and leaves the source as it is.
	const Array<std::pair<String, Image>> results{
		{ U"grayscaled", image.grayscaled() },
		{ U"negated", image.negated() },
		{ U"mirrored", image.mirrored() },
		{ U"gaussianBlurred(9)", image.gaussianBlurred(9) },
		{ U"rotated90", image.rotated90().scaled(0.75) },
		{ U"scaled(0.5)", image.scaled(0.5) },
	};
	Array<Texture> textures;
	for (const auto& result : results)
	{
		textures << Texture{ result.second };
	}

	// The painted image, repainted in place: a dynamic texture takes the new pixels each frame.
	DynamicTexture canvas{ image };

	while (System::Update())
	{
		const double t = Scene::FrameCount() / 30.0;
		const Vec2 brush{ 120 + 80 * std::cos(t), 90 + 60 * std::sin(t) };
		Circle{ brush, 6 }.paint(image, Color{ 200, 30, 120, 160 });
		canvas.fill(image);

		canvas.draw(30, 40);
		font(U"painted (and still painting)").draw(Vec2{ 30, 15 }, Palette::White);

		for (size_t i = 0; i < textures.size(); ++i)
		{
			const Vec2 pos{ 300 + 250.0 * static_cast<double>(i % 2), 40 + 190.0 * static_cast<double>(i / 2) };
			textures[i].scaled(0.9).draw(pos);
			font(results[i].first).draw(pos.movedBy(0, -25), Palette::White);
		}

		// Raw pixels can be read back too: here the colour under the brush.
		const Color under = image[static_cast<int32>(brush.y)][static_cast<int32>(brush.x)];
		Rect{ 30, 250, 40, 40 }.draw(under);
		font(U"under the brush").draw(Vec2{ 80, 248 }, Palette::White);
		font(Fmt(U"({}, {}, {})", under.r, under.g, under.b)).draw(Vec2{ 80, 270 }, Palette::White);
	}
}
