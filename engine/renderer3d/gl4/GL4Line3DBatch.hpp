// GL4Line3DBatch: the line rings as one vertex array object (position 0 and colour 1, four floats
// each, stride 32) with its index buffer; written through unsynchronised mappings, orphaned on a wrap.
#pragma once
#include "renderer3d/detail/Line3DBatch.hpp"

namespace qrv
{
	class GL4Line3DBatch final : public Line3DBatch
	{
	public:
		~GL4Line3DBatch() override;

		[[nodiscard]] bool init();

		void setBuffers() override;

	private:
		uint32 m_vertexArray = 0;

		uint32 m_vertexBuffer = 0;

		uint32 m_indexBuffer = 0;

		void beginUpdate() override;

		void writeVertices(const Line3DVertex* vertices, uint32 count, uint32 ringPos, bool discard) override;

		void writeIndices(const uint32* indices, uint32 count, uint32 ringPos, bool discard) override;
	};
}
