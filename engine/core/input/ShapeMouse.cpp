// The shapes' mouse members: the cursor position and the mouse buttons of the input layer.
#include "core/window/Cursor.hpp"
#include "core/input/Input.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Point.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeQuery.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	// ---- Point --------------------------------------------------------------------------------------

	bool Point::mouseOver() const
	{
		// Compares squared distances, which needs no square root. The limit is strict: for a point
		// at (10, 20), a cursor at (10.5, 20.5) gives 0.5 and hits, while one at (11, 20) gives
		// 1.0 and misses.
		return (Cursor::PosF().distanceFromSq(Vec2{ *this }) < 1.0);
	}

	// The button comes first in the test, so && skips the cursor read and the hit test whenever
	// down() is false. The click methods of the other shapes follow the same order.
	bool Point::leftClicked() const { return (MouseL.down() && mouseOver()); }

	// Looks at where the cursor is now and keeps no record of where the press began, so dragging a
	// held button onto the point counts too.
	bool Point::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	// Judged by the cursor's place at the release alone; a press that began elsewhere still counts
	// if it ends here.
	bool Point::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Point::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Point::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Point::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- Circle -------------------------------------------------------------------------------------

	bool Circle::mouseOver() const
	{
		// The cursor is read once, so both axes come from the same position.
		const Vec2 cursor = Cursor::PosF();
		const double dx = (cursor.x - x);
		const double dy = (cursor.y - y);
		// Squares on both sides avoid the root, and the edge counts as inside: with r = 5, an
		// offset of (3, 4) gives 25 <= 25. A radius of 0 is hit at the exact centre alone.
		return ((dx * dx + dy * dy) <= (r * r));
	}

	// Nothing marks the click as used, so shapes that overlap under the cursor report it in the
	// same frame. A program that wants one winner has to choose it itself.
	bool Circle::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool Circle::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool Circle::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Circle::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Circle::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Circle::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- Ellipse ------------------------------------------------------------------------------------

	bool Ellipse::mouseOver() const
	{
		// Both semi-axes are divisors below. With a zero axis, a cursor at the centre would give 0
		// / 0, so a flat ellipse is never hit.
		if ((a == 0.0) || (b == 0.0))
		{
			return false;
		}

		const Vec2 cursor = Cursor::PosF();
		const double dx = (cursor.x - x);
		const double dy = (cursor.y - y);
		// Scales each axis by its own radius, which turns the ellipse into a unit circle. With a =
		// 4 and b = 2, an offset of (2, 1) gives 0.25 + 0.25 = 0.5, inside; (4, 0) gives exactly
		// 1, still inside; (4, 1) gives 1.25, outside.
		return (((dy * dy) / (b * b) + (dx * dx) / (a * a)) <= 1.0);
	}

	bool Ellipse::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool Ellipse::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool Ellipse::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Ellipse::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Ellipse::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Ellipse::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- Polygon ------------------------------------------------------------------------------------

	bool Polygon::leftClicked() const
	{
		// The polygon test can cost more than the tests of the simpler shapes, so checking the
		// button first matters more here.
		return (MouseL.down() && mouseOver());
	}

	bool Polygon::leftPressed() const
	{
		return (MouseL.pressed() && mouseOver());
	}

	bool Polygon::leftReleased() const
	{
		return (MouseL.up() && mouseOver());
	}

	bool Polygon::rightClicked() const
	{
		return (MouseR.down() && mouseOver());
	}

	bool Polygon::rightPressed() const
	{
		return (MouseR.pressed() && mouseOver());
	}

	bool Polygon::rightReleased() const
	{
		return (MouseR.up() && mouseOver());
	}

	bool Polygon::mouseOver() const
	{
		// Leaves the test to ShapeQuery, so hovering follows the same inside and edge rules as any
		// other point query on a polygon.
		return ShapeQuery::Intersects(Cursor::PosF(), *this);
	}

	// ---- Quad ---------------------------------------------------------------------------------------

	bool Quad::mouseOver() const
	{
		const Vec2 cursor = Cursor::PosF();
		// Splits the quad along the diagonal from p1 to p3 and accepts a hit in either half. For
		// corners (0, 0), (10, 0), (10, 10), (0, 10), a cursor at (2, 2) falls in the first
		// triangle and (8, 8) in the second. The halves make up the quad when that diagonal lies
		// inside it, as in any convex quad, so the corners must be given in order around the
		// shape.
		return (detail::IsPointInTriangle(cursor, p0, p1, p3) || detail::IsPointInTriangle(cursor, p3, p1, p2));
	}

	bool Quad::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool Quad::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool Quad::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Quad::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Quad::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Quad::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- Rect ---------------------------------------------------------------------------------------

	bool Rect::mouseOver() const
	{
		const Vec2 cursor = Cursor::PosF();
		// Left and top edges are inside, right and bottom edges outside, so rectangles that share
		// an edge never both claim the cursor. With x = 10 and rightX() = 30, a cursor x of 29.9
		// hits and 30.0 misses. If rightX() is not greater than x, no position can pass.
		return (x <= cursor.x) && (cursor.x < static_cast<double>(rightX()))
			&& (y <= cursor.y) && (cursor.y < static_cast<double>(bottomY()));
	}

	bool Rect::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool Rect::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool Rect::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Rect::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Rect::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Rect::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- RectF --------------------------------------------------------------------------------------

	bool RectF::mouseOver() const
	{
		// Uses the rectangle's own point test, so hovering and intersects() cannot disagree at the
		// edges.
		return intersects(Cursor::PosF());
	}

	bool RectF::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool RectF::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool RectF::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool RectF::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool RectF::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool RectF::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- Triangle -----------------------------------------------------------------------------------

	bool Triangle::mouseOver() const
	{
		// As with RectF, the shape's own point test decides, edges included.
		return intersects(Cursor::PosF());
	}

	bool Triangle::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool Triangle::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool Triangle::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Triangle::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Triangle::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Triangle::rightReleased() const { return (MouseR.up() && mouseOver()); }

	// ---- RoundRect ----------------------------------------------------------------------------------

	bool RoundRect::mouseOver() const
	{
		// Goes through ShapeQuery like Polygon, so the treatment of the rounded corners is kept in
		// one place.
		return ShapeQuery::Intersects(Cursor::PosF(), *this);
	}

	bool RoundRect::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool RoundRect::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool RoundRect::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool RoundRect::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool RoundRect::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool RoundRect::rightReleased() const { return (MouseR.up() && mouseOver()); }
}
