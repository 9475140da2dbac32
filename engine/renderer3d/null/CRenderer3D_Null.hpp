// The headless 3D renderer: records nothing and answers every getter with the 3D defaults.
#pragma once
#include "renderer3d/detail/IMorvaneRenderer3D.hpp"

namespace qrv
{
	// Satisfies the 3D renderer interface without drawing or storing anything. Draw calls and
	// setters have empty bodies, so getters give the same fixed values whatever was set before,
	// and code that saves, changes and restores a state runs through without effect. No order of
	// calls is needed, since init() does nothing either. The getters that return references draw
	// on a member or on one shared static matrix, so that their results stay valid after the call.
	class CRenderer3D_Null final : public IMorvaneRenderer3D
	{
	public:
		void init() override {}
		// Nothing here writes to m_stat, so it keeps its initial values; the reference lasts as
		// long as the renderer.
		const Renderer3DStat& getStat() const override { return m_stat; }
		void addMesh(uint32, uint32, const Mesh&, const Material3D&) override {}
		void addTexturedMeshRegion(uint32, uint32, const Mesh&, const TextureRegion&, const Material3D&) override {}
		void addTexturedMesh(uint32, uint32, const Mesh&, const Texture&, const Material3D&) override {}
		void addLine3D(const Float3&, const Float3&, const Float4 (&)[2]) override {}
		BlendState getBlendState() const override { return Default3DBlendState; }
		RasterizerState getRasterizerState() const override { return RasterizerState{ RasterizerState::SolidCullBack }; }
		DepthStencilState getDepthStencilState() const override { return Default3DDepthStencilState; }
		// The answer is the same for both stages and any slot, and no slot range is checked.
		SamplerState getSamplerState(ShaderStage, uint32) const override { return SamplerState{ SamplerState::RepeatAniso }; }
		void setBlendState(const BlendState&) override {}
		void setRasterizerState(const RasterizerState&) override {}
		void setDepthStencilState(const DepthStencilState&) override {}
		void setSamplerState(ShaderStage, uint32, const SamplerState&) override {}
		void setScissorRect(const Rect&) override {}
		Rect getScissorRect() const override { return Rect{ 0, 0, 0, 0 }; }
		void setViewport(const Optional<Rect>&) override {}
		// Stays none even after setViewport() was given a rectangle.
		Optional<Rect> getViewport() const override { return none; }
		void setGlobalAmbientColor(const Float3&) override {}
		Float3 getGlobalAmbientColor() const override { return{ 0.5f, 0.5f, 0.5f }; }
		void setSunDirection(const Float3&) override {}
		// Unit length: 0.408248 squared twice plus 0.816497 squared is about 1. These are rounded
		// forms of the defaults in PSPerFrame, so compare the two with a tolerance.
		Float3 getSunDirection() const override { return{ 0.408248f, 0.408248f, -0.816497f }; }
		void setSunColor(const Float3&) override {}
		Float3 getSunColor() const override { return{ 1, 1, 1 }; }
		Optional<VertexShader> getCustomVS() const override { return none; }
		Optional<PixelShader> getCustomPS() const override { return none; }
		void setCustomVS(const Optional<VertexShader>&) override {}
		void setCustomPS(const Optional<PixelShader>&) override {}
		const Mat4x4& getCameraTransform() const override { return Identity(); }
		Float3 getEyePosition() const override { return{ 0, 0, 0 }; }
		void setCameraTransform(const Mat4x4&, const Float3&) override {}
		const Mat4x4& getLocalTransform() const override { return Identity(); }
		void setLocalTransform(const Mat4x4&) override {}
		void setVSTexture(uint32, const Optional<Texture>&) override {}
		void setPSTexture(uint32, const Optional<Texture>&) override {}
		void setRenderTarget(const Optional<RenderTexture>&) override {}
		Optional<RenderTexture> getRenderTarget() const override { return none; }
		void setConstantBuffer(ShaderStage, uint32, const ConstantBufferCore&, const float*, uint32) override {}
		void flush() override {}

	private:
		Renderer3DStat m_stat;

		[[nodiscard]] static const Mat4x4& Identity() noexcept
		{
			// Built once, on the first call, and shared by the camera and local transform getters,
			// which need an object that outlives them to refer to.
			static const Mat4x4 identity = Mat4x4::Identity();
			return identity;
		}
	};
}
