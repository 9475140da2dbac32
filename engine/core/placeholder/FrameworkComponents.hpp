// Interfaces of the engine/framework components, reduced to what start-up and the frame call.
// engine/framework replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The named-asset registry (slot 4).
	class IMorvaneAsset : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneAsset> Create();

		virtual ~IMorvaneAsset() = default;

		virtual void update() = 0;
	};
}
