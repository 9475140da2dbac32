// Alone in its file: test executables may stand in for it with a scripted cursor.
#include "core/window/Cursor.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"

namespace qrv::Cursor
{
	Vec2 PosF()
	{
		return MORVANE_ENGINE(Cursor)->getState().vec2.current;
	}
}
