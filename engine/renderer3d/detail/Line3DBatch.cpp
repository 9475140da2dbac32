/*
 * Gathers line vertices and indices in CPU arrays, then copies them batch by batch into the GPU
 * rings. requestBuffer hands out room at the end of the arrays and cuts a new batch when the
 * current one would outgrow the rings; updateBuffers finds a batch by adding up the sizes of those
 * before it. m_batches always holds at least one batch, so back() is valid.
 */
#include "renderer3d/detail/Line3DBatch.hpp"
#include "renderer3d/detail/Renderer3DCommandManager.hpp"

namespace qrv
{
	namespace
	{
		// Doubles the array until it holds need elements; false (and no change) beyond the limit.
		template <class Type, class Allocator>
		[[nodiscard]] bool Reserve(Array<Type, Allocator>& array, const size_t need, const size_t limit)
		{
			if (need <= array.size())
			{
				return true;
			}

			if (limit < need)
			{
				return false;
			}

			// Doubling needs a size above 0. Both arrays start at a power of two that divides
			// their limit, so growth ends at exactly 4,194,304.
			size_t size = array.size();

			while (size < need)
			{
				size *= 2;
			}

			array.resize(size);
			return true;
		}
	}

	Line3DBatch::Line3DBatch()
		: m_vertices(InitialVertexCapacity)
		, m_indices(InitialIndexCapacity)
		, m_batches(1) {}

	Line3DBuffer Line3DBatch::requestBuffer(const uint32 vertexCount, const uint32 indexCount, Renderer3DCommandManager& commandManager)
	{
		if (not Reserve(m_vertices, (size_t{ m_vertexCount } + vertexCount), MaxVertexCount))
		{
			return{};
		}

		if (not Reserve(m_indices, (size_t{ m_indexCount } + indexCount), MaxIndexCount))
		{
			return{};
		}

		if (((m_batches.back().vertexCount + vertexCount) > RingVertexCount) || ((m_batches.back().indexCount + indexCount) > RingIndexCount))
		{
			// The size before push_back is the new batch's number. The call also flushes pending
			// lines, so their draw stands ahead of the new batch's copy.
			commandManager.pushUpdateLine3DBuffers(static_cast<uint32>(m_batches.size()));
			m_batches.push_back({});
		}

		Line3DBatchInfo& last = m_batches.back();
		// Growth may move the arrays, so these pointers hold only until the next requestBuffer.
		const Line3DBuffer buffer{ (m_vertices.data() + m_vertexCount), (m_indices.data() + m_indexCount), last.vertexCount };
		m_vertexCount += vertexCount;
		last.vertexCount += vertexCount;
		m_indexCount += indexCount;
		last.indexCount += indexCount;
		return buffer;
	}

	Line3DDrawRange Line3DBatch::updateBuffers(const uint32 batchIndex)
	{
		size_t vertexStart = 0;
		size_t indexStart = 0;

		for (uint32 i = 0; (i < batchIndex) && (i < m_batches.size()); ++i)
		{
			vertexStart += m_batches[i].vertexCount;
			indexStart += m_batches[i].indexCount;
		}

		beginUpdate();

		if (m_batches.size() <= batchIndex)
		{
			return{};
		}

		const Line3DBatchInfo& batch = m_batches[batchIndex];
		Line3DDrawRange range;

		if (const uint32 n = batch.vertexCount)
		{
			// At position 60,000 a batch of 6,000 vertices would end at 66,000, past 65,536, so it
			// goes to 0 with a discard. Ending at exactly 65,536 does not wrap.
			const bool wrap = (RingVertexCount < (m_vertexWritePos + n));

			if (wrap)
			{
				m_vertexWritePos = 0;
			}

			writeVertices((m_vertices.data() + vertexStart), n, m_vertexWritePos, wrap);
			range.baseVertex = m_vertexWritePos;
			m_vertexWritePos += n;
		}

		if (const uint32 m = batch.indexCount)
		{
			const bool wrap = (RingIndexCount < (m_indexWritePos + m));

			if (wrap)
			{
				m_indexWritePos = 0;
			}

			writeIndices((m_indices.data() + indexStart), m, m_indexWritePos, wrap);
			range.indexCount = m;
			range.startIndex = m_indexWritePos;
			m_indexWritePos += m;
		}

		return range;
	}

	void Line3DBatch::reset()
	{
		m_batches.assign(1, Line3DBatchInfo{});
		m_vertexCount = 0;
		m_indexCount = 0;
	}
}
