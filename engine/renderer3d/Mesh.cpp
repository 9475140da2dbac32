#include "renderer3d/Mesh.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "renderer3d/detail/IMorvaneMesh.hpp"
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"

namespace qrv
{
	template <>
	AssetIDWrapper<AssetHandle<Mesh>>::~AssetIDWrapper()
	{
		if ((m_id == NullID) || (not EngineInstance::IsActive()))
		{
			return;
		}

		if (IMorvaneMesh* mesh = MORVANE_ENGINE(Mesh))
		{
			mesh->release(m_id);
		}
	}

	namespace
	{
		[[nodiscard]]
		std::shared_ptr<AssetIDWrapper<AssetHandle<Mesh>>> MakeCreated(const MeshData& meshData)
		{
			detail::RequireEngine(U"Mesh");
			auto handle = std::make_shared<AssetIDWrapper<AssetHandle<Mesh>>>(MORVANE_ENGINE(Mesh)->create(meshData));

			if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
			{
				monitor->onAssetCreated();
			}

			return handle;
		}
	}

	Mesh::Mesh(const MeshData& meshData)
		: AssetHandle{ MakeCreated(meshData) } {}

	Box3D Mesh::boundingBox() const
	{
		return MORVANE_ENGINE(Mesh)->getBoundingBox(id());
	}

	Sphere3D Mesh::boundingSphere() const
	{
		return MORVANE_ENGINE(Mesh)->getBoundingSphere(id());
	}

	uint32 Mesh::indexCount() const
	{
		return MORVANE_ENGINE(Mesh)->getIndexCount(id());
	}

	void Mesh::draw(const Material3D& material) const
	{
		draw(0, indexCount(), material);
	}

	void Mesh::draw(const uint32 startIndex, const uint32 indexCount, const Material3D& material) const
	{
		detail::RequireEngine(U"Mesh");
		MORVANE_ENGINE(Renderer3D)->addMesh(startIndex, indexCount, *this, material);
	}
}
