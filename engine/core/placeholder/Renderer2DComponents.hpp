// Interfaces of the engine/renderer2d components, reduced to what start-up and the frame call.
// engine/renderer2d replaces them with its own (and deletes this file and its .cpp).
#pragma once
#include "base/StringView.hpp"
#include "core/EngineInstance.hpp"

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

	struct Renderer2DStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;
	};

	/// The 2D renderer (slot 12).
	class IMorvaneRenderer2D : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneRenderer2D> Create();

		virtual ~IMorvaneRenderer2D() = default;

		virtual void init() = 0;

		[[nodiscard]]
		virtual Renderer2DStat getStat() const = 0;
	};
}
