// The mesh component's back ends, one factory each, defined in that back end's folder
// (d3d11/MeshFactories_D3D11.cpp, gl4/MeshFactories_GL4.cpp, null/MeshFactories_Null.cpp).
// IMorvaneMesh::Create picks one by the renderer option.
#pragma once
#include <memory>

namespace qrv
{
	class IMorvaneMesh;

	namespace detail
	{
		[[nodiscard]]
		std::unique_ptr<IMorvaneMesh> CreateMesh_D3D11();

		[[nodiscard]]
		std::unique_ptr<IMorvaneMesh> CreateMesh_GL4();

		[[nodiscard]]
		std::unique_ptr<IMorvaneMesh> CreateMesh_Null();
	}
}
