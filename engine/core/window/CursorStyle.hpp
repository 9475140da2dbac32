// CursorStyle: the shapes of the mouse cursor a program may ask for.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// A shape of the mouse cursor.
	enum class CursorStyle : uint8
	{
		Arrow, ///< The normal arrow.
		IBeam, ///< The text cursor.
		Cross, ///< A cross hair.
		Hand, ///< A pointing hand, over a link.
		NotAllowed, ///< A slashed circle: the action is refused.
		ResizeUpDown, ///< A vertical double arrow.
		ResizeLeftRight, ///< A horizontal double arrow.
		ResizeNWSE, ///< A double arrow from top left to bottom right.
		ResizeNESW, ///< A double arrow from top right to bottom left.
		ResizeAll, ///< A four-way arrow, for moving.
		Hidden, ///< No cursor at all.
	};
}
