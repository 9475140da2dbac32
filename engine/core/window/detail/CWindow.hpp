// The window classes the factory chooses from: CWindow (the SDL window) and CWindow_Null
// (headless option, no window: the state keeps its defaults and every change is ignored).
#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include "core/window/detail/IMorvaneWindow.hpp"
#include "base/Optional.hpp"
#include "core/scene/ResizeMode.hpp"

namespace qrv
{
	class CWindow final : public IMorvaneWindow
	{
	public:
		CWindow();

		/// Hands the window's destruction to the UI thread and waits until it is done.
		~CWindow() override;

		void init() override;

		void update() override;

		void setWindowTitle(const String& title) override;

		[[nodiscard]]
		const String& getTitle() const override { return m_title; }

		[[nodiscard]]
		void* getHandle() const override;

		[[nodiscard]]
		const WindowState& getState() const override { return m_state; }

		void setStyle(WindowStyle style) override;

		void setPos(const Point& pos) override;

		void maximize() override;

		void restore() override;

		void minimize() override;

		bool resizeByVirtualSize(const Point& virtualSize) override;

		bool resizeByFrameBufferSize(const Point& frameBufferSize) override;

		void setMinimumFrameBufferSize(const Point& size) override;

		void setFullscreen(bool fullscreen, size_t monitorIndex) override;

		void setToggleFullscreenEnabled(bool enabled) override { m_toggleFullscreenEnabled = enabled; }

		[[nodiscard]]
		bool isToggleFullscreenEnabled() const override { return m_toggleFullscreenEnabled; }

		void show() override;

		void setTaskbarProgressBar(double progress) override;

		/// Destroys the window; called by the UI loop when the engine thread asks for it.
		void destroy();

		// The window procedure's calls (UI thread).

		void updateFrameMetrics();

		void onResize(int32 width, int32 height);

		void onSizeState(bool minimized, bool maximized, bool restored);

		void onFocus(bool focused);

		void onDisplayChanged();

		void requestToggleFullscreen() noexcept { m_toggleRequested.store(true, std::memory_order_release); }

	private:
		// What the window messages say, as the UI thread keeps it.
		struct LiveState
		{
			WindowState state;

			uint32 dpi = 96;

			// Physical pixels per window unit (1 on X11; 2 on a doubled Wayland output).
			double pixelRatio = 1.0;

			// Minimised from maximised: a restore brings it back maximised.
			bool restoresMaximized = false;
		};

		// The engine thread's copy, taken at the frame boundary (update) and when a call of its own
		// has waited for the UI thread: a frame reads one consistent state, whatever arrives
		// meanwhile.
		WindowState m_state;

		uint32 m_dpi = 96;

		double m_pixelRatio = 1.0;

		// Guards m_live: written by the UI thread's window messages, copied by the engine thread.
		mutable std::mutex m_liveMutex;

		LiveState m_live;

		String m_title{ U"Morvane App" };

		String m_shownTitle{ U"Morvane App" };

		Rect m_savedRect{ 0, 0, 0, 0 };

		// The client area before full screen, in the window system's units: what leaving puts back.
		Rect m_savedClientRect{ 0, 0, 0, 0 };

		// The scene's resize mode before an Alt+Enter into full screen.
		Optional<ResizeMode> m_savedResizeMode;

		bool m_toggleFullscreenEnabled = true;

		std::atomic<bool> m_toggleRequested{ false };

		bool m_shown = false;

		bool m_created = false;

		class Launcher;

		// The launcher's entry of the program (the taskbar button's stand-in), opened from the
		// start; null without a session bus or GIO, or once its opening is known to have failed.
		std::unique_ptr<Launcher> m_launcher;

		/// Engine thread: logs the launcher's failure once it is known, without waiting for it.
		void reportLauncher();

		/// Records the state a show call of the engine thread asked for, as the window system
		/// reports it later, and takes it as the engine's copy.
		void takeSizeState(bool minimized, bool maximized, bool restored);

		void setFullscreenImpl(bool fullscreen, size_t monitorIndex, bool skipSceneStep);

		/// Engine thread: takes the UI thread's latest state as the one the engine reads.
		void refreshState();

		/// Edits the live state under its lock (either thread).
		template <class Function>
		void editLive(Function&& function)
		{
			std::lock_guard lock{ m_liveMutex };
			function(m_live);
		}

		void applyClientRect(int32 clientX, int32 clientY, int32 width, int32 height);
	};

	class CWindow_Null final : public IMorvaneWindow
	{
	public:
		CWindow_Null() = default;

		~CWindow_Null() override = default;

		void init() override;

		void update() override {}

		void setWindowTitle(const String& title) override { m_title = title; }

		[[nodiscard]]
		const String& getTitle() const override { return m_title; }

		[[nodiscard]]
		void* getHandle() const override { return nullptr; }

		[[nodiscard]]
		const WindowState& getState() const override { return m_state; }

		void setStyle(WindowStyle) override {}

		void setPos(const Point&) override {}

		void maximize() override {}

		void restore() override {}

		void minimize() override {}

		bool resizeByVirtualSize(const Point&) override { return true; }

		bool resizeByFrameBufferSize(const Point&) override { return true; }

		void setMinimumFrameBufferSize(const Point&) override {}

		void setFullscreen(bool, size_t) override {}

		void setToggleFullscreenEnabled(bool) override {}

		[[nodiscard]]
		bool isToggleFullscreenEnabled() const override { return false; }

		void show() override {}

		void setTaskbarProgressBar(double) override {}

	private:
		String m_title{ U"Morvane App" };

		WindowState m_state;
	};

	namespace detail
	{
		/// Set by the window component's destructor on the engine thread; the UI loop destroys the
		/// window (ServeWindowDestroyRequest) and clears it.
		[[nodiscard]]
		std::atomic<bool>& WindowDestroyRequest() noexcept;

		/// The UI loop's side of the request: destroys the native window of the engine object's
		/// window component when it is asked for. UI thread only.
		void ServeWindowDestroyRequest();
	}
}
