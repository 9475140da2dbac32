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
	/// Which inputs move and zoom a Camera2D; the values combine as flags.
	enum class CameraControl : uint8
	{
		None_ = 0, ///< No input.
		WASDKeys = 1, ///< W, A, S, D move the camera.
		UpDownKeys = 2, ///< The Up and Down arrows zoom.
		RightClick = 4, ///< Dragging with the right button moves the camera.
		Wheel = 8, ///< The mouse wheel zooms about the cursor.
		Keyboard = (WASDKeys | UpDownKeys), ///< All the keyboard controls.
		Mouse = (RightClick | Wheel), ///< All the mouse controls.
		Default = (Keyboard | Mouse), ///< Every control.
	};

	/// How a Camera2D responds: scale limits, smoothing, speeds and the key bindings it reads.
	struct Camera2DParameters
	{
		double minScale = (1.0 / 128.0); ///< Smallest scale zooming can reach.

		double maxScale = 128.0; ///< Largest scale zooming can reach.

		double scaleSmoothTime = 0.2; ///< Time in seconds the scale takes to settle on its target.

		double positionSmoothTime = 0.2; ///< Time in seconds the centre takes to settle on its target.

		/// Factor the target scale changes by per wheel notch.
		double wheelScaleFactor = 1.125;

		double grabSpeedFactor = 4.0; ///< How fast a right-button drag moves the camera.

		double controlScaleFactor = 2.0; ///< Target-scale factor per second while a zoom key is held.

		/// Speed of the movement keys in world units per second at scale 1.
		double controlSpeedFactor = 400.0;

		/// Held while the camera should move up; an empty binding counts as not held.
		std::function<bool()> moveToUp = DefaultMoveToUp();

		std::function<bool()> moveToLeft = DefaultMoveToLeft(); ///< Held while the camera should move left.

		std::function<bool()> moveToDown = DefaultMoveToDown(); ///< Held while the camera should move down.

		std::function<bool()> moveToRight = DefaultMoveToRight(); ///< Held while the camera should move right.

		std::function<bool()> zoomIn = DefaultZoomIn(); ///< Held while the camera should zoom in.

		std::function<bool()> zoomOut = DefaultZoomOut(); ///< Held while the camera should zoom out.

		/// Parameters for the controls given. A control without Wheel keeps the wheel factor at 1 (the wheel anchors but does not zoom);
		/// one without RightClick drags at speed 0.
		[[nodiscard]] static Camera2DParameters Make(CameraControl control);

		/// Parameters with every control.
		[[nodiscard]] static Camera2DParameters Default() { return Make(CameraControl::Default); }

		/// Parameters with the mouse controls only.
		[[nodiscard]] static Camera2DParameters MouseOnly() { return Make(CameraControl::Mouse); }

		/// Parameters with the keyboard controls only.
		[[nodiscard]] static Camera2DParameters KeyboardOnly() { return Make(CameraControl::Keyboard); }

		/// Parameters with no control: the camera moves only where the program sets it.
		[[nodiscard]] static Camera2DParameters NoControl() { return Make(CameraControl::None_); }

		/// The default bindings: the held state of W, A, S, D and the Up and Down arrows.
		///@{
		[[nodiscard]] static std::function<bool()> DefaultMoveToUp();

		[[nodiscard]] static std::function<bool()> DefaultMoveToLeft();

		[[nodiscard]] static std::function<bool()> DefaultMoveToDown();

		[[nodiscard]] static std::function<bool()> DefaultMoveToRight();

		[[nodiscard]] static std::function<bool()> DefaultZoomIn();

		[[nodiscard]] static std::function<bool()> DefaultZoomOut();
		///@}
	};

	/// One frame of the mouse as the camera reads it. The cursor is read only when needed, in
	/// untransformed render-target pixels.
	struct Camera2DMouseInput
	{
		/// Wheel notches turned this frame, positive when the wheel turns toward the user.
		double wheel = 0.0;

		bool rightDown = false; ///< True in the frame the right button went down.

		bool rightUp = false; ///< True in the frame the right button went up.

		std::function<Vec2()> cursor; ///< Reads the cursor position.

		/// Reads this frame's wheel, right button and cursor from the engine.
		[[nodiscard]] static Camera2DMouseInput FromEngine();
	};

	/// A movable, zoomable view of a 2D world that follows the keyboard and mouse as its parameters say.
	class Camera2D
	{
	public:

		/// A camera on the origin at scale 1 with every control.
		Camera2D() = default;

		/// A camera on center at scale, with the controls given.
		explicit Camera2D(const Vec2& center, double scale = 1.0, CameraControl cameraControl = CameraControl::Default);

		/// A camera on center at scale, with the parameters given.
		Camera2D(const Vec2& center, double scale, const Camera2DParameters& parameters);

		/// Moves the camera to center at once (the target stays).
		void setCenter(const Vec2& center) noexcept { m_center = center; }

		/// The centre of the view in world coordinates.
		[[nodiscard]] const Vec2& getCenter() const noexcept { return m_center; }

		/// Sets the scale at once (the target stays).
		void setScale(double scale) noexcept { m_scale = scale; }

		/// The current scale (pixels per world unit).
		[[nodiscard]] double getScale() const noexcept { return m_scale; }

		/// Sets the centre the camera moves toward; ends a drag and the wheel anchoring.
		void setTargetCenter(const Vec2& targetCenter) noexcept;

		/// The centre the camera moves toward.
		[[nodiscard]] const Vec2& getTargetCenter() const noexcept { return m_targetCenter; }

		/// Sets the scale the camera zooms toward; like setTargetCenter it ends a drag and the wheel anchoring.
		void setTargetScale(double targetScale) noexcept;

		/// The scale the camera zooms toward.
		[[nodiscard]] double getTargetScale() const noexcept { return m_targetScale; }

		/// Sets centre, scale and their targets at once, with no smoothing.
		void jumpTo(const Vec2& center, double scale) noexcept;

		/// Replaces the parameters.
		void setParameters(const Camera2DParameters& parameters) { m_parameters = parameters; }

		/// The parameters.
		[[nodiscard]] const Camera2DParameters& getParameters() const noexcept { return m_parameters; }

		/// True while a right-button drag moves the camera.
		[[nodiscard]] bool isGrabbing() const noexcept { return m_grabbing; }

		/// True while a wheel zoom keeps the world point under the cursor in place.
		[[nodiscard]] bool isAnchored() const noexcept { return m_anchored; }

		/// Where the current drag began, in render-target pixels.
		[[nodiscard]] const Vec2& getGrabOrigin() const noexcept { return m_grabOrigin; }

		/// The world rectangle shown on a render target of that size.
		[[nodiscard]] RectF getRegion(const Point& renderTargetSize = Graphics2D::GetRenderTargetSize()) const noexcept;

		/// The matrix from world to render-target coordinates.
		[[nodiscard]] Mat3x2 getMat3x2(const Point& renderTargetSize = Graphics2D::GetRenderTargetSize()) const noexcept;

		/// A scope that applies the camera to 2D drawing and to the cursor while it lives.
		[[nodiscard]] Transformer2D createTransformer() const;

		/// Reads this frame's input and moves the camera toward its targets.
		void update(double deltaTime = Scene::DeltaTime(), const Vec2& sceneSize = Graphics2D::GetRenderTargetSize());

		/// As update(deltaTime, sceneSize), with the mouse input given instead of the engine's.
		void update(double deltaTime, const Vec2& sceneSize, const Camera2DMouseInput& mouse);

		/// Draws the drag indicator, while a drag is in progress and the wheel is not anchoring.
		void draw(const ColorF& color = Palette::White) const;

		/// Draws the drag indicator with the cursor at `cursor`, in untransformed render-target pixels.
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
