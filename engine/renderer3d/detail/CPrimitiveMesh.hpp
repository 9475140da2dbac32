/*
 * Stores the unit meshes in an array indexed by the enumeration's value, with a null mesh for
 * other values.
 */
#pragma once
#include "base/Array.hpp"
#include "renderer3d/detail/IMorvanePrimitiveMesh.hpp"

namespace qrv
{
	class CPrimitiveMesh final : public IMorvanePrimitiveMesh
	{
	public:
		void init() override;

		const Mesh& getMesh(PrimitiveMeshType type) const noexcept override;

	private:
		/// In the order of PrimitiveMeshType.
		Array<Mesh> m_meshes;

		Mesh m_nullMesh;
	};
}
