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

namespace qrv::Graphics2D
{
	[[nodiscard]] Float4 GetColorMul();

	[[nodiscard]] Float4 GetColorAdd();

	void SetColorMul(const Float4& color);

	void SetColorAdd(const Float4& color);

	[[nodiscard]] BlendState GetBlendState();

	void SetBlendState(const BlendState& state);

	[[nodiscard]] RasterizerState GetRasterizerState();

	void SetRasterizerState(const RasterizerState& state);

	// Slots 8 and above: the default sampler, without asking the renderer.
	[[nodiscard]] SamplerState GetSamplerState(ShaderStage stage, uint32 slot);

	// Slots 8 and above change nothing.
	void SetSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state);

	[[nodiscard]] Rect GetScissorRect();

	void SetScissorRect(const Rect& rect);

	// Empty: the whole render target.
	[[nodiscard]] Optional<Rect> GetViewport();

	void SetViewport(const Optional<Rect>& viewport);

	[[nodiscard]] const Mat3x2& GetLocalTransform();

	void SetLocalTransform(const Mat3x2& matrix);

	[[nodiscard]] const Mat3x2& GetCameraTransform();

	void SetCameraTransform(const Mat3x2& matrix);

	[[nodiscard]] float GetMaxScaling();

	// Empty: the scene.
	[[nodiscard]] Optional<RenderTexture> GetRenderTarget();

	void SetRenderTarget(const Optional<RenderTexture>& target);

	// The render target's size, or the scene's when the scene is the target.
	[[nodiscard]] Point GetRenderTargetSize();

	[[nodiscard]] Optional<PixelShader> GetCustomPixelShader();

	void SetCustomPixelShader(const Optional<PixelShader>& shader);

	[[nodiscard]] Optional<VertexShader> GetCustomVertexShader();

	void SetCustomVertexShader(const Optional<VertexShader>& shader);

	// Custom shader constants for the following draws: `vectorCount` 16-byte vectors at data, never
	// more than the buffer holds.
	void SetConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 vectorCount);

	template <class Type>
	void SetConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBuffer<Type>& buffer)
	{
		SetConstantBuffer(stage, slot, buffer.base(), buffer.data(), static_cast<uint32>(ConstantBuffer<Type>::Size / 16));
	}

	// The thresholds of the first vector are mapped from [0, 1] into the distance field's
	// [0.25, 0.75]; the colours pass unchanged.
	void SetSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor);

	// All three values unchanged.
	void SetMSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor);

	// Replays everything recorded so far at once.
	void Flush();
}
