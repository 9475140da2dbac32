// Scene timing: frame count, scene time and its clamped delta time.
#pragma once
#include "base/Common.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv::Scene
{
	/// Accumulated scene time in seconds.
	[[nodiscard]]
	double Time() noexcept;

	/// This frame's delta time in seconds.
	[[nodiscard]]
	double DeltaTime() noexcept;

	/// The upper bound of the delta time, in seconds.
	[[nodiscard]]
	double GetMaxDeltaTime() noexcept;

	/// Upper bound of the delta time; a negative value is stored as 0.
	void SetMaxDeltaTime(double timeSec);

	/// The number of frames the program has seen.
	[[nodiscard]]
	int32 FrameCount() noexcept;

	/// Resizes the scene buffer.
	///@{
	void Resize(int32 width, int32 height);

	void Resize(Point size);
	///@}

	/// The scene buffer's size.
	[[nodiscard]]
	Point Size();

	/// The scene buffer's width.
	[[nodiscard]]
	int32 Width();

	/// The scene buffer's height.
	[[nodiscard]]
	int32 Height();

	/// Each side halved in integer arithmetic.
	[[nodiscard]]
	Point Center();

	/// The scene's centre, each side halved exactly.
	[[nodiscard]]
	Vec2 CenterF();

	/// (0, 0, width, height).
	[[nodiscard]]
	qrv::Rect Rect();
}
