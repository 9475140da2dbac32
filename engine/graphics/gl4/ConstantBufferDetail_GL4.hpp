// ConstantBufferDetail_GL4: a GL uniform buffer, made on first use. A use on another thread is run
// by the owner of the GL context (the engine main thread) while its caller waits, and a buffer
// whose last copy goes there is deleted by the owner later.
#pragma once
#include <memory>
#include "base/Common.hpp"
#include "graphics/detail/IConstantBufferDetail.hpp"

namespace qrv
{
	class ConstantBufferDetail_GL4 final : public IConstantBufferDetail
	{
	public:
		explicit ConstantBufferDetail_GL4(size_t size) noexcept;

		~ConstantBufferDetail_GL4() override;

		bool update(const void* data, size_t size) override;

		/// The buffer name for binding, made first when there is none.
		[[nodiscard]] uint32 getHandle();

	private:
		class Deletion;

		size_t m_size = 0;

		uint32 m_buffer = 0;

		// Made with the buffer.
		std::unique_ptr<Deletion> m_deletion;

		void init();
	};
}
