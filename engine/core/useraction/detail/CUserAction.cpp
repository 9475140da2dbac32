/*
 * Collects reported user actions in one atomic set of flags and decides at each check whether the
 * program should end. reportUserActions() adds flags; terminationTriggered() takes them all, keeps
 * them for getUserActions() and compares them with the triggers. Only the pending set is atomic;
 * the triggers and the last actions are plain fields.
 */
#include "core/useraction/detail/CUserAction.hpp"
#include "base/Log.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneUserAction> IMorvaneUserAction::Create()
	{
		return std::make_unique<CUserAction>();
	}

	void CUserAction::setTerminationTriggers(const uint32 triggers)
	{
		m_triggers = triggers;
	}

	uint32 CUserAction::getTerminationTriggers() const
	{
		return m_triggers;
	}

	uint32 CUserAction::getUserActions() const
	{
		return m_lastActions;
	}

	void CUserAction::reportUserActions(const uint32 actions)
	{
		// OR-ing keeps the flags already waiting; an action reported twice between checks counts
		// once.
		m_pending.fetch_or(actions, std::memory_order_acq_rel);
	}

	bool CUserAction::terminationTriggered()
	{
		m_lastActions = m_pending.exchange(0, std::memory_order_acq_rel);

		// Escape reports 0x2 | 0x8 = 0xA; with the default triggers 0x3, fired is 0x2.
		// ExitRequested joins the mask, so Exit() works even with triggers of 0.
		const uint32 fired = (m_lastActions & (m_triggers | detail::ExitRequested));

		if (fired == 0)
		{
			return false;
		}

		// When several fire in one frame, only the first in this order is named.
		struct Named
		{
			uint32 flag;
			const char32* text;
		};

		static constexpr Named Lines[] = {
			{ UserAction::CloseButtonClicked, U"🚪 System::Update(): `UserAction::CloseButtonClicked` has occurred" },
			{ UserAction::EscapeKeyDown, U"🚪 System::Update(): `UserAction::EscapeKeyDown` has occurred" },
			{ UserAction::WindowDeactivated, U"🚪 System::Update(): `UserAction::WindowDeactivated` has occurred" },
			{ UserAction::AnyKeyDown, U"🚪 System::Update(): `UserAction::AnyKeyDown` has occurred" },
			{ UserAction::MouseButtonDown, U"🚪 System::Update(): `UserAction::MouseButtonDown` has occurred" },
		};

		for (const auto& line : Lines)
		{
			if (fired & line.flag)
			{
				LogToEngine(LogLevel::Info, line.text);
				return true;
			}
		}

		// Reached when fired holds none of the named flags, as with ExitRequested alone.
		LogToEngine(LogLevel::Info, U"🚪 System::Update(): System::Exit() has called");
		return true;
	}
}
