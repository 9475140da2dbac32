#include "renderer2d/d3d11/CRenderer2D_D3D11.hpp"
#include "renderer2d/detail/Renderer2DConstants.hpp"
#include "renderer2d/detail/DrawBlendState.hpp"
#include "renderer2d/detail/SubmissionRuns.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/IMorvaneRenderer.hpp"
#include "graphics/IMorvaneShader.hpp"
#include "graphics/IMorvaneTexture.hpp"
#include "base/Log.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/d3d11/CShader_D3D11.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "image/Image.hpp"
#include "renderer2d/d3d11/D3D11Vertex2DBatch.hpp"

namespace qrv
{
	using namespace d3d11;

	namespace
	{
		using Type = Renderer2DCommandType;

		using detail::VSConstants2D;
		using detail::PSConstants2D;

		template <class Block>
		struct ConstantBlock
		{
			Block data;
			bool dirty = true;
			ConstantBufferCore core{ sizeof(Block) };

			void upload()
			{
				if (dirty)
				{
					dirty = false;
					core.update(&data, sizeof(Block));
				}
			}
		};
	}

	struct CRenderer2D_D3D11::Blocks
	{
		ConstantBlock<VSConstants2D> vs;
		ConstantBlock<PSConstants2D> ps;

		void setTransform(const Mat3x2& combined, const Mat3x2& screen)
		{
			const Mat3x2 p = (combined * screen);
			vs.data.transform[0] = Float4{ p._11, p._12, p._31, p._32 };
			vs.data.transform[1] = Float4{ p._21, p._22, 0.0f, 1.0f };
			vs.dirty = true;
		}
	};

	CRenderer2D_D3D11::CRenderer2D_D3D11(String shaderFolder)
		: CRenderer2DRecording{ std::make_unique<D3D11Vertex2DBatch>() }
		, m_shaderFolder{ std::move(shaderFolder) }
		, m_d3d11Batch{ static_cast<D3D11Vertex2DBatch&>(*m_batch) } {}

	CRenderer2D_D3D11::~CRenderer2D_D3D11()
	{
		if (m_renderer)
		{
			m_renderer->makeContextCurrent();
		}
	}

	void CRenderer2D_D3D11::init()
	{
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

		const D3D11_INPUT_ELEMENT_DESC elements[] = {
			{ "POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 8, D3D11_INPUT_PER_VERTEX_DATA, 0 },
			{ "COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D11_INPUT_PER_VERTEX_DATA, 0 },
		};
		const ByteArray& spriteBinary = m_shaders->getBinaryVS(spriteVS);
		if (FAILED(m_device->CreateInputLayout(elements, 3, spriteBinary.data(), spriteBinary.size(), m_inputLayout.ReleaseAndGetAddressOf())))
		{
			throw EngineError{ U"ID3D11Device::CreateInputLayout() failed" };
		}
		if (not m_d3d11Batch.init(m_device, m_context))
		{
			throw EngineError{ U"D3D11Vertex2DBatch::init() failed" };
		}
		m_blocks = std::make_unique<Blocks>();
		m_textures = dynamic_cast<CTexture_D3D11*>(MORVANE_ENGINE(Texture));

		Array<Image> mipmaps;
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

	void CRenderer2D_D3D11::drawFullScreenTriangle(const bool linearFilter)
	{
		// The back buffer may copy a frame before this component's init has run.
		CRenderer_D3D11* renderer = (m_renderer ? m_renderer : dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)));
		if (renderer == nullptr)
		{
			return;
		}
		renderer->getFullScreenTriangle().drawFullScreenTriangle(linearFilter);
		countSceneCopy();
	}

	void CRenderer2D_D3D11::flush()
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

	void CRenderer2D_D3D11::replay()
	{
		if (not m_blocks)
		{
			return;
		}
		Renderer2DCommandManager& m = m_commandManager;
		Blocks& b = *m_blocks;
		m.flushStates();

		ID3D11DeviceContext* context = m_renderer->getContext();
		context->IASetInputLayout(m_inputLayout.Get());
		m_shaders->setConstantBufferVS(0, b.vs.core);
		m_shaders->setConstantBufferPS(0, b.ps.core);

		const Point scene = m_renderer->getSceneBufferSize();
		const D3D11_VIEWPORT sceneViewport{ 0.0f, 0.0f, static_cast<float>(scene.x), static_cast<float>(scene.y), 0.0f, 1.0f };
		context->RSSetViewports(1, &sceneViewport);
		Mat3x2 screen = Mat3x2::Screen(static_cast<float>(scene.x), static_cast<float>(scene.y));
		Mat3x2 combined = Mat3x2::Identity();
		m_renderer->getBackBuffer().bindSceneRenderTarget();
		m_renderer->getDepthStencilState().set(DepthStencilState{});

		Vertex2DBatch::BatchInfo batch;
		detail::ReplayBlendState blend{ [this](const BlendState& state) { m_renderer->getBlendState().set(state); } };
		// The pixel shader is chosen at each draw, from the recorded one and whether the colour
		// offset is zero at that point: the standard shapes' shaders without the offset's add then.
		detail::SubmissionRuns runs{ m.getDrawnVertexCount() };
		uint64 pixelShader = NoneID;
		bool pixelShaderChanged = false;
		bool boundNoColorAdd = false;
		const auto uploadConstants = [&]
			{
				const Float4& add = b.ps.data.colorAdd;
				const bool noColorAdd = ((add.x == 0.0f) && (add.y == 0.0f) && (add.z == 0.0f) && (add.w == 0.0f));
				if ((pixelShader != NoneID) && (pixelShaderChanged || (noColorAdd != boundNoColorAdd)))
				{
					uint64 id = pixelShader;
					if (noColorAdd && (id == m_standardShaders.texturePS))
					{
						id = m_textureNoAddPS;
					}
					else if (noColorAdd && (id == m_standardShaders.shapePS))
					{
						id = m_shapeNoAddPS;
					}
					m_shaders->setPS(id);
					pixelShaderChanged = false;
					boundNoColorAdd = noColorAdd;
				}
				b.vs.upload();
				b.ps.upload();
			};

		for (const Renderer2DCommand& command : m.getCommands())
		{
			if (detail::ReplayConstantCommand(command, m, b.vs, b.ps))
			{
				continue;
			}

			const uint32 type = static_cast<uint32>(command.type);
			switch (command.type)
			{
			case Type::SetBuffers:
				m_d3d11Batch.setBuffers();
				break;
			case Type::UpdateBuffers:
				batch = m_d3d11Batch.updateBuffers(command.index);
				break;
			case Type::Draw:
				{
					uploadConstants();
					const uint32 count = m.getDraw(command.index);
					runs.drawIndexed(batch.startIndex, count, [&](const uint32 start, const uint32 n)
						{
							context->DrawIndexed(n, start, static_cast<int32>(batch.baseVertex));
						}, [&] { context->Flush(); });
					batch.startIndex += count;
					++m_stat.drawCalls;
					m_stat.triangleCount += (count / 3);
					break;
				}
			case Type::DrawNull:
				{
					uploadConstants();
					const uint32 count = m.getNullDraw(command.index);
					context->IASetVertexBuffers(0, 0, nullptr, nullptr, nullptr);
					context->IASetIndexBuffer(nullptr, DXGI_FORMAT_R16_UINT, 0);
					context->IASetInputLayout(nullptr);
					context->Draw(count, 0);
					runs.add(count, [&] { context->Flush(); });
					++m_stat.drawCalls;
					m_stat.triangleCount += (count / 3);
					m_d3d11Batch.setBuffers();
					context->IASetInputLayout(m_inputLayout.Get());
					break;
				}
			case Type::BlendState:
				blend.set(m.getBlendState(command.index));
				break;
			case Type::RasterizerState:
				m_renderer->getRasterizerState().set(m.getRasterizerState(command.index));
				break;
			case Type::ScissorRect:
				m_renderer->getRasterizerState().setScissorRect(m.getScissorRect(command.index));
				break;
			case Type::Viewport:
				{
					const Rect r = m.getViewport(command.index).value_or(Rect{ 0, 0, scene.x, scene.y });
					const D3D11_VIEWPORT viewport{ static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h), 0.0f, 1.0f };
					context->RSSetViewports(1, &viewport);
					screen = Mat3x2::Screen(static_cast<float>(r.w), static_cast<float>(r.h));
					b.setTransform(combined, screen);
					break;
				}
			case Type::SetRT:
				if (const uint64 id = m.getRenderTarget(command.index); (id != NoneID) && m_textures)
				{
					m_renderer->getBackBuffer().bindRenderTarget(m_textures->getRTV(id), nullptr);
				}
				else
				{
					m_renderer->getBackBuffer().bindSceneRenderTarget();
				}
				break;
			case Type::SetVS:
				if (const uint64 id = m.getVS(command.index); id != NoneID)
				{
					m_shaders->setVS(id);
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
				b.setTransform(combined, screen);
				break;
			case Type::SetConstBuffer:
				{
					const ConstantBufferCommand& record = m.getConstantBuffer(command.index);
					const auto* core = static_cast<const ConstantBufferCore*>(record.buffer.get());
					if ((record.vectorCount == 0) || (core == nullptr))
					{
						break;
					}
					// Binding makes the buffer on first use, so the upload below has one to write.
					if (record.stage == ShaderStage::Vertex)
					{
						m_shaders->setConstantBufferVS(record.slot, *core);
					}
					else if (record.stage == ShaderStage::Pixel)
					{
						m_shaders->setConstantBufferPS(record.slot, *core);
					}
					core->updateVectors(&m.getConstantBufferData(record.offset)->x, record.vectorCount);
					break;
				}
			default:
				if ((static_cast<uint32>(Type::VSSamplerState0) <= type) && (type < static_cast<uint32>(Type::PSSamplerState0)))
				{
					const uint32 slot = (type - static_cast<uint32>(Type::VSSamplerState0));
					m_renderer->getSamplerState().setVS(slot, m.getVSSamplerState(slot, command.index));
				}
				else if ((static_cast<uint32>(Type::PSSamplerState0) <= type) && (type < static_cast<uint32>(Type::ScissorRect)))
				{
					const uint32 slot = (type - static_cast<uint32>(Type::PSSamplerState0));
					m_renderer->getSamplerState().setPS(slot, m.getPSSamplerState(slot, command.index));
				}
				else if ((static_cast<uint32>(Type::VSTexture0) <= type) && (type < static_cast<uint32>(Type::SIZE_)))
				{
					const bool vertexStage = (type < static_cast<uint32>(Type::PSTexture0));
					const uint32 slot = (type - static_cast<uint32>(vertexStage ? Type::VSTexture0 : Type::PSTexture0));
					const uint64 id = (vertexStage ? m.getVSTextureID(slot, command.index) : m.getPSTextureID(slot, command.index));
					ID3D11ShaderResourceView* const none = nullptr;
					ID3D11ShaderResourceView* const* views = (((id == NoneID) || (m_textures == nullptr)) ? &none : m_textures->getSRVPtr(id));
					if (vertexStage)
					{
						context->VSSetShaderResources(slot, 1, views);
					}
					else
					{
						context->PSSetShaderResources(slot, 1, views);
					}
				}
				break;
			}
		}
	}
}
