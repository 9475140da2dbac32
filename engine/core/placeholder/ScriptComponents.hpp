// Interfaces of the engine/script components, reduced to what start-up and the frame call.
// engine/script replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The script host (slot 1).
	class IMorvaneScript : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneScript> Create();

		virtual ~IMorvaneScript() = default;

		virtual void shutdown() = 0;
	};
}
