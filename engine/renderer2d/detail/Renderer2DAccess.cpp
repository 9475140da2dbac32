/*
 * One process-wide pointer serves shape drawing. SetRenderer2D swaps it together with the shapes'
 * quality scale source, and both getters read it through RunningHook at each call instead of
 * holding a copy, so a swap takes effect at once.
 */
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include <utility>
#include "geometry/ShapeQuality.hpp"
#include "kernel/EngineInstance.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv::detail
{
	namespace
	{
		IMorvaneRenderer2D* g_renderer2D = nullptr;
	}

	IMorvaneRenderer2D* GetRenderer2D() noexcept
	{
		return RunningHook(g_renderer2D);
	}

	IMorvaneRenderer2D* SetRenderer2D(IMorvaneRenderer2D* renderer) noexcept
	{
		IMorvaneRenderer2D* const previous = std::exchange(g_renderer2D, renderer);

		// The shapes' outlines follow the installed renderer's scaling.
		SetQualityScaleSource(renderer ? &GetRenderer2DMaxScaling : nullptr);
		return previous;
	}

	float GetRenderer2DMaxScaling() noexcept
	{
		const IMorvaneRenderer2D* const renderer = GetRenderer2D();
		return (renderer ? renderer->getMaxScaling() : 1.0f);
	}
}
