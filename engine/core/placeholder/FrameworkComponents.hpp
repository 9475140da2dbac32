// Interfaces of the engine/framework components, reduced to what start-up and the frame call.
// engine/framework replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The effect component (slot 3).
	class IMorvaneEffect : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneEffect> Create();

		virtual ~IMorvaneEffect() = default;

		virtual void init() = 0;

		virtual void update() = 0;
	};

}
