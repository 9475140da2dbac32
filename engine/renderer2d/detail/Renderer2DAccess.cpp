#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "geometry/ShapeQuality.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv::detail
{
	namespace
	{
		IMorvaneRenderer2D* g_renderer2D = nullptr;
	}

	IMorvaneRenderer2D* GetRenderer2D() noexcept
	{
		return g_renderer2D;
	}

	void SetRenderer2D(IMorvaneRenderer2D* renderer) noexcept
	{
		g_renderer2D = renderer;

		// The shapes' outlines follow the installed renderer's scaling.
		SetQualityScaleSource(renderer ? &GetRenderer2DMaxScaling : nullptr);
	}

	float GetRenderer2DMaxScaling() noexcept
	{
		return (g_renderer2D ? g_renderer2D->getMaxScaling() : 1.0f);
	}
}
