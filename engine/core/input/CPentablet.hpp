// The pen-tablet component. The tablet interface it would read (Wintab) does not exist on this
// system: the one set-up logs that, and the component stays unavailable with a zero state.
#pragma once
#include "core/input/IMorvanePentablet.hpp"

namespace qrv
{
	class CPentablet final : public IMorvanePentablet
	{
	public:
		void init() override {}

		void update() override {}

		[[nodiscard]] bool isAvailable() override;

		[[nodiscard]] const PentabletState& getState() override;

	private:
		PentabletState m_state;

		bool m_tried = false;

		void setUp();
	};
}
