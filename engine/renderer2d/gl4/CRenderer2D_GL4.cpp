#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "renderer2d/detail/Renderer2DConstants.hpp"
#include "renderer2d/detail/DrawBlendState.hpp"
#include "renderer2d/detail/SubmissionRuns.hpp"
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
		using Type = Renderer2DCommandType;

		// Uniform binding points: vertex-stage slot s is s, pixel-stage slot s is s + 12.
		constexpr GLuint PSBindingBase = 12;

		// Vertex-stage texture slot s is texture unit s + 8.
		constexpr GLuint VSTextureUnitBase = 8;

		using detail::VSConstants2D;
		using detail::PSConstants2D;

		template <class Block>
		struct UniformBlock
		{
			Block data;

			bool dirty = true;

			GLuint buffer = 0;

			void create()
			{
				glGenBuffers(1, &buffer);
				glBindBuffer(GL_UNIFORM_BUFFER, buffer);
				glBufferData(GL_UNIFORM_BUFFER, sizeof(Block), &data, GL_DYNAMIC_DRAW);
				dirty = false;
			}

			void upload()
			{
				if (dirty)
				{
					glBindBuffer(GL_UNIFORM_BUFFER, buffer);
					glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Block), &data);
					dirty = false;
				}
			}
		};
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

		UniformBlock<VSConstants2D> vs;

		UniformBlock<PSConstants2D> ps;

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

			glDeleteBuffers(1, &vs.buffer);
			glDeleteBuffers(1, &ps.buffer);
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

		void setTransform(const Mat3x2& combined, const Mat3x2& screen)
		{
			const Mat3x2 p = (combined * screen);
			vs.data.transform[0] = Float4{ p._11, -p._12, p._31, -p._32 };
			vs.data.transform[1] = Float4{ p._21, -p._22, 0.0f, 1.0f };
			vs.dirty = true;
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
		p.vs.create();
		p.ps.create();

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

	void CRenderer2D_GL4::flush()
	{
		try
		{
			replay();
		}
		catch (...)
		{
			resetFrame();
			throw;
		}

		resetFrame();
	}

	void CRenderer2D_GL4::replay()
	{
		Renderer2DCommandManager& m = m_commandManager;
		Programs& p = *m_programs;
		m.flushStates();

		glUseProgram(0);
		glBindProgramPipeline(p.pipeline);

		const Point scene = m_device.getSceneSize();
		glViewport(0, 0, scene.x, scene.y);
		Mat3x2 screen = Mat3x2::Screen(static_cast<float>(scene.x), static_cast<float>(scene.y));
		Mat3x2 combined = Mat3x2::Identity();

		glBindBufferBase(GL_UNIFORM_BUFFER, 0, p.vs.buffer);
		glBindBufferBase(GL_UNIFORM_BUFFER, PSBindingBase, p.ps.buffer);
		m_device.setDepthStencilState(DepthStencilState{});
		m_device.bindSceneFramebuffer();

		Vertex2DBatch::BatchInfo batch;
		detail::ReplayBlendState blend{ [this](const BlendState& state) { m_device.setBlendState(state); } };

		// The pixel stage is chosen at each draw, from the recorded shader and whether the colour
		// offset is zero at that point.
		detail::SubmissionRuns runs{ m.getDrawnVertexCount() };
		uint64 pixelShader = NoneID;
		bool pixelShaderChanged = false;
		bool boundNoColorAdd = false;

		const auto uploadConstants = [&]
			{
				const Float4& add = p.ps.data.colorAdd;
				const bool noColorAdd = ((add.x == 0.0f) && (add.y == 0.0f) && (add.z == 0.0f) && (add.w == 0.0f));

				if ((pixelShader != NoneID) && (pixelShaderChanged || (noColorAdd != boundNoColorAdd)))
				{
					glUseProgramStages(p.pipeline, GL_FRAGMENT_SHADER_BIT, p.pixelProgram(pixelShader, m_device, noColorAdd));
					pixelShaderChanged = false;
					boundNoColorAdd = noColorAdd;
				}

				p.vs.upload();
				p.ps.upload();
			};

		for (const Renderer2DCommand& command : m.getCommands())
		{
			if (detail::ReplayConstantCommand(command, m, p.vs, p.ps))
			{
				continue;
			}

			const uint32 type = static_cast<uint32>(command.type);
			switch (command.type)
			{
			case Type::UpdateBuffers:
				batch = m_gl4Batch.updateBuffers(command.index);
				break;
			case Type::Draw:
				{
					uploadConstants();
					const uint32 count = m.getDraw(command.index);
					runs.drawIndexed(batch.startIndex, count, [&batch](const uint32 start, const uint32 n)
						{
							glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_SHORT,
								reinterpret_cast<const void*>(static_cast<uintptr_t>(start) * 2), static_cast<GLint>(batch.baseVertex));
						}, glFlush);
					batch.startIndex += count;
					++m_stat.drawCalls;
					m_stat.triangleCount += (count / 3);
					break;
				}
			case Type::DrawNull:
				{
					uploadConstants();
					const uint32 count = m.getNullDraw(command.index);
					glBindVertexArray(m_emptyVAO);
					glBindBuffer(GL_ARRAY_BUFFER, 0);
					glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
					runs.add(count, glFlush);
					++m_stat.drawCalls;
					m_stat.triangleCount += (count / 3);
					glBindVertexArray(0);
					m_gl4Batch.bind();
					break;
				}
			case Type::BlendState:
				blend.set(m.getBlendState(command.index));
				break;
			case Type::RasterizerState:
				m_device.setRasterizerState(m.getRasterizerState(command.index));
				break;
			case Type::ScissorRect:
				{
					const Rect& r = m.getScissorRect(command.index);
					glScissor(r.x, r.y, r.w, r.h);
					break;
				}
			case Type::Viewport:
				{
					const Optional<Rect>& viewport = m.getViewport(command.index);
					const Rect r = viewport.value_or(Rect{ 0, 0, scene.x, scene.y });
					glViewport(r.x, r.y, r.w, r.h);
					screen = Mat3x2::Screen(static_cast<float>(r.w), static_cast<float>(r.h));
					p.setTransform(combined, screen);
					break;
				}
			case Type::SetRT:
				{
					// Only a target the recording keeps alive is bound; any other id draws into the scene.
					const uint64 id = m.getRenderTarget(command.index);
					const Texture* target = ((id == NoneID) ? nullptr : m.getRenderTargetTexture(id));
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
					break;
				}
			case Type::SetVS:
				if (const uint64 id = m.getVS(command.index); id != NoneID)
				{
					glUseProgramStages(p.pipeline, GL_VERTEX_SHADER_BIT, p.vertexProgram(id, m_device));
				}
				break;
			case Type::SetPS:
				if (const uint64 id = m.getPS(command.index); id != NoneID)
				{
					pixelShader = id;
					pixelShaderChanged = true;
				}
				break;
			case Type::Transform:
				combined = m.getCombinedTransform(command.index);
				p.setTransform(combined, screen);
				break;
			case Type::SetConstBuffer:
				{
					const ConstantBufferCommand& record = m.getConstantBuffer(command.index);

					const auto* core = static_cast<const ConstantBufferCore*>(record.buffer.get());
					auto* detail = (core ? dynamic_cast<ConstantBufferDetail_GL4*>(core->getDetail()) : nullptr);

					if (record.vectorCount && detail)
					{
						core->updateVectors(&m.getConstantBufferData(record.offset)->x, record.vectorCount);
						glBindBufferBase(GL_UNIFORM_BUFFER, ((record.stage == ShaderStage::Vertex) ? record.slot : (record.slot + PSBindingBase)), detail->getHandle());
					}
					break;
				}
			default:
				if ((static_cast<uint32>(Type::VSSamplerState0) <= type) && (type < static_cast<uint32>(Type::PSSamplerState0)))
				{
					const uint32 slot = (type - static_cast<uint32>(Type::VSSamplerState0));
					m_device.setSamplerState(ShaderStage::Vertex, slot, m.getVSSamplerState(slot, command.index));
				}
				else if ((static_cast<uint32>(Type::PSSamplerState0) <= type) && (type < static_cast<uint32>(Type::ScissorRect)))
				{
					const uint32 slot = (type - static_cast<uint32>(Type::PSSamplerState0));
					m_device.setSamplerState(ShaderStage::Pixel, slot, m.getPSSamplerState(slot, command.index));
				}
				else if ((static_cast<uint32>(Type::VSTexture0) <= type) && (type < static_cast<uint32>(Type::SIZE_)))
				{
					const bool vertexStage = (type < static_cast<uint32>(Type::PSTexture0));
					const uint32 slot = (type - static_cast<uint32>(vertexStage ? Type::VSTexture0 : Type::PSTexture0));
					const uint64 id = (vertexStage ? m.getVSTextureID(slot, command.index) : m.getPSTextureID(slot, command.index));
					glActiveTexture(GL_TEXTURE0 + (vertexStage ? (VSTextureUnitBase + slot) : slot));
					glBindTexture(GL_TEXTURE_2D, ((id == NoneID) ? 0 : m_device.getTextureName(id)));
				}
				break;
			}
		}

		glBindVertexArray(0);
		CheckOpenGLError();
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
