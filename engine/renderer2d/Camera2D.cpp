/*
 * Turns key, wheel and right-button input into a target centre and a target scale, then eases the
 * shown view toward them with SmoothDamp. An update works in a fixed order: input changes the
 * targets, the scale moves, and the centre comes last because a wheel zoom computes it from the
 * new scale. While m_anchored is set, the centre is solved from the wheel's anchor and its target
 * is overwritten; otherwise the centre is damped toward that target. The resulting centre and
 * scale feed getRegion, getMat3x2 and createTransformer.
 */
#include "renderer2d/Camera2D.hpp"
#include <algorithm>
#include "core/window/Cursor.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/input/Keyboard.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Quad.hpp"
#include "geometry/SmoothDamp.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] bool Has(const CameraControl control, const CameraControl flag) noexcept
		{
			return ((static_cast<uint8>(control) & static_cast<uint8>(flag)) != 0);
		}

		[[nodiscard]] std::function<bool()> Held(const Input input)
		{
			return [input] { return input.pressed(); };
		}

		[[nodiscard]] bool Call(const std::function<bool()>& binding)
		{
			// Calling an empty std::function throws, so emptiness is tested first.
			return (binding && binding());
		}

		// With identity transforms for the renderer and the cursor in force for its lifetime, so
		// that the cursor reads, and the indicator draws, in untransformed render-target pixels.
		class UntransformedScope
		{
		public:

			UntransformedScope()
				: m_local{ Mat3x2::Identity(), TransformCursor::Yes, Transformer2D::Target::SetLocal }
				, m_camera{ Mat3x2::Identity(), TransformCursor::Yes, Transformer2D::Target::SetCamera } {}

		private:

			Transformer2D m_local;

			Transformer2D m_camera;
		};

		[[nodiscard]] Vec2 UntransformedCursor()
		{
			const UntransformedScope scope;
			return Cursor::PosF();
		}
	}

	// ---- Camera2DParameters ------------------------------------------------------------------------

	Camera2DParameters Camera2DParameters::Make(const CameraControl control)
	{
		// The struct's own defaults switch every control on, so this starts from neutral values
		// and the flags below enable their parts.
		Camera2DParameters parameters{
			.minScale = (1.0 / 128.0),
			.maxScale = 128.0,
			.scaleSmoothTime = 0.2,
			.positionSmoothTime = 0.2,
			.wheelScaleFactor = 1.0,
			.grabSpeedFactor = 0.0,
			.controlScaleFactor = 2.0,
			.controlSpeedFactor = 400.0,
			.moveToUp = {}, .moveToLeft = {}, .moveToDown = {}, .moveToRight = {}, .zoomIn = {}, .zoomOut = {},
		};

		if (Has(control, CameraControl::WASDKeys))
		{
			parameters.moveToUp = DefaultMoveToUp();
			parameters.moveToLeft = DefaultMoveToLeft();
			parameters.moveToDown = DefaultMoveToDown();
			parameters.moveToRight = DefaultMoveToRight();
		}

		if (Has(control, CameraControl::UpDownKeys))
		{
			parameters.zoomIn = DefaultZoomIn();
			parameters.zoomOut = DefaultZoomOut();
		}

		if (Has(control, CameraControl::RightClick))
		{
			parameters.grabSpeedFactor = 4.0;
		}

		if (Has(control, CameraControl::Wheel))
		{
			parameters.wheelScaleFactor = 1.125;
		}

		return parameters;
	}

	std::function<bool()> Camera2DParameters::DefaultMoveToUp() { return Held(KeyW); }

	std::function<bool()> Camera2DParameters::DefaultMoveToLeft() { return Held(KeyA); }

	std::function<bool()> Camera2DParameters::DefaultMoveToDown() { return Held(KeyS); }

	std::function<bool()> Camera2DParameters::DefaultMoveToRight() { return Held(KeyD); }

	std::function<bool()> Camera2DParameters::DefaultZoomIn() { return Held(KeyUp); }

	std::function<bool()> Camera2DParameters::DefaultZoomOut() { return Held(KeyDown); }

	Camera2DMouseInput Camera2DMouseInput::FromEngine()
	{
		return{ .wheel = Mouse::Wheel(), .rightDown = MouseR.down(), .rightUp = MouseR.up(), .cursor = UntransformedCursor };
	}

	// ---- Camera2D ----------------------------------------------------------------------------------

	Camera2D::Camera2D(const Vec2& center, const double scale, const CameraControl cameraControl)
		: Camera2D{ center, scale, Camera2DParameters::Make(cameraControl) } {}

	Camera2D::Camera2D(const Vec2& center, const double scale, const Camera2DParameters& parameters)
		: m_center{ center }
		, m_scale{ scale }
		, m_targetScale{ scale }
		, m_targetCenter{ center }
		, m_parameters{ parameters } {}

	void Camera2D::setTargetCenter(const Vec2& targetCenter) noexcept
	{
		m_targetCenter = targetCenter;
		// A running drag would keep adding to the new target, and an anchored update would
		// overwrite it with the current centre.
		m_grabbing = false;
		m_anchored = false;
	}

	void Camera2D::setTargetScale(const double targetScale) noexcept
	{
		// Stored without clamping: the scale limits are applied in update(), when the wheel or a
		// zoom key changes the target.
		m_targetScale = targetScale;
		m_grabbing = false;
		m_anchored = false;
	}

	void Camera2D::jumpTo(const Vec2& center, const double scale) noexcept
	{
		m_center = m_targetCenter = center;
		m_scale = m_targetScale = scale;
		// Speed left over from earlier smoothing would carry the view away from its new place in
		// the next update.
		m_scaleVelocity = 0.0;
		m_centerVelocity = Vec2{ 0.0, 0.0 };
		m_grabbing = false;
		m_anchored = false;
	}

	RectF Camera2D::getRegion(const Point& renderTargetSize) const noexcept
	{
		const double w = (renderTargetSize.x / m_scale);
		const double h = (renderTargetSize.y / m_scale);
		return{ (m_center.x - renderTargetSize.x / 2.0 / m_scale), (m_center.y - renderTargetSize.y / 2.0 / m_scale), w, h };
	}

	Mat3x2 Camera2D::getMat3x2(const Point& renderTargetSize) const noexcept
	{
		const float s = static_cast<float>(m_scale);
		// The translation puts the centre in the middle of the target: for width 800, scale 2 and
		// centre x 100 it is 400 - 200 = 200, so world x 100 lands on 100 * 2 + 200 = 400.
		return{ s, 0.0f, 0.0f, s,
			static_cast<float>(renderTargetSize.x * 0.5 - m_center.x * m_scale),
			static_cast<float>(renderTargetSize.y * 0.5 - m_center.y * m_scale) };
	}

	Transformer2D Camera2D::createTransformer() const
	{
		return Transformer2D{ getMat3x2(Graphics2D::GetRenderTargetSize()), TransformCursor::Yes, Transformer2D::Target::PushCamera };
	}

	void Camera2D::update(const double deltaTime, const Vec2& sceneSize)
	{
		update(deltaTime, sceneSize, Camera2DMouseInput::FromEngine());
	}

	void Camera2D::update(const double deltaTime, const Vec2& sceneSize, const Camera2DMouseInput& mouse)
	{
		const Camera2DParameters& p = m_parameters;
		const auto cursor = [&mouse] { return (mouse.cursor ? mouse.cursor() : Vec2{ 0.0, 0.0 }); };

		if (mouse.wheel != 0.0)
		{
			m_centerVelocity = Vec2{ 0.0, 0.0 };
			// Only the sign of the wheel is used: with a factor of 1.125, a negative turn takes
			// the target from 1 to 1.125, and a positive one divides instead.
			m_targetScale = ((mouse.wheel < 0.0) ? (m_targetScale * p.wheelScaleFactor) : (m_targetScale / p.wheelScaleFactor));
			m_targetScale = ((m_targetScale > p.maxScale) ? p.maxScale : std::max(p.minScale, m_targetScale));
			const Vec2 c = cursor();
			m_wheelCursorPos = c;
			// The world point now under the cursor, so it uses the shown scale and not the target:
			// with centre x 0, scale 2, scene width 800 and cursor x 600, it is 200 / 2 = 100.
			m_wheelAnchor = (m_center + (c - sceneSize * 0.5) * (1.0 / m_scale));
			m_anchored = true;
		}

		{
			Vec2 delta{ 0.0, 0.0 };

			if (Call(p.moveToUp))
			{
				delta.y = -1.0;
			}

			if (Call(p.moveToLeft))
			{
				delta.x = -1.0;
			}

			if (Call(p.moveToDown))
			{
				delta.y += 1.0;
			}

			if (Call(p.moveToRight))
			{
				delta.x += 1.0;
			}

			if ((delta.x != 0.0) || (delta.y != 0.0))
			{
				m_anchored = false;
				// Normalizing makes a diagonal as fast as a straight move. Dividing by the target
				// scale keeps the speed on screen the same once the zoom has settled: 0.01 s at
				// 400 and scale 2 is 2 world units, or 4 pixels.
				m_targetCenter += (delta.normalized() * (deltaTime * p.controlSpeedFactor) * (1.0 / m_targetScale));
			}

			if (Call(p.zoomIn))
			{
				m_targetScale = std::min(p.maxScale, (((p.controlScaleFactor - 1.0) * deltaTime + 1.0) * m_targetScale));
			}

			if (Call(p.zoomOut))
			{
				m_targetScale = std::max(p.minScale, (m_targetScale / ((p.controlScaleFactor - 1.0) * deltaTime + 1.0)));
			}
		}

		if (mouse.rightDown)
		{
			m_grabOrigin = cursor();
			m_grabbing = true;
			m_anchored = false;
		}
		else if (m_grabbing)
		{
			const Vec2 pos = cursor();
			// The distance from the grab origin sets a speed, so holding still away from it keeps
			// the view moving: 100 pixels at factor 4, target scale 1 and 0.01 s adds 4 world
			// units.
			m_targetCenter += ((pos - m_grabOrigin) * (1.0 / m_targetScale) * (deltaTime * p.grabSpeedFactor));

			if (mouse.rightUp)
			{
				m_grabbing = false;
			}
		}

		{
			const double old = m_scale;
			m_scale = Math::SmoothDamp(m_scale, m_targetScale, m_scaleVelocity, p.scaleSmoothTime, none, deltaTime);

			// Rounding can stall the last step short of the target for ever.
			if ((deltaTime != 0.0) && (m_scale != m_targetScale) && (m_scale == old))
			{
				m_scale = m_targetScale;
			}
		}

		if (m_anchored)
		{
			// The anchor formula solved for the centre at the new scale, which holds the world
			// point under the stored cursor position: anchor x 100 and cursor offset 200 at scale
			// 4 give 100 - 50 = 50.
			m_center = (m_wheelAnchor - (m_wheelCursorPos - sceneSize * 0.5) * (1.0 / m_scale));
			// With the target kept on the centre, the view does not slide back when the anchoring
			// ends.
			m_targetCenter = m_center;
			return;
		}

		const Vec2 old = m_center;
		m_center = Math::SmoothDamp(m_center, m_targetCenter, m_centerVelocity, p.positionSmoothTime, none, deltaTime);

		// A step of zero time moves nothing and must not be taken for a stall below.
		if ((deltaTime == 0.0) || (m_center == m_targetCenter))
		{
			return;
		}

		if (m_center == old)
		{
			m_center = m_targetCenter;
		}
	}

	void Camera2D::draw(const ColorF& color) const
	{
		// Tested here as well as in the overload, so that the cursor is not read when nothing will
		// be drawn.
		if ((not m_grabbing) || m_anchored)
		{
			return;
		}

		draw(color, UntransformedCursor());
	}

	void Camera2D::draw(const ColorF& color, const Vec2& cursor) const
	{
		if ((not m_grabbing) || m_anchored)
		{
			return;
		}

		// The cursor is not read here, so only the renderer's transforms need to be undone.
		const Transformer2D local{ Mat3x2::Identity(), Transformer2D::Target::SetLocal };
		const Transformer2D camera{ Mat3x2::Identity(), Transformer2D::Target::SetCamera };
		const Vec2 g = m_grabOrigin;
		Circle{ g, 12.0 }.drawFrame(4.0, 2.0, color);

		const double d = g.distanceFrom(cursor);

		// The arrowhead's notch lies 21.6 pixels from the origin, so from 24 pixels on the tip at
		// the cursor stays ahead of it. The limit also keeps d from being 0 in the division.
		if (d >= 24.0)
		{
			const Vec2 u = ((cursor - g) / d);
			const Vec2 n{ (u.y * 10.0), (-u.x * 10.0) };
			Quad{ (g + u * (0.6 * 24) - n), (g + u * (0.9 * 24)), (g + u * (0.6 * 24) + n), cursor }.draw(color);
		}
	}
}
