/*
 * Space for a frame's geometry is found here when the inline path in the header cannot serve a
 * request, and finished batches are later copied to the GPU rings. While recording, requestGrowing
 * enlarges the arrays or opens a batch; during replay, updateBuffers uploads one batch and tells
 * where it landed. Both sides share m_batches, whose counts also give each batch's place in the
 * arrays.
 */
#include "renderer2d/detail/Vertex2DBatch.hpp"
#include "renderer2d/detail/Renderer2DCommandManager.hpp"

namespace qrv
{
	Vertex2DBatch::Vertex2DBatch()
		: m_vertices(InitialVertexCount)
		, m_indices(InitialIndexCount)
		, m_batches(1)
	{
	}

	Vertex2DBufferPointer Vertex2DBatch::requestGrowing(const Vertex2D::IndexType vertexCount, const Vertex2D::IndexType indexCount, Renderer2DCommandManager& commandManager)
	{
		const size_t neededVertices = (size_t{ m_vertexPos } + vertexCount);
		const size_t neededIndices = (size_t{ m_indexPos } + indexCount);

		// The limits are checked before any change, so a refused request leaves arrays, batches
		// and commands as they were.
		if ((MaxFrameVertexCount < neededVertices) || (MaxFrameIndexCount < neededIndices))
		{
			return{};
		}

		if (m_vertices.size() < neededVertices)
		{
			size_t size = m_vertices.size();

			while (size < neededVertices)
			{
				size *= 2;
			}

			// Growing may move the storage, so pointers from earlier grants must not be used after
			// another request.
			m_vertices.resize(size);
		}

		if (m_indices.size() < neededIndices)
		{
			size_t size = m_indices.size();

			while (size < neededIndices)
			{
				size *= 2;
			}

			m_indices.resize(size);
		}

		if (not fitsCurrentBatch(vertexCount, indexCount))
		{
			// The size before emplace_back is the new batch's index: with one batch open, command
			// 1 is recorded and batch 1 follows.
			commandManager.pushUpdateBuffers(static_cast<uint32>(m_batches.size()));
			m_batches.emplace_back();
		}

		return grant(vertexCount, indexCount);
	}

	void Vertex2DBatch::reset()
	{
		m_batches.clear();
		// One batch must exist at all times, because fitsCurrentBatch and grant call back().
		m_batches.emplace_back();
		m_vertexPos = 0;
		m_indexPos = 0;
	}

	Vertex2DBatch::BatchInfo Vertex2DBatch::updateBuffers(const uint32 batchIndex)
	{
		BatchInfo info;

		if (m_batches.size() <= batchIndex)
		{
			return info;
		}

		// Batches lie back to back in the arrays, so the counts of the earlier ones add up to this
		// one's start.
		uint32 firstVertex = 0;
		uint32 firstIndex = 0;

		for (uint32 i = 0; i < batchIndex; ++i)
		{
			firstVertex += m_batches[i].vertexCount;
			firstIndex += m_batches[i].indexCount;
		}

		const Batch& batch = m_batches[batchIndex];

		if (batch.vertexCount)
		{
			bool discard = false;

			// With the ring at 60,000, a batch of 10,000 vertices would end at 70,000, past
			// 65,535, so it goes to 0 with discard set.
			if (MaxBatchVertexCount < (m_vertexRingPos + batch.vertexCount))
			{
				m_vertexRingPos = 0;
				discard = true;
			}

			uploadVertices((m_vertices.data() + firstVertex), batch.vertexCount, m_vertexRingPos, discard);
			info.baseVertex = m_vertexRingPos;
			m_vertexRingPos += batch.vertexCount;
		}

		if (batch.indexCount)
		{
			bool discard = false;

			if (MaxBatchIndexCount < (m_indexRingPos + batch.indexCount))
			{
				m_indexRingPos = 0;
				discard = true;
			}

			uploadIndices((m_indices.data() + firstIndex), batch.indexCount, m_indexRingPos, discard);
			info.startIndex = m_indexRingPos;
			info.indexCount = batch.indexCount;
			m_indexRingPos += batch.indexCount;
		}

		return info;
	}
}
