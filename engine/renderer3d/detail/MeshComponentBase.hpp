// MeshComponentBase<Record>: the mesh component of a back end with GPU buffers. It keeps the table
// of Record (a GPUMesh) named "Mesh", checks what it is given, and leaves only the construction of
// a record to the back end (CMesh_D3D11, CMesh_GL4).
//
// The buffers live on the device of the engine thread. A fill made on another thread is run there
// through the renderer's queue, its caller waiting, and so is a creation unless the back end's
// device takes creations on any thread (makesRecordsOnAnyThread: Direct3D 11), where it answers at
// once. A release removes the id at once on any thread; the record goes on the engine thread,
// which may be drawing it now, without its caller waiting.
#pragma once
#include "base/Error.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "kernel/detail/AssetHandleTable.hpp"
#include "renderer3d/detail/GPUMesh.hpp"
#include "renderer3d/detail/IMorvaneMesh.hpp"

namespace qrv
{
	template <class Record>
	class MeshComponentBase : public IMorvaneMesh
	{
	public:
		~MeshComponentBase() override
		{
			m_meshes.destroy();
		}

		MeshID create(const MeshData& meshData) override
		{
			return createFrom(meshData, false);
		}

		MeshID createDynamic(const MeshData& meshData) override
		{
			return createFrom(meshData, true);
		}

		MeshID createDynamicEmpty(const size_t vertexCount, const size_t triangleCount) override
		{
			if ((vertexCount == 0) || (triangleCount == 0) || (not GPUMesh::FitsBuffers(vertexCount, triangleCount)))
			{
				return 0;
			}

			return made([&] { return makeEmptyRecord(vertexCount, triangleCount); });
		}

		void release(const MeshID id) override
		{
			detail::DestroyOnOwner(m_queue, m_meshes.take(id));
		}

		uint32 getVertexCount(const MeshID id) override
		{
			const Record* mesh = m_meshes[id];
			return mesh ? mesh->getVertexCount() : 0;
		}

		uint32 getIndexCount(const MeshID id) override
		{
			const Record* mesh = m_meshes[id];
			return mesh ? mesh->getIndexCount() : 0;
		}

		Sphere3D getBoundingSphere(const MeshID id) override
		{
			const Record* mesh = m_meshes[id];
			return mesh ? mesh->getBoundingSphere() : Sphere3D{ Vec3::Zero(), 0.0 };
		}

		Box3D getBoundingBox(const MeshID id) override
		{
			const Record* mesh = m_meshes[id];
			return mesh ? mesh->getBoundingBox() : Box3D{ Vec3::Zero(), Vec3::Zero() };
		}

		bool fillIndices(const MeshID id, const Array<TriangleIndex32>& indices) override
		{
			return detail::RunOnOwner(m_queue, false, [&] { Record* mesh = m_meshes[id]; return mesh && mesh->fillIndices(indices); });
		}

		bool fillVertices(const MeshID id, const size_t offset, const Vertex3D* vertices, const size_t count) override
		{
			return detail::RunOnOwner(m_queue, false, [&] { Record* mesh = m_meshes[id]; return mesh && mesh->fillVertices(offset, vertices, count); });
		}

		bool fill(const MeshID id, const MeshData& meshData) override
		{
			return detail::RunOnOwner(m_queue, false, [&] { Record* mesh = m_meshes[id]; return mesh && mesh->fill(meshData); });
		}

		void bindMeshToContext(const MeshID id) override
		{
			if (Record* mesh = m_meshes[id])
			{
				mesh->bindToContext();
			}
		}

	protected:
		[[nodiscard]] virtual std::unique_ptr<Record> makeRecord(const MeshData& meshData, bool isDynamic) = 0;

		[[nodiscard]] virtual std::unique_ptr<Record> makeEmptyRecord(size_t vertexCount, size_t triangleCount) = 0;

		/// Whether the back end's device makes buffers on any thread (else only on the engine thread).
		[[nodiscard]] virtual bool makesRecordsOnAnyThread() const noexcept { return false; }

		/// The 16 x 16 two-sided plane under id 0, and the running engine's queue.
		void initNullMesh()
		{
			m_queue = detail::EngineOwnerThreadQueue();

			std::unique_ptr<Record> nullMesh = makeRecord(MeshData::TwoSidedPlane(Float3{ 0, 0, 0 }, Float2{ 16, 16 }), false);

			if (not nullMesh->isInitialized())
			{
				throw EngineError{ U"Null Mesh initialization failed" };
			}

			m_meshes.setNullData(std::move(nullMesh));
		}

		AssetHandleTable<Record> m_meshes{ U"Mesh" };

	private:
		detail::OwnerThreadQueue* m_queue = nullptr;

		[[nodiscard]] MeshID createFrom(const MeshData& meshData, const bool isDynamic)
		{
			if (meshData.vertices.isEmpty() || meshData.indices.isEmpty()
				|| (not GPUMesh::FitsBuffers(meshData.vertices.size(), meshData.indices.size())))
			{
				return 0;
			}

			return made([&] { return makeRecord(meshData, isDynamic); });
		}

		/// The id of the record `make` gives, made here or on the engine thread.
		template <class Make>
		[[nodiscard]] MeshID made(Make&& make)
		{
			if (makesRecordsOnAnyThread())
			{
				return enter(make());
			}

			return detail::RunOnOwner(m_queue, MeshID{ 0 }, [&] { return enter(make()); });
		}

		[[nodiscard]] MeshID enter(std::unique_ptr<Record>&& mesh)
		{
			if (not mesh->isInitialized())
			{
				return 0;
			}

			// On 0 (no id left) the record stays here and is destroyed.
			return m_meshes.add(std::move(mesh));
		}
	};
}
