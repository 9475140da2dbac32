#include "core/window/detail/CWindow.hpp"
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "base/Error.hpp"
#include "base/Unicode.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/input/detail/IMorvaneTextInput.hpp"
#include "core/useraction/detail/IMorvaneUserAction.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "core/scene/detail/ISceneRenderer.hpp"
#include "kernel/EngineOption.hpp"
#include "base/Log.hpp"
#include "core/window/detail/WindowProc.hpp"
#include "base/FileSystem.hpp"
#include "platform/gio/SessionBus.hpp"
#include "platform/launcher/LauncherEntry.hpp"
#include "platform/sdl/SDLMainWindow.hpp"
#include "platform/sdl/SDLUIThread.hpp"
#include "platform/sdl/SDLWindow.hpp"

namespace qrv
{
	namespace
	{
		std::atomic<bool> g_windowDestroyRequest{ false };

		[[nodiscard]]
		platform::sdl::FrameKind ToFrameKind(const WindowStyle style) noexcept
		{
			switch (style)
			{
			case WindowStyle::Fixed:
				return platform::sdl::FrameKind::Fixed;
			case WindowStyle::Frameless:
				return platform::sdl::FrameKind::Frameless;
			case WindowStyle::Sizable:
			default:
				return platform::sdl::FrameKind::Sizable;
			}
		}

		[[nodiscard]]
		Point Scaled(const Point& size, const double scale) noexcept
		{
			return Point{ static_cast<int32>(size.x * scale), static_cast<int32>(size.y * scale) };
		}

		// How long the launcher's entry may take to open: a bus that takes the connection and then
		// says nothing (a stopped daemon) must not leave the entry pending for ever.
		constexpr std::chrono::seconds LauncherOpeningBound{ 2 };

		// Progress asked for while the entry opens, kept for it: a bar shows only its latest value,
		// so a program that sets it every frame keeps no more than the last few.
		constexpr size_t MaxQueuedProgress = 16;
	}

	// The launcher's entry, opened on a thread of its own from the window's start: loading GIO and
	// the bus's hand-shake take some milliseconds, and a bus that says nothing takes for ever, so
	// nothing waits for the bus. The engine thread asks at every frame whether the opening failed
	// and logs it then; a progress asked for meanwhile is kept and sent, in order, once it is open.
	class CWindow::Launcher
	{
	public:

		explicit Launcher(std::string desktopID)
			: m_shared{ std::make_shared<Shared>() }
			, m_deadline{ std::chrono::steady_clock::now() + LauncherOpeningBound }
		{
			std::thread{ [shared = m_shared, desktopID = std::move(desktopID)]
				{
					std::unique_ptr<platform::launcher::LauncherEntry> entry;

					if (platform::launcher::LauncherEntry::LoadBusLibrary())
					{
						{
							std::lock_guard lock{ shared->mutex };
							shared->loading = false;
						}

						shared->changed.notify_all();
						entry = std::make_unique<platform::launcher::LauncherEntry>(desktopID);
					}

					const platform::launcher::LauncherStatus status = (entry ? entry->status() : platform::launcher::LauncherStatus::NoBusLibrary);

					{
						std::lock_guard lock{ shared->mutex };
						shared->loading = false;

						if (not shared->givenUp)
						{
							if (status == platform::launcher::LauncherStatus::Ready)
							{
								for (const Progress& progress : shared->queued)
								{
									entry->setProgress(progress.value, progress.visible);
								}

								// After the window's end the entry has shown what it was asked to and goes.
								if (not shared->windowGone)
								{
									shared->entry = std::move(entry);
								}
							}

							shared->status = status;
							shared->done = true;
						}

						shared->queued.clear();
					}

					shared->changed.notify_all();
				} }.detach();
		}

		// The thread ends by itself: it holds all it uses, and one still in the hand-shake then
		// sends what was asked of it before if the bus answers, and says nothing.
		~Launcher()
		{
			std::lock_guard lock{ m_shared->mutex };
			m_shared->windowGone = true;
		}

		Launcher(const Launcher&) = delete;

		Launcher& operator=(const Launcher&) = delete;

		/// Engine thread, without waiting: logs the failure once it is known (the opening failed, or
		/// the bus has not answered within the bound). False once the entry is out of reach.
		[[nodiscard]]
		bool report()
		{
			const char32* failure = nullptr;

			{
				std::lock_guard lock{ m_shared->mutex };

				if (m_shared->done)
				{
					if (m_shared->entry)
					{
						return true;
					}

					failure = ((m_shared->status == platform::launcher::LauncherStatus::NoBusLibrary)
						? U"Failed to create a TaskbarList object" : U"Failed to initialize a TaskbarList object");
				}
				else if (m_deadline <= std::chrono::steady_clock::now())
				{
					m_shared->givenUp = true;
					m_shared->queued.clear();
					failure = U"Failed to initialize a TaskbarList object";
				}
				else
				{
					return true;
				}
			}

			LogToEngine(LogLevel::Fail, failure);
			return false;
		}

		/// Engine thread, at the window's end: waits only until GIO is loaded (a local matter of
		/// milliseconds), so that a GIO that lacks a function is still told, never for the bus.
		/// False once the entry is out of reach.
		[[nodiscard]]
		bool reportAtEnd()
		{
			{
				std::unique_lock lock{ m_shared->mutex };
				(void)m_shared->changed.wait_until(lock, m_deadline, [this] { return (not m_shared->loading); });
			}

			return report();
		}

		/// Engine thread: shows the bar, or keeps it for the entry while it opens.
		void setProgress(const double value, const bool visible)
		{
			std::lock_guard lock{ m_shared->mutex };

			if (m_shared->entry)
			{
				m_shared->entry->setProgress(value, visible);
			}
			else if (not m_shared->done)
			{
				if (m_shared->queued.size() == MaxQueuedProgress)
				{
					m_shared->queued.erase(m_shared->queued.begin());
				}

				m_shared->queued.push_back(Progress{ value, visible });
			}
		}

	private:

		struct Progress
		{
			double value = 0.0;

			bool visible = false;
		};

		struct Shared
		{
			std::mutex mutex;

			std::condition_variable changed;

			// GIO is being loaded.
			bool loading = true;

			bool done = false;

			platform::launcher::LauncherStatus status = platform::launcher::LauncherStatus::NoBusLibrary;

			// Past the bound, the failure told: the thread drops what it made.
			bool givenUp = false;

			bool windowGone = false;

			std::unique_ptr<platform::launcher::LauncherEntry> entry;

			std::vector<Progress> queued;
		};

		std::shared_ptr<Shared> m_shared;

		std::chrono::steady_clock::time_point m_deadline;
	};

	std::unique_ptr<IMorvaneWindow> IMorvaneWindow::Create()
	{
		if (detail::GetRendererOption() == EngineOption::Renderer::Headless)
		{
			return std::make_unique<CWindow_Null>();
		}

		return std::make_unique<CWindow>();
	}

	void CWindow_Null::init()
	{
		// No window, but the terminating signals still end the program as its close button would.
		detail::InstallQuitOnlyProc();
	}

	CWindow::CWindow() = default;

	CWindow::~CWindow()
	{
		// A program that ends before its first frame still hears of a launcher's entry known to
		// have failed by then, and does not wait for the bus.
		if (m_launcher && (not m_launcher->reportAtEnd()))
		{
			m_launcher.reset();
		}

		if (not m_created)
		{
			return;
		}

		// The UI thread owns the native window: ask it and wait a little. A UI thread that is stuck
		// must not hang the program's exit, so after the wait the window's events stop reaching this
		// component, and the UI thread destroys the window without it when it comes back.
		if ((not platform::sdl::IsUIThreadServing()) || platform::sdl::IsUIThread())
		{
			destroy();
			return;
		}

		auto& request = detail::WindowDestroyRequest();
		request.store(true, std::memory_order_release);
		platform::sdl::WakeUIThread();

		for (int32 test = 0; (test < 100) && request.load(std::memory_order_acquire); ++test)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds{ 2 });
		}

		if (request.load(std::memory_order_acquire))
		{
			detail::CloseWindowProcRouting();
		}
	}

	void CWindow::init()
	{
		// A request the previous window's UI loop never came back to is not meant for this one.
		detail::WindowDestroyRequest().store(false, std::memory_order_release);

		const int32 displays = platform::sdl::GetDisplayCount();
		platform::sdl::DisplayGeometry primary;

		if ((displays <= 0) || (not platform::sdl::GetDisplayGeometry(0, primary)))
		{
			throw EngineError{ U"System::EnumActiveMonitors() failed" };
		}

		// X11 has no per-display scaling: a window unit is one pixel until the drawable says
		// otherwise after creation.
		Point frameBuffer;
		WindowStyle style{};
		editLive([&](const LiveState& live)
			{
				frameBuffer = live.state.virtualSize;
				style = live.state.style;
			});
		const int32 x = primary.bounds.x + std::max(0, (primary.usable.w - frameBuffer.x) / 2);
		const int32 y = primary.bounds.y + std::max(0, (primary.usable.h - frameBuffer.y) / 2);
		const bool withOpenGL = (detail::GetRendererOption() != EngineOption::Renderer::Headless);

		const std::string error = platform::sdl::CreateMainWindow(Unicode::ToUTF8(m_shownTitle),
			platform::sdl::WindowRect{ x, y, frameBuffer.x, frameBuffer.y }, ToFrameKind(style), withOpenGL);

		if (not error.empty())
		{
			LogToEngine(LogLevel::Error, Unicode::Widen(error));
			throw EngineError{ U"CreateWindowExW() failed" };
		}

		m_created = true;
		detail::InstallWindowProc(this);

		const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
		int32 drawableWidth = 0;
		int32 drawableHeight = 0;
		platform::sdl::GetMainWindowDrawableSize(drawableWidth, drawableHeight);
		const double pixelRatio = (((0 < client.w) && (0 < drawableWidth)) ? (static_cast<double>(drawableWidth) / client.w) : 1.0);
		editLive([&](LiveState& live)
			{
				live.pixelRatio = pixelRatio;
				live.dpi = static_cast<uint32>(std::lround(96.0 * pixelRatio));
				live.state.scaling = (live.dpi / 96.0);
			});
		onResize(client.w, client.h);
		updateFrameMetrics();

		// The engine thread waits for this initialisation, so its copy can be taken here.
		refreshState();

		// Without GIO's library or a session bus the launcher is known to be out of reach at once.
		// With both, GIO is loaded and the bus's hand-shake made on a thread of its own, so a GIO
		// that lacks a function, or a bus that fails the hand-shake, is told at the first frame
		// that finds it known; a bus that says nothing, at the first frame past the bound.
		m_launcher.reset();

		if (not platform::GIOFound())
		{
			LogToEngine(LogLevel::Fail, U"Failed to create a TaskbarList object");
		}
		else if (not platform::SessionBusAnswers())
		{
			LogToEngine(LogLevel::Fail, U"Failed to initialize a TaskbarList object");
		}
		else
		{
			m_launcher = std::make_unique<Launcher>(Unicode::ToUTF8(FileSystem::BaseName(FileSystem::ModulePath()) + U".desktop"));
		}

		MORVANE_ENGINE(TextInput)->init();
	}

	void CWindow::update()
	{
		reportLauncher();
		refreshState();

		if (not m_toggleRequested.exchange(false, std::memory_order_acq_rel))
		{
			return;
		}

		if (not m_toggleFullscreenEnabled)
		{
			return;
		}

		ISceneRenderer* renderer = detail::GetSceneRenderer();

		if (not m_savedResizeMode)
		{
			m_savedResizeMode = renderer->getSceneResizeMode();
		}

		setFullscreenImpl((not m_state.fullscreen), static_cast<size_t>(platform::sdl::GetMainWindowDisplay()), true);

		if (m_state.fullscreen)
		{
			renderer->setSceneResizeMode(ResizeMode::Keep);
		}
		else if (m_savedResizeMode)
		{
			renderer->setSceneResizeMode(*m_savedResizeMode);
			m_savedResizeMode.reset();
		}
	}

	void CWindow::setWindowTitle(const String& title)
	{
		if (title != m_shownTitle)
		{
			platform::sdl::SetMainWindowTitle(Unicode::ToUTF8(title));
			m_shownTitle = title;
		}

		m_title = title;
	}

	void* CWindow::getHandle() const
	{
		return platform::sdl::GetMainWindow();
	}

	void CWindow::setStyle(const WindowStyle style)
	{
		if (m_state.fullscreen || (style == m_state.style))
		{
			return;
		}

		if (not m_shown)
		{
			show();
		}

		m_state.style = style;
		editLive([&](LiveState& live) { live.state.style = style; });
		platform::sdl::SetMainWindowFrame(ToFrameKind(style));
		platform::sdl::RunOnUIThread([this] { updateFrameMetrics(); });
		show();
		refreshState();
	}

	void CWindow::setPos(const Point& pos)
	{
		if (m_state.fullscreen)
		{
			return;
		}

		// `pos` is the frame's corner; SDL places the client area.
		platform::sdl::RunOnUIThread([&]
			{
				const auto borders = platform::sdl::GetMainWindowBorders();
				platform::sdl::SetMainWindowPosition((pos.x + borders.left), (pos.y + borders.top));
				const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
				applyClientRect(client.x, client.y, client.w, client.h);
			});
		refreshState();
	}

	void CWindow::maximize()
	{
		if (m_state.style == WindowStyle::Fixed)
		{
			LogToEngine(LogLevel::Fail, U"A window with WindowStyle::Fixed cannot be maximized");
			return;
		}

		// Without a window manager that maximizes, the window stays as it is, and so does its state.
		if (platform::sdl::MaximizeMainWindow())
		{
			takeSizeState(false, true, false);
		}
	}

	void CWindow::restore()
	{
		// As the window system does it: a window minimised from maximised comes back maximised. This
		// is told by the state before the call: the window's own events may arrive while it runs.
		bool toMaximized = false;
		editLive([&](const LiveState& live) { toMaximized = (live.state.minimized && live.restoresMaximized); });
		platform::sdl::RestoreMainWindow();
		takeSizeState(false, toMaximized, (not toMaximized));
	}

	void CWindow::minimize()
	{
		if (platform::sdl::MinimizeMainWindow())
		{
			takeSizeState(true, false, false);
		}
	}

	void CWindow::takeSizeState(const bool minimized, const bool maximized, const bool restored)
	{
		// The window manager answers an X client later than this call returns, so the state the
		// call asked for is what the frame reads until the window's own events say otherwise.
		onSizeState(minimized, maximized, restored);
		refreshState();
	}

	bool CWindow::resizeByVirtualSize(const Point& virtualSize)
	{
		return resizeByFrameBufferSize(Scaled(virtualSize, (m_dpi / 96.0)));
	}

	bool CWindow::resizeByFrameBufferSize(const Point& frameBufferSize)
	{
		if (frameBufferSize == m_state.frameBufferSize)
		{
			return true;
		}

		if (m_state.fullscreen)
		{
			setFullscreenImpl(false, static_cast<size_t>(platform::sdl::GetMainWindowDisplay()), false);
		}

		if (m_state.maximized)
		{
			platform::sdl::RestoreMainWindow();
		}

		if ((frameBufferSize.x < m_state.minFrameBufferSize.x) || (frameBufferSize.y < m_state.minFrameBufferSize.y))
		{
			return false;
		}

		const Point windowSize = Scaled(frameBufferSize, (1.0 / m_pixelRatio));

		platform::sdl::RunOnUIThread([&]
			{
				platform::sdl::SetMainWindowClientSize(windowSize.x, windowSize.y);
				const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
				applyClientRect(client.x, client.y, windowSize.x, windowSize.y);
			});

		show();
		refreshState();
		return true;
	}

	void CWindow::setMinimumFrameBufferSize(const Point& size)
	{
		m_state.minFrameBufferSize = size;
		editLive([&](LiveState& live) { live.state.minFrameBufferSize = size; });
		const Point windowSize = Scaled(size, (1.0 / m_pixelRatio));
		platform::sdl::SetMainWindowMinimumSize(windowSize.x, windowSize.y);
	}

	void CWindow::setFullscreen(const bool fullscreen, const size_t monitorIndex)
	{
		setFullscreenImpl(fullscreen, monitorIndex, false);
	}

	void CWindow::show()
	{
		platform::sdl::ShowMainWindow();
		m_shown = true;
	}

	void CWindow::setTaskbarProgressBar(const double progress)
	{
		reportLauncher();

		if (not m_launcher)
		{
			return;
		}

		// Whole percent, as a bar of 100 steps shows it; exactly 1 takes the bar away.
		const double clamped = ((0.0 <= progress) ? std::min(progress, 1.0) : 0.0);
		m_launcher->setProgress((static_cast<int32>(clamped * 100) / 100.0), (progress != 1.0));
	}

	void CWindow::reportLauncher()
	{
		if (m_launcher && (not m_launcher->report()))
		{
			m_launcher.reset();
		}
	}

	void CWindow::destroy()
	{
		detail::UninstallWindowProc();
		platform::sdl::DestroyMainWindow();
		m_created = false;
	}

	void CWindow::updateFrameMetrics()
	{
		const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
		const auto borders = platform::sdl::GetMainWindowBorders();
		editLive([&](LiveState& live)
			{
				live.state.bounds = Rect{ (client.x - borders.left), (client.y - borders.top),
					(client.w + borders.left + borders.right), (client.h + borders.top + borders.bottom) };
				live.state.frameSize = Point{ borders.left, borders.bottom };
				live.state.titleBarHeight = borders.top;
			});
	}

	void CWindow::onResize(const int32 width, const int32 height)
	{
		// A minimised window keeps its sizes.
		if ((width == 0) || (height == 0))
		{
			return;
		}

		editLive([&](LiveState& live)
			{
				live.state.frameBufferSize = Scaled(Point{ width, height }, live.pixelRatio);
				live.state.virtualSize = Scaled(live.state.frameBufferSize, (1.0 / live.state.scaling));
			});
	}

	void CWindow::onSizeState(const bool minimized, const bool maximized, const bool restored)
	{
		editLive([&](LiveState& live)
			{
				if (minimized)
				{
					live.restoresMaximized = (live.state.maximized || (live.state.minimized && live.restoresMaximized));
					live.state.minimized = true;
					live.state.maximized = false;
				}
				else if (maximized)
				{
					live.state.minimized = false;
					live.state.maximized = true;
				}
				else if (restored)
				{
					live.state.minimized = false;
					live.state.maximized = false;
				}
			});
	}

	void CWindow::onFocus(const bool focused)
	{
		if (not focused)
		{
			MORVANE_ENGINE(UserAction)->reportUserActions(UserAction::WindowDeactivated);
		}

		editLive([&](LiveState& live) { live.state.focused = focused; });
	}

	void CWindow::onDisplayChanged()
	{
		int32 drawableWidth = 0;
		int32 drawableHeight = 0;
		platform::sdl::GetMainWindowDrawableSize(drawableWidth, drawableHeight);
		const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();

		if ((client.w <= 0) || (drawableWidth <= 0))
		{
			return;
		}

		editLive([&](LiveState& live)
			{
				live.pixelRatio = (static_cast<double>(drawableWidth) / client.w);
				live.dpi = static_cast<uint32>(std::lround(96.0 * live.pixelRatio));
				live.state.scaling = (live.dpi / 96.0);
			});
		onResize(client.w, client.h);
		updateFrameMetrics();
	}

	void CWindow::setFullscreenImpl(const bool fullscreen, size_t monitorIndex, const bool skipSceneStep)
	{
		if (fullscreen == m_state.fullscreen)
		{
			return;
		}

		if (fullscreen)
		{
			m_savedRect = m_state.bounds;
			platform::sdl::RunOnUIThread([this]
				{
					const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
					m_savedClientRect = Rect{ client.x, client.y, client.w, client.h };
				});

			if (static_cast<size_t>(platform::sdl::GetDisplayCount()) <= monitorIndex)
			{
				monitorIndex = static_cast<size_t>(platform::sdl::GetMainWindowDisplay());
			}

			platform::sdl::SetMainWindowFullscreen(true, static_cast<int32>(monitorIndex));
		}
		else
		{
			platform::sdl::SetMainWindowFullscreen(false, 0);

			// Entering moved the window to the display's corner, so the window system's own memory
			// of the windowed place cannot be trusted: put the saved rectangle back explicitly.
			platform::sdl::RunOnUIThread([this]
				{
					platform::sdl::SetMainWindowClientSize(m_savedClientRect.w, m_savedClientRect.h);
					platform::sdl::SetMainWindowPosition(m_savedClientRect.x, m_savedClientRect.y);
				});
		}

		m_state.fullscreen = fullscreen;
		editLive([&](LiveState& live) { live.state.fullscreen = fullscreen; });
		platform::sdl::RunOnUIThread([this]
			{
				const platform::sdl::WindowRect client = platform::sdl::GetMainWindowClientRect();
				applyClientRect(client.x, client.y, client.w, client.h);
			});
		refreshState();

		if (skipSceneStep)
		{
			return;
		}

		ISceneRenderer* renderer = detail::GetSceneRenderer();

		if (m_savedResizeMode)
		{
			renderer->setSceneResizeMode(*m_savedResizeMode);
			m_savedResizeMode.reset();
		}

		if (renderer->getSceneResizeMode() != ResizeMode::Keep)
		{
			renderer->updateSceneSize();
		}
	}

	void CWindow::refreshState()
	{
		std::lock_guard lock{ m_liveMutex };
		m_state = m_live.state;
		m_dpi = m_live.dpi;
		m_pixelRatio = m_live.pixelRatio;
	}

	void CWindow::applyClientRect(const int32, const int32, const int32 width, const int32 height)
	{
		onResize(width, height);
		updateFrameMetrics();
	}

	namespace detail
	{
		std::atomic<bool>& WindowDestroyRequest() noexcept
		{
			return g_windowDestroyRequest;
		}

		void ServeWindowDestroyRequest()
		{
			if (not g_windowDestroyRequest.load(std::memory_order_acquire))
			{
				return;
			}

			// The component may be gone already (its wait is bounded): touch only the native window.
			UninstallWindowProc();
			platform::sdl::DestroyMainWindow();
			g_windowDestroyRequest.exchange(false, std::memory_order_acq_rel);
		}
	}
}
