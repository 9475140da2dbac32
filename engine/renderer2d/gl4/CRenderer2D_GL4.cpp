#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "renderer2d/detail/Renderer2DConstants.hpp"
#include <cstring>
#include <GL/glew.h>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/gl4/GL4ShaderProgram.hpp"
#include "image/Image.hpp"
#include "renderer2d/gl4/GL4EngineRenderer2DDevice.hpp"
#include "renderer2d/gl4/GL4Vertex2DBatch.hpp"

namespace qrv
{
	namespace
	{
		// Uniform binding points: vertex-stage slot s is s, pixel-stage slot s is s + 12.
		constexpr GLuint PSBindingBase = 12;

		// Vertex-stage texture slot s is texture unit s + 8.
		constexpr GLuint VSTextureUnitBase = 8;

		using detail::VSConstants2D;
		using detail::PSConstants2D;

		// A uniform buffer sized for one block.
		template <class Block>
		[[nodiscard]] GLuint CreateUniformBuffer(const Block& data)
		{
			GLuint buffer = 0;
			glGenBuffers(1, &buffer);
			glBindBuffer(GL_UNIFORM_BUFFER, buffer);
			glBufferData(GL_UNIFORM_BUFFER, sizeof(Block), &data, GL_DYNAMIC_DRAW);
			return buffer;
		}

		template <class Block>
		void UploadUniformBuffer(const GLuint buffer, const Block& data)
		{
			glBindBuffer(GL_UNIFORM_BUFFER, buffer);
			glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Block), &data);
		}
	}

	struct CRenderer2D_GL4::Programs
	{
		GLuint spriteVS = 0;

		GLuint fullScreenVS = 0;

		GLuint shapePS = 0;

		GLuint squareDotPS = 0;

		GLuint roundDotPS = 0;

		GLuint texturePS = 0;

		// The textured and untextured shaders without the colour offset's add, bound in their place
		// while the offset is zero (the common case): the same result for one instruction less per
		// fragment.
		GLuint shapeNoAddPS = 0;

		GLuint textureNoAddPS = 0;

		GLuint fullScreenPS = 0;

		GLuint pipeline = 0;

		// The scene copy's own pipeline, so that the copy leaves the replay's stages alone.
		GLuint fullScreenPipeline = 0;

		GLuint vsBuffer = 0;

		GLuint psBuffer = 0;

		~Programs()
		{
			for (const GLuint program : { spriteVS, fullScreenVS, shapePS, squareDotPS, roundDotPS, texturePS, fullScreenPS, shapeNoAddPS, textureNoAddPS })
			{
				if (program)
				{
					glDeleteProgram(program);
				}
			}

			for (const GLuint name : { pipeline, fullScreenPipeline })
			{
				if (name)
				{
					glDeleteProgramPipelines(1, &name);
				}
			}

			glDeleteBuffers(1, &vsBuffer);
			glDeleteBuffers(1, &psBuffer);
		}

		[[nodiscard]] GLuint vertexProgram(const uint64 id, const GL4Renderer2DDevice& device) const
		{
			return (id == StandardShaderIDs{}.spriteVS) ? spriteVS : device.getVertexProgram(id);
		}

		/// The program for a recorded pixel shader id; noColorAdd picks the standard shapes' variants
		/// without the offset's add.
		[[nodiscard]] GLuint pixelProgram(const uint64 id, const GL4Renderer2DDevice& device, const bool noColorAdd) const
		{
			const StandardShaderIDs ids;
			return (id == ids.shapePS) ? (noColorAdd ? shapeNoAddPS : shapePS) : (id == ids.squareDotPS) ? squareDotPS
				: (id == ids.roundDotPS) ? roundDotPS : (id == ids.texturePS) ? (noColorAdd ? textureNoAddPS : texturePS) : device.getPixelProgram(id);
		}

	};

	CRenderer2D_GL4::CRenderer2D_GL4()
		: CRenderer2DRecording{ std::make_unique<GL4Vertex2DBatch>() }
		, m_ownedDevice{ std::make_unique<GL4EngineRenderer2DDevice>() }
		, m_device{ *m_ownedDevice }
		, m_gl4Batch{ static_cast<GL4Vertex2DBatch&>(*m_batch) }
		, m_programs{ std::make_unique<Programs>() }
	{
	}

	CRenderer2D_GL4::CRenderer2D_GL4(GL4Renderer2DDevice& device)
		: CRenderer2DRecording{ std::make_unique<GL4Vertex2DBatch>() }
		, m_device{ device }
		, m_gl4Batch{ static_cast<GL4Vertex2DBatch&>(*m_batch) }
		, m_programs{ std::make_unique<Programs>() }
	{
	}

	CRenderer2D_GL4::~CRenderer2D_GL4()
	{
		if (m_emptyVAO)
		{
			glDeleteVertexArrays(1, &m_emptyVAO);
			m_emptyVAO = 0;
		}

		CheckOpenGLError();
	}

	void CRenderer2D_GL4::init()
	{
		if (m_ownedDevice)
		{
			m_ownedDevice->attach();
		}

		Programs& p = *m_programs;

		LogToEngine(LogLevel::Info, U"📦 Loading vertex shaders for CRenderer2D_GL4:");
		p.spriteVS = detail::CreateGL4ResourceProgram(GL_VERTEX_SHADER, U"engine/shader/glsl/sprite.vert", "VSConstants2D", 0);
		p.fullScreenVS = detail::CreateGL4ResourceProgram(GL_VERTEX_SHADER, U"engine/shader/glsl/fullscreen_triangle.vert", nullptr, 0);

		if ((not p.spriteVS) || (not p.fullScreenVS))
		{
			throw EngineError{ U"CRenderer2D_GL4::m_standardVS initialization failed" };
		}

		LogToEngine(LogLevel::Info, U"📦 Loading pixel shaders for CRenderer2D_GL4:");
		p.shapePS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/shape.frag", "PSConstants2D", PSBindingBase);
		p.squareDotPS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/square_dot.frag", "PSConstants2D", PSBindingBase);
		p.roundDotPS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/round_dot.frag", "PSConstants2D", PSBindingBase);
		p.texturePS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/texture.frag", "PSConstants2D", PSBindingBase);
		p.fullScreenPS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/fullscreen_triangle.frag", nullptr, 0);
		p.shapeNoAddPS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/shape_noadd.frag", nullptr, 0);
		p.textureNoAddPS = detail::CreateGL4ResourceProgram(GL_FRAGMENT_SHADER, U"engine/shader/glsl/texture_noadd.frag", nullptr, 0);

		if ((not p.shapePS) || (not p.squareDotPS) || (not p.roundDotPS) || (not p.texturePS) || (not p.fullScreenPS) || (not p.shapeNoAddPS) || (not p.textureNoAddPS))
		{
			throw EngineError{ U"CRenderer2D_GL4::m_standardPS initialization failed" };
		}

		glGenProgramPipelines(1, &p.pipeline);
		glGenProgramPipelines(1, &p.fullScreenPipeline);
		glUseProgramStages(p.fullScreenPipeline, GL_VERTEX_SHADER_BIT, p.fullScreenVS);
		glUseProgramStages(p.fullScreenPipeline, GL_FRAGMENT_SHADER_BIT, p.fullScreenPS);
		p.vsBuffer = CreateUniformBuffer(m_vsConstants);
		p.psBuffer = CreateUniformBuffer(m_psConstants);
		m_vsConstantsDirty = false;
		m_psConstantsDirty = false;

		if (not m_gl4Batch.init())
		{
			throw EngineError{ U"GL4Vertex2DBatch::init() failed" };
		}

		Array<Image> mipmaps;

		for (const char32* size : { U"128", U"64", U"32", U"16", U"8" })
		{
			mipmaps.push_back(Image{ Resource(U"engine/texture/box-shadow/" + String{ size } + U".png") });
		}

		m_boxShadowTexture = m_device.createMippedTexture(Image{ Resource(U"engine/texture/box-shadow/256.png") }, mipmaps);

		if (m_device.getTextureName(m_boxShadowTexture.id()) == 0)
		{
			throw EngineError{ U"Failed to create a box-shadow texture" };
		}

		glGenVertexArrays(1, &m_emptyVAO);
		glBindVertexArray(m_emptyVAO);
		CheckOpenGLError();
	}

	// ---- The replay hooks ------------------------------------------------------------------------------

	Point CRenderer2D_GL4::getSceneSize() const
	{
		return m_device.getSceneSize();
	}

	void CRenderer2D_GL4::replayBegin(Point)
	{
		const Programs& p = *m_programs;
		glUseProgram(0);
		glBindProgramPipeline(p.pipeline);
		glBindBufferBase(GL_UNIFORM_BUFFER, 0, p.vsBuffer);
		glBindBufferBase(GL_UNIFORM_BUFFER, PSBindingBase, p.psBuffer);
		m_device.setDepthStencilState(DepthStencilState{});
		m_device.bindSceneFramebuffer();
	}

	void CRenderer2D_GL4::replayEnd()
	{
		glBindVertexArray(0);
		CheckOpenGLError();
	}

	void CRenderer2D_GL4::replayConstants(const VSConstants2D* vs, const PSConstants2D* ps)
	{
		if (vs)
		{
			UploadUniformBuffer(m_programs->vsBuffer, *vs);
		}

		if (ps)
		{
			UploadUniformBuffer(m_programs->psBuffer, *ps);
		}
	}

	void CRenderer2D_GL4::replayBlendState(const BlendState& state)
	{
		m_device.setBlendState(state);
	}

	void CRenderer2D_GL4::replayRasterizerState(const RasterizerState& state)
	{
		m_device.setRasterizerState(state);
	}

	void CRenderer2D_GL4::replaySamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		m_device.setSamplerState(stage, slot, state);
	}

	void CRenderer2D_GL4::replayScissorRect(const Rect& r)
	{
		glScissor(r.x, r.y, r.w, r.h);
	}

	void CRenderer2D_GL4::replayViewport(const Rect& r)
	{
		glViewport(r.x, r.y, r.w, r.h);
	}

	void CRenderer2D_GL4::replayRenderTarget(const uint64 renderTargetID)
	{
		// Only a target the recording keeps alive is bound; any other id draws into the scene.
		const Texture* target = ((renderTargetID == NoneID) ? nullptr : m_commandManager.getRenderTargetTexture(renderTargetID));
		bool sRGB = false;

		if (target && m_device.bindRenderTargetFramebuffer(target->id(), sRGB))
		{
			(sRGB ? glEnable : glDisable)(GL_FRAMEBUFFER_SRGB);
		}
		else
		{
			m_device.bindSceneFramebuffer();
			glDisable(GL_FRAMEBUFFER_SRGB);
		}
	}

	void CRenderer2D_GL4::replayTexture(const ShaderStage stage, const uint32 slot, const uint64 textureID)
	{
		glActiveTexture(GL_TEXTURE0 + ((stage == ShaderStage::Vertex) ? (VSTextureUnitBase + slot) : slot));
		glBindTexture(GL_TEXTURE_2D, ((textureID == NoneID) ? 0 : m_device.getTextureName(textureID)));
	}

	void CRenderer2D_GL4::replayVertexShader(const uint64 shaderID)
	{
		glUseProgramStages(m_programs->pipeline, GL_VERTEX_SHADER_BIT, m_programs->vertexProgram(shaderID, m_device));
	}

	void CRenderer2D_GL4::replayPixelShader(const uint64 shaderID, const bool noColorAdd)
	{
		glUseProgramStages(m_programs->pipeline, GL_FRAGMENT_SHADER_BIT, m_programs->pixelProgram(shaderID, m_device, noColorAdd));
	}

	void CRenderer2D_GL4::replayUserConstantBuffer(const ConstantBufferCommand& command, const ConstantBufferCore& buffer, const Float4* data)
	{
		if (auto* detail = dynamic_cast<ConstantBufferDetail_GL4*>(buffer.getDetail()))
		{
			buffer.updateVectors(&data->x, command.vectorCount);
			glBindBufferBase(GL_UNIFORM_BUFFER, ((command.stage == ShaderStage::Vertex) ? command.slot : (command.slot + PSBindingBase)), detail->getHandle());
		}
	}

	void CRenderer2D_GL4::replayDrawIndexed(const uint32 indexCount, const uint32 startIndex, const uint32 baseVertex)
	{
		glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
			reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2), static_cast<GLint>(baseVertex));
	}

	void CRenderer2D_GL4::replayDrawNull(const uint32 vertexCount)
	{
		glBindVertexArray(m_emptyVAO);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
		glBindVertexArray(0);
		m_gl4Batch.bind();
	}

	void CRenderer2D_GL4::replayFlush()
	{
		glFlush();
	}

	void CRenderer2D_GL4::drawFullScreenTriangle(const bool linearFilter)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		const Rect viewport = m_device.getLetterboxRect();
		glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
		m_device.setSamplerState(ShaderStage::Pixel, 0, SamplerState{ linearFilter ? SamplerState::ClampLinear : SamplerState::ClampNearest });
		m_device.setBlendState(BlendState{}.withEnable(false));
		m_device.setRasterizerState(RasterizerState{ RasterizerState::Default2D });
		glUseProgram(0);
		glBindProgramPipeline(m_programs->fullScreenPipeline);
		glBindVertexArray(m_emptyVAO);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glDrawArrays(GL_TRIANGLES, 0, 3);
		countSceneCopy();
		glBindVertexArray(0);
		CheckOpenGLError();
	}
}
