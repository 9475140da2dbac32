// The ready-made unit meshes for 3D drawing, built once at start-up.
#pragma once
#include "renderer3d/Mesh.hpp"

namespace qrv
{
	enum class PrimitiveMeshType : int32
	{
		OneSidedPlane,
		TwoSidedPlane,
		Box,
		Sphere,
		Disc,
		Cylinder,
		Cone,
		Hemisphere,
	};

	namespace PrimitiveMesh
	{
		/// The mesh of the type; a type outside the enumeration gives the null mesh. Needs the engine
		/// object.
		[[nodiscard]]
		const Mesh& Get(PrimitiveMeshType type);
	}
}
