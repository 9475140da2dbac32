// The logger component: writes each line with the time since start and a level prefix.
#pragma once
#include "kernel/EngineInstance.hpp"
#include "base/Log.hpp"

namespace qrv
{
	class IMorvaneLogger : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneLogger> Create();

		virtual ~IMorvaneLogger() = default;

		virtual void write(LogLevel level, StringView text) = 0;

		virtual void setEnabled(bool enabled) = 0;
	};
}
