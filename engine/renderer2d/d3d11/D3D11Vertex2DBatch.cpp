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
		m_context = context;
		m_vertexBuffer.Reset();
		m_indexBuffer.Reset();
		D3D11_BUFFER_DESC desc;
		desc.ByteWidth = VertexBufferSize;
		desc.Usage = D3D11_USAGE_DYNAMIC;
		desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		if (FAILED(device->CreateBuffer(&desc, nullptr, m_vertexBuffer.ReleaseAndGetAddressOf())))
		{
			return false;
		}
		desc.ByteWidth = IndexBufferSize;
		desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
		return SUCCEEDED(device->CreateBuffer(&desc, nullptr, m_indexBuffer.ReleaseAndGetAddressOf()));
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
