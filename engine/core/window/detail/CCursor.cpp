/*
 * Tracks the pointer in client, screen and scene coordinates and decides which cursor shape is
 * shown. Each update() renews the window clip, rebuilds the screen transform from the letterbox,
 * samples the pointer through the inverse transform and then applies the requested shape. A shape
 * request lasts for one update, after which the default takes its place. Changing a transform
 * between updates recomputes the scene positions from the stored client ones, without a new
 * sample. The headless renderer gets a component that does nothing.
 */
#include "core/window/detail/CCursor.hpp"
#include <algorithm>
#include <cmath>
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneMouse.hpp"
#include "core/window/detail/IMorvaneCursor.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "kernel/EngineOption.hpp"
#include "core/input/detail/CMouse.hpp"
#include "core/window/detail/WindowProc.hpp"
#include "image/Image.hpp"
#include "platform/sdl/SDLCursor.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Point Truncated(const Vec2& v) noexcept
		{
			return Point{ static_cast<int32>(v.x), static_cast<int32>(v.y) };
		}
	}

	std::unique_ptr<IMorvaneCursor> IMorvaneCursor::Create()
	{
		if (detail::GetRendererOption() == EngineOption::Renderer::Headless)
		{
			return std::make_unique<CCursor_Null>();
		}

		return std::make_unique<CCursor>();
	}

	CCursor::CCursor() = default;

	CCursor::~CCursor()
	{
		// Routing stops before anything is released, so no window event is handled while the
		// cursors are being freed.
		detail::CloseWindowProcRouting();

		if (m_clippedToWindow)
		{
			platform::sdl::ClipMouseToMainWindow(false, {});
		}

		// The component owns the handles in both containers. m_applied, m_default and m_requested
		// only point at the same handles and are not freed separately.
		for (auto& [name, cursor] : m_customCursors)
		{
			platform::sdl::FreeCursor(cursor);
		}

		for (void* cursor : m_systemCursors)
		{
			platform::sdl::FreeCursor(cursor);
		}
	}

	void CCursor::init()
	{
		int32 x = 0;
		int32 y = 0;
		// The stored pointer position must be set before sample(), which reads it from there and
		// not from SDL.
		platform::sdl::GetMouseClientPosition(x, y);
		detail::SetPointerClientPos(Point{ x, y });
		sample(true);

		// Ten of the array's 11 slots are filled. The last stays null, and a style with that index
		// therefore requests a null cursor.
		for (int32 i = 0; i < 10; ++i)
		{
			m_systemCursors[static_cast<size_t>(i)] = platform::sdl::CreateSystemCursor(i);
		}

		m_applied = m_default = m_requested = m_systemCursors[static_cast<size_t>(CursorStyle::Arrow)];
	}

	bool CCursor::update()
	{
		// The clip is renewed at every update so that it follows the current frame-buffer size.
		if (m_clippedToWindow)
		{
			clip();
		}

		const LetterboxComposition letterbox = detail::GetSceneRenderer()->getLetterboxComposition();
		// Scale, then offset. With scale 2 and a letterbox at (100, 50), scene point (10, 20)
		// lands on client (120, 90) while the other two transforms are identity.
		m_screen = Mat3x2{ letterbox.scale, 0.0f, 0.0f, letterbox.scale, static_cast<float>(letterbox.rect.x), static_cast<float>(letterbox.rect.y) };
		// Must come before sample(), or the scene position would be worked out with the previous
		// letterbox.
		updateTransforms();
		sample(false);

		// SDL is called only when the shape differs from the last one applied, except for a null
		// request, which is applied again at every update.
		if (m_requested != m_applied)
		{
			m_applied = m_requested;
			platform::sdl::ApplyCursor(m_applied);
		}
		else if (not m_requested)
		{
			platform::sdl::ApplyCursor(nullptr);
		}

		// Code that wants a special shape has to request it again each frame. A new default also
		// enters here, so it is shown one update after a pending request has been served.
		m_requested = m_default;
		return true;
	}

	// Takes one pointer reading and advances all four views together. On the first reading
	// previous equals current, so no delta appears from the zero state.
	void CCursor::sample(const bool first)
	{
		const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
		Point clientPoint = detail::GetPointerClientPos();
		Point screenPoint{ (client.x + clientPoint.x), (client.y + clientPoint.y) };

		if (const auto* mouse = dynamic_cast<const CMouse*>(MORVANE_ENGINE(Mouse)))
		{
			// A primary touch replaces the mouse. Its position is on the screen, so the client
			// origin is subtracted: a touch at (130, 90) with the client at (100, 50) gives (30,
			// 40).
			if (const PrimaryTouch touch = mouse->getPrimaryTouch(); touch.down)
			{
				screenPoint = touch.pos;
				clientPoint = Point{ (touch.pos.x - client.x), (touch.pos.y - client.y) };
			}
		}

		const Float2 sceneF = m_inverse.transformPoint(Float2{ static_cast<float>(clientPoint.x), static_cast<float>(clientPoint.y) });
		const Vec2 scene{ sceneF.x, sceneF.y };

		const auto advance = [first](auto& view, const auto& now)
			{
				view.previous = (first ? now : view.current);
				view.current = now;
				view.delta = (view.current - view.previous);
			};

		advance(m_state.raw, clientPoint);
		advance(m_state.vec2, scene);
		advance(m_state.point, Truncated(scene));
		advance(m_state.screen, screenPoint);
	}

	// Takes scene coordinates and maps them forward to client pixels, dropping fractions. The
	// position is stored as well as warped, so the update() that follows samples the new place at
	// once and the jump appears in the delta.
	void CCursor::setPos(const Point& pos)
	{
		const Float2 client = m_combined.transformPoint(Float2{ static_cast<float>(pos.x), static_cast<float>(pos.y) });
		const Point clientPoint{ static_cast<int32>(client.x), static_cast<int32>(client.y) };
		platform::sdl::WarpMouseInMainWindow(clientPoint.x, clientPoint.y);
		detail::SetPointerClientPos(clientPoint);
		update();
	}

	void CCursor::setLocalTransform(const Mat3x2& matrix)
	{
		if (matrix == m_local)
		{
			return;
		}

		m_local = matrix;
		updateTransforms();
		recomputeSceneViews();
	}

	void CCursor::setCameraTransform(const Mat3x2& matrix)
	{
		if (matrix == m_camera)
		{
			return;
		}

		m_camera = matrix;
		updateTransforms();
		recomputeSceneViews();
	}

	// Holds until the next update(), which overwrites the matrix with the letterbox one.
	void CCursor::setScreenTransform(const Mat3x2& matrix)
	{
		if (matrix == m_screen)
		{
			return;
		}

		m_screen = matrix;
		updateTransforms();
		recomputeSceneViews();
	}

	// m_combined leads from scene to client and m_inverse back. Every change to one of the three
	// factors must be followed by this call.
	void CCursor::updateTransforms()
	{
		m_combined = (m_local * m_camera * m_screen);
		m_inverse = m_combined.inverse();
	}

	// Previous and current are both mapped through the new matrix, so a camera move alone does not
	// show up as pointer movement.
	void CCursor::recomputeSceneViews()
	{
		const auto toScene = [this](const Point& p)
			{
				const Float2 f = m_inverse.transformPoint(Float2{ static_cast<float>(p.x), static_cast<float>(p.y) });
				return Vec2{ f.x, f.y };
			};

		m_state.vec2.previous = toScene(m_state.raw.previous);
		m_state.vec2.current = toScene(m_state.raw.current);
		m_state.vec2.delta = (m_state.vec2.current - m_state.vec2.previous);
		m_state.point.previous = Truncated(m_state.vec2.previous);
		m_state.point.current = Truncated(m_state.vec2.current);
		m_state.point.delta = Truncated(m_state.vec2.delta);
	}

	void CCursor::clipToWindow(const bool clipped)
	{
		// Without a change nothing is sent; update() keeps an active clip fresh.
		if (clipped == m_clippedToWindow)
		{
			return;
		}

		m_clippedToWindow = clipped;

		if (clipped)
		{
			clip();
		}
		else
		{
			platform::sdl::ClipMouseToMainWindow(false, {});
		}
	}

	void CCursor::clip()
	{
		const Point size = MORVANE_ENGINE(Window)->getState().frameBufferSize;
		platform::sdl::ClipMouseToMainWindow(true, platform::sdl::WindowRect{ 0, 0, size.x, size.y });
	}

	void CCursor::setDefaultStyle(const CursorStyle style)
	{
		const size_t index = static_cast<size_t>(style);

		if (index < m_systemCursors.size())
		{
			m_default = m_systemCursors[index];
		}
	}

	// An unknown name leaves the pending request as it is.
	void CCursor::requestStyle(const StringView name)
	{
		if (const auto it = m_customCursors.find(String{ name }); it != m_customCursors.end())
		{
			m_requested = it->second;
		}
	}

	void CCursor::requestStyle(const CursorStyle style)
	{
		const size_t index = static_cast<size_t>(style);

		if (index < m_systemCursors.size())
		{
			m_requested = m_systemCursors[index];
		}
	}

	bool CCursor::registerCursor(const StringView name, const Image& image, const Point& hotSpot)
	{
		const String key{ name };

		// The first registration of a name wins. Replacing the handle would leave m_requested or
		// m_applied pointing at the old one.
		if (m_customCursors.contains(key))
		{
			return false;
		}

		void* cursor = platform::sdl::CreateColorCursor(image.dataAsUint8(), image.width(), image.height(), hotSpot.x, hotSpot.y);

		// A failed creation is not stored, so the name stays free for another attempt.
		if (not cursor)
		{
			return false;
		}

		m_customCursors.emplace(key, cursor);
		return true;
	}
}
