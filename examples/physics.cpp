// Physics: boxes and balls fall onto a floor and two ledges, bounce and come to rest; each body is
// drawn where the world puts it, and bodies touching another are outlined. The world steps by a
// fixed 1/60 s a frame, so frame 60 is the same on every run. A left click drops another ball.
// Escape or the close button ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: physics");
	Scene::SetBackground(ColorF{ 0.85, 0.9, 0.95 });

	const Font font{ 16 };

	// Gravity in pixels per second squared; y points down.
	P2World world{ 980.0 };

	// Static bodies do not move: a floor and two ledges.
	Array<P2Body> ground;
	ground << world.createRect(P2BodyType::Static, Vec2{ 400, 580 }, Vec2{ 760, 20 });
	ground << world.createRect(P2BodyType::Static, Vec2{ 220, 330 }, Vec2{ 300, 16 });
	ground << world.createRect(P2BodyType::Static, Vec2{ 580, 430 }, Vec2{ 300, 16 });

	// Dynamic bodies: a bouncy ball material and a heavier, rough box material.
	const P2Material bouncy{ .density = 1.0, .restitution = 0.6, .friction = 0.2 };
	const P2Material rough{ .density = 2.0, .restitution = 0.1, .friction = 0.8 };
	Array<P2Body> bodies;
	for (double i = 0; i < 6; ++i)
	{
		// A column of balls over the end of the upper ledge, a leaning stack of boxes over the lower.
		bodies << world.createCircle(P2BodyType::Dynamic, Vec2{ 340 + 6 * i, 250 - 45 * i }, 16, bouncy);
		bodies << world.createRect(P2BodyType::Dynamic, Vec2{ 560 + 9 * i, 395 - 40 * i }, Vec2{ 34, 34 }, rough);
	}

	while (System::Update())
	{
		if (MouseL.down())
		{
			bodies << world.createCircle(P2BodyType::Dynamic, Cursor::PosF(), 16, bouncy);
		}

		// A fixed time step keeps the simulation the same whatever the frame rate is.
		world.update(1.0 / 60.0);

		// The ids of every body that touches another this step.
		HashSet<uint32> touching;
		for (const auto& [pair, collision] : world.getCollisions())
		{
			touching.insert(pair.idA);
			touching.insert(pair.idB);
		}

		for (const P2Body& body : ground)
		{
			body.draw(ColorF{ 0.3, 0.35, 0.4 });
		}
		for (const P2Body& body : bodies)
		{
			const bool circle = (body.shapes().front()->getShapeType() == P2ShapeType::Circle);
			body.draw(circle ? ColorF{ 0.95, 0.5, 0.2 } : ColorF{ 0.2, 0.5, 0.85 });
			if (touching.contains(body.id()))
			{
				body.drawFrame(2, ColorF{ 0.1, 0.1, 0.1 });
			}
		}

		font(Fmt(U"{} bodies, {} touching pairs, frame {}", world.bodyCount(), world.getCollisions().size(), Scene::FrameCount()))
			.draw(Vec2{ 20, 10 }, ColorF{ 0.1 });
	}
}
