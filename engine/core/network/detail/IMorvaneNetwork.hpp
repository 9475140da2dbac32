// The network component: owns the global initialisation of the HTTP library.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneNetwork : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneNetwork> Create();

		virtual ~IMorvaneNetwork() = default;

		/// Initialises the HTTP library once; throws EngineError when it cannot.
		virtual void init() = 0;
	};
}
