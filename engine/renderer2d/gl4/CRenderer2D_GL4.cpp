/*
 * Recorded 2D drawing is carried out here through OpenGL. init loads the shaders, constant
 * buffers, vertex batch and box-shadow texture, and has to succeed before a replay, since the
 * hooks read m_standard unchecked. A replay is bracketed by replayBegin and replayEnd; the hooks
 * between them each turn one recorded command into OpenGL state or a draw. drawFullScreenTriangle
 * works outside that bracket and sets the state it needs itself. The batch's vertex array must be
 * bound for indexed draws, so code that binds another one has to restore it.
 */
#include "renderer2d/gl4/CRenderer2D_GL4.hpp"
#include "renderer2d/detail/Renderer2DConstants.hpp"
#include <cstring>
#include <GL/glew.h>
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include "base/EmbeddedResource.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "image/Image.hpp"
#include "renderer2d/gl4/GL4EngineRenderer2DDevice.hpp"
#include "renderer2d/gl4/GL4Vertex2DBatch.hpp"

namespace qrv
{
	namespace
	{
		// Pixel-stage uniform blocks sit 12 binding points above the vertex stage's.
		constexpr GLuint PSBindingBase = CShader_GL4::PixelBlockOffset;

		// Vertex-stage texture slot s is texture unit s + 8.
		constexpr GLuint VSTextureUnitBase = CShader_GL4::VertexTextureUnitOffset;

		using detail::VSConstants2D;
		using detail::PSConstants2D;
	}

	// Resources that init creates and the hooks share. The pointer to it stays null until the
	// shaders have loaded, which drawFullScreenTriangle uses as its sign that it may draw.
	struct CRenderer2D_GL4::Standard
	{
		VertexShaderID fullScreenVS = 0;

		PixelShaderID fullScreenPS = 0;

		// The textured and untextured shaders without the colour offset's add, bound in their place
		// while the offset is zero (the common case): the same result for one instruction less per
		// fragment.
		PixelShaderID shapeNoAddPS = 0;

		PixelShaderID textureNoAddPS = 0;

		// Made by init, once the renderer option has chosen the OpenGL buffers.
		ConstantBuffer<VSConstants2D> vsConstants;

		ConstantBuffer<PSConstants2D> psConstants;
	};

	// Creates and owns its device. Members are initialized in declaration order, so m_ownedDevice
	// has to be declared before m_device, which refers to the object it holds. The downcast holds
	// because the batch handed to the base class is a GL4Vertex2DBatch.
	CRenderer2D_GL4::CRenderer2D_GL4()
		: CRenderer2DRecording{ std::make_unique<GL4Vertex2DBatch>() }
		, m_ownedDevice{ std::make_unique<GL4EngineRenderer2DDevice>() }
		, m_device{ *m_ownedDevice }
		, m_gl4Batch{ static_cast<GL4Vertex2DBatch&>(*m_batch) }
	{
	}

	// Draws through a device owned by someone else. Only a reference is kept, so the device must
	// outlive the renderer; m_ownedDevice stays empty, which makes init skip attach().
	CRenderer2D_GL4::CRenderer2D_GL4(GL4Renderer2DDevice& device)
		: CRenderer2DRecording{ std::make_unique<GL4Vertex2DBatch>() }
		, m_device{ device }
		, m_gl4Batch{ static_cast<GL4Vertex2DBatch&>(*m_batch) }
	{
	}

	// The OpenGL context must still be current here, as the vertex array is deleted through it.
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
		// A device passed in from outside is not attached here; that is left to its owner.
		if (m_ownedDevice)
		{
			m_ownedDevice->attach();
		}

		CShader_GL4& shaders = m_device.getShaders();
		const auto load = [](const char32* path) { return Resource(String{ path }); };

		LogToEngine(LogLevel::Info, U"📦 Loading vertex shaders for CRenderer2D_GL4:");
		const VertexShaderID spriteVS = shaders.createVSFromFile(load(U"engine/shader/glsl/sprite.vert"), U"", { { U"VSConstants2D", 0 } });
		const VertexShaderID fullScreenVS = shaders.createVSFromFile(load(U"engine/shader/glsl/fullscreen_triangle.vert"), U"", {});

		// An id of 0 marks a shader that failed to load. Throwing here comes before any member
		// holds a shader id.
		if ((spriteVS == 0) || (fullScreenVS == 0))
		{
			throw EngineError{ U"CRenderer2D_GL4::m_standardVS initialization failed" };
		}

		LogToEngine(LogLevel::Info, U"📦 Loading pixel shaders for CRenderer2D_GL4:");
		const Array<UniformBlockBinding> psBlocks{ { U"PSConstants2D", 0 } };
		const PixelShaderID shapePS = shaders.createPSFromFile(load(U"engine/shader/glsl/shape.frag"), U"", psBlocks);
		const PixelShaderID squareDotPS = shaders.createPSFromFile(load(U"engine/shader/glsl/square_dot.frag"), U"", psBlocks);
		const PixelShaderID roundDotPS = shaders.createPSFromFile(load(U"engine/shader/glsl/round_dot.frag"), U"", psBlocks);
		const PixelShaderID texturePS = shaders.createPSFromFile(load(U"engine/shader/glsl/texture.frag"), U"", psBlocks);
		const PixelShaderID fullScreenPS = shaders.createPSFromFile(load(U"engine/shader/glsl/fullscreen_triangle.frag"), U"", {});
		// These two variants read no colour offset, so they are given no uniform block binding.
		const PixelShaderID shapeNoAddPS = shaders.createPSFromFile(load(U"engine/shader/glsl/shape_noadd.frag"), U"", {});
		const PixelShaderID textureNoAddPS = shaders.createPSFromFile(load(U"engine/shader/glsl/texture_noadd.frag"), U"", {});

		if ((shapePS == 0) || (squareDotPS == 0) || (roundDotPS == 0) || (texturePS == 0) || (fullScreenPS == 0)
			|| (shapeNoAddPS == 0) || (textureNoAddPS == 0))
		{
			throw EngineError{ U"CRenderer2D_GL4::m_standardPS initialization failed" };
		}

		// The ids are published only after every shader has loaded, so a failed load leaves no
		// partly filled set behind.
		m_standardShaders.spriteVS = spriteVS;
		m_standardShaders.shapePS = shapePS;
		m_standardShaders.squareDotPS = squareDotPS;
		m_standardShaders.roundDotPS = roundDotPS;
		m_standardShaders.texturePS = texturePS;
		m_standard = std::make_unique<Standard>();
		m_standard->fullScreenVS = fullScreenVS;
		m_standard->fullScreenPS = fullScreenPS;
		m_standard->shapeNoAddPS = shapeNoAddPS;
		m_standard->textureNoAddPS = textureNoAddPS;
		// Both blocks are uploaded once with the recording's current values. The dirty flags can
		// then be cleared, because the GPU copies match.
		m_standard->vsConstants.get() = m_vsConstants;
		m_standard->psConstants.get() = m_psConstants;
		m_standard->vsConstants.update();
		m_standard->psConstants.update();
		m_vsConstantsDirty = false;
		m_psConstantsDirty = false;

		if (not m_gl4Batch.init())
		{
			throw EngineError{ U"GL4Vertex2DBatch::init() failed" };
		}

		Array<Image> mipmaps;

		// The levels must run from large to small: the 256 image is the base, and each entry
		// halves the one before, 128 down to 8.
		for (const char32* size : { U"128", U"64", U"32", U"16", U"8" })
		{
			mipmaps.push_back(Image{ Resource(U"engine/texture/box-shadow/" + String{ size } + U".png") });
		}

		m_boxShadowTexture = m_device.createMippedTexture(Image{ Resource(U"engine/texture/box-shadow/256.png") }, mipmaps);

		if (m_device.getTextureName(m_boxShadowTexture.id()) == 0)
		{
			throw EngineError{ U"Failed to create a box-shadow texture" };
		}

		// Holds no attributes or buffers. A core profile context refuses to draw without a bound
		// vertex array, even when the shader reads no vertex data. Generating only reserves the
		// name; the first bind creates the object.
		glGenVertexArrays(1, &m_emptyVAO);
		glBindVertexArray(m_emptyVAO);
		CheckOpenGLError();
	}

	// ---- The replay hooks ------------------------------------------------------------------------------

	Point CRenderer2D_GL4::getSceneSize() const
	{
		return m_device.getSceneSize();
	}

	// Sets what the recorded commands take for granted: the shader pipeline, both constant blocks
	// at slot 0, default depth and stencil state, and the scene as target.
	void CRenderer2D_GL4::replayBegin(Point)
	{
		CShader_GL4& shaders = m_device.getShaders();
		shaders.usePipeline();
		shaders.setConstantBufferVS(0, m_standard->vsConstants.base());
		shaders.setConstantBufferPS(0, m_standard->psConstants.base());
		m_device.setDepthStencilState(DepthStencilState{});
		m_device.bindSceneFramebuffer();
	}

	void CRenderer2D_GL4::replayEnd()
	{
		// The index buffer binding belongs to the bound vertex array, so leaving the batch's one
		// bound would let later code change it by accident.
		glBindVertexArray(0);
		CheckOpenGLError();
	}

	// A null pointer means that block has not changed, and its last uploaded contents stay in use.
	void CRenderer2D_GL4::replayConstants(const VSConstants2D* vs, const PSConstants2D* ps)
	{
		if (vs)
		{
			m_standard->vsConstants.get() = *vs;
			m_standard->vsConstants.update();
		}

		if (ps)
		{
			m_standard->psConstants.get() = *ps;
			m_standard->psConstants.update();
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

	// Both branches set GL_FRAMEBUFFER_SRGB, so the setting of the previous target never carries
	// over. A target whose framebuffer cannot be bound also falls back to the scene, with sRGB
	// conversion off.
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
		// The stages share one set of texture units: pixel slot 2 is unit 2, vertex slot 2 is unit
		// 10. NoneID binds texture 0, which clears the unit.
		glActiveTexture(GL_TEXTURE0 + ((stage == ShaderStage::Vertex) ? (VSTextureUnitBase + slot) : slot));
		glBindTexture(GL_TEXTURE_2D, ((textureID == NoneID) ? 0 : m_device.getTextureName(textureID)));
	}

	void CRenderer2D_GL4::replayVertexShader(const uint64 shaderID)
	{
		m_device.getShaders().setVS(shaderID);
	}

	// Swaps in the cheaper variant only for the two standard shaders that have one; dot shaders
	// and user shaders are bound as given. The caller must pass noColorAdd only while the colour
	// offset is zero, or the offset would be lost.
	void CRenderer2D_GL4::replayPixelShader(uint64 shaderID, const bool noColorAdd)
	{
		if (noColorAdd && (shaderID == m_standardShaders.texturePS))
		{
			shaderID = m_standard->textureNoAddPS;
		}
		else if (noColorAdd && (shaderID == m_standardShaders.shapePS))
		{
			shaderID = m_standard->shapeNoAddPS;
		}

		m_device.getShaders().setPS(shaderID);
	}

	void CRenderer2D_GL4::replayUserConstantBuffer(const ConstantBufferCommand& command, const ConstantBufferCore& buffer, const Float4* data)
	{
		// A buffer whose detail is not the OpenGL kind is skipped, leaving the binding point as it
		// was. Otherwise the recorded values are uploaded first; pixel slot 1 then binds at point
		// 13 and vertex slot 1 at point 1.
		if (auto* detail = dynamic_cast<ConstantBufferDetail_GL4*>(buffer.getDetail()))
		{
			buffer.updateVectors(&data->x, command.vectorCount);
			glBindBufferBase(GL_UNIFORM_BUFFER, ((command.stage == ShaderStage::Vertex) ? command.slot : (command.slot + PSBindingBase)), detail->getHandle());
		}
	}

	void CRenderer2D_GL4::replayDrawIndexed(const uint32 indexCount, const uint32 startIndex, const uint32 baseVertex)
	{
		// OpenGL wants a byte offset into the index buffer, and indices are two bytes wide:
		// startIndex 300 becomes 600. baseVertex is added to each index after it is read, so
		// indices counted from a batch's first vertex reach its place in the ring.
		glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT,
			reinterpret_cast<const void*>(static_cast<uintptr_t>(startIndex) * 2), static_cast<GLint>(baseVertex));
	}

	void CRenderer2D_GL4::replayDrawNull(const uint32 vertexCount)
	{
		glBindVertexArray(m_emptyVAO);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertexCount));
		glBindVertexArray(0);
		// Later indexed draws rely on the batch's vertex array and buffers, which this draw has
		// displaced.
		m_gl4Batch.bind();
	}

	void CRenderer2D_GL4::replayFlush()
	{
		// Hands over the commands queued so far without waiting for them to finish.
		glFlush();
	}

	// Copies a picture to the window's framebuffer, inside the letterbox rectangle. The source
	// texture is not bound here, so the caller must have bound it. The framebuffer, viewport,
	// sampler, blend and rasterizer settings are left changed afterwards.
	void CRenderer2D_GL4::drawFullScreenTriangle(const bool linearFilter)
	{
		// The back buffer may copy a frame before this component's init has run.
		if (not m_standard)
		{
			return;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		const Rect viewport = m_device.getLetterboxRect();
		glViewport(viewport.x, viewport.y, viewport.w, viewport.h);
		m_device.setSamplerState(ShaderStage::Pixel, 0, SamplerState{ linearFilter ? SamplerState::ClampLinear : SamplerState::ClampNearest });
		// With blending off, the source replaces what is there, whatever its alpha.
		m_device.setBlendState(BlendState{}.withEnable(false));
		m_device.setRasterizerState(RasterizerState{ RasterizerState::Default2D });
		CShader_GL4& shaders = m_device.getShaders();
		shaders.setVS(m_standard->fullScreenVS);
		shaders.setPS(m_standard->fullScreenPS);
		shaders.usePipeline();
		glBindVertexArray(m_emptyVAO);
		glBindBuffer(GL_ARRAY_BUFFER, 0);
		// No vertex buffer feeds this draw; the vertex shader has only the vertex number to tell
		// the three corners apart.
		glDrawArrays(GL_TRIANGLES, 0, 3);
		countSceneCopy();
		glBindVertexArray(0);
		CheckOpenGLError();
	}
}
