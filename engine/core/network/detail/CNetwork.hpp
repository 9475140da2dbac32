#pragma once
#include "core/network/detail/IMorvaneNetwork.hpp"

namespace qrv
{
	class CNetwork final : public IMorvaneNetwork
	{
	public:
		CNetwork() = default;

		/// Cleans the HTTP library up only when init() initialised it.
		~CNetwork() override;

		void init() override;

		[[nodiscard]]
		bool isInitialized() const noexcept { return m_initialized; }

	private:
		bool m_initialized = false;
	};
}
