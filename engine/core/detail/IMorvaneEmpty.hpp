// The last slot (47): a component with no operations.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class IMorvaneEmpty : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneEmpty> Create();

		virtual ~IMorvaneEmpty() = default;
	};

	class CEmpty final : public IMorvaneEmpty
	{
	public:
		~CEmpty() override = default;
	};
}
