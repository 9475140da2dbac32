// Point's mouse members, kept apart so that only programs that ask them link the input functions.
#include "core/Cursor.hpp"
#include "core/Input.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	bool Point::mouseOver() const
	{
		return (Cursor::PosF().distanceFromSq(Vec2{ *this }) < 1.0);
	}

	bool Point::leftClicked() const { return (MouseL.down() && mouseOver()); }

	bool Point::leftPressed() const { return (MouseL.pressed() && mouseOver()); }

	bool Point::leftReleased() const { return (MouseL.up() && mouseOver()); }

	bool Point::rightClicked() const { return (MouseR.down() && mouseOver()); }

	bool Point::rightPressed() const { return (MouseR.pressed() && mouseOver()); }

	bool Point::rightReleased() const { return (MouseR.up() && mouseOver()); }
}
