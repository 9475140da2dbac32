/*
 * Each constructor here, directly or by delegation, reads the current value from Graphics2D (and
 * from Cursor where asked), keeps it in an Optional member and then writes the new value. Each
 * destructor writes back just the members that hold a value, so one class can serve constructors
 * that change different amounts of state. The state belongs to Graphics2D and Cursor and is shared
 * by all scopes, so scopes have to end in reverse order: if an outer scope ended first, the inner
 * one would later write back the outer scope's value.
 */
#include "renderer2d/ScopedState2D.hpp"
#include "core/window/Cursor.hpp"
#include "core/scene/Scene.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] Float4 ToFloat4(const ColorF& c) noexcept
		{
			return{ static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a) };
		}
	}

	// ---- Transformer2D -----------------------------------------------------------------------------

	Transformer2D::Transformer2D(const Mat3x2& transform, const Target target)
		: m_target{ target }
	{
		const Mat3x2 current = (isCamera() ? Graphics2D::GetCameraTransform() : Graphics2D::GetLocalTransform());
		m_saved = current;
		const bool push = ((target == Target::PushLocal) || (target == Target::PushCamera));
		// The order of the product matters. If the current transform moves by (100, 0) and the
		// pushed one scales by 2, the point (1, 1) becomes (2, 2) and then (102, 2); the other
		// order would give (202, 2).
		const Mat3x2 next = (push ? (transform * current) : transform);

		if (isCamera())
		{
			Graphics2D::SetCameraTransform(next);
		}
		else
		{
			Graphics2D::SetLocalTransform(next);
		}
	}

	Transformer2D::Transformer2D(const Mat3x2& transform, const TransformCursor transformCursor, const Target target)
		: Transformer2D{ transform, target }
	{
		if (transformCursor)
		{
			// The delegated constructor has already changed the drawing transform. The cursor gets
			// the caller's matrix, not the combined drawing matrix, because applyCursor combines
			// it with the cursor's own current transform.
			applyCursor(transform, (isCamera() ? Cursor::GetCameraTransform() : Cursor::GetLocalTransform()));
		}
	}

	Transformer2D::Transformer2D(const Mat3x2& transform, const Mat3x2& cursorTransform, const Target target)
		: m_target{ target }
	{
		const Mat3x2 savedCursor = (isCamera() ? Cursor::GetCameraTransform() : Cursor::GetLocalTransform());
		const Mat3x2 current = (isCamera() ? Graphics2D::GetCameraTransform() : Graphics2D::GetLocalTransform());
		m_saved = current;
		const Mat3x2 next = (isPush() ? (transform * current) : transform);

		if (isCamera())
		{
			Graphics2D::SetCameraTransform(next);
		}
		else
		{
			Graphics2D::SetLocalTransform(next);
		}

		applyCursor(cursorTransform, savedCursor);
	}

	// Storing savedCursor is what makes the destructor restore the cursor later. The push or set
	// rule is the one used for drawing, but applied to the cursor's transform, which may differ
	// from the renderer's.
	void Transformer2D::applyCursor(const Mat3x2& cursorTransform, const Mat3x2& savedCursor)
	{
		m_savedCursor = savedCursor;
		const Mat3x2 next = (isPush() ? (cursorTransform * savedCursor) : cursorTransform);

		if (isCamera())
		{
			Cursor::SetCameraTransform(next);
		}
		else
		{
			Cursor::SetLocalTransform(next);
		}
	}

	Transformer2D::~Transformer2D()
	{
		// The saved matrix is written back as it was, not computed by an inverse, so even a
		// transform that scales by 0 is undone exactly.
		if (m_saved)
		{
			if (isCamera())
			{
				Graphics2D::SetCameraTransform(*m_saved);
			}
			else
			{
				Graphics2D::SetLocalTransform(*m_saved);
			}
		}

		// Empty when the scope was made without a cursor transform or with the flag off; the
		// cursor is then left alone.
		if (m_savedCursor)
		{
			if (isCamera())
			{
				Cursor::SetCameraTransform(*m_savedCursor);
			}
			else
			{
				Cursor::SetLocalTransform(*m_savedCursor);
			}
		}
	}

	// ---- ScopedRenderStates2D ----------------------------------------------------------------------

	ScopedRenderStates2D::ScopedRenderStates2D(const BlendState& blend, const RasterizerState& rasterizer, const SamplerState& sampler)
		: m_blend{ Graphics2D::GetBlendState() }
		, m_rasterizer{ Graphics2D::GetRasterizerState() }
	{
		// The old sampler must be read before the SetSamplerState call below, or the scope would
		// save its own new state.
		m_sampler.emplace(SamplerEntry{ ShaderStage::Pixel, 0, Graphics2D::GetSamplerState(ShaderStage::Pixel, 0) });
		Graphics2D::SetBlendState(blend);
		Graphics2D::SetRasterizerState(rasterizer);
		Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, sampler);
	}

	ScopedRenderStates2D::ScopedRenderStates2D(const BlendState& blend, const SamplerState& sampler, const RasterizerState& rasterizer)
		: ScopedRenderStates2D{ blend, rasterizer, sampler } {}

	// Leaves m_blend and m_rasterizer empty, so the destructor does not touch those two states,
	// even if they were changed inside the scope.
	ScopedRenderStates2D::ScopedRenderStates2D(const SamplerState& sampler)
		: m_sampler{ SamplerEntry{ ShaderStage::Pixel, 0, Graphics2D::GetSamplerState(ShaderStage::Pixel, 0) } }
	{
		Graphics2D::SetSamplerState(ShaderStage::Pixel, 0, sampler);
	}

	ScopedRenderStates2D::~ScopedRenderStates2D()
	{
		if (m_blend)
		{
			Graphics2D::SetBlendState(*m_blend);
		}

		if (m_rasterizer)
		{
			Graphics2D::SetRasterizerState(*m_rasterizer);
		}

		if (m_sampler)
		{
			// Stage and slot come from the saved entry, so the restore goes to the place the state
			// was read from.
			Graphics2D::SetSamplerState(m_sampler->stage, m_sampler->slot, m_sampler->state);
		}
	}

	// ---- Colours -----------------------------------------------------------------------------------

	ScopedColorMul2D::ScopedColorMul2D(const ColorF& color)
		: m_saved{ Graphics2D::GetColorMul() }
	{
		Graphics2D::SetColorMul(ToFloat4(color));
	}

	ScopedColorMul2D::ScopedColorMul2D(const double rgb, const double alpha)
		: ScopedColorMul2D{ ColorF{ rgb, rgb, rgb, alpha } } {}

	ScopedColorMul2D::~ScopedColorMul2D()
	{
		if (m_saved)
		{
			Graphics2D::SetColorMul(*m_saved);
		}
	}

	ScopedColorAdd2D::ScopedColorAdd2D(const ColorF& color)
		: m_saved{ Graphics2D::GetColorAdd() }
	{
		Graphics2D::SetColorAdd(ToFloat4(color));
	}

	ScopedColorAdd2D::ScopedColorAdd2D(const double rgb, const double alpha)
		: ScopedColorAdd2D{ ColorF{ rgb, rgb, rgb, alpha } } {}

	ScopedColorAdd2D::~ScopedColorAdd2D()
	{
		if (m_saved)
		{
			Graphics2D::SetColorAdd(*m_saved);
		}
	}

	// ---- ScopedCustomShader2D ----------------------------------------------------------------------

	ScopedCustomShader2D::ScopedCustomShader2D(const PixelShader& ps)
		: m_savedPS{ Graphics2D::GetCustomPixelShader() }
	{
		Graphics2D::SetCustomPixelShader(ps);
	}

	ScopedCustomShader2D::~ScopedCustomShader2D()
	{
		if (m_savedVS)
		{
			Graphics2D::SetCustomVertexShader(*m_savedVS);
		}

		// The outer Optional tells whether anything was saved; the inner one may be empty, which
		// is restored as having no custom pixel shader.
		if (m_savedPS)
		{
			Graphics2D::SetCustomPixelShader(*m_savedPS);
		}
	}

	// ---- RenderTargetScope2D -----------------------------------------------------------------------

	RenderTargetScope2D::RenderTargetScope2D(const Optional<RenderTexture>& target)
		: m_savedTarget{ Graphics2D::GetRenderTarget() }
		, m_savedViewport{ Graphics2D::GetViewport() }
	{
		Graphics2D::SetRenderTarget(target);
		// An empty target has no size of its own, so the scene's size is used. A 256 x 128 texture
		// gives the viewport (0, 0, 256, 128).
		const Point size = (target ? target->size() : Scene::Size());
		Graphics2D::SetViewport(Rect{ 0, 0, size.x, size.y });
	}

	RenderTargetScope2D::~RenderTargetScope2D()
	{
		if (m_savedTarget)
		{
			Graphics2D::SetRenderTarget(*m_savedTarget);
		}

		// Restored separately from the target, because the constructor replaced the viewport too;
		// a saved empty viewport is written back as empty.
		if (m_savedViewport)
		{
			Graphics2D::SetViewport(*m_savedViewport);
		}
	}

	// ---- ScopedViewport2D --------------------------------------------------------------------------

	ScopedViewport2D::ScopedViewport2D(const Optional<Rect>& viewport)
		: m_saved{ Graphics2D::GetViewport() }
	{
		Graphics2D::SetViewport(viewport);
	}

	// The explicit Optional selects the constructor above; passing the plain Rect on would select
	// this same constructor again.
	ScopedViewport2D::ScopedViewport2D(const Rect& viewport)
		: ScopedViewport2D{ Optional<Rect>{ viewport } } {}

	ScopedViewport2D::ScopedViewport2D(const int32 x, const int32 y, const int32 w, const int32 h)
		: ScopedViewport2D{ Rect{ x, y, w, h } } {}

	ScopedViewport2D::ScopedViewport2D(const Point& pos, const int32 w, const int32 h)
		: ScopedViewport2D{ Rect{ pos.x, pos.y, w, h } } {}

	ScopedViewport2D::ScopedViewport2D(const int32 x, const int32 y, const Point& size)
		: ScopedViewport2D{ Rect{ x, y, size.x, size.y } } {}

	ScopedViewport2D::ScopedViewport2D(const Point& pos, const Point& size)
		: ScopedViewport2D{ Rect{ pos.x, pos.y, size.x, size.y } } {}

	ScopedViewport2D::~ScopedViewport2D()
	{
		// A default-constructed scope holds nothing here and so leaves the viewport as it is.
		if (m_saved)
		{
			Graphics2D::SetViewport(*m_saved);
		}
	}
}
