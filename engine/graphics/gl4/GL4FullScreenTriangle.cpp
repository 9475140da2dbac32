/*
 * Draws three vertices without any vertex data into framebuffer 0, using two separable programs
 * joined by a pipeline object. The constructor makes the GL objects once and draw() reuses them.
 * Sampler, blend and rasterizer settings go through the shared state objects instead of direct GL
 * calls, so their cached copies still match GL for the next draw.
 */
#include "graphics/gl4/GL4FullScreenTriangle.hpp"
#include <GL/glew.h>
#include "base/Error.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/gl4/GL4ShaderProgram.hpp"

namespace qrv
{
	GL4FullScreenTriangle::GL4FullScreenTriangle(GL4BlendState& blend, GL4RasterizerState& rasterizer, GL4SamplerState& sampler)
		: m_blend{ blend }, m_rasterizer{ rasterizer }, m_sampler{ sampler }
	{
		m_vertexProgram = detail::CreateGL4ResourceProgram(GL_VERTEX_SHADER, U"engine/shader/glsl/fullscreen_triangle.vert", nullptr, 0);
		m_pixelProgram = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/fullscreen_triangle.frag", nullptr, 0);

		if ((not m_vertexProgram) || (not m_pixelProgram))
		{
			// glDeleteProgram ignores 0, so this frees whichever program was made; the destructor
			// does not run after a throw.
			glDeleteProgram(m_vertexProgram);
			glDeleteProgram(m_pixelProgram);
			throw EngineError{ U"GL4FullScreenTriangle: the fullscreen_triangle programs failed" };
		}

		glGenProgramPipelines(1, &m_pipeline);
		glGenVertexArrays(1, &m_emptyVAO);
	}

	GL4FullScreenTriangle::~GL4FullScreenTriangle()
	{
		glDeleteVertexArrays(1, &m_emptyVAO);
		glDeleteProgramPipelines(1, &m_pipeline);
		glDeleteProgram(m_vertexProgram);
		glDeleteProgram(m_pixelProgram);
	}

	void GL4FullScreenTriangle::draw(const Rect& viewport, const bool linearFilter)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
		m_sampler.setPS(0, SamplerState{ linearFilter ? SamplerState::ClampLinear : SamplerState::ClampNearest });
		m_blend.set(BlendState{}.withEnable(false));
		m_rasterizer.set(RasterizerState{ RasterizerState::Default2D });
		glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, m_vertexProgram);
		glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, m_pixelProgram);
		// A program set by glUseProgram would take precedence over the bound pipeline.
		glUseProgram(0);
		glBindProgramPipeline(m_pipeline);
		// The core profile refuses to draw without a bound vertex array, even one with no
		// attributes.
		glBindVertexArray(m_emptyVAO);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glDrawArrays(GL_TRIANGLES, 0, 3);
		glBindVertexArray(0);
		CheckOpenGLError();
	}
}
