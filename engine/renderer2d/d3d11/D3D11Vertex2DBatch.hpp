// D3D11Vertex2DBatch: the 2D vertex batch over two dynamic Direct3D 11 buffers written as rings
// (write-no-overwrite behind the previous upload, write-discard when a ring restarts).
#pragma once
#include "platform/d3d11/D3D11.hpp"
#include "renderer2d/detail/Vertex2DBatch.hpp"

namespace qrv
{
	class D3D11Vertex2DBatch final : public Vertex2DBatch
	{
	public:
		/// Keeps the device and the context and makes both buffers (any earlier ones released);
		/// false when either cannot be made.
		[[nodiscard]] bool init(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context);

		/// Binds both buffers to the input assembler.
		void setBuffers() const;

	protected:
		void uploadVertices(const Vertex2D* vertices, uint32 count, uint32 ringPos, bool discard) override;

		void uploadIndices(const Vertex2D::IndexType* indices, uint32 count, uint32 ringPos, bool discard) override;

	private:
		d3d11::ID3D11Device* m_device = nullptr;
		d3d11::ID3D11DeviceContext* m_context = nullptr;
		d3d11::ComPtr<d3d11::ID3D11Buffer> m_vertexBuffer;
		d3d11::ComPtr<d3d11::ID3D11Buffer> m_indexBuffer;

		[[nodiscard]] bool create(d3d11::ComPtr<d3d11::ID3D11Buffer>& buffer, d3d11::UINT byteWidth, d3d11::UINT bindFlags) const;

		void upload(d3d11::ID3D11Buffer* buffer, const void* data, size_t bytes, size_t offset, bool discard);
	};
}
