#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include <GL/glew.h>
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "kernel/EngineInstance.hpp"
#include "platform/gl/GLContext.hpp"

namespace qrv
{
	namespace
	{
		void DeleteBuffer(const GLuint buffer)
		{
			if (gl::IsContextCurrent())
			{
				glDeleteBuffers(1, &buffer);
			}
		}
	}

	// The deletion of a buffer, made with it: a destructor on another thread posts it to the owner
	// without allocating.
	class ConstantBufferDetail_GL4::Deletion final : public detail::OwnerThreadDestructible
	{
	public:
		GLuint buffer = 0;

		~Deletion() override
		{
			DeleteBuffer(buffer);
		}
	};

	ConstantBufferDetail_GL4::ConstantBufferDetail_GL4(const size_t size) noexcept
		: m_size{ size } {}

	ConstantBufferDetail_GL4::~ConstantBufferDetail_GL4()
	{
		if (not m_deletion)
		{
			return;
		}

		// The last copy of a buffer may go on any thread; only the context's owner can delete it.
		// Once the engine's teardown has begun, another thread leaves the buffer to the context.
		const detail::EngineCall call;
		m_deletion->buffer = m_buffer;
		detail::DestroyOnOwner((call ? detail::EngineOwnerThreadQueue() : nullptr), std::move(m_deletion));
	}

	void ConstantBufferDetail_GL4::init()
	{
		m_deletion = std::make_unique<Deletion>();
		glGenBuffers(1, &m_buffer);
		glBindBuffer(GL_UNIFORM_BUFFER, m_buffer);
		glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(m_size), nullptr, GL_DYNAMIC_DRAW);
		glBindBuffer(GL_UNIFORM_BUFFER, 0);
	}

	bool ConstantBufferDetail_GL4::update(const void* data, const size_t size)
	{
		if (detail::OwnerThreadQueue* const queue = detail::EngineOwnerThreadQueue(); not detail::OnOwnerThread(queue))
		{
			return detail::RunOnOwner(queue, false, [&] { return update(data, size); });
		}

		if (m_buffer == 0)
		{
			init();
		}

		glBindBuffer(GL_UNIFORM_BUFFER, m_buffer);
		glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(size), data);
		glBindBuffer(GL_UNIFORM_BUFFER, 0);
		return true;
	}

	uint32 ConstantBufferDetail_GL4::getHandle()
	{
		if (detail::OwnerThreadQueue* const queue = detail::EngineOwnerThreadQueue(); not detail::OnOwnerThread(queue))
		{
			return detail::RunOnOwner(queue, uint32{ 0 }, [&] { return getHandle(); });
		}

		if (m_buffer == 0)
		{
			init();
		}

		return m_buffer;
	}
}
