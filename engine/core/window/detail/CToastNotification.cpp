/*
 * Shows desktop toasts through a platform kit and keeps the state of each one for later queries.
 * The kit is created, probed and initialised on demand, with the outcome of the probe and of the
 * initialisation remembered. Each toast has two keys: the component's own number, given to its
 * handler before the kit has an id, and the id returned to the caller. Queries go from id to
 * number to record, while handlers report straight by number. The mutex guards these tables and
 * the counter, and it is not held during calls into the kit.
 */
#include "core/window/detail/CToastNotification.hpp"
#include "base/FileSystem.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace
	{
		// One per shown toast, owned by the kit, which the component outlives.
		class ToastHandler final : public platform::toast::IToastHandler
		{
		public:
			// The component is kept by reference, so the handler must not outlive it.
			ToastHandler(IMorvaneToastNotification& component, const uint64 number)
				: m_component{ component }, m_number{ number } {}

			void activated(const std::optional<int32> action) override
			{
				// Carries the index of the chosen action, or none when the toast was activated
				// without one.
				m_component.onStateUpdate(m_number, ToastNotificationState::Activated,
					(action ? Optional<size_t>{ static_cast<size_t>(*action) } : none));
			}

			void dismissed(const platform::toast::DismissalReason reason) override
			{
				using platform::toast::DismissalReason;
				// Any reason other than the two tested is recorded as a timeout.
				const ToastNotificationState state = ((reason == DismissalReason::UserCanceled) ? ToastNotificationState::UserCanceled
					: (reason == DismissalReason::ApplicationHidden) ? ToastNotificationState::ApplicationHidden : ToastNotificationState::TimedOut);
				m_component.onStateUpdate(m_number, state, none);
			}

			void failed() override
			{
				m_component.onStateUpdate(m_number, ToastNotificationState::Failed, none);
			}

		private:
			IMorvaneToastNotification& m_component;

			uint64 m_number;
		};
	}

	std::unique_ptr<IMorvaneToastNotification> IMorvaneToastNotification::Create()
	{
		return std::make_unique<CToastNotification>();
	}

	// The opener is wrapped in a lambda, so constructing the component does not open a kit; that
	// waits for the first kit() call.
	CToastNotification::CToastNotification()
		: CToastNotification{ [] { return platform::toast::OpenNotificationKit(); } } {}

	CToastNotification::CToastNotification(KitLoader load)
		: m_load{ std::move(load) } {}

	CToastNotification::~CToastNotification()
	{
		// Toasts are cleared only if the kit came into use; a component that never showed one does
		// not create a kit just to destroy it.
		if (usable())
		{
			m_kit->clear();
		}

		// The kit goes first: no handler may report into a half-destroyed table.
		m_kit.reset();
	}

	// Creates the kit on first use and returns the same one afterwards. The loader must not return
	// null, since the result is dereferenced.
	platform::toast::IToastKit& CToastNotification::kit()
	{
		if (not m_kit)
		{
			m_kit = m_load();
		}

		return *m_kit;
	}

	bool CToastNotification::isAvailable()
	{
		// The probe and its log line happen once; later calls return the stored answer.
		if (not m_availabilityKnown)
		{
			m_availabilityKnown = true;
			m_available = kit().isCompatible();
			LogToEngine(LogLevel::Info, (m_available ? U"ℹ️ ToastNotification is available" : U"ℹ️ ToastNotification is not available"));
		}

		return m_available;
	}

	bool CToastNotification::initializeKit()
	{
		// One attempt only: after a failed initialisation every later show() returns -1 without
		// trying again.
		if (not m_kitTried)
		{
			m_kitTried = true;
			const std::string baseName = Unicode::ToUTF8(FileSystem::BaseName(FileSystem::ModulePath()));
			// The name and the model ID, both built from the module's base name, are set before
			// initialize().
			kit().setAppName(baseName);
			kit().setAppUserModelID(platform::toast::MakeAppUserModelID("Morvane", baseName, "app", ""));
			m_kitReady = kit().initialize();
		}

		return m_kitReady;
	}

	ToastNotificationID CToastNotification::show(const ToastNotificationItem& item)
	{
		// The order matters: initialisation is tried only on a system that passed the
		// compatibility check.
		if ((not isAvailable()) || (not initializeKit()))
		{
			return -1;
		}

		platform::toast::ToastTemplate toast;
		toast.title = Unicode::ToUTF8(item.title);
		toast.message = Unicode::ToUTF8(item.message);

		// A missing image leaves the toast without one.
		if ((not item.imagePath.empty()) && FileSystem::Exists(item.imagePath))
		{
			toast.imagePath = Unicode::ToUTF8(FileSystem::FullPath(item.imagePath));
		}

		for (const String& action : item.actions)
		{
			toast.actions.push_back(Unicode::ToUTF8(action));
		}

		// The item says whether to play a sound and the kit whether to stay silent, hence the
		// negation.
		toast.silent = (not item.playSound);

		uint64 number = 0;
		{
			// The number is read in a short scope of its own, so the lock is free again when the
			// kit is called; a handler reporting during that call takes the same mutex.
			std::lock_guard lock{ m_mutex };
			number = m_nextNumber;
		}

		const ToastNotificationID id = m_kit->show(toast, std::make_unique<ToastHandler>(*this, number));

		// A refused toast gets no record and its number is used for the next one. On success, with
		// id 7 and number 3, m_numbers[7] is 3 and m_records[3] starts as Shown.
		if (id != -1)
		{
			std::lock_guard lock{ m_mutex };
			m_numbers[id] = number;
			m_records[number] = Record{ id, ToastNotificationState::Shown, none };
			++m_nextNumber;
		}

		return id;
	}

	// None stands for an unusable kit, an unknown id and a missing record alike.
	ToastNotificationState CToastNotification::getState(const ToastNotificationID id)
	{
		if (not usable())
		{
			return ToastNotificationState::None;
		}

		std::lock_guard lock{ m_mutex };
		const auto number = m_numbers.find(id);

		if (number == m_numbers.end())
		{
			return ToastNotificationState::None;
		}

		const auto record = m_records.find(number->second);
		return ((record != m_records.end()) ? record->second.state : ToastNotificationState::None);
	}

	// Also none for a known toast whose actions have not been used, so a caller that must tell the
	// cases apart needs getState() too.
	Optional<size_t> CToastNotification::getAction(const ToastNotificationID id)
	{
		if (not usable())
		{
			return none;
		}

		std::lock_guard lock{ m_mutex };
		const auto number = m_numbers.find(id);

		if (number == m_numbers.end())
		{
			return none;
		}

		const auto record = m_records.find(number->second);
		return ((record != m_records.end()) ? record->second.action : none);
	}

	void CToastNotification::hide(const ToastNotificationID id)
	{
		if (not usable())
		{
			return;
		}

		{
			std::lock_guard lock{ m_mutex };
			const auto number = m_numbers.find(id);

			if (number == m_numbers.end())
			{
				return;
			}

			const auto record = m_records.find(number->second);

			// Only a toast still recorded as Shown is hidden; one already activated, dismissed or
			// failed is left alone.
			if ((record == m_records.end()) || (record->second.state != ToastNotificationState::Shown))
			{
				return;
			}
		}

		// Without the mutex: the dismissal this causes may be reported during the call.
		m_kit->hide(id);
	}

	// Records are kept, so the ids remain valid for getState() and getAction() afterwards.
	void CToastNotification::clear()
	{
		if (usable())
		{
			m_kit->clear();
		}
	}

	// Called by the handlers. An unknown number is ignored, and the action is written only on an
	// activation that carries one, so a later dismissal changes the state but keeps the chosen
	// action.
	void CToastNotification::onStateUpdate(const uint64 toastNumber, const ToastNotificationState state, const Optional<size_t> action)
	{
		std::lock_guard lock{ m_mutex };

		if (const auto record = m_records.find(toastNumber); record != m_records.end())
		{
			record->second.state = state;

			if ((state == ToastNotificationState::Activated) && action)
			{
				record->second.action = action;
			}
		}
	}

	namespace ToastNotification
	{
		// The first call may create the kit, because the probe needs it.
		bool IsAvailable()
		{
			return MORVANE_ENGINE(ToastNotification)->isAvailable();
		}

		// Returns -1 when no toast could be shown.
		ToastNotificationID Show(const ToastNotificationItem& item)
		{
			return MORVANE_ENGINE(ToastNotification)->show(item);
		}

		ToastNotificationState GetState(const ToastNotificationID id)
		{
			return MORVANE_ENGINE(ToastNotification)->getState(id);
		}

		Optional<size_t> GetAction(const ToastNotificationID id)
		{
			return MORVANE_ENGINE(ToastNotification)->getAction(id);
		}

		void Hide(const ToastNotificationID id)
		{
			MORVANE_ENGINE(ToastNotification)->hide(id);
		}

		void Clear()
		{
			MORVANE_ENGINE(ToastNotification)->clear();
		}
	}
}
