// The pen-tablet component over the platform's tablet back end (XInput2 on this system). The
// back end is set up the first time a program asks for a tablet or its state; until then nothing
// is loaded.
#pragma once
#include <memory>
#include <vector>
#include "core/input/detail/IMorvanePentablet.hpp"
#include "platform/input/TabletBackend.hpp"

namespace qrv
{
	class CPentablet final : public IMorvanePentablet
	{
	public:
		/// With the system's tablet interface.
		CPentablet();

		/// With `backend` (null: no tablet interface).
		explicit CPentablet(std::unique_ptr<platform::input::ITabletBackend> backend);

		~CPentablet() override;

		void init() override {}

		void update() override;

		[[nodiscard]] bool isAvailable() override;

		[[nodiscard]] const PentabletState& getState() override;

	private:
		std::unique_ptr<platform::input::ITabletBackend> m_backend;

		platform::input::TabletDevice m_device;

		std::vector<platform::input::TabletEvent> m_events;

		// The newest value of each axis, in the device's own units.
		struct RawValues
		{
			double pressure = 0.0;

			double tangentPressure = 0.0;

			double tiltX = 0.0;

			double tiltY = 0.0;

			double twist = 0.0;
		} m_raw;

		bool m_tried = false;

		bool m_available = false;

		PentabletState m_state;

		void setUp();
	};
}
