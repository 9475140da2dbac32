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
	/// Whether a Transformer2D moves the cursor's transform of the same kind along with the renderer's.
	using TransformCursor = YesNo<struct TransformCursor_tag>;

	/// Applies a transform to 2D drawing (and optionally to the cursor) until the scope ends.
	class Transformer2D
	{
	public:

		/// How the transform combines with the renderer's.
		enum class Target : uint8
		{
			PushLocal, ///< Multiplies onto the local transform.
			PushCamera, ///< Multiplies onto the camera transform.
			SetLocal, ///< Replaces the local transform.
			SetCamera, ///< Replaces the camera transform.
		};

		/// Applies the transform to drawing. Push targets multiply the transform onto the current one (the pushed matrix acts on a
		/// point first), set targets replace it.
		explicit Transformer2D(const Mat3x2& transform, Target target = Target::PushLocal);

		/// Applies the transform to drawing, and to the cursor if transformCursor. With the flag set the cursor gets the same matrix, so that Cursor positions read inside
		/// the scope are in the coordinates being drawn in.
		Transformer2D(const Mat3x2& transform, TransformCursor transformCursor, Target target = Target::PushLocal);

		/// As above, with a separate matrix for the cursor.
		Transformer2D(const Mat3x2& transform, const Mat3x2& cursorTransform, Target target = Target::PushLocal);

		/// Restores the saved transforms.
		~Transformer2D();

		/// Not copyable.
		///@{
		Transformer2D(const Transformer2D&) = delete;

		Transformer2D& operator =(const Transformer2D&) = delete;
		///@}

	private:

		Target m_target;

		Optional<Mat3x2> m_saved;

		Optional<Mat3x2> m_savedCursor;

		[[nodiscard]] bool isPush() const noexcept { return ((static_cast<uint8>(m_target) & 2) == 0); }

		void applyCursor(const Mat3x2& cursorTransform, const Mat3x2& savedCursor);

		[[nodiscard]] bool isCamera() const noexcept { return ((static_cast<uint8>(m_target) & 1) != 0); }
	};

	/// Sets the blend, rasterizer and sampler states of 2D drawing until the scope ends.
	class ScopedRenderStates2D
	{
	public:

		/// Sets the three states; the sampler goes to the pixel stage, slot 0.
		ScopedRenderStates2D(const BlendState& blend, const RasterizerState& rasterizer, const SamplerState& sampler);

		/// As above, with the arguments in the other order.
		ScopedRenderStates2D(const BlendState& blend, const SamplerState& sampler, const RasterizerState& rasterizer);

		/// Sets only the pixel-stage sampler of slot 0.
		explicit ScopedRenderStates2D(const SamplerState& sampler);

		/// Restores the saved states.
		~ScopedRenderStates2D();

		/// Not copyable.
		///@{
		ScopedRenderStates2D(const ScopedRenderStates2D&) = delete;

		ScopedRenderStates2D& operator =(const ScopedRenderStates2D&) = delete;
		///@}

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

	/// Multiplies the colour of 2D drawing by a colour until the scope ends (nested scopes multiply).
	class ScopedColorMul2D
	{
	public:

		/// Multiplies by the colour given.
		explicit ScopedColorMul2D(const ColorF& color);

		/// Multiplies by the colour (rgb, rgb, rgb, alpha).
		ScopedColorMul2D(double rgb, double alpha);

		/// Restores the saved colour.
		~ScopedColorMul2D();

		/// Not copyable.
		///@{
		ScopedColorMul2D(const ScopedColorMul2D&) = delete;

		ScopedColorMul2D& operator =(const ScopedColorMul2D&) = delete;
		///@}

	private:

		Optional<Float4> m_saved;
	};

	/// Adds a colour to 2D drawing until the scope ends (nested scopes add up).
	class ScopedColorAdd2D
	{
	public:

		/// Adds the colour given.
		explicit ScopedColorAdd2D(const ColorF& color);

		/// Adds the colour (rgb, rgb, rgb, alpha).
		ScopedColorAdd2D(double rgb, double alpha);

		/// Restores the saved colour.
		~ScopedColorAdd2D();

		/// Not copyable.
		///@{
		ScopedColorAdd2D(const ScopedColorAdd2D&) = delete;

		ScopedColorAdd2D& operator =(const ScopedColorAdd2D&) = delete;
		///@}

	private:

		Optional<Float4> m_saved;
	};

	/// Draws 2D shapes with a custom pixel shader until the scope ends.
	class ScopedCustomShader2D
	{
	public:

		/// Uses the pixel shader given.
		explicit ScopedCustomShader2D(const PixelShader& ps);

		/// Restores the saved shaders.
		~ScopedCustomShader2D();

		/// Not copyable.
		///@{
		ScopedCustomShader2D(const ScopedCustomShader2D&) = delete;

		ScopedCustomShader2D& operator =(const ScopedCustomShader2D&) = delete;
		///@}

	private:

		Optional<Optional<VertexShader>> m_savedVS;

		Optional<Optional<PixelShader>> m_savedPS;
	};

	/// Draws 2D into a render texture until the scope ends.
	class RenderTargetScope2D
	{
	public:

		/// Draws into the target; empty is the scene. The viewport becomes the whole of the new target.
		explicit RenderTargetScope2D(const Optional<RenderTexture>& target);

		/// Restores the saved target and viewport.
		~RenderTargetScope2D();

		/// Not copyable.
		///@{
		RenderTargetScope2D(const RenderTargetScope2D&) = delete;

		RenderTargetScope2D& operator =(const RenderTargetScope2D&) = delete;
		///@}

	private:

		Optional<Optional<RenderTexture>> m_savedTarget;

		Optional<Optional<Rect>> m_savedViewport;
	};

	/// Limits 2D drawing to a viewport of the render target until the scope ends.
	class ScopedViewport2D
	{
	public:

		/// A scope that sets nothing and restores nothing.
		ScopedViewport2D() noexcept = default;

		/// Sets the viewport; empty is the whole render target.
		explicit ScopedViewport2D(const Optional<Rect>& viewport);

		/// Sets the viewport to the rectangle given.
		///@{
		explicit ScopedViewport2D(const Rect& viewport);

		ScopedViewport2D(int32 x, int32 y, int32 w, int32 h);

		ScopedViewport2D(const Point& pos, int32 w, int32 h);

		ScopedViewport2D(int32 x, int32 y, const Point& size);

		ScopedViewport2D(const Point& pos, const Point& size);
		///@}

		/// Restores the saved viewport.
		~ScopedViewport2D();

		/// Not copyable.
		///@{
		ScopedViewport2D(const ScopedViewport2D&) = delete;

		ScopedViewport2D& operator =(const ScopedViewport2D&) = delete;
		///@}

	private:

		Optional<Optional<Rect>> m_saved;
	};
}
