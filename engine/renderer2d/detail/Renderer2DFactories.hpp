// The 2D renderer's back ends, one factory each, defined in that back end's folder
// (d3d11/Renderer2DFactories_D3D11.cpp, gl4/Renderer2DFactories_GL4.cpp,
// null/Renderer2DFactories_Null.cpp). IMorvaneRenderer2D::Create picks one by the renderer option.
#pragma once
#include <memory>

namespace qrv
{
	class IMorvaneRenderer2D;

	namespace detail
	{
		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer2D> CreateRenderer2D_D3D11();

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer2D> CreateRenderer2D_GL4();

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer2D> CreateRenderer2D_Null();
	}
}
