/*
 * Keeps line vertices and indices in two dynamic GPU buffers used as rings. The base class chooses
 * the ring position and whether to discard; the code here turns element positions into bytes and
 * copies the data in through a map. setBuffers() must run before a line draw, because meshes bind
 * their own buffers to the same input slots.
 */
#include "renderer3d/d3d11/D3D11Line3DBatch.hpp"
#include <cstring>

namespace qrv
{
	using namespace d3d11;

	D3D11Line3DBatch::~D3D11Line3DBatch()
	{
		m_indexBuffer.Reset();
		m_vertexBuffer.Reset();
	}

	bool D3D11Line3DBatch::init(ID3D11Device* device, ID3D11DeviceContext* context)
	{
		m_device = device;
		m_context = context;

		// Reported as a failure, so the caller can stop before a write maps a missing buffer.
		if (device == nullptr)
		{
			return false;
		}

		D3D11_BUFFER_DESC desc;
		desc.ByteWidth = (RingVertexCount * sizeof(Line3DVertex));
		desc.Usage = D3D11_USAGE_DYNAMIC;
		desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;

		if (FAILED(device->CreateBuffer(&desc, nullptr, m_vertexBuffer.ReleaseAndGetAddressOf())))
		{
			return false;
		}

		// The description is reused: only the size and the bind flag differ, and the index buffer
		// stays dynamic and CPU-writable.
		desc.ByteWidth = (RingIndexCount * sizeof(uint32));
		desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
		return SUCCEEDED(device->CreateBuffer(&desc, nullptr, m_indexBuffer.ReleaseAndGetAddressOf()));
	}

	void D3D11Line3DBatch::setBuffers()
	{
		const UINT stride = sizeof(Line3DVertex);
		const UINT offset = 0;
		m_context->IASetVertexBuffers(0, 1, m_vertexBuffer.GetAddressOf(), &stride, &offset);
		m_context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
	}

	// No-overwrite promises the driver that bytes the GPU may still read are left alone, so the
	// caller must pass an unused range; discard gives up the old contents instead. If the map
	// fails, the data is dropped without a report.
	void D3D11Line3DBatch::write(ID3D11Buffer* buffer, const void* data, const size_t bytes, const size_t offset, const bool discard)
	{
		D3D11_MAPPED_SUBRESOURCE mapped;

		if (FAILED(m_context->Map(buffer, 0, (discard ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE), 0, &mapped))
			|| (mapped.pData == nullptr))
		{
			return;
		}

		std::memcpy(static_cast<uint8*>(mapped.pData) + offset, data, bytes);
		m_context->Unmap(buffer, 0);
	}

	void D3D11Line3DBatch::writeVertices(const Line3DVertex* vertices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		write(m_vertexBuffer.Get(), vertices, (size_t{ count } * sizeof(Line3DVertex)), (size_t{ ringPos } * sizeof(Line3DVertex)), discard);
	}

	void D3D11Line3DBatch::writeIndices(const uint32* indices, const uint32 count, const uint32 ringPos, const bool discard)
	{
		write(m_indexBuffer.Get(), indices, (size_t{ count } * sizeof(uint32)), (size_t{ ringPos } * sizeof(uint32)), discard);
	}
}
