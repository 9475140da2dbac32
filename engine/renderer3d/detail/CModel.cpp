/*
 * Loads OBJ models into a handle table and answers queries by id. The getters share find(), which
 * falls back to an empty null model, so a query on an id without an entry still returns a valid
 * reference.
 */
#include "renderer3d/detail/CModel.hpp"
#include "base/Error.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneModel> IMorvaneModel::Create()
	{
		return std::make_unique<CModel>();
	}

	CModel::~CModel()
	{
		m_models.destroy();
	}

	void CModel::init()
	{
		auto nullModel = std::make_unique<ModelData>();
		nullModel->initialized = true;

		if (not nullModel->initialized)
		{
			throw EngineError{ U"Null Model initialization failed" };
		}

		m_nullModel.initialized = true;
		m_models.setNullData(std::move(nullModel));
	}

	// Returns 0 when the loader leaves the model uninitialized; the partly filled data is then
	// freed with the local pointer.
	ModelID CModel::create(const FilePathView path, const ColorOption colorOption)
	{
		auto model = std::make_unique<ModelData>();
		detail::LoadOBJModel(*model, path, colorOption);

		if (not model->initialized)
		{
			return 0;
		}

		return m_models.add(std::move(model));
	}

	void CModel::release(const ModelID id)
	{
		m_models.erase(id);
	}

	// The reference points into stored data, so it must not be kept past the model's release.
	const ModelData& CModel::find(const ModelID id)
	{
		const ModelData* model = m_models[id];
		return model ? *model : m_nullModel;
	}

	const Array<ModelObject>& CModel::getObjects(const ModelID id)
	{
		return find(id).objects;
	}

	const Array<Material>& CModel::getMaterials(const ModelID id)
	{
		return find(id).materials;
	}

	const Sphere3D& CModel::getBoundingSphere(const ModelID id)
	{
		return find(id).boundingSphere;
	}

	const Box3D& CModel::getBoundingBox(const ModelID id)
	{
		return find(id).boundingBox;
	}
}
