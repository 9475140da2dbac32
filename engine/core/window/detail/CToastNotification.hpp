// The toast-notification component over the platform's toast kit. The kit's handlers report on
// the kit's threads into a table of states under one mutex.
#pragma once
#include <functional>
#include <mutex>
#include "base/HashMap.hpp"
#include "core/window/detail/IMorvaneToastNotification.hpp"
#include "platform/toast/ToastKit.hpp"

namespace qrv
{
	class CToastNotification final : public IMorvaneToastNotification
	{
	public:
		using KitLoader = std::function<std::unique_ptr<platform::toast::IToastKit>()>;

		/// Over the desktop's notifications.
		CToastNotification();

		/// Over the kit `load` gives when it is first needed.
		explicit CToastNotification(KitLoader load);

		~CToastNotification() override;

		void init() override {}

		[[nodiscard]] bool isAvailable() override;

		ToastNotificationID show(const ToastNotificationItem& item) override;

		[[nodiscard]] ToastNotificationState getState(ToastNotificationID id) override;

		[[nodiscard]] Optional<size_t> getAction(ToastNotificationID id) override;

		void hide(ToastNotificationID id) override;

		void clear() override;

		void onStateUpdate(uint64 toastNumber, ToastNotificationState state, Optional<size_t> action) override;

	private:
		struct Record
		{
			ToastNotificationID kitID = -1;

			ToastNotificationState state = ToastNotificationState::None;

			Optional<size_t> action;
		};

		KitLoader m_load;

		std::unique_ptr<platform::toast::IToastKit> m_kit;

		bool m_availabilityKnown = false;

		bool m_available = false;

		bool m_kitTried = false;

		bool m_kitReady = false;

		std::mutex m_mutex;

		HashMap<ToastNotificationID, uint64> m_numbers;

		HashMap<uint64, Record> m_records;

		uint64 m_nextNumber = 0;

		[[nodiscard]] platform::toast::IToastKit& kit();

		[[nodiscard]] bool initializeKit();

		[[nodiscard]] bool usable() const noexcept { return (m_available && m_kitReady); }
	};
}
