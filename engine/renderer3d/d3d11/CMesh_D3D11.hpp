// The Direct3D 11 mesh component: D3D11Mesh records over the renderer's device and immediate
// context, taken in init. The device makes buffers on any thread, so a creation answers at once
// wherever it is made (the engine thread makes their GL part before anything draws them).
#pragma once
#include "renderer3d/detail/MeshComponentBase.hpp"
#include "renderer3d/d3d11/D3D11Mesh.hpp"

namespace qrv
{
	class CRenderer_D3D11;

	class CMesh_D3D11 final : public MeshComponentBase<D3D11Mesh>
	{
	public:
		void init() override;

	private:
		CRenderer_D3D11* m_renderer = nullptr;

		d3d11::ID3D11Device* m_device = nullptr;

		d3d11::ID3D11DeviceContext* m_context = nullptr;

		std::unique_ptr<D3D11Mesh> makeRecord(const MeshData& meshData, bool isDynamic) override;

		std::unique_ptr<D3D11Mesh> makeEmptyRecord(size_t vertexCount, size_t triangleCount) override;

		[[nodiscard]] bool makesRecordsOnAnyThread() const noexcept override { return true; }
	};
}
