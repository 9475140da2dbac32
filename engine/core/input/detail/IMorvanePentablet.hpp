// The pen-tablet component: a tablet is looked for on the first question.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "core/input/Pentablet.hpp"

namespace qrv
{
	class IMorvanePentablet : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvanePentablet> Create();

		virtual ~IMorvanePentablet() = default;

		virtual void init() = 0;

		/// Once a frame; nothing while no tablet is available.
		virtual void update() = 0;

		[[nodiscard]] virtual bool isAvailable() = 0;

		[[nodiscard]] virtual const PentabletState& getState() = 0;
	};
}
