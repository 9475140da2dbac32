// Mesh: the reference-counted handle of a GPU mesh kept by the mesh component. Copies share one
// id; the last copy releases it (only while the engine object exists). Counts, fills and dynamic
// meshes are operations of the mesh component itself; the 3D renderer draws a Mesh by its id. A
// mesh may be made and dropped on any thread, as AssetHandle.hpp says: off the engine thread its
// making answers at once on the Direct3D 11 option and waits for the engine thread on OpenGL 4.
#pragma once
#include "geometry/Box3D.hpp"
#include "geometry/Sphere3D.hpp"
#include "graphics/AssetHandle.hpp"
#include "renderer3d/Material3D.hpp"
#include "renderer3d/MeshData.hpp"

namespace qrv
{
	/// A mesh on the GPU, shared by its copies and drawn by the 3D renderer.
	class Mesh : public AssetHandle<Mesh>
	{
	public:
		/// The null mesh (no engine check).
		Mesh() = default;

		/// Creates the GPU mesh; data the component refuses gives the null mesh (id 0).
		explicit Mesh(const MeshData& meshData);

		~Mesh() override = default;

		/// The box that bounds the mesh's vertices.
		[[nodiscard]] Box3D boundingBox() const;

		/// The sphere that bounds the mesh's vertices.
		[[nodiscard]] Sphere3D boundingSphere() const;

		/// Three per triangle.
		[[nodiscard]] uint32 indexCount() const;

		/// Draws every triangle with the material, through the 3D renderer's local transform.
		void draw(const Material3D& material) const;

		/// Draws `indexCount` indices from `startIndex` on with the material.
		void draw(uint32 startIndex, uint32 indexCount, const Material3D& material) const;
	};
}
