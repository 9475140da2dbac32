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
	/// This frame's position in scene coordinates (truncated to whole pixels, or as it is).
	///@{
	[[nodiscard]] Point Pos();

	[[nodiscard]] Vec2 PosF();
	///@}

	/// The previous frame's position in scene coordinates.
	///@{
	[[nodiscard]] Point PreviousPos();

	[[nodiscard]] Vec2 PreviousPosF();
	///@}

	/// How far the pointer moved in the scene since the previous frame.
	///@{
	[[nodiscard]] Point Delta();

	[[nodiscard]] Vec2 DeltaF();
	///@}

	/// This frame's position, the previous frame's and the difference in the window's client
	/// pixels, before the scene's scaling and the transforms.
	///@{
	[[nodiscard]] Point PosRaw();

	[[nodiscard]] Point PreviousPosRaw();

	[[nodiscard]] Point DeltaRaw();
	///@}

	/// This frame's position, the previous frame's and the difference on the screen.
	///@{
	[[nodiscard]] Point ScreenPos();

	[[nodiscard]] Point ScreenPreviousPos();

	[[nodiscard]] Point ScreenDelta();
	///@}

	/// Moves the pointer to a scene point.
	///@{
	void SetPos(int32 x, int32 y);

	void SetPos(const Point& pos);
	///@}

	/// Whether the raw position lies inside the client area.
	[[nodiscard]] bool OnClientRect();

	/// Whether the pointer is kept inside the window's client area.
	[[nodiscard]] bool IsClippedToWindow();

	/// Keeps the pointer inside the window's client area (true) or lets it leave again (false).
	void ClipToWindow(bool clip);

	/// The style shown in every frame that requests none.
	void SetDefaultStyle(CursorStyle style);

	/// For this frame only.
	void RequestStyle(CursorStyle style);

	/// A custom cursor registered under `name`, for this frame only.
	void RequestStyle(const char32* name);

	/// A custom cursor from an image (top-down RGBA) with its hot spot.
	bool RegisterCustomCursorStyle(const char32* name, const Image& image, const Point& hotSpot = Point{ 0, 0 });

	/// The transforms the scene positions are mapped through: the local one (a 2D transform in
	/// effect) and the camera's. `Transformer2D` and `Camera2D` set them; a program rarely needs to.
	///@{
	[[nodiscard]] const Mat3x2& GetLocalTransform();

	[[nodiscard]] const Mat3x2& GetCameraTransform();

	void SetLocalTransform(const Mat3x2& matrix);

	void SetCameraTransform(const Mat3x2& matrix);
	///@}
}
