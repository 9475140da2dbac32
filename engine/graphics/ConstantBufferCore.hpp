// ConstantBufferCore: the untyped core of ConstantBuffer<T>. It owns the GPU side for the active
// renderer (chosen from the renderer option when the core is made); copies share one GPU buffer,
// which is made on first use, so cores may be made before the graphics device exists.
#pragma once
#include <memory>
#include "base/Common.hpp"

namespace qrv
{
	class IConstantBufferDetail;

	/// The untyped GPU side of a constant buffer, for the active renderer; copies share one buffer, made on first use.
	class ConstantBufferCore
	{
	public:
		/// A core for a block of the given size in bytes.
		explicit ConstantBufferCore(size_t size);

		/// With a detail of the caller's choice (another back end's, or a test's).
		ConstantBufferCore(size_t size, std::unique_ptr<IConstantBufferDetail>&& detail);

		/// Uploads size bytes of data; false if the buffer could not be made or written.
		bool update(const void* data, size_t size) const;

		/// Uploads numVectors 16-byte vectors of recorded data, but never more than the buffer holds.
		bool updateVectors(const float* data, uint32 numVectors) const;

		/// Size of the block in bytes.
		[[nodiscard]] size_t size() const noexcept { return m_size; }

		/// The back end's buffer.
		[[nodiscard]] IConstantBufferDetail* getDetail() const noexcept { return m_detail.get(); }

	private:
		std::shared_ptr<IConstantBufferDetail> m_detail;

		size_t m_size = 0;
	};
}
