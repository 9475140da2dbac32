/*
 * Implements the resource component as a plain integer that is stored and handed back, with no
 * effect on anything else here.
 */
#pragma once
#include "core/profiler/detail/IMorvaneResource.hpp"

namespace qrv
{
	class CResource final : public IMorvaneResource
	{
	public:
		CResource() = default;

		~CResource() override = default;

		void init() override {}

		void setResourceOption(const int32 option) override { m_option = option; }

		[[nodiscard]]
		int32 getResourceOption() const override { return m_option; }

	private:
		int32 m_option = 0;
	};
}
