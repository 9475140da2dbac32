#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include <GL/glew.h>
#include "graphics/detail/OwnerThreadQueue.hpp"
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

	ConstantBufferDetail_GL4::~ConstantBufferDetail_GL4()
	{
		if (m_buffer == 0)
		{
			return;
		}

		// The last copy of a buffer may go on any thread; only the context's owner can delete it.
		detail::ReleaseOnOwner(detail::EngineOwnerThreadQueue(), [buffer = m_buffer] { DeleteBuffer(buffer); });
	}

	void ConstantBufferDetail_GL4::init()
	{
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
