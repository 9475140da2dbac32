// D3D11Line3DBatch: the line rings as two dynamic buffers, written with no-overwrite maps and
// discarded on a wrap.
#pragma once
#include "platform/d3d11/D3D11.hpp"
#include "renderer3d/detail/Line3DBatch.hpp"

namespace qrv
{
	// Supplies the GPU side of the ring; positions and wraps are decided by the base class.
	class D3D11Line3DBatch final : public Line3DBatch
	{
	public:
		~D3D11Line3DBatch() override;

		// Must succeed before lines are written or bound. Returns false for a null device or a
		// failed buffer.
		[[nodiscard]] bool init(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context);

		void setBuffers() override;

	private:
		d3d11::ID3D11Device* m_device = nullptr;

		d3d11::ID3D11DeviceContext* m_context = nullptr;

		d3d11::ComPtr<d3d11::ID3D11Buffer> m_vertexBuffer;

		d3d11::ComPtr<d3d11::ID3D11Buffer> m_indexBuffer;

		// Takes bytes, unlike the two callers below, whose count and ringPos are in elements.
		void write(d3d11::ID3D11Buffer* buffer, const void* data, size_t bytes, size_t offset, bool discard);

		void writeVertices(const Line3DVertex* vertices, uint32 count, uint32 ringPos, bool discard) override;

		void writeIndices(const uint32* indices, uint32 count, uint32 ringPos, bool discard) override;
	};
}
