// A video played into a texture: video.avi beside the program, drawn three times its size with its
// position on a bar below it. Space pauses and resumes, Left and Right seek a second back and on,
// R starts it again. Escape or the close button ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: video");
	Scene::SetBackground(ColorF{ 0.08, 0.08, 0.1 });

	const Font font{ 18 };
	// Loops by default; a file that cannot be opened leaves the texture empty.
	VideoTexture video{ FileSystem::ParentPath(FileSystem::ModulePath()) + U"video.avi" };
	if (not video)
	{
		LogToEngine(LogLevel::Error, U"video.avi could not be opened");
	}
	bool paused = false;

	while (System::Update())
	{
		if (KeySpace.down())
		{
			paused = not paused;
		}
		if (KeyLeft.down())
		{
			video.setPosSec(video.posSec() - 1.0);
		}
		if (KeyRight.down())
		{
			video.setPosSec(video.posSec() + 1.0);
		}
		if (KeyR.down())
		{
			video.reset();
		}

		// One sixtieth of a second a frame, so that what is shown follows the frame count; a player
		// would pass Scene::DeltaTime() (or call advance() with no argument).
		video.advance(paused ? 0.0 : (1.0 / 60.0));

		const RectF screen{ Arg::center(400, 260), video.width() * 3.0, video.height() * 3.0 };
		video.resized(screen.w, screen.h).draw(screen.pos);
		screen.drawFrame(0, 2, ColorF{ 0.5 });

		const RectF bar{ screen.x, screen.bottomY() + 20, screen.w, 10 };
		bar.draw(ColorF{ 0.25 });
		const double share = ((video.lengthSec() > 0.0) ? (video.posSec() / video.lengthSec()) : 0.0);
		RectF{ bar.pos, bar.w * share, bar.h }.draw(Palette::Orange);
		font(Fmt(U"{:.2f} / {:.2f} s{}", video.posSec(), video.lengthSec(), paused ? U"  (paused)" : U""))
			.draw(Vec2{ bar.x, bar.bottomY() + 10 }, Palette::White);
		font(U"Space pauses, Left and Right seek, R starts again").draw(Vec2{ bar.x, bar.bottomY() + 40 }, ColorF{ 0.7 });
	}
}
