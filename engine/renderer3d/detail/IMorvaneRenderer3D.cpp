/*
 * Chooses the 3D renderer by the same option lookup as IMorvaneMesh::Create, so both land on one
 * back end while the option is unchanged.
 */
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"
#include "graphics/detail/GraphicsFactories.hpp"
#include "renderer3d/detail/Renderer3DFactories.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneRenderer3D> IMorvaneRenderer3D::Create()
	{
		switch (detail::BackendOf(detail::GetRendererOption()))
		{
		case GraphicsBackend::D3D11:
			return detail::CreateRenderer3D_D3D11();
		case GraphicsBackend::Null:
			return detail::CreateRenderer3D_Null();
		default:
			return detail::CreateRenderer3D_GL4();
		}
	}
}
