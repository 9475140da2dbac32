/*
 * Answers the program's questions about the mouse cursor from the state held by the engine's
 * cursor component, and passes commands on to that same component. Nothing is cached here, so a
 * getter returns whatever the component last stored. The client-area test is the one function that
 * also needs the window component.
 */
#include "core/window/Cursor.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"

namespace qrv::Cursor
{
	namespace
	{
		// Returns a reference, so a getter copies just the one member it needs.
		[[nodiscard]]
		const CursorState& State()
		{
			return MORVANE_ENGINE(Cursor)->getState();
		}
	}

	Point Pos() { return State().point.current; }

	Point PreviousPos() { return State().point.previous; }

	Vec2 PreviousPosF() { return State().vec2.previous; }

	Point Delta() { return State().point.delta; }

	Vec2 DeltaF() { return State().vec2.delta; }

	Point PosRaw() { return State().raw.current; }

	Point PreviousPosRaw() { return State().raw.previous; }

	Point DeltaRaw() { return State().raw.delta; }

	Point ScreenPos() { return State().screen.current; }

	Point ScreenPreviousPos() { return State().screen.previous; }

	Point ScreenDelta() { return State().screen.delta; }

	void SetPos(const int32 x, const int32 y)
	{
		SetPos(Point{ x, y });
	}

	void SetPos(const Point& pos)
	{
		MORVANE_ENGINE(Cursor)->setPos(pos);
	}

	// Compares in client pixels, leaving scene scaling out of it. The far edges are exclusive: at
	// 800 x 600, x = 799 is inside and x = 800 is outside, and a size of 0 contains no point.
	bool OnClientRect()
	{
		const Point raw = State().raw.current;
		const Point size = MORVANE_ENGINE(Window)->getState().frameBufferSize;
		return ((0 <= raw.x) && (raw.x < size.x) && (0 <= raw.y) && (raw.y < size.y));
	}

	bool IsClippedToWindow()
	{
		return MORVANE_ENGINE(Cursor)->isClippedToWindow();
	}

	void ClipToWindow(const bool clip)
	{
		MORVANE_ENGINE(Cursor)->clipToWindow(clip);
	}

	void SetDefaultStyle(const CursorStyle style)
	{
		MORVANE_ENGINE(Cursor)->setDefaultStyle(style);
	}

	void RequestStyle(const CursorStyle style)
	{
		MORVANE_ENGINE(Cursor)->requestStyle(style);
	}

	// No length is passed, so the name has to end with a terminating zero.
	void RequestStyle(const char32* name)
	{
		MORVANE_ENGINE(Cursor)->requestStyle(StringView{ name });
	}

	bool RegisterCustomCursorStyle(const char32* name, const Image& image, const Point& hotSpot)
	{
		return MORVANE_ENGINE(Cursor)->registerCursor(StringView{ name }, image, hotSpot);
	}

	const Mat3x2& GetLocalTransform()
	{
		return MORVANE_ENGINE(Cursor)->getLocalTransform();
	}

	const Mat3x2& GetCameraTransform()
	{
		return MORVANE_ENGINE(Cursor)->getCameraTransform();
	}

	void SetLocalTransform(const Mat3x2& matrix)
	{
		MORVANE_ENGINE(Cursor)->setLocalTransform(matrix);
	}

	void SetCameraTransform(const Mat3x2& matrix)
	{
		MORVANE_ENGINE(Cursor)->setCameraTransform(matrix);
	}
}
