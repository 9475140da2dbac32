// The scope objects of the 2D state: each changes one piece of the renderer's state when it is
// constructed and writes the saved value back when it is destroyed, so nested scopes restore in
// reverse order of construction.
#pragma once
#include "base/Optional.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "renderer2d/Graphics2D.hpp"

namespace qrv
{
	// Whether a Transformer2D moves the cursor's transform of the same kind along with the renderer's.
	using TransformCursor = YesNo<struct TransformCursor_tag>;

	class Transformer2D
	{
	public:

		enum class Target : uint8
		{
			PushLocal,
			PushCamera,
			SetLocal,
			SetCamera,
		};

		// Push targets multiply the transform onto the current one (the pushed matrix acts on a
		// point first), set targets replace it.
		explicit Transformer2D(const Mat3x2& transform, Target target = Target::PushLocal);

		// With the flag set the cursor gets the same matrix, so that Cursor positions read inside
		// the scope are in the coordinates being drawn in.
		Transformer2D(const Mat3x2& transform, TransformCursor transformCursor, Target target = Target::PushLocal);

		Transformer2D(const Mat3x2& transform, const Mat3x2& cursorTransform, Target target = Target::PushLocal);

		~Transformer2D();

		Transformer2D(const Transformer2D&) = delete;

		Transformer2D& operator =(const Transformer2D&) = delete;

	private:

		Target m_target;

		Optional<Mat3x2> m_saved;

		Optional<Mat3x2> m_savedCursor;

		[[nodiscard]] bool isPush() const noexcept { return ((static_cast<uint8>(m_target) & 2) == 0); }

		void applyCursor(const Mat3x2& cursorTransform, const Mat3x2& savedCursor);

		[[nodiscard]] bool isCamera() const noexcept { return ((static_cast<uint8>(m_target) & 1) != 0); }
	};

	class ScopedRenderStates2D
	{
	public:

		// The sampler goes to the pixel stage, slot 0.
		ScopedRenderStates2D(const BlendState& blend, const RasterizerState& rasterizer, const SamplerState& sampler);

		ScopedRenderStates2D(const BlendState& blend, const SamplerState& sampler, const RasterizerState& rasterizer);

		explicit ScopedRenderStates2D(const SamplerState& sampler);

		~ScopedRenderStates2D();

		ScopedRenderStates2D(const ScopedRenderStates2D&) = delete;

		ScopedRenderStates2D& operator =(const ScopedRenderStates2D&) = delete;

	private:

		struct SamplerEntry
		{
			ShaderStage stage;

			uint32 slot;

			SamplerState state;
		};

		Optional<BlendState> m_blend;

		Optional<RasterizerState> m_rasterizer;

		// Held in place: a scope is made around single draws, so it must not allocate.
		Optional<SamplerEntry> m_sampler;
	};

	class ScopedColorMul2D
	{
	public:

		explicit ScopedColorMul2D(const ColorF& color);

		// The colour (rgb, rgb, rgb, alpha).
		ScopedColorMul2D(double rgb, double alpha);

		~ScopedColorMul2D();

		ScopedColorMul2D(const ScopedColorMul2D&) = delete;

		ScopedColorMul2D& operator =(const ScopedColorMul2D&) = delete;

	private:

		Optional<Float4> m_saved;
	};

	class ScopedColorAdd2D
	{
	public:

		explicit ScopedColorAdd2D(const ColorF& color);

		// The colour (rgb, rgb, rgb, alpha).
		ScopedColorAdd2D(double rgb, double alpha);

		~ScopedColorAdd2D();

		ScopedColorAdd2D(const ScopedColorAdd2D&) = delete;

		ScopedColorAdd2D& operator =(const ScopedColorAdd2D&) = delete;

	private:

		Optional<Float4> m_saved;
	};

	class ScopedCustomShader2D
	{
	public:

		explicit ScopedCustomShader2D(const PixelShader& ps);

		~ScopedCustomShader2D();

		ScopedCustomShader2D(const ScopedCustomShader2D&) = delete;

		ScopedCustomShader2D& operator =(const ScopedCustomShader2D&) = delete;

	private:

		Optional<Optional<VertexShader>> m_savedVS;

		Optional<Optional<PixelShader>> m_savedPS;
	};

	class RenderTargetScope2D
	{
	public:

		// Empty: the scene. The viewport becomes the whole of the new target.
		explicit RenderTargetScope2D(const Optional<RenderTexture>& target);

		~RenderTargetScope2D();

		RenderTargetScope2D(const RenderTargetScope2D&) = delete;

		RenderTargetScope2D& operator =(const RenderTargetScope2D&) = delete;

	private:

		Optional<Optional<RenderTexture>> m_savedTarget;

		Optional<Optional<Rect>> m_savedViewport;
	};

	class ScopedViewport2D
	{
	public:

		// Sets nothing and restores nothing.
		ScopedViewport2D() noexcept = default;

		// Empty: the whole render target.
		explicit ScopedViewport2D(const Optional<Rect>& viewport);

		explicit ScopedViewport2D(const Rect& viewport);

		ScopedViewport2D(int32 x, int32 y, int32 w, int32 h);

		ScopedViewport2D(const Point& pos, int32 w, int32 h);

		ScopedViewport2D(int32 x, int32 y, const Point& size);

		ScopedViewport2D(const Point& pos, const Point& size);

		~ScopedViewport2D();

		ScopedViewport2D(const ScopedViewport2D&) = delete;

		ScopedViewport2D& operator =(const ScopedViewport2D&) = delete;

	private:

		Optional<Optional<Rect>> m_saved;
	};
}
