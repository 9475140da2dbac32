/*
 * Answers pen-tablet queries through the engine component, which logs one notice on the first
 * query of either kind, then keeps reporting no tablet and a state left at its defaults.
 */
#include "core/input/CPentablet.hpp"
#include "base/Log.hpp"

namespace qrv
{
	std::unique_ptr<IMorvanePentablet> IMorvanePentablet::Create()
	{
		return std::make_unique<CPentablet>();
	}

	bool CPentablet::isAvailable()
	{
		setUp();
		return false;
	}

	const PentabletState& CPentablet::getState()
	{
		// Shares m_tried with isAvailable, so whichever runs first logs.
		setUp();
		return m_state;
	}

	void CPentablet::setUp()
	{
		if (m_tried)
		{
			return;
		}

		// Once, on the first question: there is no tablet library to load here.
		m_tried = true;
		LogToEngine(LogLevel::Info, U"ℹ️ Wintab is not available");
	}

	namespace Pentablet
	{
		bool IsAvailable()
		{
			return MORVANE_ENGINE(Pentablet)->isAvailable();
		}

		const PentabletState& GetState()
		{
			return MORVANE_ENGINE(Pentablet)->getState();
		}
	}
}
