/*
 * Builds an off-screen OpenGL 4.1 core scene that 2D drawing can target and tests can read back as
 * an image. The constructor switches the engine option to OpenGL, then makes the window, the
 * context, the state appliers and a texture-backed framebuffer, stopping at the first step that
 * fails. The appliers and every GL call need that context, so check isValid() before using the
 * other members. Textures are kept as pairs of engine handle and GL name, which lets the
 * renderer's texture ids be resolved later. The destructor undoes the setup in reverse.
 */
#include "fakes/GLTestContext.hpp"
#include <GL/glew.h>
#include <SDL.h>
#include "fakes/FakeTexture.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "renderer2d/detail/TextureID.hpp"
#include "support/SDLStart.hpp"

namespace qrv::fakes
{
	// Only declared in the header, so the appliers' types stay out of it; the destructor must be
	// defined here, where unique_ptr can see the full type.
	struct GLTestContext::States
	{
		GL4BlendState blend;

		GL4RasterizerState rasterizer;

		GL4DepthStencilState depthStencil;

		GL4SamplerState sampler;

		// The OpenGL shader component without the engine's own shaders.
		CShader_GL4 shaders;
	};

	// The previous option is read in the initializer list, before the body overwrites it. An early
	// return leaves m_context null, and the destructor then skips all GL cleanup.
	GLTestContext::GLTestContext(const Point sceneSize)
		: m_sceneSize{ sceneSize }
		, m_previousOption{ detail::GetRendererOption() }
	{
		// Standing in for the OpenGL device: constant buffers made meanwhile are OpenGL buffers.
		detail::SetEngineOption(EngineOption::Renderer::OpenGL);

		if (test::StartSDL(SDL_INIT_VIDEO) != 0)
		{
			return;
		}

		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
		SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
		SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
		SDL_Window* window = SDL_CreateWindow("renderer2d", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
			sceneSize.x, sceneSize.y, (SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));

		if (not window)
		{
			return;
		}

		// Stored before the context is tried, so the destructor destroys the window even when a
		// later step fails.
		m_window = window;
		SDL_GLContext context = SDL_GL_CreateContext(window);

		if (not context)
		{
			return;
		}

		SDL_GL_MakeCurrent(window, context);
		SDL_GL_SetSwapInterval(0);
		// In a core profile GLEW may otherwise leave entry points unloaded, because it relies on
		// the old extension string.
		glewExperimental = GL_TRUE;

		if (glewInit() != GLEW_OK)
		{
			// m_context is still null here, so the destructor would not delete this context.
			SDL_GL_DeleteContext(context);
			return;
		}

		// glewInit can leave an invalid-enum error behind in a core profile; reading it keeps it
		// out of later error checks.
		glGetError();
		m_context = context;
		m_states = std::make_unique<States>();
		m_states->shaders.initRecords();

		glGenTextures(1, &m_sceneTexture);
		glBindTexture(GL_TEXTURE_2D, m_sceneTexture);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneSize.x, sceneSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
		// The default minifying filter expects mipmaps, and with level 0 alone the texture would
		// be incomplete.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
		glGenFramebuffers(1, &m_framebuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_sceneTexture, 0);
		clearScene(ColorF{ 0, 0, 0, 0 });
	}

	GLTestContext::~GLTestContext()
	{
		if (m_context)
		{
			// Texture handles and appliers go while the context still exists, so any GL calls in
			// their destructors have one.
			m_textures.clear();
			m_states.reset();
			glDeleteFramebuffers(1, &m_framebuffer);
			glDeleteTextures(1, &m_sceneTexture);
			SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
		}

		if (m_window)
		{
			SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
		}

		SDL_QuitSubSystem(SDL_INIT_VIDEO);
		detail::SetEngineOption(m_previousOption);
	}

	CShader_GL4& GLTestContext::getShaders()
	{
		return m_states->shaders;
	}

	// Leaves the new texture bound to the active unit, which createMippedTexture relies on.
	Texture GLTestContext::createTexture(const Image& image, const bool pointSampled)
	{
		GLuint name = 0;
		glGenTextures(1, &name);
		glBindTexture(GL_TEXTURE_2D, name);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image[0]);
		// Level 0 is the only level uploaded, so sampling must not look for others.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		const GLint filter = (pointSampled ? GL_NEAREST : GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
		const FakeTexture texture;
		m_textures.emplace_back(texture, name);
		return texture;
	}

	Texture GLTestContext::createMippedTexture(const Image& image, const Array<Image>& mipmaps)
	{
		if (image.isEmpty())
		{
			return Texture{ detail::UncheckedNullTexture{} };
		}

		const Texture texture = createTexture(image, false);
		// Two mipmaps give a maximum level of 2: mipmaps[0] fills level 1 and mipmaps[1] level 2.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mipmaps.size()));

		for (size_t level = 0; level < mipmaps.size(); ++level)
		{
			const Image& mip = mipmaps[level];
			glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level + 1), GL_RGBA8, mip.width(), mip.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, mip[0]);
		}

		return texture;
	}

	uint32 GLTestContext::getTextureName(const TextureID id) const
	{
		for (const auto& entry : m_textures)
		{
			if (qrv::detail::TextureID(entry.first) == id)
			{
				return entry.second;
			}
		}

		// 0 is GL's name for no texture, returned for an id that was not made here.
		return 0;
	}

	void GLTestContext::setBlendState(const BlendState& state)
	{
		m_states->blend.set(state);
	}

	void GLTestContext::setRasterizerState(const RasterizerState& state)
	{
		m_states->rasterizer.set(state);
	}

	void GLTestContext::setDepthStencilState(const DepthStencilState& state)
	{
		m_states->depthStencil.set(state);
	}

	void GLTestContext::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (stage == ShaderStage::Vertex)
		{
			m_states->sampler.setVS(slot, state);
		}
		else
		{
			m_states->sampler.setPS(slot, state);
		}
	}

	void GLTestContext::bindSceneFramebuffer()
	{
		glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
	}

	void GLTestContext::clearScene(const ColorF& color)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
		// glClear obeys the scissor test and the colour mask, so state left by a draw could spare
		// part of the scene.
		glDisable(GL_SCISSOR_TEST);
		glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
		glClearColor(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b), static_cast<float>(color.a));
		glClear(GL_COLOR_BUFFER_BIT);
	}

	void GLTestContext::finish() const
	{
		glFinish();
	}

	void GLTestContext::bindSceneTexture() const
	{
		glActiveTexture(GL_TEXTURE0);
		glBindTexture(GL_TEXTURE_2D, m_sceneTexture);
	}

	void GLTestContext::swap()
	{
		SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
	}

	Image GLTestContext::readScene() const
	{
		Image image(static_cast<size_t>(m_sceneSize.x), static_cast<size_t>(m_sceneSize.y));
		glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
		// Rows must be packed without gaps: at alignment 8, a row of 3 pixels (12 bytes) would be
		// padded to 16.
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, m_sceneSize.x, m_sceneSize.y, GL_RGBA, GL_UNSIGNED_BYTE, image[0]);
		return image;
	}
}
