// Geometry: shapes and their intersections, polygon operations and a spline, all drawn. Crossing
// points of two circles and of a line with an ellipse are marked; a polygon with a hole, its buffer
// and its convex hull; a closed spline through six points with a round buffer around it. The shapes
// move with the frame count, so frame 60 is the same picture on every run. Escape ends the program.
#include <Morvane.hpp>

void Main()
{
	using namespace qrv;

	Window::SetTitle(U"Morvane example: geometry");
	Scene::SetBackground(ColorF{ 0.95, 0.95, 0.9 });

	constexpr double Pi = 3.141592653589793;
	const Font font{ 16 };
	const ColorF ink{ 0.15, 0.15, 0.2 };

	// A star with a square hole: the outer ring clockwise on the screen, the hole counter-clockwise.
	Array<Vec2> star;
	for (int32 i = 0; i < 10; ++i)
	{
		star << OffsetCircular{ Vec2{ 0, 0 }, (i % 2) ? 40.0 : 90.0, (i * 0.2 * Pi) }.toVec2();
	}
	Polygon polygon{ star };
	polygon.addHole(RectF{ Arg::center(0, 0), 30 });
	const Polygon buffered = polygon.calculateRoundBuffer(12);
	const Polygon hull = polygon.computeConvexHull();

	const Spline2D spline{ Array<Vec2>{ { 480, 360 }, { 600, 320 }, { 740, 380 }, { 720, 520 }, { 580, 560 }, { 470, 480 } }, true };

	while (System::Update())
	{
		const double t = Scene::FrameCount() / 60.0;

		// Two circles and their crossing points.
		const Circle a{ 140, 170, 90 };
		const Circle b{ 140 + 120 * std::cos(t), 170 + 30 * std::sin(t), 70 };
		a.drawFrame(3, ink);
		b.drawFrame(3, ColorF{ 0.2, 0.5, 0.9 });
		if (const auto points = ShapeQuery::IntersectsAt(a, b))
		{
			for (const Vec2& point : *points)
			{
				Circle{ point, 7 }.draw(Palette::Red);
			}
		}
		font(U"Circle x Circle").draw(Vec2{ 60, 20 }, ink);

		// A line across an ellipse, and a triangle that turns red when it touches the rectangle.
		const Ellipse ellipse{ 400, 170, 110, 60 };
		const Line line{ Vec2{ 280, 100 }, Vec2{ 520, 100 + 140 * std::sin(t) } };
		ellipse.draw(ColorF{ 0.6, 0.8, 0.6 });
		line.draw(3, ink);
		if (const auto points = ShapeQuery::IntersectsAt(line, ellipse))
		{
			for (const Vec2& point : *points)
			{
				Circle{ point, 7 }.draw(Palette::Red);
			}
		}
		font(U"Line x Ellipse").draw(Vec2{ 340, 20 }, ink);

		const RectF box{ 600, 100, 140, 120 };
		const Triangle triangle = Triangle{ Vec2{ 0, -50 }, Vec2{ 45, 30 }, Vec2{ -45, 30 } }.movedBy(620 + 40 * std::cos(t * 1.3), 150);
		box.draw(ColorF{ 0.8, 0.8, 0.95 });
		triangle.draw(triangle.intersects(box) ? ColorF{ 0.9, 0.3, 0.3 } : ColorF{ 0.5, 0.5, 0.5 });
		font(U"intersects()").draw(Vec2{ 620, 20 }, ink);

		// Polygon operations: the buffer behind, the polygon, the hull's outline in front.
		const Vec2 centre{ 200, 440 };
		buffered.draw(centre, ColorF{ 0.95, 0.8, 0.5 });
		polygon.draw(centre, ColorF{ 0.85, 0.45, 0.2 });
		hull.drawFrame(centre, 2, ink);
		font(Fmt(U"area {:.0f}, hull, round buffer", polygon.area())).draw(Vec2{ 70, 560 }, ink);

		// A closed spline, a round buffer along it, and a point that runs along its first segment.
		spline.calculateRoundBuffer(10).draw(ColorF{ 0.7, 0.85, 1.0 });
		spline.draw(3, ColorF{ 0.1, 0.3, 0.7 });
		Circle{ spline.position(0, (t / 2 - std::floor(t / 2))), 9 }.draw(Palette::Red);
		font(U"Spline2D").draw(Vec2{ 560, 560 }, ink);
	}
}
