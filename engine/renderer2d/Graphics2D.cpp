/*
 * Passes reads and writes of 2D drawing state to the current renderer and keeps no copy of that
 * state. The renderer is looked up afresh on each call and may be null: a setter then drops its
 * value without storing it for a later renderer, and the getters that ask the renderer directly
 * supply a fallback.
 */
#include "renderer2d/Graphics2D.hpp"
#include "core/scene/Scene.hpp"
#include "renderer2d/detail/Renderer2DAccess.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv::Graphics2D
{
	namespace
	{
		// The transform getters return references, so their fallback needs static lifetime; a
		// temporary would dangle once the getter returned.
		constexpr Mat3x2 Identity = Mat3x2::Identity();

		[[nodiscard]] IMorvaneRenderer2D* Renderer() noexcept
		{
			return detail::GetRenderer2D();
		}
	}

	Float4 GetColorMul()
	{
		const auto r = Renderer();
		// Multiplying by 1 leaves a colour unchanged, as adding 0 does in GetColorAdd, so the two
		// fallbacks mean no tint.
		return r ? r->getColorMul() : Float4{ 1, 1, 1, 1 };
	}

	Float4 GetColorAdd()
	{
		const auto r = Renderer();
		return r ? r->getColorAdd() : Float4{ 0, 0, 0, 0 };
	}

	void SetColorMul(const Float4& color)
	{
		if (const auto r = Renderer()) { r->setColorMul(color); }
	}

	void SetColorAdd(const Float4& color)
	{
		if (const auto r = Renderer()) { r->setColorAdd(color); }
	}

	BlendState GetBlendState()
	{
		const auto r = Renderer();
		return r ? r->getBlendState() : BlendState{};
	}

	void SetBlendState(const BlendState& state)
	{
		if (const auto r = Renderer()) { r->setBlendState(state); }
	}

	RasterizerState GetRasterizerState()
	{
		const auto r = Renderer();
		return r ? r->getRasterizerState() : RasterizerState{ RasterizerState::Default2D };
	}

	void SetRasterizerState(const RasterizerState& state)
	{
		if (const auto r = Renderer()) { r->setRasterizerState(state); }
	}

	SamplerState GetSamplerState(const ShaderStage stage, const uint32 slot)
	{
		const auto r = Renderer();

		// Valid slots are 0 to 7. A higher slot is answered here, so the renderer never receives
		// an index out of that range.
		if ((8 <= slot) || (not r))
		{
			return SamplerState{ SamplerState::Default2D };
		}

		return r->getSamplerState(stage, slot);
	}

	void SetSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		if (const auto r = Renderer(); r && (slot < 8))
		{
			r->setSamplerState(stage, slot, state);
		}
	}

	Rect GetScissorRect()
	{
		const auto r = Renderer();
		return r ? r->getScissorRect() : Rect{ 0, 0, 0, 0 };
	}

	void SetScissorRect(const Rect& rect)
	{
		if (const auto r = Renderer()) { r->setScissorRect(rect); }
	}

	Optional<Rect> GetViewport()
	{
		const auto r = Renderer();
		return r ? r->getViewport() : none;
	}

	void SetViewport(const Optional<Rect>& viewport)
	{
		if (const auto r = Renderer()) { r->setViewport(viewport); }
	}

	const Mat3x2& GetLocalTransform()
	{
		const auto r = Renderer();
		return r ? r->getLocalTransform() : Identity;
	}

	void SetLocalTransform(const Mat3x2& matrix)
	{
		if (const auto r = Renderer()) { r->setLocalTransform(matrix); }
	}

	const Mat3x2& GetCameraTransform()
	{
		const auto r = Renderer();
		return r ? r->getCameraTransform() : Identity;
	}

	void SetCameraTransform(const Mat3x2& matrix)
	{
		if (const auto r = Renderer()) { r->setCameraTransform(matrix); }
	}

	float GetMaxScaling()
	{
		// No null test here: the helper's answer is passed on as it is, with or without a
		// renderer.
		return detail::GetRenderer2DMaxScaling();
	}

	Optional<RenderTexture> GetRenderTarget()
	{
		const auto r = Renderer();
		return r ? r->getRenderTarget() : none;
	}

	void SetRenderTarget(const Optional<RenderTexture>& target)
	{
		if (const auto r = Renderer()) { r->setRenderTarget(target); }
	}

	Point GetRenderTargetSize()
	{
		// The target is empty both when the scene is being drawn to and when there is no renderer,
		// so both cases fall through to the scene's size.
		if (const Optional<RenderTexture> target = GetRenderTarget())
		{
			return target->size();
		}

		return Scene::Size();
	}

	Optional<PixelShader> GetCustomPixelShader()
	{
		const auto r = Renderer();
		return r ? r->getCustomPS() : none;
	}

	void SetCustomPixelShader(const Optional<PixelShader>& shader)
	{
		if (const auto r = Renderer()) { r->setCustomPS(shader); }
	}

	Optional<VertexShader> GetCustomVertexShader()
	{
		const auto r = Renderer();
		return r ? r->getCustomVS() : none;
	}

	void SetCustomVertexShader(const Optional<VertexShader>& shader)
	{
		if (const auto r = Renderer()) { r->setCustomVS(shader); }
	}

	void SetConstantBuffer(const ShaderStage stage, const uint32 slot, const ConstantBufferCore& buffer, const float* data, const uint32 vectorCount)
	{
		// The count is in vectors of four floats, not in floats or bytes: a vectorCount of 3 means
		// that 12 floats must be readable at data.
		if (const auto r = Renderer()) { r->setConstantBuffer(stage, slot, buffer, data, vectorCount); }
	}

	void SetSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor)
	{
		// Only x and y are thresholds to remap, 0.2 becoming 0.35 and 0.5 staying 0.5; z and w
		// pass through as given.
		const Float4 mapped{ (parameters.x * 0.5f + 0.25f), (parameters.y * 0.5f + 0.25f), parameters.z, parameters.w };
		// Both kinds of font constants end in the same renderer call, so the remapping is all that
		// separates them, and values mapped already must go to SetMSDFParameters or they would be
		// mapped twice.
		SetMSDFParameters(mapped, outlineColor, shadowColor);
	}

	void SetMSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor)
	{
		if (const auto r = Renderer()) { r->setSDFParameters(parameters, outlineColor, shadowColor); }
	}

	void Flush()
	{
		if (const auto r = Renderer()) { r->flush(); }
	}
}
