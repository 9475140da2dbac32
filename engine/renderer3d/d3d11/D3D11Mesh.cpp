/*
 * Holds one mesh as a vertex and an index buffer. Both constructors go through initBuffers(),
 * which sets m_initialized only when the two buffers exist. Later writes map a buffer and copy
 * into it, and bindToContext() makes the pair the input of the following indexed draws.
 */
#include "renderer3d/d3d11/D3D11Mesh.hpp"
#include <cstring>

namespace qrv
{
	using namespace d3d11;

	D3D11Mesh::D3D11Mesh(ID3D11Device* device, ID3D11DeviceContext* context, const MeshData& meshData, const bool isDynamic)
		: GPUMesh{ meshData, isDynamic }
		, m_context{ context }
	{
		initBuffers(device, meshData.vertices.data(), meshData.indices.data());
	}

	// Sizes the buffers without filling them; the contents are undefined until they are written.
	D3D11Mesh::D3D11Mesh(ID3D11Device* device, ID3D11DeviceContext* context, const size_t vertexCount, const size_t triangleCount)
		: GPUMesh{ vertexCount, triangleCount }
		, m_context{ context }
	{
		initBuffers(device, nullptr, nullptr);
	}

	D3D11Mesh::~D3D11Mesh()
	{
		m_indexBuffer.Reset();
		m_vertexBuffer.Reset();
	}

	// A null device or a failed creation returns early and leaves m_initialized unset. Null data
	// leaves a buffer unfilled, which Direct3D refuses for immutable usage, so m_isDynamic must be
	// set in that case.
	void D3D11Mesh::initBuffers(ID3D11Device* device, const Vertex3D* vertices, const TriangleIndex32* indices)
	{
		if (device == nullptr)
		{
			return;
		}

		D3D11_BUFFER_DESC desc;
		desc.ByteWidth = (m_vertexCount * VertexStride);
		desc.Usage = (m_isDynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_IMMUTABLE);
		desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
		desc.CPUAccessFlags = (m_isDynamic ? D3D11_CPU_ACCESS_WRITE : 0);
		desc.MiscFlags = 0;

		D3D11_SUBRESOURCE_DATA data;
		data.pSysMem = vertices;

		if (FAILED(device->CreateBuffer(&desc, (vertices ? &data : nullptr), m_vertexBuffer.ReleaseAndGetAddressOf())))
		{
			return;
		}

		// m_indexCount counts single 32-bit indices: 36 of them take 144 bytes. Usage and access
		// flags carry over from the vertex buffer.
		desc.ByteWidth = (m_indexCount * sizeof(uint32));
		desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
		data.pSysMem = indices;

		if (FAILED(device->CreateBuffer(&desc, (indices ? &data : nullptr), m_indexBuffer.ReleaseAndGetAddressOf())))
		{
			return;
		}

		m_initialized = true;
	}

	// offset and count are in vertices. With whole set, the old contents are discarded, so the
	// caller must supply the full buffer or the remainder becomes undefined.
	bool D3D11Mesh::writeVertices(const size_t offset, const Vertex3D* vertices, const size_t count, const bool whole)
	{
		// A part of the buffer is written without discarding the rest.
		D3D11_MAPPED_SUBRESOURCE mapped;

		if (FAILED(m_context->Map(m_vertexBuffer.Get(), 0, (whole ? D3D11_MAP_WRITE_DISCARD : D3D11_MAP_WRITE_NO_OVERWRITE), 0, &mapped))
			|| (mapped.pData == nullptr))
		{
			return false;
		}

		std::memcpy(static_cast<uint8*>(mapped.pData) + (offset * VertexStride), vertices, (count * VertexStride));
		m_context->Unmap(m_vertexBuffer.Get(), 0);
		return true;
	}

	// Replaces the full index buffer: the map discards the old contents, and indices must hold
	// m_indexCount values.
	bool D3D11Mesh::writeIndices(const TriangleIndex32* indices)
	{
		D3D11_MAPPED_SUBRESOURCE mapped;

		if (FAILED(m_context->Map(m_indexBuffer.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)) || (mapped.pData == nullptr))
		{
			return false;
		}

		std::memcpy(mapped.pData, indices, (m_indexCount * sizeof(uint32)));
		m_context->Unmap(m_indexBuffer.Get(), 0);
		return true;
	}

	void D3D11Mesh::bindToContext()
	{
		const UINT stride = VertexStride;
		const UINT offset = 0;
		m_context->IASetVertexBuffers(0, 1, m_vertexBuffer.GetAddressOf(), &stride, &offset);
		// The format must match the 32-bit indices written above.
		m_context->IASetIndexBuffer(m_indexBuffer.Get(), DXGI_FORMAT_R32_UINT, 0);
	}
}
