// Camera2D: a movable, zoomable view of a 2D world. A program calls update() once a frame, which
// reads the keyboard, the mouse wheel and the right mouse button as its parameters say and moves
// the camera smoothly toward its targets, then draws its world inside createTransformer().
#pragma once
#include <functional>
#include "core/scene/Scene.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Palette.hpp"
#include "geometry/RectF.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"

namespace qrv
{
	enum class CameraControl : uint8
	{
		None_ = 0,
		WASDKeys = 1,
		UpDownKeys = 2,
		RightClick = 4,
		Wheel = 8,
		Keyboard = (WASDKeys | UpDownKeys),
		Mouse = (RightClick | Wheel),
		Default = (Keyboard | Mouse),
	};

	struct Camera2DParameters
	{
		double minScale = (1.0 / 128.0);

		double maxScale = 128.0;

		double scaleSmoothTime = 0.2;

		double positionSmoothTime = 0.2;

		// Target-scale factor per wheel notch.
		double wheelScaleFactor = 1.125;

		double grabSpeedFactor = 4.0;

		double controlScaleFactor = 2.0;

		// World units per second at scale 1.
		double controlSpeedFactor = 400.0;

		// An empty binding counts as not held.
		std::function<bool()> moveToUp = DefaultMoveToUp();

		std::function<bool()> moveToLeft = DefaultMoveToLeft();

		std::function<bool()> moveToDown = DefaultMoveToDown();

		std::function<bool()> moveToRight = DefaultMoveToRight();

		std::function<bool()> zoomIn = DefaultZoomIn();

		std::function<bool()> zoomOut = DefaultZoomOut();

		// A control without Wheel keeps the wheel factor at 1 (the wheel anchors but does not zoom);
		// one without RightClick drags at speed 0.
		[[nodiscard]] static Camera2DParameters Make(CameraControl control);

		[[nodiscard]] static Camera2DParameters Default() { return Make(CameraControl::Default); }

		[[nodiscard]] static Camera2DParameters MouseOnly() { return Make(CameraControl::Mouse); }

		[[nodiscard]] static Camera2DParameters KeyboardOnly() { return Make(CameraControl::Keyboard); }

		[[nodiscard]] static Camera2DParameters NoControl() { return Make(CameraControl::None_); }

		// The held state of W, A, S, D and the Up and Down arrows.
		[[nodiscard]] static std::function<bool()> DefaultMoveToUp();

		[[nodiscard]] static std::function<bool()> DefaultMoveToLeft();

		[[nodiscard]] static std::function<bool()> DefaultMoveToDown();

		[[nodiscard]] static std::function<bool()> DefaultMoveToRight();

		[[nodiscard]] static std::function<bool()> DefaultZoomIn();

		[[nodiscard]] static std::function<bool()> DefaultZoomOut();
	};

	// One frame of the mouse as the camera reads it. The cursor is read only when needed, in
	// untransformed render-target pixels.
	struct Camera2DMouseInput
	{
		// Notches, positive when the wheel turns toward the user.
		double wheel = 0.0;

		bool rightDown = false;

		bool rightUp = false;

		std::function<Vec2()> cursor;

		// This frame's wheel, right button and cursor.
		[[nodiscard]] static Camera2DMouseInput FromEngine();
	};

	class Camera2D
	{
	public:

		Camera2D() = default;

		explicit Camera2D(const Vec2& center, double scale = 1.0, CameraControl cameraControl = CameraControl::Default);

		Camera2D(const Vec2& center, double scale, const Camera2DParameters& parameters);

		void setCenter(const Vec2& center) noexcept { m_center = center; }

		[[nodiscard]] const Vec2& getCenter() const noexcept { return m_center; }

		void setScale(double scale) noexcept { m_scale = scale; }

		[[nodiscard]] double getScale() const noexcept { return m_scale; }

		// Setting a target ends a drag and the wheel anchoring.
		void setTargetCenter(const Vec2& targetCenter) noexcept;

		[[nodiscard]] const Vec2& getTargetCenter() const noexcept { return m_targetCenter; }

		void setTargetScale(double targetScale) noexcept;

		[[nodiscard]] double getTargetScale() const noexcept { return m_targetScale; }

		void jumpTo(const Vec2& center, double scale) noexcept;

		void setParameters(const Camera2DParameters& parameters) { m_parameters = parameters; }

		[[nodiscard]] const Camera2DParameters& getParameters() const noexcept { return m_parameters; }

		[[nodiscard]] bool isGrabbing() const noexcept { return m_grabbing; }

		[[nodiscard]] bool isAnchored() const noexcept { return m_anchored; }

		[[nodiscard]] const Vec2& getGrabOrigin() const noexcept { return m_grabOrigin; }

		// The world rectangle shown on a render target of that size.
		[[nodiscard]] RectF getRegion(const Point& renderTargetSize = Graphics2D::GetRenderTargetSize()) const noexcept;

		// World to render target.
		[[nodiscard]] Mat3x2 getMat3x2(const Point& renderTargetSize = Graphics2D::GetRenderTargetSize()) const noexcept;

		// Pushes the camera transform onto the renderer and the cursor for the scope's lifetime.
		[[nodiscard]] Transformer2D createTransformer() const;

		void update(double deltaTime = Scene::DeltaTime(), const Vec2& sceneSize = Graphics2D::GetRenderTargetSize());

		void update(double deltaTime, const Vec2& sceneSize, const Camera2DMouseInput& mouse);

		// The drag indicator, while a drag is in progress and the wheel is not anchoring.
		void draw(const ColorF& color = Palette::White) const;

		// The same with the cursor at `cursor`, in untransformed render-target pixels.
		void draw(const ColorF& color, const Vec2& cursor) const;

	private:

		Vec2 m_center{ 0.0, 0.0 };

		double m_scale = 1.0;

		double m_targetScale = 1.0;

		double m_scaleVelocity = 0.0;

		Vec2 m_targetCenter{ 0.0, 0.0 };

		Vec2 m_centerVelocity{ 0.0, 0.0 };

		Vec2 m_grabOrigin{ 0.0, 0.0 };

		bool m_grabbing = false;

		Vec2 m_wheelCursorPos{ 0.0, 0.0 };

		Vec2 m_wheelAnchor{ 0.0, 0.0 };

		bool m_anchored = false;

		Camera2DParameters m_parameters;
	};
}
