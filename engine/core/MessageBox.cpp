#include "core/MessageBox.hpp"
#include <atomic>
#include <mutex>
#include "base/String.hpp"
#include "base/Unicode.hpp"
#include "core/detail/InSceneMessageBox.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "platform/sdl/SDLMessageBox.hpp"

namespace qrv
{
	namespace
	{
		std::mutex g_sinkMutex;
		// Function-local, so a sink set during static initialisation is not reset.
		[[nodiscard]]
		detail::MessageBoxSink& Sink()
		{
			static detail::MessageBoxSink sink;
			return sink;
		}
		std::atomic<bool> g_hasSink{ false };

		std::atomic<detail::InSceneMessageBox> g_inSceneBox{ nullptr };

		// True when a sink took the box.
		[[nodiscard]]
		bool SendToSink(const StringView title, const StringView text, const MessageBoxStyle style)
		{
			if (not g_hasSink.load(std::memory_order_acquire))
			{
				return false;
			}

			std::lock_guard lock{ g_sinkMutex };

			if (not Sink())
			{
				return false;
			}

			Sink()(title, text, style);
			return true;
		}

		MessageBoxResult Show(const StringView title, const StringView text, const MessageBoxStyle style, const int32 buttons, void* owner,
			const bool aboveAll = false)
		{
			if (SendToSink(title, text, style))
			{
				return platform::sdl::DefaultMessageBoxResult(buttons);
			}

			return platform::sdl::ShowMessageBox(Unicode::ToUTF8(title), Unicode::ToUTF8(text), style, buttons, owner, aboveAll);
		}

		[[nodiscard]]
		const IMorvaneWindow* ActiveWindow() noexcept
		{
			return EngineInstance::IsActive() ? MORVANE_ENGINE(Window) : nullptr;
		}

		[[nodiscard]]
		bool IsFullscreen() noexcept
		{
			const IMorvaneWindow* window = ActiveWindow();
			return (window && window->getState().fullscreen);
		}

		[[nodiscard]]
		void* WindowHandle()
		{
			const IMorvaneWindow* window = ActiveWindow();
			return (window ? window->getHandle() : nullptr);
		}
	}

	void ShowEngineMessageBox(const StringView text)
	{
		// System-modal: above every window, the program's full-screen one included, over which it
		// stands as its transient. It reports what went wrong, so it must not go wrong itself: an
		// error here would be reported in another such box.
		try
		{
			Show(U"Morvane Engine", text, MessageBoxStyle::Error, MessageBoxButtons::OK, WindowHandle(), true);
		}
		catch (...)
		{
		}
	}

	MessageBoxResult ShowMessageBoxOK(const StringView title, const StringView text, const MessageBoxStyle style)
	{
		if (IsFullscreen())
		{
			// The scene covers the screen: the engine draws the box itself. It has neither the
			// title nor the icon.
			if (const detail::InSceneMessageBox inScene = g_inSceneBox.load(std::memory_order_acquire))
			{
				return inScene(text);
			}

			// detail::ShowMessageBox refuses full screen; the box is shown over the window.
			return Show(title, text, style, MessageBoxButtons::OK, WindowHandle());
		}

		return detail::ShowMessageBox(title, text, style, MessageBoxButtons::OK);
	}

	namespace detail
	{
		MessageBoxResult ShowMessageBox(const StringView title, const StringView text, const MessageBoxStyle style, const int32 buttons)
		{
			if (IsFullscreen())
			{
				return MessageBoxResult::Cancel;
			}

			return Show(title, text, style, buttons, WindowHandle());
		}

		void SetInSceneMessageBox(const InSceneMessageBox show) noexcept
		{
			g_inSceneBox.store(show, std::memory_order_release);
		}

		void SetMessageBoxSinkForTesting(MessageBoxSink sink)
		{
			std::lock_guard lock{ g_sinkMutex };
			g_hasSink.store(static_cast<bool>(sink), std::memory_order_release);
			Sink() = std::move(sink);
		}
	}
}
