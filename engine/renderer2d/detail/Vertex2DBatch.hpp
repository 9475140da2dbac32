// Vertex2DBatch: the geometry of one frame of 2D drawing.
//
// Builders write straight into two CPU arrays through the renderer's allocator. The arrays are cut
// into batches of at most 65,535 vertices (the reach of a 16-bit index counted from the batch's
// first vertex) and 262,144 indices. At replay time each batch is copied into GPU buffers used as
// rings: an upload goes behind the previous one, and only a batch that does not fit restarts the
// ring and gives up the old contents. The ring arithmetic is shared; a back end supplies the copies.
#pragma once
#include <bit>
#include "base/Array.hpp"
#include "renderer2d/Vertex2D.hpp"
#include "base/detail/AlignedAllocator.hpp"

namespace qrv
{
	class Renderer2DCommandManager;

	class Vertex2DBatch
	{
	public:

		static constexpr uint32 InitialVertexCount = 4096;

		static constexpr uint32 InitialIndexCount = 32768;

		static constexpr uint32 MaxFrameVertexCount = 4194304;

		static constexpr uint32 MaxFrameIndexCount = 4194304;

		static constexpr uint32 MaxBatchVertexCount = 65535;

		static constexpr uint32 MaxBatchIndexCount = 262144;

		// Where both CPU arrays start, however they grow: with 32-byte vertices every vertex then
		// starts on a 32-byte boundary too.
		static constexpr size_t ArrayAlignment = 32;

		// Where an uploaded batch landed in the GPU buffers.
		struct BatchInfo
		{
			uint32 indexCount = 0;

			uint32 startIndex = 0;

			uint32 baseVertex = 0;
		};

		Vertex2DBatch();

		virtual ~Vertex2DBatch() = default;

		// Space for the counts in the current batch, opening a new batch (and recording its
		// UpdateBuffers command) when they do not fit; null pointers when the frame would pass its
		// limits, and then nothing changes. Every shape comes this way, so the common case (room in
		// the arrays and in the batch) is served inline.
		[[nodiscard]] Vertex2DBufferPointer requestBuffer(const Vertex2D::IndexType vertexCount, const Vertex2D::IndexType indexCount, Renderer2DCommandManager& commandManager)
		{
			// The arrays double from sizes that divide the frame's limits, so counts that fit them are
			// within those limits too.
			static_assert(((MaxFrameVertexCount % InitialVertexCount) == 0) && std::has_single_bit(MaxFrameVertexCount / InitialVertexCount)
				&& ((MaxFrameIndexCount % InitialIndexCount) == 0) && std::has_single_bit(MaxFrameIndexCount / InitialIndexCount));

			if (((m_vertexPos + vertexCount) <= m_vertices.size()) && ((m_indexPos + indexCount) <= m_indices.size())
				&& fitsCurrentBatch(vertexCount, indexCount))
			{
				return grant(vertexCount, indexCount);
			}

			return requestGrowing(vertexCount, indexCount, commandManager);
		}

		// Forgets the frame's geometry; the arrays keep their storage and the rings their positions.
		void reset();

		// Copies batch n into the GPU rings.
		BatchInfo updateBuffers(uint32 batchIndex);

		[[nodiscard]] size_t batchCount() const noexcept { return m_batches.size(); }

		[[nodiscard]] size_t vertexArraySize() const noexcept { return m_vertices.size(); }

		[[nodiscard]] size_t indexArraySize() const noexcept { return m_indices.size(); }

		[[nodiscard]] uint32 vertexWritePos() const noexcept { return m_vertexPos; }

		[[nodiscard]] uint32 indexWritePos() const noexcept { return m_indexPos; }

		[[nodiscard]] const Vertex2D* vertices() const noexcept { return m_vertices.data(); }

		[[nodiscard]] const Vertex2D::IndexType* indices() const noexcept { return m_indices.data(); }

	protected:

		// Copy count elements to the ring position; discard: the ring restarted and the buffer's old
		// contents may be given up.
		virtual void uploadVertices(const Vertex2D* /*vertices*/, uint32 /*count*/, uint32 /*ringPos*/, bool /*discard*/) {}

		virtual void uploadIndices(const Vertex2D::IndexType* /*indices*/, uint32 /*count*/, uint32 /*ringPos*/, bool /*discard*/) {}

	private:

		struct Batch
		{
			Vertex2D::IndexType vertexCount = 0;

			uint32 indexCount = 0;
		};

		// The counts that do not fit the arrays or the current batch: the arrays grow, or a batch
		// opens, or the request is refused.
		[[nodiscard]] Vertex2DBufferPointer requestGrowing(Vertex2D::IndexType vertexCount, Vertex2D::IndexType indexCount, Renderer2DCommandManager& commandManager);

		[[nodiscard]] bool fitsCurrentBatch(const Vertex2D::IndexType vertexCount, const Vertex2D::IndexType indexCount) const noexcept
		{
			const Batch& batch = m_batches.back();
			return (((uint32{ batch.vertexCount } + vertexCount) <= MaxBatchVertexCount) && ((batch.indexCount + indexCount) <= MaxBatchIndexCount));
		}

		// Hands out the counts in the current batch, which has room for them.
		[[nodiscard]] Vertex2DBufferPointer grant(const Vertex2D::IndexType vertexCount, const Vertex2D::IndexType indexCount) noexcept
		{
			Batch& batch = m_batches.back();
			const Vertex2DBufferPointer result{ (m_vertices.data() + m_vertexPos), (m_indices.data() + m_indexPos), batch.vertexCount };
			m_vertexPos += vertexCount;
			m_indexPos += indexCount;
			batch.vertexCount = static_cast<Vertex2D::IndexType>(batch.vertexCount + vertexCount);
			batch.indexCount += indexCount;
			return result;
		}

		Array<Vertex2D, detail::AlignedAllocator<Vertex2D, ArrayAlignment>> m_vertices;

		Array<Vertex2D::IndexType, detail::AlignedAllocator<Vertex2D::IndexType, ArrayAlignment>> m_indices;

		uint32 m_vertexPos = 0;

		uint32 m_indexPos = 0;

		Array<Batch> m_batches;

		uint32 m_vertexRingPos = 0;

		uint32 m_indexRingPos = 0;
	};
}
