// IConstantBufferDetail: the GPU side of a constant buffer, one implementation per back end.
#pragma once
#include <cstddef>

namespace qrv
{
	class IConstantBufferDetail
	{
	public:
		virtual ~IConstantBufferDetail() = default;

		/// Writes `size` bytes from the start of the buffer, making the buffer first when needed.
		virtual bool update(const void* data, size_t size) = 0;
	};
}
