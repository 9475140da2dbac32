/*
 * Carries out recorded 2D drawing on the Direct3D 11 immediate context. init must succeed first:
 * it finds the renderer and shader components, loads the standard shaders and creates the input
 * layout, batch, constant blocks and box-shadow texture. The replay hooks then turn commands into
 * state changes, uploads and draws, with replayBegin setting the starting state that later hooks
 * alter. They share the context's bindings, so a hook that disturbs the batch's buffers or the
 * layout has to put them back.
 */
#include "renderer2d/d3d11/CRenderer2D_D3D11.hpp"
#include "renderer2d/detail/Renderer2DConstants.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "base/Log.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/d3d11/CShader_D3D11.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "image/Image.hpp"
#include "renderer2d/d3d11/D3D11Vertex2DBatch.hpp"

namespace qrv
{
	using namespace d3d11;

	struct CRenderer2D_D3D11::Blocks
	{
		ConstantBuffer<detail::VSConstants2D> vs;

		ConstantBuffer<detail::PSConstants2D> ps;
	};

	CRenderer2D_D3D11::CRenderer2D_D3D11(String shaderFolder)
		: CRenderer2DRecording{ std::make_unique<D3D11Vertex2DBatch>() }
		, m_shaderFolder{ std::move(shaderFolder) }
		, m_d3d11Batch{ static_cast<D3D11Vertex2DBatch&>(*m_batch) } {}

	CRenderer2D_D3D11::~CRenderer2D_D3D11()
	{
		// The destructor body runs before the members are released, so the context is current
		// while they go. m_renderer is null when init never ran, and otherwise must still be alive
		// here.
		if (m_renderer)
		{
			m_renderer->makeContextCurrent();
		}
	}

	void CRenderer2D_D3D11::init()
	{
		// The casts give null when the engine runs on another back end, which is why both are
		// tested before use.
		m_renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
		m_shaders = dynamic_cast<CShader_D3D11*>(MORVANE_ENGINE(Shader));
		if ((m_renderer == nullptr) || (m_shaders == nullptr))
		{
			throw EngineError{ U"CRenderer2D_D3D11 needs the Direct3D 11 renderer and shader components" };
		}
		m_device = m_renderer->getDevice();
		m_context = m_renderer->getContext();

		LogToEngine(LogLevel::Info, U"📦 Loading vertex shaders for CRenderer2D_D3D11:");
		const VertexShaderID spriteVS = m_shaders->createVSFromFile((m_shaderFolder + U"sprite.vs"), U"VS", {});
		const VertexShaderID fullscreenVS = m_shaders->createVSFromFile((m_shaderFolder + U"fullscreen_triangle.vs"), U"VS", {});
		// An ID of 0 marks a shader that could not be made. The fullscreen IDs stay in locals
		// until the pixel shaders have passed too, so a throw on the way leaves the members at 0
		// and drawSceneCopy keeps returning false.
		if ((spriteVS == 0) || (fullscreenVS == 0))
		{
			throw EngineError{ U"CRenderer2D_D3D11::m_standardVS initialization failed" };
		}
		m_standardShaders.spriteVS = spriteVS;

		LogToEngine(LogLevel::Info, U"📦 Loading pixel shaders for CRenderer2D_D3D11:");
		const PixelShaderID shapePS = m_shaders->createPSFromFile((m_shaderFolder + U"shape.ps"), U"PS", {});
		const PixelShaderID squareDotPS = m_shaders->createPSFromFile((m_shaderFolder + U"square_dot.ps"), U"PS", {});
		const PixelShaderID roundDotPS = m_shaders->createPSFromFile((m_shaderFolder + U"round_dot.ps"), U"PS", {});
		const PixelShaderID texturePS = m_shaders->createPSFromFile((m_shaderFolder + U"texture.ps"), U"PS", {});
		const PixelShaderID fullscreenPS = m_shaders->createPSFromFile((m_shaderFolder + U"fullscreen_triangle.ps"), U"PS", {});
		m_shapeNoAddPS = m_shaders->createPSFromFile((m_shaderFolder + U"shape_noadd.ps"), U"PS", {});
		m_textureNoAddPS = m_shaders->createPSFromFile((m_shaderFolder + U"texture_noadd.ps"), U"PS", {});
		if ((shapePS == 0) || (squareDotPS == 0) || (roundDotPS == 0) || (texturePS == 0) || (fullscreenPS == 0)
			|| (m_shapeNoAddPS == 0) || (m_textureNoAddPS == 0))
		{
			throw EngineError{ U"CRenderer2D_D3D11::m_standardPS initialization failed" };
		}
		m_standardShaders.shapePS = shapePS;
		m_standardShaders.squareDotPS = squareDotPS;
		m_standardShaders.roundDotPS = roundDotPS;
		m_standardShaders.texturePS = texturePS;
		// The device copies the scene into the window with this pair; it makes none of its own.
		m_fullscreenVS = fullscreenVS;
		m_fullscreenPS = fullscreenPS;

		// The offsets describe a packed vertex of 32 bytes: two floats of position at 0, two of
		// texture coordinate at 8 and four of colour at 16. They must agree with the layout of
		// Vertex2D, or the shader reads the wrong fields.
		const D3D11_INPUT_ELEMENT_DESC elements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};
		// Direct3D checks the layout against the input signature in the vertex shader's bytecode,
		// so the compiled sprite shader has to be at hand.
		const ByteArray& spriteBinary = m_shaders->getBinaryVS(spriteVS);
		if (FAILED(m_device->CreateInputLayout(elements, 3, spriteBinary.data(), spriteBinary.size(), m_inputLayout.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateInputLayout() failed" };
		}
		if (not m_d3d11Batch.init(m_device, m_context))
		{
			throw EngineError{ U"D3D11Vertex2DBatch::init() failed" };
		}
		// hasDevice answers true from here on, so the blocks are made only after the input layout
		// and the batch exist.
		m_blocks = std::make_unique<Blocks>();
		// A null result is tolerated: replayTexture then clears the slot and replayRenderTarget
		// falls back to the scene.
		m_textures = dynamic_cast<CTexture_D3D11*>(MORVANE_ENGINE(Texture));

		Array<Image> mipmaps;
		// The list runs from large to small because each mip level is half the size of the one
		// before: 256 is the base, then 128 down to 8.
		for (const char32* size : { U"128", U"64", U"32", U"16", U"8" })
		{
			mipmaps.push_back(Image{ Resource(U"engine/texture/box-shadow/" + String{ size } + U".png") });
		}
		m_boxShadowTexture = Texture{ Image{ Resource(U"engine/texture/box-shadow/256.png") }, mipmaps, TextureDesc::Mipped };
		if (m_boxShadowTexture.isEmpty())
		{
			throw EngineError{ U"Failed to create a box-shadow texture" };
		}
	}

	bool CRenderer2D_D3D11::drawSceneCopy(const bool linearFilter)
	{
		// The back buffer may copy a frame before this component's init has run.
		if ((m_renderer == nullptr) || (m_fullscreenVS == 0) || (m_fullscreenPS == 0))
		{
			return false;
		}
		m_shaders->setVS(m_fullscreenVS);
		m_shaders->setPS(m_fullscreenPS);
		m_renderer->getFullScreenTriangle().draw(linearFilter, true);
		countSceneCopy();
		return true;
	}

	// ---- The replay hooks ------------------------------------------------------------------------------

	bool CRenderer2D_D3D11::hasDevice() const
	{
		return (m_blocks != nullptr);
	}

	Point CRenderer2D_D3D11::getSceneSize() const
	{
		// Valid only after init, since m_renderer is null until then.
		return m_renderer->getSceneBufferSize();
	}

	void CRenderer2D_D3D11::replayBegin(Point)
	{
		// The constant buffers are bound once here, and replayConstants then changes only their
		// contents. The size argument is not needed, as the scene target comes from the back
		// buffer component.
		m_context->IASetInputLayout(m_inputLayout.Get());
		m_shaders->setConstantBufferVS(0, m_blocks->vs.base());
		m_shaders->setConstantBufferPS(0, m_blocks->ps.base());
		m_renderer->getBackBuffer().bindSceneRenderTarget();
		m_renderer->getDepthStencilState().set(DepthStencilState{});
	}

	void CRenderer2D_D3D11::replayConstants(const detail::VSConstants2D* vs, const detail::PSConstants2D* ps)
	{
		// A null pointer means that block has not changed, so its last upload stays in force and
		// the other block can be updated alone.
		if (vs)
		{
			m_blocks->vs.get() = *vs;
			m_blocks->vs.update();
		}

		if (ps)
		{
			m_blocks->ps.get() = *ps;
			m_blocks->ps.update();
		}
	}

	void CRenderer2D_D3D11::replaySetBuffers()
	{
		m_d3d11Batch.setBuffers();
	}

	void CRenderer2D_D3D11::replayBlendState(const BlendState& state)
	{
		m_renderer->getBlendState().set(state);
	}

	void CRenderer2D_D3D11::replayRasterizerState(const RasterizerState& state)
	{
		m_renderer->getRasterizerState().set(state);
	}

	void CRenderer2D_D3D11::replaySamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		// Every stage other than Vertex is treated as Pixel, here and in replayTexture.
		if (stage == ShaderStage::Vertex)
		{
			m_renderer->getSamplerState().setVS(slot, state);
		}
		else
		{
			m_renderer->getSamplerState().setPS(slot, state);
		}
	}

	void CRenderer2D_D3D11::replayScissorRect(const Rect& rect)
	{
		m_renderer->getRasterizerState().setScissorRect(rect);
	}

	void CRenderer2D_D3D11::replayViewport(const Rect& r)
	{
		// The last two values are the depth range, the full 0 to 1.
		const D3D11_VIEWPORT viewport{ static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h), 0.0f, 1.0f };
		m_context->RSSetViewports(1, &viewport);
	}

	void CRenderer2D_D3D11::replayRenderTarget(const uint64 renderTargetID)
	{
		if ((renderTargetID != NoneID) && m_textures)
		{
			m_renderer->getBackBuffer().bindRenderTarget(m_textures->getRTV(renderTargetID), nullptr);
		}
		else
		{
			m_renderer->getBackBuffer().bindSceneRenderTarget();
		}
	}

	void CRenderer2D_D3D11::replayTexture(const ShaderStage stage, const uint32 slot, const uint64 textureID)
	{
		// The call takes an array of one view, so clearing a slot needs the address of a null
		// view, not a null array pointer.
		ID3D11ShaderResourceView* const none = nullptr;
		ID3D11ShaderResourceView* const* views = (((textureID == NoneID) || (m_textures == nullptr)) ? &none : m_textures->getSRVPtr(textureID));

		if (stage == ShaderStage::Vertex)
		{
			m_context->VSSetShaderResources(slot, 1, views);
		}
		else
		{
			m_context->PSSetShaderResources(slot, 1, views);
		}
	}

	void CRenderer2D_D3D11::replayVertexShader(const uint64 shaderID)
	{
		m_shaders->setVS(shaderID);
	}

	void CRenderer2D_D3D11::replayPixelShader(uint64 shaderID, const bool noColorAdd)
	{
		// Only the two standard shaders have a variant without the add. Any other ID, such as that
		// of a custom shader, passes through unchanged even when noColorAdd is set.
		if (noColorAdd && (shaderID == m_standardShaders.texturePS))
		{
			shaderID = m_textureNoAddPS;
		}
		else if (noColorAdd && (shaderID == m_standardShaders.shapePS))
		{
			shaderID = m_shapeNoAddPS;
		}

		m_shaders->setPS(shaderID);
	}

	// A stage other than Vertex or Pixel binds nothing, but the upload still runs.
	void CRenderer2D_D3D11::replayUserConstantBuffer(const ConstantBufferCommand& command, const ConstantBufferCore& buffer, const Float4* data)
	{
		// Binding makes the buffer on first use, so the upload below has one to write.
		if (command.stage == ShaderStage::Vertex)
		{
			m_shaders->setConstantBufferVS(command.slot, buffer);
		}
		else if (command.stage == ShaderStage::Pixel)
		{
			m_shaders->setConstantBufferPS(command.slot, buffer);
		}

		buffer.updateVectors(&data->x, command.vectorCount);
	}

	void CRenderer2D_D3D11::replayDrawIndexed(const uint32 indexCount, const uint32 startIndex, const uint32 baseVertex)
	{
		// Direct3D adds baseVertex to each index, so a batch's indices can start at 0 wherever its
		// vertices lie in the buffer: index 3 with a base of 1000 fetches vertex 1003.
		m_context->DrawIndexed(indexCount, startIndex, static_cast<int32>(baseVertex));
	}

	void CRenderer2D_D3D11::replayDrawNull(const uint32 vertexCount)
	{
		m_context->IASetVertexBuffers(0, 0, nullptr, nullptr, nullptr);
		m_context->IASetIndexBuffer(nullptr, DXGI_FORMAT_R16_UINT, 0);
		// Without an input layout the vertex shader receives no vertex data and has to build its
		// output from system values such as the vertex number.
		m_context->IASetInputLayout(nullptr);
		m_context->Draw(vertexCount, 0);
		// Later indexed draws rely on the batch's buffers and the sprite layout, so both are bound
		// again before returning.
		m_d3d11Batch.setBuffers();
		m_context->IASetInputLayout(m_inputLayout.Get());
	}

	void CRenderer2D_D3D11::replayFlush()
	{
		// Flush submits the queued commands to the GPU without waiting for them to finish.
		m_context->Flush();
	}
}
