/*
 * Creates one dynamic vertex buffer and one dynamic index buffer, copies geometry into them
 * through mapped memory and binds them for drawing. The two upload overrides turn element counts
 * and ring positions into bytes and share one mapping path. init has to succeed before anything
 * else here is called, because the other methods use its context and buffers without checking
 * them.
 */
#include "renderer2d/d3d11/D3D11Vertex2DBatch.hpp"
#include <cstring>

namespace qrv
{
	using namespace d3d11;

	namespace
	{
		constexpr UINT VertexBufferSize = 2'097'120;
		constexpr UINT IndexBufferSize = 524'288;
	}

	bool D3D11Vertex2DBatch::init(ID3D11Device* device, ID3D11DeviceContext* context)
	{
		// Both pointers are kept raw, without a reference of their own, so the caller must keep
		// the device and context alive as long as this batch.
		m_device = device;
		m_context = context;
		m_indexBuffer.Reset();
		m_vertexBuffer.Reset();
		return ((device != nullptr) && (context != nullptr)
			&& create(m_vertexBuffer, VertexBufferSize, D3D11_BIND_VERTEX_BUFFER)
			&& create(m_indexBuffer, IndexBufferSize, D3D11_BIND_INDEX_BUFFER));
	}

	bool D3D11Vertex2DBatch::create(ComPtr<ID3D11Buffer>& buffer, const UINT byteWidth, const UINT bindFlags) const
	{
		D3D11_BUFFER_DESC desc;
		desc.ByteWidth = byteWidth;
		desc.Usage = D3D11_USAGE_DYNAMIC;
		desc.BindFlags = bindFlags;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		return SUCCEEDED(m_device->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf()));
	}

	void D3D11Vertex2DBatch::setBuffers() const
	{
		const UINT stride = sizeof(Vertex2D), offset = 0;
		m_context->IASetVertexBuffers(0, 1, m_vertexBuffer.GetAddressOf(), &stride, &offset);
		m_context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R16_UINT, 0);
	}

	void D3D11Vertex2DBatch::upload(ID3D11Buffer* buffer, const void* data, const size_t bytes, const size_t offset, const bool discard)
	{
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Discard hands out fresh memory, so draws still reading the old contents are undisturbed;
		// no-overwrite promises that bytes already in use stay untouched. A failed map drops the
		// data silently.
		if (FAILED(m_context->Map(buffer, 0, (discard ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE), 0, &mapped)) || (mapped.pData == nullptr))
		{
			return;
		}
		std::memcpy(static_cast<uint8*>(mapped.pData) + offset, data, bytes);
		m_context->Unmap(buffer, 0);
	}

	void D3D11Vertex2DBatch::uploadVertices(const Vertex2D* vertices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		upload(m_vertexBuffer.Get(), vertices, (count * sizeof(Vertex2D)), (ringPos * sizeof(Vertex2D)), discard);
	}

	void D3D11Vertex2DBatch::uploadIndices(const Vertex2D::IndexType* indices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		upload(m_indexBuffer.Get(), indices, (count * sizeof(Vertex2D::IndexType)), (ringPos * sizeof(Vertex2D::IndexType)), discard);
	}
}
