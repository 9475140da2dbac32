// The resource component: one opaque integer option.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	// Holders see only the get and set pair; the value is not interpreted, and the implementation
	// starts it at 0.
	class IMorvaneResource : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneResource> Create();

		virtual ~IMorvaneResource() = default;

		virtual void init() = 0;

		virtual void setResourceOption(int32 option) = 0;

		[[nodiscard]]
		virtual int32 getResourceOption() const = 0;
	};
}
