// Effects, and files of the program's own: a ship from assets/ship.png flies across the window and
// leaves a ring behind every 20 frames; Space fires a burst of sparks with the sound of
// assets/pop.wav. The assets/ folder is copied beside the program (examples/CMakeLists.txt), because
// a program runs in its executable's folder. Escape or the close button ends it.
#include <Morvane.hpp>

using namespace qrv;

namespace
{
	// A ring that widens and fades for a second. An effect is handed its age in seconds; this one
	// counts frames instead, so a given frame is the same picture on every run.
	struct Ring : IEffect
	{
		Vec2 pos;

		int32 born = Scene::FrameCount();

		explicit Ring(const Vec2& p) : pos{ p } {}

		bool update(double) override
		{
			const double age = ((Scene::FrameCount() - born) / 60.0);
			Circle{ pos, (10 + 90 * age) }.drawFrame((6 * (1 - age)), ColorF{ 0.4, 0.8, 1.0, (1 - age) });
			return (age < 1.0);
		}
	};

	// Sparks flying apart for half a second, by their age t.
	struct Burst : IEffect
	{
		Vec2 pos;

		Array<Vec2> velocities;

		explicit Burst(const Vec2& p) : pos{ p }
		{
			constexpr double TwoPi = 6.283185307179586;

			for (int32 i = 0; i < 24; ++i)
			{
				velocities << Circular{ (150 + 250 * Random()), (TwoPi * i / 24) }.toVec2();
			}
		}

		bool update(const double t) override
		{
			for (const Vec2& velocity : velocities)
			{
				Circle{ (pos + velocity * t), (5 * (1 - 2 * t)) }.draw(ColorF{ 1.0, 0.7, 0.2 });
			}
			return (t < 0.5);
		}
	};
}

void Main()
{
	Window::SetTitle(U"Morvane example: effects");
	Scene::SetBackground(ColorF{ 0.05, 0.07, 0.15 });

	// Relative paths start in the program's folder.
	const Texture ship{ U"assets/ship.png" };
	const Audio pop{ U"assets/pop.wav" };
	const Font font{ 20 };
	const Effect effect;

	while (System::Update())
	{
		const int32 frame = Scene::FrameCount();
		const Vec2 pos{ (80.0 + (frame * 5) % 640), (300 + 100 * std::sin(frame / 15.0)) };

		if ((frame % 20) == 0)
		{
			effect.add<Ring>(pos);
		}

		if (KeySpace.down())
		{
			effect.add<Burst>(pos);
			pop.playOneShot();
		}

		// Ages and draws every effect of the group, and drops those that have ended.
		effect.update();
		ship.scaled(2).drawAt(pos);
		font(Fmt(U"Space: sparks and a sound    effects alive: {}", effect.num_effects())).draw(Vec2{ 20, 20 }, Palette::White);
	}
}
