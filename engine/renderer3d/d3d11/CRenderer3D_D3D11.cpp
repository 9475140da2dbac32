/*
 * Turns recorded 3D commands into Direct3D 11 calls. init() borrows the device and context from
 * the engine's renderer, loads the shaders and builds the two input layouts. At flush the base
 * class walks its command list and calls the replay hooks here, which go to the context directly
 * or through state objects held by the renderer. The hooks use m_renderer and m_context without a
 * null test, so they rely on the hasDevice() check made before a replay.
 */
#include "renderer3d/d3d11/CRenderer3D_D3D11.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "base/Log.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "graphics/d3d11/ConstantBufferDetail_D3D11.hpp"

namespace qrv
{
	using namespace d3d11;

	// The base constructor runs before m_lineBatch is constructed, so it may keep the reference
	// but must not call the batch.
	CRenderer3D_D3D11::CRenderer3D_D3D11()
		: CRenderer3DRecording{ Renderer3DCommandManager::BackendOrder::D3D11, m_lineBatch } {}

	CRenderer3D_D3D11::~CRenderer3D_D3D11() = default;

	void CRenderer3D_D3D11::init()
	{
		// Fetches m_shader, which the bytecode lookups further down dereference.
		takeComponents();
		m_renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
		m_texture = dynamic_cast<CTexture_D3D11*>(MORVANE_ENGINE(Texture));

		if (m_renderer)
		{
			m_device = m_renderer->getDevice();
			m_context = m_renderer->getContext();
		}

		LogToEngine(LogLevel::Info, U"📦 Loading vertex shaders for CRenderer3D_D3D11:");
		m_standardVS = std::make_unique<StandardShaders<VertexShader>>();
		m_standardVS->forward = VertexShader::HLSL(Resource(U"engine/shader/d3d11/forward3d.vs"));
		m_standardVS->line3D = VertexShader::HLSL(Resource(U"engine/shader/d3d11/line3d.vs"));
		m_standardVS->forwardID = m_standardVS->forward.id();
		m_standardVS->line3DID = m_standardVS->line3D.id();

		// An id of 0 marks a shader that did not load; stopping here keeps the bytecode lookup
		// from running on it.
		if ((m_standardVS->forwardID == 0) || (m_standardVS->line3DID == 0))
		{
			throw EngineError{ U"CRenderer3D_D3D11::m_standardVS initialization failed" };
		}

		LogToEngine(LogLevel::Info, U"📦 Loading pixel shaders for CRenderer3D_D3D11:");
		m_standardPS = std::make_unique<StandardShaders<PixelShader>>();
		m_standardPS->forward = PixelShader::HLSL(Resource(U"engine/shader/d3d11/forward3d.ps"));
		m_standardPS->line3D = PixelShader::HLSL(Resource(U"engine/shader/d3d11/line3d.ps"));
		m_standardPS->forwardID = m_standardPS->forward.id();
		m_standardPS->line3DID = m_standardPS->line3D.id();

		if ((m_standardPS->forwardID == 0) || (m_standardPS->line3DID == 0))
		{
			throw EngineError{ U"CRenderer3D_D3D11::m_standardPS initialization failed" };
		}

		// The byte offsets follow the vertex fields: 12 bytes of position, 12 of normal, then the
		// texture coordinate at 24, which ends at byte 32. A change to the vertex struct must be
		// repeated here.
		const D3D11_INPUT_ELEMENT_DESC meshLayout[3] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 24, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};
		// The line vertex holds two four-float vectors, so the colour starts at byte 16.
		const D3D11_INPUT_ELEMENT_DESC lineLayout[2] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};

		// Direct3D checks an input layout against the vertex shader's input signature, so the
		// compiled code is needed and the shaders must be loaded first.
		const ByteArray& forwardCode = m_shader->getBinaryVS(m_standardVS->forwardID);
		const ByteArray& lineCode = m_shader->getBinaryVS(m_standardVS->line3DID);

		// A null device, left when the engine's renderer is not the Direct3D 11 one, ends here in
		// the same error as a failed layout.
		if ((m_device == nullptr)
			|| FAILED(m_device->CreateInputLayout(meshLayout, 3, forwardCode.data(), forwardCode.size(), m_meshInputLayout.ReleaseAndGetAddressOf()))
			|| FAILED(m_device->CreateInputLayout(lineLayout, 2, lineCode.data(), lineCode.size(), m_lineInputLayout.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateInputLayout() failed" };
		}

		if (not m_lineBatch.init(m_device, m_context))
		{
			throw EngineError{ U"D3D11Line3DBatch::init() failed" };
		}
	}

	Point CRenderer3D_D3D11::getSceneSize() const
	{
		return m_renderer ? m_renderer->getSceneBufferSize() : Point{ 0, 0 };
	}

	// Starts from a viewport over the whole scene; a recorded viewport command replaces it later
	// in the replay.
	void CRenderer3D_D3D11::replayBegin(const Point sceneSize)
	{
		bindConstantBuffers();
		replayViewport(Rect{ 0, 0, sceneSize.x, sceneSize.y });
	}

	void CRenderer3D_D3D11::replayEnd() {}

	void CRenderer3D_D3D11::replayBlendState(const BlendState& state)
	{
		m_renderer->getBlendState().set(state);
	}

	void CRenderer3D_D3D11::replayRasterizerState(const RasterizerState& state)
	{
		m_renderer->getRasterizerState().set(state);
	}

	void CRenderer3D_D3D11::replayDepthStencilState(const DepthStencilState& state)
	{
		m_renderer->getDepthStencilState().set(state);
	}

	// A stage other than Vertex is handled as the pixel stage.
	void CRenderer3D_D3D11::replaySamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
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

	void CRenderer3D_D3D11::replayScissorRect(const Rect& rect)
	{
		m_renderer->getRasterizerState().setScissorRect(rect);
	}

	void CRenderer3D_D3D11::replayViewport(const Rect& viewport)
	{
		D3D11_VIEWPORT vp;
		vp.TopLeftX = static_cast<float>(viewport.x);
		vp.TopLeftY = static_cast<float>(viewport.y);
		vp.Width = static_cast<float>(viewport.w);
		vp.Height = static_cast<float>(viewport.h);
		// Depth maps to the full 0 to 1 range, whatever the rectangle.
		vp.MinDepth = 0.0f;
		vp.MaxDepth = 1.0f;
		m_context->RSSetViewports(1, &vp);
	}

	// An empty target means the scene's own render target, which is also the fallback without a
	// texture component.
	void CRenderer3D_D3D11::replayRenderTarget(const Optional<RenderTexture>& renderTarget)
	{
		if (renderTarget && m_texture)
		{
			m_renderer->getBackBuffer().bindRenderTarget(m_texture->getRTV(renderTarget->id()), m_texture->getDSV(renderTarget->id()));
			return;
		}

		m_renderer->getBackBuffer().bindSceneRenderTarget();
	}

	// Layout 0 is for meshes and any other value for lines, matching the 0 and 1 that the
	// recording side pushes.
	void CRenderer3D_D3D11::replayInputLayout(const uint32 layout)
	{
		m_context->IASetInputLayout((layout == 0) ? m_meshInputLayout.Get() : m_lineInputLayout.Get());
	}

	void CRenderer3D_D3D11::replayTexture(const ShaderStage stage, const uint32 slot, const uint64 textureID)
	{
		// Direct3D takes an array of views, so clearing a slot needs an array holding a null
		// pointer, not a null array.
		ID3D11ShaderResourceView* const none[1] = { nullptr };
		ID3D11ShaderResourceView* const* views = (((textureID == NoneID) || (m_texture == nullptr)) ? none : m_texture->getSRVPtr(textureID));

		if (stage == ShaderStage::Vertex)
		{
			m_context->VSSetShaderResources(slot, 1, views);
		}
		else
		{
			m_context->PSSetShaderResources(slot, 1, views);
		}
	}

	// Only binds the buffer to its slot; replay() uploads the contents right after this call. A
	// buffer whose detail is not the Direct3D 11 kind is skipped, as is a stage other than vertex
	// or pixel.
	void CRenderer3D_D3D11::replayUserConstantBuffer(const ConstantBufferCommand3D& command)
	{
		auto* detail = dynamic_cast<ConstantBufferDetail_D3D11*>(command.buffer.getDetail());

		if (detail == nullptr)
		{
			return;
		}

		ID3D11Buffer* const buffers[1] = { detail->getBuffer() };

		if (command.stage == ShaderStage::Vertex)
		{
			m_context->VSSetConstantBuffers(command.slot, 1, buffers);
		}
		else if (command.stage == ShaderStage::Pixel)
		{
			m_context->PSSetConstantBuffers(command.slot, 1, buffers);
		}
	}

	// The matrix goes to the shader as recorded, with no transpose or depth change; toVSPerObject
	// does the same.
	Mat4x4 CRenderer3D_D3D11::toVSPerView(const Mat4x4& worldToProjected) const
	{
		return worldToProjected;
	}

	Mat4x4 CRenderer3D_D3D11::toVSPerObject(const Mat4x4& localToWorld) const
	{
		return localToWorld;
	}

	// The base vertex is 0, so the indices count from the start of the bound mesh's vertex buffer.
	void CRenderer3D_D3D11::replayDraw(const uint32 indexCount, const uint32 startIndex)
	{
		m_context->DrawIndexed(indexCount, startIndex, 0);
	}

	// baseVertex is added to each index: index 5 with base 100 reads vertex 105.
	void CRenderer3D_D3D11::replayDrawLines(const uint32 indexCount, const uint32 startIndex, const uint32 baseVertex)
	{
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
		m_context->DrawIndexed(indexCount, startIndex, static_cast<int32>(baseVertex));
		// replayDraw does not set a topology, so without this the next mesh would be drawn as
		// lines.
		m_context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
	}
}
