// The eight unit meshes: planes and box 1 wide, radius 1 for the round shapes, the cylinder from
// y = -0.5 to 0.5, the cone from its base at y = 0 to its apex at y = 1.
#include "renderer3d/detail/CPrimitiveMesh.hpp"

namespace qrv
{
	std::unique_ptr<IMorvanePrimitiveMesh> IMorvanePrimitiveMesh::Create()
	{
		return std::make_unique<CPrimitiveMesh>();
	}

	void CPrimitiveMesh::init()
	{
		const Float3 origin{ 0, 0, 0 };
		m_meshes.push_back(Mesh{ MeshData::OneSidedPlane(origin, Float2{ 1, 1 }, Float2{ 1, 1 }, Float2{ 0, 0 }) });
		m_meshes.push_back(Mesh{ MeshData::TwoSidedPlane(origin, Float2{ 1, 1 }) });
		m_meshes.push_back(Mesh{ MeshData::Box(origin, Float3{ 1, 1, 1 }) });
		m_meshes.push_back(Mesh{ MeshData::Sphere(origin, 1.0, 20) });
		m_meshes.push_back(Mesh{ MeshData::Disc(origin, 1.0, 40) });
		m_meshes.push_back(Mesh{ MeshData::Cylinder(origin, 1.0, 1.0, 40) });
		m_meshes.push_back(Mesh{ MeshData::Cone(origin, 1.0, 1.0, 64) });
		m_meshes.push_back(Mesh{ MeshData::Hemisphere(origin, 1.0, 40, 20) });
	}

	const Mesh& CPrimitiveMesh::getMesh(const PrimitiveMeshType type) const noexcept
	{
		const auto index = static_cast<size_t>(static_cast<int32>(type));
		return (index < m_meshes.size()) ? m_meshes[index] : m_nullMesh;
	}
}
