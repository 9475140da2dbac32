/*
 * Ties a Mesh handle to the mesh component: construction turns MeshData into a component id, and
 * the id wrapper's destructor gives that id back. The three queries send the handle's id to the
 * component through Ask, each with an all-zero result to fall back on. Drawing goes to the 3D
 * renderer instead, which receives the handle and an index range.
 */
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
		if (m_id == NullID)
		{
			return;
		}

		// Dropped on another thread once the engine's teardown has begun, the id goes with the
		// component's table instead.
		const detail::EngineCall call;

		if ((not call) || (not EngineInstance::IsActive()))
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
		/// The null mesh when the call is refused (another thread, during the engine's teardown).
		[[nodiscard]]
		std::shared_ptr<AssetIDWrapper<AssetHandle<Mesh>>> MakeCreated(const MeshData& meshData)
		{
			const detail::EngineCall call = detail::RequireEngine(U"Mesh");

			if (not call)
			{
				return std::make_shared<AssetIDWrapper<AssetHandle<Mesh>>>();
			}

			IMorvaneMesh* const mesh = MORVANE_ENGINE(Mesh);
			// Without a mesh component the id is 0, so the caller still gets a wrapper, that of
			// the null mesh.
			auto handle = std::make_shared<AssetIDWrapper<AssetHandle<Mesh>>>(mesh ? mesh->create(meshData) : 0);

			if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
			{
				monitor->onAssetCreated();
			}

			return handle;
		}

		// Result is deduced from the refused value, which is why indexCount passes uint32{ 0 } and
		// not a plain 0.
		template <class Result, class Function>
		[[nodiscard]]
		Result Ask(const Result refused, Function&& ask)
		{
			return detail::AskEngine(&EngineInstance::getMesh, refused, std::forward<Function>(ask));
		}
	}

	Mesh::Mesh(const MeshData& meshData)
		: AssetHandle{ MakeCreated(meshData) } {}

	Box3D Mesh::boundingBox() const
	{
		return Ask(Box3D{ Vec3::Zero(), Vec3::Zero() }, [&](IMorvaneMesh& mesh) { return mesh.getBoundingBox(id()); });
	}

	Sphere3D Mesh::boundingSphere() const
	{
		return Ask(Sphere3D{ Vec3::Zero(), 0.0 }, [&](IMorvaneMesh& mesh) { return mesh.getBoundingSphere(id()); });
	}

	uint32 Mesh::indexCount() const
	{
		return Ask(uint32{ 0 }, [&](IMorvaneMesh& mesh) { return mesh.getIndexCount(id()); });
	}

	void Mesh::draw(const Material3D& material) const
	{
		// The full range starts at 0 and takes three indices per triangle: 12 triangles draw 36.
		draw(0, indexCount(), material);
	}

	void Mesh::draw(const uint32 startIndex, const uint32 indexCount, const Material3D& material) const
	{
		detail::RequireEngine(U"Mesh");
		detail::TellEngine(&EngineInstance::getRenderer3D, [&](IMorvaneRenderer3D& renderer) { renderer.addMesh(startIndex, indexCount, *this, material); });
	}
}
