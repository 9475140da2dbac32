#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include <GL/glew.h>
#include "platform/gl/GLContext.hpp"

namespace qrv
{
	ConstantBufferDetail_GL4::~ConstantBufferDetail_GL4()
	{
		if (m_buffer && gl::IsContextCurrent())
		{
			glDeleteBuffers(1, &m_buffer);
		}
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
		if (m_buffer == 0)
		{
			init();
		}

		return m_buffer;
	}
}
