// CRenderer3DRecording: what the Direct3D 11 and OpenGL 4 3D renderers share: the engine shader
// pair, the six constant buffers, the command manager, the custom shaders, every recording
// operation and the walk of the frame's command list. A back end supplies init, its Line3D batch
// and the device calls of the walk (the Replay* hooks); the walk itself is written once here.
#pragma once
#include "geometry/Point.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"
#include "renderer3d/detail/Line3DBatch.hpp"
#include "renderer3d/detail/Renderer3DCommandManager.hpp"

namespace qrv
{
	class IMorvaneShader;
	class IMorvaneMesh;

	class CRenderer3DRecording : public IMorvaneRenderer3D
	{
	public:
		template <class Shader>
		struct StandardShaders
		{
			Shader forward;
			Shader line3D;
			uint64 forwardID = 0;
			uint64 line3DID = 0;
		};

		const Renderer3DStat& getStat() const override { return m_stat; }

		void addMesh(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Material3D& material) override;
		void addTexturedMeshRegion(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const TextureRegion& region, const Material3D& material) override;
		void addTexturedMesh(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Texture& texture, const Material3D& material) override;
		void addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2]) override;

		BlendState getBlendState() const override { return m_commandManager.getCurrentBlendState(); }
		RasterizerState getRasterizerState() const override { return m_commandManager.getCurrentRasterizerState(); }
		DepthStencilState getDepthStencilState() const override { return m_commandManager.getCurrentDepthStencilState(); }
		SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;
		void setBlendState(const BlendState& state) override { m_commandManager.pushBlendState(state); }
		void setRasterizerState(const RasterizerState& state) override { m_commandManager.pushRasterizerState(state); }
		void setDepthStencilState(const DepthStencilState& state) override { m_commandManager.pushDepthStencilState(state); }
		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
		void setScissorRect(const Rect& rect) override { m_commandManager.pushScissorRect(rect); }
		Rect getScissorRect() const override { return m_commandManager.getCurrentScissorRect(); }
		void setViewport(const Optional<Rect>& viewport) override { m_commandManager.pushViewport(viewport); }
		Optional<Rect> getViewport() const override { return m_commandManager.getCurrentViewport(); }
		void setGlobalAmbientColor(const Float3& color) override { m_commandManager.pushGlobalAmbientColor(color); }
		Float3 getGlobalAmbientColor() const override { return m_commandManager.getCurrentGlobalAmbientColor(); }
		void setSunDirection(const Float3& direction) override { m_commandManager.pushSunDirection(direction); }
		Float3 getSunDirection() const override { return m_commandManager.getCurrentSunDirection(); }
		void setSunColor(const Float3& color) override { m_commandManager.pushSunColor(color); }
		Float3 getSunColor() const override { return m_commandManager.getCurrentSunColor(); }
		Optional<VertexShader> getCustomVS() const override { return m_customVS; }
		Optional<PixelShader> getCustomPS() const override { return m_customPS; }
		void setCustomVS(const Optional<VertexShader>& vs) override;
		void setCustomPS(const Optional<PixelShader>& ps) override;
		const Mat4x4& getCameraTransform() const override { return m_commandManager.getCurrentCameraTransform(); }
		Float3 getEyePosition() const override { return m_commandManager.getCurrentEyePosition(); }
		void setCameraTransform(const Mat4x4& worldToProjected, const Float3& eyePosition) override;
		const Mat4x4& getLocalTransform() const override { return m_commandManager.getCurrentLocalTransform(); }
		void setLocalTransform(const Mat4x4& localToWorld) override { m_commandManager.pushLocalTransform(localToWorld); }
		void setVSTexture(uint32 slot, const Optional<Texture>& texture) override;
		void setPSTexture(uint32 slot, const Optional<Texture>& texture) override;
		void setRenderTarget(const Optional<RenderTexture>& renderTarget) override;
		Optional<RenderTexture> getRenderTarget() const override { return m_commandManager.getCurrentRenderTarget(); }
		void setConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 numVectors) override;

		/// Replays the frame (when it drew anything) and resets it, however the replay ends.
		void flush() override;

		[[nodiscard]] const Renderer3DCommandManager& getCommandManager() const noexcept { return m_commandManager; }

	protected:
		CRenderer3DRecording(Renderer3DCommandManager::BackendOrder order, Line3DBatch& lineBatch);

		IMorvaneShader* m_shader = nullptr;

		IMorvaneMesh* m_mesh = nullptr;

		std::unique_ptr<StandardShaders<VertexShader>> m_standardVS;

		std::unique_ptr<StandardShaders<PixelShader>> m_standardPS;

		ConstantBuffer<VSPerView> m_vsPerView;
		ConstantBuffer<VSPerObject> m_vsPerObject;
		ConstantBuffer<VSPerMaterial> m_vsPerMaterial;
		ConstantBuffer<PSPerFrame> m_psPerFrame;
		ConstantBuffer<PSPerView> m_psPerView;
		ConstantBuffer<PSPerMaterial> m_psPerMaterial;

		Renderer3DCommandManager m_commandManager;

		/// Takes the shader and mesh components from the engine object.
		void takeComponents();

		/// Binds the six constant buffers to their registers (vertex 1, 2, 3; pixel 0, 1, 3).
		void bindConstantBuffers();

		/// Uploads the buffers whose copies changed.
		void uploadConstantBuffers();

		// ---- The device side of the walk -----------------------------------------------------------

		/// False until init has found the device: the frame is then dropped, not replayed.
		[[nodiscard]] virtual bool hasDevice() const { return true; }

		/// Binds the constant buffers and sets the viewport of the whole scene.
		virtual void replayBegin(Point sceneSize) = 0;
		virtual void replayEnd() = 0;
		virtual void replayBlendState(const BlendState& state) = 0;
		virtual void replayRasterizerState(const RasterizerState& state) = 0;
		virtual void replayDepthStencilState(const DepthStencilState& state) = 0;
		virtual void replaySamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) = 0;
		virtual void replayScissorRect(const Rect& rect) = 0;
		virtual void replayViewport(const Rect& viewport) = 0;
		virtual void replayRenderTarget(const Optional<RenderTexture>& renderTarget) = 0;
		virtual void replayInputLayout(uint32 layout) = 0;
		virtual void replayTexture(ShaderStage stage, uint32 slot, uint64 textureID) = 0;
		virtual void replayUserConstantBuffer(const ConstantBufferCommand3D& command) = 0;
		[[nodiscard]] virtual Mat4x4 toVSPerView(const Mat4x4& worldToProjected) const = 0;
		[[nodiscard]] virtual Mat4x4 toVSPerObject(const Mat4x4& localToWorld) const = 0;
		virtual void replayDraw(uint32 indexCount, uint32 startIndex) = 0;
		virtual void replayDrawLines(uint32 indexCount, uint32 startIndex, uint32 baseVertex) = 0;

		/// The scene buffer size, read once per replay.
		[[nodiscard]] virtual Point getSceneSize() const = 0;

	private:
		Line3DBatch& m_lineBatch;

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		Renderer3DStat m_stat;

		void recordMeshDraw(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Float4& uvTransform, const Texture* texture, const Material3D& material);

		void replay();

		void bindVS(uint64 id);

		void bindPS(uint64 id);
	};
}
