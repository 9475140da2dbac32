// D3D11Mesh: one GPU mesh of the Direct3D 11 back end: immutable buffers for a static mesh,
// CPU-writable dynamic ones for a dynamic mesh.
#pragma once
#include "platform/d3d11/D3D11.hpp"
#include "renderer3d/detail/GPUMesh.hpp"

namespace qrv
{
	class D3D11Mesh final : public GPUMesh
	{
	public:
		D3D11Mesh(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, const MeshData& meshData, bool isDynamic);

		D3D11Mesh(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, size_t vertexCount, size_t triangleCount);

		~D3D11Mesh() override;

		void bindToContext() override;

	private:
		d3d11::ID3D11DeviceContext* m_context = nullptr;

		d3d11::ComPtr<d3d11::ID3D11Buffer> m_vertexBuffer;

		d3d11::ComPtr<d3d11::ID3D11Buffer> m_indexBuffer;

		void initBuffers(d3d11::ID3D11Device* device, const Vertex3D* vertices, const TriangleIndex32* indices);

		bool writeVertices(size_t offset, const Vertex3D* vertices, size_t count, bool whole) override;

		bool writeIndices(const TriangleIndex32* indices) override;
	};
}
