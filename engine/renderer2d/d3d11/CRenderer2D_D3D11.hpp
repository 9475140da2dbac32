// CRenderer2D_D3D11: the 2D renderer over the Direct3D 11 back end. The recording and the walk of
// the commands are the shared ones; this back end loads the standard shaders through the shader
// component, keeps the two constant blocks in Direct3D 11 constant buffers and makes the walk's
// device calls on the immediate context with the batch's rings and the graphics device's state
// caches.
#pragma once
#include <memory>
#include "base/String.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "platform/d3d11/D3D11.hpp"
#include "renderer2d/detail/CRenderer2DRecording.hpp"

namespace qrv
{
	class CRenderer_D3D11;
	class CShader_D3D11;
	class CTexture_D3D11;
	class D3D11Vertex2DBatch;

	class CRenderer2D_D3D11 final : public CRenderer2DRecording
	{
	public:
		/// shaderFolder holds the compiled standard shaders ("sprite.vs", ..., "texture.ps").
		explicit CRenderer2D_D3D11(String shaderFolder = U"/engine/shader/d3d11/");

		~CRenderer2D_D3D11() override;

		/// Throws EngineError when a standard shader, the input layout or the batch fails.
		void init() override;

		/// Copies the scene (bound to pixel slot 0 by the caller) into the back buffer's letterbox
		/// through the graphics device's full-screen pass with this renderer's fullscreen_triangle
		/// pair; one draw of one triangle in the statistics. False before init: the graphics device
		/// then copies with its own pair.
		bool drawSceneCopy(bool linearFilter) override;

	private:
		struct Blocks;
		String m_shaderFolder;
		CRenderer_D3D11* m_renderer = nullptr;
		CShader_D3D11* m_shaders = nullptr;
		CTexture_D3D11* m_textures = nullptr;
		d3d11::ID3D11Device* m_device = nullptr;
		d3d11::ID3D11DeviceContext* m_context = nullptr;
		D3D11Vertex2DBatch& m_d3d11Batch;
		d3d11::ComPtr<d3d11::ID3D11InputLayout> m_inputLayout;
		std::unique_ptr<Blocks> m_blocks;
		// The fullscreen_triangle pair the scene copy draws with (0 before init).
		VertexShaderID m_fullscreenVS = 0;
		PixelShaderID m_fullscreenPS = 0;
		// The textured and untextured shaders without the colour offset's add, drawn in place of the
		// standard ones while the offset is zero: the same result for less work per pixel.
		uint64 m_shapeNoAddPS = 0;
		uint64 m_textureNoAddPS = 0;

		// Until init has run there is no device to replay on.
		[[nodiscard]] bool hasDevice() const override;
		[[nodiscard]] Point getSceneSize() const override;
		void replayBegin(Point sceneSize) override;
		void replayConstants(const detail::VSConstants2D* vs, const detail::PSConstants2D* ps) override;
		void replaySetBuffers() override;
		void replayBlendState(const BlendState& state) override;
		void replayRasterizerState(const RasterizerState& state) override;
		void replaySamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
		void replayScissorRect(const Rect& rect) override;
		void replayViewport(const Rect& viewport) override;
		void replayRenderTarget(uint64 renderTargetID) override;
		void replayTexture(ShaderStage stage, uint32 slot, uint64 textureID) override;
		void replayVertexShader(uint64 shaderID) override;
		void replayPixelShader(uint64 shaderID, bool noColorAdd) override;
		void replayUserConstantBuffer(const ConstantBufferCommand& command, const ConstantBufferCore& buffer, const Float4* data) override;
		void replayDrawIndexed(uint32 indexCount, uint32 startIndex, uint32 baseVertex) override;
		void replayDrawNull(uint32 vertexCount) override;
		void replayFlush() override;
	};
}
