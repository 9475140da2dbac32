// The Direct3D 11 3D renderer: the HLSL forward3d and line3d programs with their two input
// layouts, a D3D11Line3DBatch, and the replay's device-context calls.
#pragma once
#include "platform/d3d11/D3D11.hpp"
#include "renderer3d/detail/CRenderer3DRecording.hpp"
#include "renderer3d/d3d11/D3D11Line3DBatch.hpp"

namespace qrv
{
	class CRenderer_D3D11;
	class CTexture_D3D11;

	// The base class owns the recording and the order of replay; this class supplies the device
	// calls. The renderer, texture component, device and context are borrowed pointers, while the
	// input layouts and the line batch are its own.
	class CRenderer3D_D3D11 final : public CRenderer3DRecording
	{
	public:
		CRenderer3D_D3D11();

		~CRenderer3D_D3D11() override;

		// Throws EngineError when a shader, an input layout or the line buffers cannot be made, a
		// missing Direct3D 11 renderer included.
		void init() override;

	private:
		// Null until init(), and afterwards too if the engine's renderer is of another kind.
		CRenderer_D3D11* m_renderer = nullptr;

		CTexture_D3D11* m_texture = nullptr;

		d3d11::ID3D11Device* m_device = nullptr;

		d3d11::ID3D11DeviceContext* m_context = nullptr;

		// Describes the position, normal and texture coordinate of a mesh vertex.
		d3d11::ComPtr<d3d11::ID3D11InputLayout> m_meshInputLayout;

		// Describes the position and colour of a line vertex.
		d3d11::ComPtr<d3d11::ID3D11InputLayout> m_lineInputLayout;

		// The base class holds a reference to this batch, so it must stay a member of the same
		// object.
		D3D11Line3DBatch m_lineBatch;

		void replayBegin(Point sceneSize) override;
		void replayEnd() override;
		void replayBlendState(const BlendState& state) override;
		void replayRasterizerState(const RasterizerState& state) override;
		void replayDepthStencilState(const DepthStencilState& state) override;
		void replaySamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
		void replayScissorRect(const Rect& rect) override;
		void replayViewport(const Rect& viewport) override;
		void replayRenderTarget(const Optional<RenderTexture>& renderTarget) override;
		void replayInputLayout(uint32 layout) override;
		void replayTexture(ShaderStage stage, uint32 slot, uint64 textureID) override;
		void replayUserConstantBuffer(const ConstantBufferCommand3D& command) override;
		Mat4x4 toVSPerView(const Mat4x4& worldToProjected) const override;
		Mat4x4 toVSPerObject(const Mat4x4& localToWorld) const override;
		void replayDraw(uint32 indexCount, uint32 startIndex) override;
		void replayDrawLines(uint32 indexCount, uint32 startIndex, uint32 baseVertex) override;
		Point getSceneSize() const override;

		// Tested by flush() before a replay, which is what lets the hooks skip their own null
		// tests.
		bool hasDevice() const override { return (m_renderer != nullptr) && (m_context != nullptr); }
	};
}
