// Native message boxes and the engine's fatal-error box.
#pragma once
#include <functional>
#include "base/MessageBoxStyle.hpp"
#include "base/StringView.hpp"

namespace qrv
{
	/// The engine's system-modal error box titled "Morvane Engine"; returns when it is closed.
	/// Callable from any thread, also before the engine exists.
	void ShowEngineMessageBox(StringView text);

	/// A message with one OK button; returns when it is closed. Engine thread. In a window the
	/// system box is owned by the window; in full screen it is shown over the scene.
	MessageBoxResult ShowMessageBoxOK(StringView title, StringView text, MessageBoxStyle style = MessageBoxStyle::Default);

	namespace detail
	{
		/// The system box with the window as owner (when one exists). A box that cannot be shown
		/// is written to standard error and answered with its default button. In full screen
		/// nothing is shown and the answer is Cancel.
		MessageBoxResult ShowMessageBox(StringView title, StringView text, MessageBoxStyle style, int32 buttons);

		using MessageBoxSink = std::function<void(StringView title, StringView text, MessageBoxStyle style)>;

		/// While a sink is set, every box goes to it and is answered with its default button.
		void SetMessageBoxSinkForTesting(MessageBoxSink sink);
	}
}
