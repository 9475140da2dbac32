// IMorvanePrimitiveMesh: the primitive-mesh component, eight ready-made unit meshes for
// 3D drawing code, built once at start-up. CPrimitiveMesh serves every renderer family.
#pragma once
#include <memory>
#include "kernel/EngineInstance.hpp"
#include "renderer3d/Mesh.hpp"
#include "renderer3d/PrimitiveMesh.hpp"

namespace qrv
{
	class IMorvanePrimitiveMesh : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvanePrimitiveMesh> Create();

		virtual ~IMorvanePrimitiveMesh() = default;

		virtual void init() = 0;

		/// A type outside 0 .. 7 gives the null mesh.
		[[nodiscard]] virtual const Mesh& getMesh(PrimitiveMeshType type) const noexcept = 0;
	};
}
