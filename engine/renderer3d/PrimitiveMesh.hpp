// The ready-made unit meshes for 3D drawing, built once at start-up.
#pragma once
#include "renderer3d/Mesh.hpp"

namespace qrv
{
	/// The ready-made unit meshes.
	enum class PrimitiveMeshType : int32
	{
		OneSidedPlane, ///< A plane facing up.
		TwoSidedPlane, ///< A plane facing up and down.
		Box, ///< A cube.
		Sphere, ///< A sphere.
		Disc, ///< A disc facing up.
		Cylinder, ///< A cylinder.
		Cone, ///< A cone.
		Hemisphere, ///< A hemisphere.
	};

	/// The ready-made unit meshes for 3D drawing.
	namespace PrimitiveMesh
	{
		/// The mesh of the type; a type outside the enumeration gives the null mesh. Needs the engine
		/// object.
		[[nodiscard]]
		const Mesh& Get(PrimitiveMeshType type);
	}
}
