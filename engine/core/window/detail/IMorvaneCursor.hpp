// The cursor component: four views of the pointer's position (client pixels, scene
// coordinates as Vec2 and as Point, screen pixels), the transforms between them, clipping, the
// cursor shape of the frame and custom cursors.
#pragma once
#include "core/window/CursorStyle.hpp"
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Point.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	class Image;

	/// Each view as previous, current and delta.
	struct CursorState
	{
		template <class Type>
		struct View
		{
			Type previous{ 0, 0 };

			Type current{ 0, 0 };

			Type delta{ 0, 0 };
		};

		/// Client pixels.
		View<Point> raw;

		View<Vec2> vec2;

		View<Point> point;

		/// Screen pixels.
		View<Point> screen;
	};

	class IMorvaneCursor : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneCursor> Create();

		virtual ~IMorvaneCursor() = default;

		virtual void init() = 0;

		virtual bool update() = 0;

		[[nodiscard]] virtual const CursorState& getState() const = 0;

		/// Moves the pointer to a scene point.
		virtual void setPos(const Point& pos) = 0;

		[[nodiscard]] virtual const Mat3x2& getLocalTransform() const = 0;

		[[nodiscard]] virtual const Mat3x2& getCameraTransform() const = 0;

		[[nodiscard]] virtual const Mat3x2& getScreenTransform() const = 0;

		virtual void setLocalTransform(const Mat3x2& matrix) = 0;

		virtual void setCameraTransform(const Mat3x2& matrix) = 0;

		virtual void setScreenTransform(const Mat3x2& matrix) = 0;

		[[nodiscard]] virtual bool isClippedToWindow() const = 0;

		virtual void clipToWindow(bool clip) = 0;

		virtual void setDefaultStyle(CursorStyle style) = 0;

		virtual void requestStyle(StringView name) = 0;

		virtual void requestStyle(CursorStyle style) = 0;

		/// False for a name already registered or when the cursor cannot be made.
		virtual bool registerCursor(StringView name, const Image& image, const Point& hotSpot) = 0;

		virtual void setExtraState(int32 state) = 0;

		[[nodiscard]] virtual int32 getExtraState() const = 0;
	};
}
