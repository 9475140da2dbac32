// Line3DBatch: the 3D line segments of one frame. CPU arrays that grow by doubling (up to
// 4,194,304 vertices and indices a frame), cut into batches that fit the GPU rings of 65,536
// vertices and 65,536 indices; each batch is copied into the rings just before it is drawn. The
// CPU side and the ring rules are shared; a back end supplies the copies and the bind
// (gl4/GL4Line3DBatch, d3d11/D3D11Line3DBatch).
#pragma once
#include "base/Array.hpp"
#include "base/detail/AlignedAllocator.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	class Renderer3DCommandManager;

	struct alignas(32) Line3DVertex
	{
		Float4 pos;

		Float4 color;
	};

	static_assert(sizeof(Line3DVertex) == 32);

	struct Line3DBatchInfo
	{
		uint32 vertexCount = 0;

		uint32 indexCount = 0;
	};

	/// Room for one primitive; all null and 0 when none can be had.
	struct Line3DBuffer
	{
		Line3DVertex* pVertex = nullptr;

		uint32* pIndex = nullptr;

		/// The position within the current batch of the first vertex handed out.
		uint32 indexOffset = 0;
	};

	struct Line3DDrawRange
	{
		uint32 indexCount = 0;

		uint32 startIndex = 0;

		uint32 baseVertex = 0;
	};

	class Line3DBatch
	{
	public:
		static constexpr uint32 MaxVertexCount = 4'194'304;
		static constexpr uint32 MaxIndexCount = 4'194'304;
		static constexpr uint32 RingVertexCount = 65'536;
		static constexpr uint32 RingIndexCount = 65'536;
		static constexpr uint32 InitialVertexCapacity = 4'096;
		static constexpr uint32 InitialIndexCapacity = 32'768;

		Line3DBatch();

		virtual ~Line3DBatch() = default;

		Line3DBatch(const Line3DBatch&) = delete;

		Line3DBatch& operator=(const Line3DBatch&) = delete;

		/// Room for vertexCount vertices and indexCount indices; opens a new batch (recorded through
		/// the command manager) when the current one would outgrow the rings.
		[[nodiscard]] Line3DBuffer requestBuffer(uint32 vertexCount, uint32 indexCount, Renderer3DCommandManager& commandManager);

		/// Copies one batch into the rings.
		Line3DDrawRange updateBuffers(uint32 batchIndex);

		/// Binds the ring buffers for the next line draw.
		virtual void setBuffers() = 0;

		/// One empty batch; the arrays keep their size, the ring positions stay.
		void reset();

		[[nodiscard]] size_t vertexCapacity() const noexcept { return m_vertices.size(); }

		[[nodiscard]] size_t indexCapacity() const noexcept { return m_indices.size(); }

		[[nodiscard]] const Array<Line3DBatchInfo>& batches() const noexcept { return m_batches; }

		[[nodiscard]] uint32 vertexWritePosition() const noexcept { return m_vertexWritePos; }

		[[nodiscard]] uint32 indexWritePosition() const noexcept { return m_indexWritePos; }

	protected:
		/// Before a batch's copies (even of an empty batch).
		virtual void beginUpdate() {}

		/// Copies count vertices to ring position ringPos; discard drops the old storage first.
		virtual void writeVertices(const Line3DVertex* vertices, uint32 count, uint32 ringPos, bool discard) = 0;

		virtual void writeIndices(const uint32* indices, uint32 count, uint32 ringPos, bool discard) = 0;

	private:
		Array<Line3DVertex> m_vertices;

		uint32 m_vertexCount = 0;

		// 32-byte aligned, as the vertices are by their type.
		Array<uint32, detail::AlignedAllocator<uint32, 32>> m_indices;

		uint32 m_indexCount = 0;

		Array<Line3DBatchInfo> m_batches;

		uint32 m_vertexWritePos = 0;

		uint32 m_indexWritePos = 0;
	};
}
