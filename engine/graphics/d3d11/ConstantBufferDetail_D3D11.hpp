// ConstantBufferDetail_D3D11: a dynamic constant buffer with CPU write access, made on first use on
// the Direct3D 11 renderer's device, written with write-discard maps. An update on another thread
// is run by the engine thread while its caller waits.
#pragma once
#include "graphics/detail/IConstantBufferDetail.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	class ConstantBufferDetail_D3D11 final : public IConstantBufferDetail
	{
	public:
		explicit ConstantBufferDetail_D3D11(size_t size) noexcept
			: m_size{ size } {}

		/// Writes at most the buffer's size; false when the buffer cannot be made or mapped.
		bool update(const void* data, size_t size) override;

		/// The buffer for binding, made first when there is none (null when that fails).
		[[nodiscard]] d3d11::ID3D11Buffer* getBuffer();

	private:
		size_t m_size = 0;
		d3d11::ComPtr<d3d11::ID3D11Buffer> m_buffer;
	};
}
