// The 3D renderer's back ends, one factory each, defined in that back end's folder
// (d3d11/Renderer3DFactories_D3D11.cpp, gl4/Renderer3DFactories_GL4.cpp,
// null/Renderer3DFactories_Null.cpp). IMorvaneRenderer3D::Create picks one by the renderer option.
#pragma once
#include <memory>

namespace qrv
{
	class IMorvaneRenderer3D;

	namespace detail
	{
		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer3D> CreateRenderer3D_D3D11();

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer3D> CreateRenderer3D_GL4();

		[[nodiscard]]
		std::unique_ptr<IMorvaneRenderer3D> CreateRenderer3D_Null();
	}
}
