// CursorStyle: the shapes of the mouse cursor a program may ask for.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	enum class CursorStyle : uint8
	{
		Arrow,
		IBeam,
		Cross,
		Hand,
		NotAllowed,
		ResizeUpDown,
		ResizeLeftRight,
		ResizeNWSE,
		ResizeNESW,
		ResizeAll,
		Hidden,
	};
}
