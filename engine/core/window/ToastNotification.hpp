// Toast notifications: a title, a message, an image and action buttons shown by the desktop,
// and what became of each one.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// What a toast notification shows.
	struct ToastNotificationItem
	{
		String title; ///< The title.

		String message; ///< The message.

		/// A file shown in the toast; empty for none.
		String imagePath;

		/// The labels of the action buttons, in order.
		Array<String> actions;

		bool playSound = true; ///< Whether the desktop plays its notification sound.
	};

	/// The id of a shown toast; -1: not shown.
	using ToastNotificationID = int64;

	/// What became of a toast.
	enum class ToastNotificationState : uint8
	{
		/// Never shown, or toasts are not available.
		None,

		Shown, ///< On show.

		/// The toast or one of its buttons was clicked.
		Activated,

		UserCanceled, ///< The user dismissed it.

		ApplicationHidden, ///< The program took it away.

		TimedOut, ///< It went away by itself.

		Failed, ///< It could not be shown.
	};

	/// Notifications shown by the desktop, and what became of each.
	namespace ToastNotification
	{
		/// Whether this system shows toasts; asked once.
		[[nodiscard]]
		bool IsAvailable();

		/// -1 when it could not be shown.
		/// Shows a toast and returns its id.
		ToastNotificationID Show(const ToastNotificationItem& item);

		/// What became of the toast.
		[[nodiscard]]
		ToastNotificationState GetState(ToastNotificationID id);

		/// The button that activated it (0 for the first); none for a click on the body.
		[[nodiscard]]
		Optional<size_t> GetAction(ToastNotificationID id);

		/// Takes a toast away that is still shown.
		void Hide(ToastNotificationID id);

		/// Takes every toast of the program away.
		void Clear();
	}
}
