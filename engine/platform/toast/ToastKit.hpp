// The toast kit: the stand-in for the system's toast library, which shows a notification with a
// title, a message, an optional image and action buttons, and reports what became of it.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "base/Common.hpp"

namespace qrv::platform::toast
{
	/// An image and two lines of text (UTF-8), with action buttons.
	struct ToastTemplate
	{
		std::string title;

		std::string message;

		/// A file; empty for none.
		std::string imagePath;

		std::vector<std::string> actions;

		bool silent = false;
	};

	enum class DismissalReason : uint8
	{
		UserCanceled,

		ApplicationHidden,

		TimedOut,
	};

	/// What became of one toast. Called on a thread of the kit's.
	class IToastHandler
	{
	public:
		virtual ~IToastHandler() = default;

		/// The body (no action) or an action button (its index) was clicked.
		virtual void activated(std::optional<int32> action) = 0;

		virtual void dismissed(DismissalReason reason) = 0;

		virtual void failed() = 0;
	};

	class IToastKit
	{
	public:
		virtual ~IToastKit() = default;

		/// Whether the system can show toasts at all.
		[[nodiscard]]
		virtual bool isCompatible() = 0;

		/// The name shown with the toasts and the identity of the program.
		virtual void setAppName(const std::string& name) = 0;

		virtual void setAppUserModelID(const std::string& id) = 0;

		[[nodiscard]]
		virtual bool initialize() = 0;

		/// The toast's id, or -1 when it was not shown. The kit owns the handler.
		[[nodiscard]]
		virtual int64 show(const ToastTemplate& toast, std::unique_ptr<IToastHandler> handler) = 0;

		virtual void hide(int64 id) = 0;

		/// Hides every toast of the program.
		virtual void clear() = 0;
	};

	/// Company, product, sub-product and version joined by ".", trailing empty parts left out.
	[[nodiscard]]
	std::string MakeAppUserModelID(const std::string& company, const std::string& product,
		const std::string& subProduct, const std::string& version);

	/// Notifications over libnotify and the desktop's notification service. Every libnotify
	/// call and callback runs on a thread of the kit's own, which runs its main loop.
	[[nodiscard]]
	std::unique_ptr<IToastKit> OpenNotificationKit();
}
