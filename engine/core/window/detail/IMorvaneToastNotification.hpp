// The toast-notification component.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "core/window/ToastNotification.hpp"

namespace qrv
{
	class IMorvaneToastNotification : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneToastNotification> Create();

		virtual ~IMorvaneToastNotification() = default;

		/// Nothing: the kit is set up on the first toast.
		virtual void init() = 0;

		[[nodiscard]] virtual bool isAvailable() = 0;

		virtual ToastNotificationID show(const ToastNotificationItem& item) = 0;

		[[nodiscard]] virtual ToastNotificationState getState(ToastNotificationID id) = 0;

		[[nodiscard]] virtual Optional<size_t> getAction(ToastNotificationID id) = 0;

		virtual void hide(ToastNotificationID id) = 0;

		virtual void clear() = 0;

		/// From the toasts' handlers, on the kit's threads.
		virtual void onStateUpdate(uint64 toastNumber, ToastNotificationState state, Optional<size_t> action) = 0;
	};
}
