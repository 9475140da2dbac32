// ConstantBufferDetail_D3D11: a dynamic constant buffer with CPU write access, made on first use on
// the Direct3D 11 renderer's device (on whichever thread first uses it: the device's creations are
// free-threaded), written with write-discard maps. The map of an update on another thread is run
// by the engine thread, whose immediate context it is, while its caller waits.
#pragma once
#include <atomic>
#include "graphics/detail/IConstantBufferDetail.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	class ConstantBufferDetail_D3D11 final : public IConstantBufferDetail
	{
	public:
		explicit ConstantBufferDetail_D3D11(size_t size) noexcept
			: m_size{ size } {}

		~ConstantBufferDetail_D3D11() override;

		ConstantBufferDetail_D3D11(const ConstantBufferDetail_D3D11&) = delete;

		ConstantBufferDetail_D3D11& operator=(const ConstantBufferDetail_D3D11&) = delete;

		/// Writes at most the buffer's size; false when the buffer cannot be made or mapped.
		bool update(const void* data, size_t size) override;

		/// The buffer for binding, made first when there is none (null when that fails). Any thread.
		[[nodiscard]] d3d11::ID3D11Buffer* getBuffer();

	private:
		size_t m_size = 0;
		// Owned; two threads' first uses may race to make it, and one keeps its own.
		std::atomic<d3d11::ID3D11Buffer*> m_buffer{ nullptr };

		bool map(const void* data, size_t size);
	};
}
