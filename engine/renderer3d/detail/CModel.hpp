/*
 * Declares the model component: a table owns the loaded models, and a separate member stands in
 * for absent ones. The getters return references rather than copies, so the results depend on the
 * model staying in the table.
 */
#pragma once
#include "kernel/detail/AssetHandleTable.hpp"
#include "renderer3d/detail/IMorvaneModel.hpp"

namespace qrv
{
	class CModel final : public IMorvaneModel
	{
	public:
		~CModel() override;

		void init() override;

		ModelID create(FilePathView path, ColorOption colorOption) override;

		void release(ModelID id) override;

		const Array<ModelObject>& getObjects(ModelID id) override;

		const Array<Material>& getMaterials(ModelID id) override;

		const Sphere3D& getBoundingSphere(ModelID id) override;

		const Box3D& getBoundingBox(ModelID id) override;

	private:
		AssetHandleTable<ModelData> m_models{ U"Model" };

		/// Answers for ids the table does not hold.
		ModelData m_nullModel;

		[[nodiscard]] const ModelData& find(ModelID id);
	};
}
