// The trail renderer's interface (reduced to its slot) and the 2D renderer slot's stand-in.
// engine/renderer2d replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"
#include "renderer2d/IMorvaneRenderer2D.hpp"

namespace qrv
{
	/// The trail renderer (slot 2).
	class IMorvaneTrailRenderer : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneTrailRenderer> Create();

		virtual ~IMorvaneTrailRenderer() = default;
	};
}
