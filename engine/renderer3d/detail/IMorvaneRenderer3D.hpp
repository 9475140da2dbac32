// IMorvaneRenderer3D: the 3D renderer. It records one frame of meshes lit by one
// directional light and coloured 3D lines, with their states and transforms, and replays it once a
// frame (before the 2D renderer). Back ends: d3d11/CRenderer3D_D3D11, gl4/CRenderer3D_GL4 (both over
// CRenderer3DRecording) and null/CRenderer3D_Null, picked by Renderer3DFactories.hpp.
#pragma once
#include <memory>
#include "base/Optional.hpp"
#include "kernel/EngineInstance.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Rect.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/detail/SceneRecorder3D.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/SamplerState.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/VertexShader.hpp"
#include "renderer3d/Mat4x4.hpp"
#include "renderer3d/Material3D.hpp"
#include "renderer3d/Mesh.hpp"
#include "renderer3d/detail/Renderer3DConstants.hpp"

namespace qrv
{
	/// Statistics of the 3D renderer; nothing writes them yet, so they stay zero.
	struct Renderer3DStat
	{
		uint32 drawCalls = 0;

		uint32 triangleCount = 0;
	};

	static_assert(sizeof(Renderer3DStat) == 8);

	/// The 3D depth state: test on, write on, greater-or-equal (depth is reversed: near is 1).
	inline constexpr DepthStencilState Default3DDepthStencilState{ 0x00070101u };

	/// The 3D blend state: the 2D default without blending.
	inline constexpr BlendState Default3DBlendState{ 0x220E262Eu };

	class IMorvaneRenderer3D : public IMorvaneComponent, public ISceneRecorder3D
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneRenderer3D> Create();

		virtual ~IMorvaneRenderer3D() = default;

		virtual void init() = 0;

		[[nodiscard]] virtual const Renderer3DStat& getStat() const = 0;

		/// startIndex and indexCount count indices of the mesh's index buffer.
		virtual void addMesh(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Material3D& material) = 0;

		virtual void addTexturedMeshRegion(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const TextureRegion& region, const Material3D& material) = 0;

		virtual void addTexturedMesh(uint32 startIndex, uint32 indexCount, const Mesh& mesh, const Texture& texture, const Material3D& material) = 0;

		virtual void addLine3D(const Float3& begin, const Float3& end, const Float4 (&colors)[2]) = 0;

		[[nodiscard]] virtual BlendState getBlendState() const = 0;

		[[nodiscard]] virtual RasterizerState getRasterizerState() const = 0;

		[[nodiscard]] virtual DepthStencilState getDepthStencilState() const = 0;

		/// Stage 0 is the vertex stage, any other the pixel stage; slots 0 to 7.
		[[nodiscard]] virtual SamplerState getSamplerState(ShaderStage stage, uint32 slot) const = 0;

		virtual void setBlendState(const BlendState& state) = 0;

		virtual void setRasterizerState(const RasterizerState& state) = 0;

		virtual void setDepthStencilState(const DepthStencilState& state) = 0;

		virtual void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) = 0;

		virtual void setScissorRect(const Rect& rect) = 0;

		[[nodiscard]] virtual Rect getScissorRect() const = 0;

		/// None: the whole target.
		virtual void setViewport(const Optional<Rect>& viewport) = 0;

		[[nodiscard]] virtual Optional<Rect> getViewport() const = 0;

		virtual void setGlobalAmbientColor(const Float3& color) = 0;

		[[nodiscard]] virtual Float3 getGlobalAmbientColor() const = 0;

		/// From the surface towards the light; used as given.
		virtual void setSunDirection(const Float3& direction) = 0;

		[[nodiscard]] virtual Float3 getSunDirection() const = 0;

		virtual void setSunColor(const Float3& color) = 0;

		[[nodiscard]] virtual Float3 getSunColor() const = 0;

		[[nodiscard]] virtual Optional<VertexShader> getCustomVS() const = 0;

		[[nodiscard]] virtual Optional<PixelShader> getCustomPS() const = 0;

		/// For the mesh draws that follow in this frame; none (or the null shader) ends it.
		virtual void setCustomVS(const Optional<VertexShader>& vs) = 0;

		virtual void setCustomPS(const Optional<PixelShader>& ps) = 0;

		[[nodiscard]] virtual const Mat4x4& getCameraTransform() const = 0;

		[[nodiscard]] virtual Float3 getEyePosition() const = 0;

		virtual void setCameraTransform(const Mat4x4& worldToProjected, const Float3& eyePosition) = 0;

		[[nodiscard]] virtual const Mat4x4& getLocalTransform() const = 0;

		virtual void setLocalTransform(const Mat4x4& localToWorld) = 0;

		virtual void setVSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		virtual void setPSTexture(uint32 slot, const Optional<Texture>& texture) = 0;

		/// None: the scene buffer. A target bound as a texture is unbound from its slots first.
		virtual void setRenderTarget(const Optional<RenderTexture>& renderTarget) = 0;

		[[nodiscard]] virtual Optional<RenderTexture> getRenderTarget() const = 0;

		/// numVectors 16-byte vectors of data, for custom shaders.
		virtual void setConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 numVectors) = 0;
	};
}
