// Cursor: the mouse cursor as the program sees it, in scene coordinates (the coordinates in which
// shapes are drawn), in client pixels (raw) and in screen pixels, each as this frame's position,
// the previous frame's and the difference. Engine main thread.
#pragma once
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	class Image;

	enum class CursorStyle : uint8;
}

namespace qrv::Cursor
{
	[[nodiscard]] Point Pos();

	[[nodiscard]] Vec2 PosF();

	[[nodiscard]] Point PreviousPos();

	[[nodiscard]] Vec2 PreviousPosF();

	[[nodiscard]] Point Delta();

	[[nodiscard]] Vec2 DeltaF();

	[[nodiscard]] Point PosRaw();

	[[nodiscard]] Point PreviousPosRaw();

	[[nodiscard]] Point DeltaRaw();

	[[nodiscard]] Point ScreenPos();

	[[nodiscard]] Point ScreenPreviousPos();

	[[nodiscard]] Point ScreenDelta();

	/// Moves the pointer to a scene point.
	void SetPos(int32 x, int32 y);

	void SetPos(const Point& pos);

	/// Whether the raw position lies inside the client area.
	[[nodiscard]] bool OnClientRect();

	[[nodiscard]] bool IsClippedToWindow();

	void ClipToWindow(bool clip);

	void SetDefaultStyle(CursorStyle style);

	/// For this frame only.
	void RequestStyle(CursorStyle style);

	/// A custom cursor registered under `name`, for this frame only.
	void RequestStyle(const char32* name);

	/// A custom cursor from an image (top-down RGBA) with its hot spot.
	bool RegisterCustomCursorStyle(const char32* name, const Image& image, const Point& hotSpot = Point{ 0, 0 });

	[[nodiscard]] const Mat3x2& GetLocalTransform();

	[[nodiscard]] const Mat3x2& GetCameraTransform();

	void SetLocalTransform(const Mat3x2& matrix);

	void SetCameraTransform(const Mat3x2& matrix);
}
