// Interfaces of the engine/image components, reduced to what start-up and the frame call.
// engine/image replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

namespace qrv
{
	/// The image-encoder registry (slot 37).
	class IMorvaneImageEncoder : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneImageEncoder> Create();

		virtual ~IMorvaneImageEncoder() = default;

		virtual void init() = 0;
	};

	/// The image-decoder registry (slot 38).
	class IMorvaneImageDecoder : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneImageDecoder> Create();

		virtual ~IMorvaneImageDecoder() = default;

		virtual void init() = 0;
	};
}
