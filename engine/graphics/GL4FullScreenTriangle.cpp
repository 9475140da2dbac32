/*
 * Copies an already bound texture into a rectangle of the window's framebuffer. The constructor
 * loads two separate shader programs, joins them in a program pipeline and makes a vertex array;
 * draw then sets viewport and states and issues three vertices. An OpenGL context must be current
 * for construction, drawing and destruction.
 */
#include "graphics/GL4FullScreenTriangle.hpp"
#include <cmath>
#include <GL/glew.h>
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "base/TextReader.hpp"
#include "graphics/GL4RenderStates.hpp"
#include "graphics/GL4ShaderProgram.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		std::unique_ptr<GL4ShaderProgram> Load(const GL4ShaderProgram::Stage stage, const String& path)
		{
			TextReader reader{ Resource(path) };

			if (not reader)
			{
				throw EngineError{ U"GL4FullScreenTriangle: `" + path + U"` not found" };
			}

			auto program = std::make_unique<GL4ShaderProgram>(stage, reader.readAll(), Array<UniformBlockBinding>{});

			if (not program->isInitialized())
			{
				throw EngineError{ U"GL4FullScreenTriangle: `" + path + U"` failed to compile" };
			}

			return program;
		}
	}

	GL4FullScreenTriangle::GL4FullScreenTriangle()
	{
		// The shaders load before any OpenGL name is made here: if Load throws, the destructor
		// does not run, and the two shader pointers clean up after themselves.
		m_vertexShader = Load(GL4ShaderProgram::Stage::Vertex, U"engine/shader/glsl/fullscreen_triangle.vert");
		m_pixelShader = Load(GL4ShaderProgram::Stage::Pixel, U"engine/shader/glsl/fullscreen_triangle.frag");
		m_pixelShader->setSamplers(0);

		glGenProgramPipelines(1, &m_pipeline);
		glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, m_vertexShader->getProgram());
		glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, m_pixelShader->getProgram());
		// A core profile context refuses to draw without a bound vertex array, even one with no
		// attributes.
		glGenVertexArrays(1, &m_vertexArray);
	}

	GL4FullScreenTriangle::~GL4FullScreenTriangle()
	{
		if (m_vertexArray)
		{
			glDeleteVertexArrays(1, &m_vertexArray);
		}

		if (m_pipeline)
		{
			glDeleteProgramPipelines(1, &m_pipeline);
		}
	}

	void GL4FullScreenTriangle::draw(GL4BlendState& blend, GL4RasterizerState& rasterizer, GL4SamplerState& sampler,
		const TextureFilter filter, const RectF& rect, const int32 framebufferHeight)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		const GLint x = static_cast<GLint>(rect.x);
		const GLint w = static_cast<GLint>(rect.w);
		const GLint h = static_cast<GLint>(rect.h);
		// OpenGL measures the viewport from the bottom edge, so y is flipped: in a framebuffer 720
		// high, a rectangle at y 20 with height 600 gets 720 - 20 - 600 = 100.
		const GLint y = (framebufferHeight - static_cast<GLint>(rect.y) - h);
		glViewport(x, y, w, h);

		sampler.setPS(0, SamplerState{ (filter == TextureFilter::Linear) ? SamplerState::ClampLinear : SamplerState::ClampNearest });
		blend.set(BlendState{ BlendState::Default2D }.withEnable(false));
		rasterizer.set(RasterizerState{ RasterizerState::SolidCullNone });

		// A program made current with glUseProgram takes precedence over a bound pipeline, so it
		// is cleared first.
		glUseProgram(0);
		glBindProgramPipeline(m_pipeline);
		glBindVertexArray(m_vertexArray);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glDrawArrays(GL_TRIANGLES, 0, 3);
		glBindVertexArray(0);
		glBindProgramPipeline(0);

		CheckOpenGLError();
	}
}
