/*
 * Carries out recorded 3D commands as OpenGL calls. init() comes first: it fetches the engine's
 * renderer and texture components, builds the standard shaders and creates the line rings.
 * replayBegin() then sets the pipeline, a full-scene viewport and the constant buffers, the state,
 * target, texture and draw methods act on the current context, and replayEnd() unbinds the vertex
 * array. Slots of the two shader stages are mapped here onto OpenGL's shared binding points.
 */
#include "renderer3d/gl4/CRenderer3D_GL4.hpp"
#include <GL/glew.h>
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "base/Log.hpp"
#include "graphics/ShaderDesc.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"

namespace qrv
{
	// Bases are constructed before members, so the base receives the batch before its constructor
	// has run and may only keep a reference to it here.
	CRenderer3D_GL4::CRenderer3D_GL4()
		: CRenderer3DRecording{ Renderer3DCommandManager::BackendOrder::GL4, m_lineBatch } {}

	CRenderer3D_GL4::~CRenderer3D_GL4() = default;

	void CRenderer3D_GL4::init()
	{
		takeComponents();
		// The casts give null if the engine runs another back end; hasDevice() and getSceneSize()
		// test for that.
		m_renderer = dynamic_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer));
		m_texture = dynamic_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture));

		LogToEngine(LogLevel::Info, U"📦 Loading vertex shaders for CRenderer3D_GL4:");
		m_standardVS = std::make_unique<StandardShaders<VertexShader>>();
		// Each pair ties a uniform block name to its binding index, which must agree with the
		// shader and the constant blocks.
		m_standardVS->forward = GLSL{ Resource(U"engine/shader/glsl/forward3d.vert"), { { U"VSPerView", 1 }, { U"VSPerObject", 2 }, { U"VSPerMaterial", 3 } } }.createVS();
		m_standardVS->line3D = GLSL{ Resource(U"engine/shader/glsl/line3d.vert"), { { U"VSPerView", 1 }, { U"VSPerObject", 2 } } }.createVS();
		m_standardVS->forwardID = m_standardVS->forward.id();
		m_standardVS->line3DID = m_standardVS->line3D.id();

		// Id 0 marks a shader that did not load, so start-up stops here and not at the first draw.
		if ((m_standardVS->forwardID == 0) || (m_standardVS->line3DID == 0))
		{
			throw EngineError{ U"CRenderer3D_GL4::m_standardVS initialization failed" };
		}

		LogToEngine(LogLevel::Info, U"📦 Loading pixel shaders for CRenderer3D_GL4:");
		m_standardPS = std::make_unique<StandardShaders<PixelShader>>();
		m_standardPS->forward = GLSL{ Resource(U"engine/shader/glsl/forward3d.frag"), { { U"PSPerFrame", 0 }, { U"PSPerView", 1 }, { U"PSPerMaterial", 3 } } }.createPS();
		m_standardPS->line3D = GLSL{ Resource(U"engine/shader/glsl/line3d.frag"), {} }.createPS();
		m_standardPS->forwardID = m_standardPS->forward.id();
		m_standardPS->line3DID = m_standardPS->line3D.id();

		if ((m_standardPS->forwardID == 0) || (m_standardPS->line3DID == 0))
		{
			throw EngineError{ U"CRenderer3D_GL4::m_standardPS initialization failed" };
		}

		if (not m_lineBatch.init())
		{
			throw EngineError{ U"GL4Line3DBatch::init() failed" };
		}
	}

	Mat4x4 CRenderer3D_GL4::ToVSPerViewGL(const Mat4x4& m) noexcept
	{
		Mat4x4 flipped = m;

		for (auto& row : flipped.r)
		{
			// Negating y in each row negates the projected y alone: (1, 2, 3, 4) becomes (1, -2,
			// 3, 4), which the transpose then turns into a column.
			row.y = -row.y;
		}

		return flipped.transposed();
	}

	Point CRenderer3D_GL4::getSceneSize() const
	{
		return m_renderer ? m_renderer->getSceneBufferSize() : Point{ 0, 0 };
	}

	void CRenderer3D_GL4::replayBegin(const Point sceneSize)
	{
		if (auto* shader = dynamic_cast<CShader_GL4*>(m_shader))
		{
			shader->usePipeline();
		}

		// The whole scene is the starting viewport, in force until a replayViewport() changes it.
		glViewport(0, 0, sceneSize.x, sceneSize.y);
		bindConstantBuffers();
	}

	void CRenderer3D_GL4::replayEnd()
	{
		// With no mesh's vertex array left bound, a later bind of an index buffer cannot replace
		// the one stored in it.
		glBindVertexArray(0);
		CheckOpenGLError();
	}

	void CRenderer3D_GL4::replayBlendState(const BlendState& state)
	{
		m_renderer->getBlendState().set(state);
	}

	void CRenderer3D_GL4::replayRasterizerState(const RasterizerState& state)
	{
		m_renderer->getRasterizerState().set(state);
	}

	void CRenderer3D_GL4::replayDepthStencilState(const DepthStencilState& state)
	{
		m_renderer->getDepthStencilState().set(state);
	}

	void CRenderer3D_GL4::replaySamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (stage == ShaderStage::Vertex)
		{
			m_renderer->getSamplerState().setVS(slot, state);
		}
		else
		{
			m_renderer->getSamplerState().setPS(slot, state);
		}
	}

	void CRenderer3D_GL4::replayScissorRect(const Rect& rect)
	{
		// OpenGL counts rows from 0 at the bottom, but the flipped camera puts the scene's top row
		// at 0, so rect.y is passed unchanged; the same holds for replayViewport().
		glScissor(rect.x, rect.y, rect.w, rect.h);
	}

	void CRenderer3D_GL4::replayViewport(const Rect& viewport)
	{
		glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
	}

	void CRenderer3D_GL4::replayRenderTarget(const Optional<RenderTexture>& renderTarget)
	{
		if (renderTarget && m_texture)
		{
			const GLuint frameBuffer = m_texture->getFramebuffer(renderTarget->id());
			glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);

			// Linear shader output is encoded on write only when the target's format is sRGB. The
			// switch is global to the context, so both branches set it explicitly.
			if (m_texture->getFormat(renderTarget->id()).isSRGB())
			{
				glEnable(GL_FRAMEBUFFER_SRGB);
			}
			else
			{
				glDisable(GL_FRAMEBUFFER_SRGB);
			}

			return;
		}

		// No render target means the scene framebuffer. The sRGB switch is turned off because an
		// earlier target may have left it on.
		m_renderer->getBackBuffer().bindSceneFramebuffer();
		glDisable(GL_FRAMEBUFFER_SRGB);
	}

	void CRenderer3D_GL4::replayInputLayout(uint32)
	{
		// The vertex arrays of the meshes and of the line batch carry their own layouts.
	}

	void CRenderer3D_GL4::replayTexture(const ShaderStage stage, const uint32 slot, const uint64 textureID)
	{
		// Both stages share one set of texture units, so vertex slots start at unit 8: vertex slot
		// 2 is unit 10, while pixel slot 2 stays unit 2. Pixel slots must stay below 8 to avoid
		// overlapping them.
		const GLuint unit = ((stage == ShaderStage::Vertex) ? (slot + 8) : slot);
		glActiveTexture(GL_TEXTURE0 + unit);
		// Binding texture 0 clears the unit, so a draw cannot sample what an earlier command left
		// there.
		glBindTexture(GL_TEXTURE_2D, ((textureID == NoneID) || (m_texture == nullptr)) ? 0 : m_texture->getTexture(textureID));
	}

	void CRenderer3D_GL4::replayUserConstantBuffer(const ConstantBufferCommand3D& command)
	{
		auto* detail = dynamic_cast<ConstantBufferDetail_GL4*>(command.buffer.getDetail());

		if (detail == nullptr)
		{
			return;
		}

		// Uniform buffer bindings are also shared by the stages, so pixel slots move up by 12:
		// pixel slot 1 becomes binding 13, vertex slot 1 stays at 1.
		const GLuint binding = ((command.stage == ShaderStage::Vertex) ? command.slot : (command.slot + 12));
		glBindBufferBase(GL_UNIFORM_BUFFER, binding, detail->getHandle());
	}

	Mat4x4 CRenderer3D_GL4::toVSPerView(const Mat4x4& worldToProjected) const
	{
		return ToVSPerViewGL(worldToProjected);
	}

	Mat4x4 CRenderer3D_GL4::toVSPerObject(const Mat4x4& localToWorld) const
	{
		// The y flip belongs to the camera matrix alone; repeating it here would mirror objects in
		// world space.
		return localToWorld.transposed();
	}

	void CRenderer3D_GL4::replayDraw(const uint32 indexCount, const uint32 startIndex)
	{
		// The last pointer is a byte offset into the bound vertex array's index buffer: startIndex
		// 6 gives byte 24. The base vertex is 0 because each mesh has its own vertex buffer.
		glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
			reinterpret_cast<const void*>(size_t{ startIndex } * sizeof(uint32)), 0);
	}

	void CRenderer3D_GL4::replayDrawLines(const uint32 indexCount, const uint32 startIndex, const uint32 baseVertex)
	{
		// OpenGL adds baseVertex to each index, so index 3 with a base of 100 reads ring vertex
		// 103. The stored indices can thus stay relative to their batch.
		glDrawElementsBaseVertex(GL_LINES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
			reinterpret_cast<const void*>(size_t{ startIndex } * sizeof(uint32)), static_cast<GLint>(baseVertex));
	}
}
