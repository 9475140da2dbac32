// Graphics2D: the public functions over the state of the engine's one 2D renderer. Each forwards
// one call to the installed renderer (the engine's, or a test's); with none installed, setters do
// nothing and getters answer the renderer's start values.
#pragma once
#include "base/Optional.hpp"
#include "geometry/Mat3x2.hpp"
#include "geometry/Rect.hpp"
#include "geometry/Vector4D.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/VertexShader.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"
#include "renderer2d/Vertex2D.hpp"

/// The state of the 2D renderer: colours, render states, transforms, target and shaders.
namespace qrv::Graphics2D
{
	/// The colour every 2D draw is multiplied by.
	[[nodiscard]] Float4 GetColorMul();

	/// The colour added to every 2D draw.
	[[nodiscard]] Float4 GetColorAdd();

	/// Sets the colour every 2D draw is multiplied by.
	void SetColorMul(const Float4& color);

	/// Sets the colour added to every 2D draw.
	void SetColorAdd(const Float4& color);

	/// The blend state of 2D drawing.
	[[nodiscard]] BlendState GetBlendState();

	/// Sets the blend state of 2D drawing.
	void SetBlendState(const BlendState& state);

	/// The rasterizer state of 2D drawing.
	[[nodiscard]] RasterizerState GetRasterizerState();

	/// Sets the rasterizer state of 2D drawing.
	void SetRasterizerState(const RasterizerState& state);

	/// The sampler of a slot of the stage. Slots 8 and above give the default sampler, without asking the renderer.
	[[nodiscard]] SamplerState GetSamplerState(ShaderStage stage, uint32 slot);

	/// Sets the sampler of a slot of the stage; slots 8 and above change nothing.
	void SetSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state);

	/// The scissor rectangle (used by rasterizer states with the scissor test).
	[[nodiscard]] Rect GetScissorRect();

	/// Sets the scissor rectangle.
	void SetScissorRect(const Rect& rect);

	/// The viewport; empty is the whole render target.
	[[nodiscard]] Optional<Rect> GetViewport();

	/// Sets the viewport; empty is the whole render target.
	void SetViewport(const Optional<Rect>& viewport);

	/// The local transform of 2D drawing.
	[[nodiscard]] const Mat3x2& GetLocalTransform();

	/// Sets the local transform of 2D drawing.
	void SetLocalTransform(const Mat3x2& matrix);

	/// The camera transform of 2D drawing.
	[[nodiscard]] const Mat3x2& GetCameraTransform();

	/// Sets the camera transform of 2D drawing.
	void SetCameraTransform(const Mat3x2& matrix);

	/// The largest scale factor of the combined local and camera transforms; shapes are tessellated finer as it grows.
	[[nodiscard]] float GetMaxScaling();

	/// The render target; empty is the scene.
	[[nodiscard]] Optional<RenderTexture> GetRenderTarget();

	/// Sets the render target; empty is the scene.
	void SetRenderTarget(const Optional<RenderTexture>& target);

	/// The render target's size, or the scene's when the scene is the target.
	[[nodiscard]] Point GetRenderTargetSize();

	/// The custom pixel shader, if any.
	[[nodiscard]] Optional<PixelShader> GetCustomPixelShader();

	/// Sets the custom pixel shader; empty restores the built-in one.
	void SetCustomPixelShader(const Optional<PixelShader>& shader);

	/// The custom vertex shader, if any.
	[[nodiscard]] Optional<VertexShader> GetCustomVertexShader();

	/// Sets the custom vertex shader; empty restores the built-in one.
	void SetCustomVertexShader(const Optional<VertexShader>& shader);

	/// Sets custom shader constants for the following draws: `vectorCount` 16-byte vectors at data, never
	/// more than the buffer holds.
	void SetConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 vectorCount);

	/// Binds a typed constant buffer for the following draws.
	template <class Type>
	void SetConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBuffer<Type>& buffer)
	{
		SetConstantBuffer(stage, slot, buffer.base(), buffer.data(), static_cast<uint32>(ConstantBuffer<Type>::Size / 16));
	}

	/// Sets the constants of the SDF font shaders. The thresholds of the first vector are mapped from [0, 1] into the distance field's
	/// [0.25, 0.75]; the colours pass unchanged.
	void SetSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor);

	/// Sets the constants of the MSDF font shaders, all three values unchanged.
	void SetMSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor);

	/// Draws everything recorded so far at once.
	void Flush();
}
