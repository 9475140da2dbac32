// Toast notifications: a title, a message, an image and action buttons shown by the desktop,
// and what became of each one.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"

namespace qrv
{
	struct ToastNotificationItem
	{
		String title;

		String message;

		/// A file shown in the toast; empty for none.
		String imagePath;

		/// The labels of the action buttons, in order.
		Array<String> actions;

		bool playSound = true;
	};

	/// The id of a shown toast; -1: not shown.
	using ToastNotificationID = int64;

	enum class ToastNotificationState : uint8
	{
		/// Never shown, or toasts are not available.
		None,

		Shown,

		/// The toast or one of its buttons was clicked.
		Activated,

		UserCanceled,

		ApplicationHidden,

		TimedOut,

		Failed,
	};

	/// Notifications shown by the desktop, and what became of each.
	namespace ToastNotification
	{
		/// Whether this system shows toasts; asked once.
		[[nodiscard]]
		bool IsAvailable();

		/// -1 when it could not be shown.
		ToastNotificationID Show(const ToastNotificationItem& item);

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
