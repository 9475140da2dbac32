// IMorvaneModel: the model component. It loads OBJ models and keeps them under 64-bit
// ids; id 0 is the null model (no objects, no materials, zero bounds). CModel serves every
// renderer family: its meshes go through the mesh component.
#pragma once
#include <memory>
#include "base/FileSystem.hpp"
#include "kernel/EngineInstance.hpp"
#include "renderer3d/ModelData.hpp"

namespace qrv
{
	class IMorvaneModel : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneModel> Create();

		virtual ~IMorvaneModel() = default;

		virtual void init() = 0;

		/// The model of an OBJ file, or 0 when it cannot be loaded (the reason is logged).
		[[nodiscard]] virtual ModelID create(FilePathView path, ColorOption colorOption) = 0;

		/// Id 0 is ignored.
		virtual void release(ModelID id) = 0;

		// References into the record stay valid until its id is released. An id the component does
		// not hold answers as the null model.

		[[nodiscard]] virtual const Array<ModelObject>& getObjects(ModelID id) = 0;

		[[nodiscard]] virtual const Array<Material>& getMaterials(ModelID id) = 0;

		[[nodiscard]] virtual const Sphere3D& getBoundingSphere(ModelID id) = 0;

		[[nodiscard]] virtual const Box3D& getBoundingBox(ModelID id) = 0;
	};
}
