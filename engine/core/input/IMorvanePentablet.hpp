// The pen-tablet component (slot 29). A minimal interface: the operations start-up and the frame call.
#pragma once
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The pen-tablet component (slot 29).
	class IMorvanePentablet : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvanePentablet> Create();

		virtual ~IMorvanePentablet() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};
}
