// What the parts of the layer share that its users do not see. Internal to engine/platform/d3d11.
#pragma once
#include <mutex>
#include "platform/d3d11/D3D11Testing.hpp"

namespace qrv::d3d11::detail
{
	/// The configuration in force (the real system unless a test replaced it).
	testing::Configuration& Config();

	/// The call counts, locked while this lives: creations count on whichever thread makes them.
	class LockedCallCounts
	{
	public:
		LockedCallCounts(std::mutex& mutex, testing::CallCounts& counts)
			: m_lock{ mutex }
			, m_counts{ counts } {}

		[[nodiscard]] testing::CallCounts* operator->() const noexcept { return &m_counts; }

		[[nodiscard]] testing::CallCounts& operator*() const noexcept { return m_counts; }

	private:
		std::lock_guard<std::mutex> m_lock;

		testing::CallCounts& m_counts;
	};

	[[nodiscard]] LockedCallCounts Counts();
}
