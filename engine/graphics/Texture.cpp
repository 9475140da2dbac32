/*
 * Makes, queries, draws and cuts up textures through the engine's texture component, while the
 * object itself holds only a shared id. Constructors that take images or files pass through
 * MakeCreated, which checks the engine, lets the component create the texture and wraps the id;
 * the wrapper's destructor hands the id back. Queries go through Ask, which supplies a fallback
 * when the engine refuses the call. Drawing and region methods mostly read the size first, then
 * reduce to a few overloads that build a rectangle or a TextureRegion, with texture coordinates of
 * 0 to 1 across the whole image.
 */
#include "graphics/Texture.hpp"
#include "kernel/detail/IMorvaneAssetMonitor.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "geometry/RoundRect.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/TextureDrawing.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"
#include "image/Image.hpp"

namespace qrv
{
	// Runs when the last handle sharing this wrapper goes, so copies of a Texture release the id
	// once between them.
	template <>
	AssetIDWrapper<AssetHandle<Texture>>::~AssetIDWrapper()
	{
		// An empty handle leaves before touching the engine, so it can be destroyed when no engine
		// is running.
		if (m_id == NullID)
		{
			return;
		}

		// Dropped on another thread once the engine's teardown has begun, the id goes with the
		// component's table instead.
		const detail::EngineCall call;

		if ((not call) || (not EngineInstance::IsActive()))
		{
			return;
		}

		if (IMorvaneTexture* texture = MORVANE_ENGINE(Texture))
		{
			texture->release(m_id);
		}
	}

	namespace
	{
		/// The wrapper of a made id, counted as one creation; a call that holds `call`.
		[[nodiscard]]
		std::shared_ptr<AssetIDWrapper<AssetHandle<Texture>>> Wrap(const detail::EngineCall& call, const TextureID id)
		{
			// From here the wrapper owns the id, so an exception in the monitor call below would
			// still release it.
			auto handle = std::make_shared<AssetIDWrapper<AssetHandle<Texture>>>(id);

			// Only the count depends on the engine; the handle is returned either way.
			if (call && EngineInstance::IsActive())
			{
				if (IMorvaneAssetMonitor* monitor = MORVANE_ENGINE(AssetMonitor))
				{
					monitor->onAssetCreated();
				}
			}

			return handle;
		}

		/// A texture `make` makes with the texture component, after the engine check; the null
		/// texture when the call is refused (another thread, during the engine's teardown).
		template <class Make>
		[[nodiscard]]
		std::shared_ptr<AssetIDWrapper<AssetHandle<Texture>>> MakeCreated(Make&& make)
		{
			// Held until the return, so one engine call covers both the creation and the count
			// made in Wrap.
			const detail::EngineCall call = detail::RequireEngine(U"Texture");

			if (not call)
			{
				return std::make_shared<AssetIDWrapper<AssetHandle<Texture>>>();
			}

			IMorvaneTexture* const texture = MORVANE_ENGINE(Texture);
			// A missing component yields id 0, which is wrapped like any other id.
			return Wrap(call, (texture ? make(*texture) : TextureID{ 0 }));
		}

		// Runs `ask` on the texture component, or returns `refused` when the engine does not take
		// the call, so each query names its own fallback.
		template <class Result, class Function>
		[[nodiscard]]
		Result Ask(const Result refused, Function&& ask)
		{
			return detail::AskEngine(&EngineInstance::getTexture, refused, std::forward<Function>(ask));
		}
	}

	// The base is left default-constructed; the body only makes the engine check.
	Texture::Texture()
	{
		detail::RequireEngine(U"Texture");
	}

	void Texture::release()
	{
		detail::RequireEngine(U"Texture");
		// The qualified name reaches the base version; a plain release() would call this method
		// again without end.
		AssetHandle::release();
	}

	Texture::Texture(const Image& image, const TextureDesc desc)
		: AssetHandle{ MakeCreated([&](IMorvaneTexture& texture) { return texture.create(image, desc); }) } {}

	Texture::Texture(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
		: AssetHandle{ MakeCreated([&](IMorvaneTexture& texture) { return texture.create(image, mipmaps, desc); }) } {}

	// The image is loaded inside the lambda, so the file is not read when the engine check fails
	// or the call is refused.
	Texture::Texture(const FilePath& path, const TextureDesc desc)
		: AssetHandle{ MakeCreated([&](IMorvaneTexture& texture) { return texture.create(Image{ path }, desc); }) } {}

	Texture::Texture(const FilePath& rgbPath, const FilePath& alphaPath, const TextureDesc desc)
		: AssetHandle{ MakeCreated([&](IMorvaneTexture& texture) { return texture.create(Image{ rgbPath, alphaPath }, desc); }) } {}

	Texture::Texture(const Color& rgb, const FilePath& alphaPath, const TextureDesc desc)
		: AssetHandle{ MakeCreated([&](IMorvaneTexture& texture) { return texture.create(Image{ rgb, alphaPath }, desc); }) } {}

	// Takes over an id that already exists, so it skips RequireEngine. The temporary EngineCall
	// lives until Wrap has returned and so covers the count.
	Texture::Texture(Dynamic, const TextureID id)
		: AssetHandle{ Wrap(detail::EngineCall{}, id) } {}

	// ---- Queries ------------------------------------------------------------------------------------

	int32 Texture::width() const { return size().x; }

	int32 Texture::height() const { return size().y; }

	// Asks the component each time; code that needs both width and height makes one query by
	// calling this once. A refused call gives 0 by 0.
	Point Texture::size() const { return Ask(Point{ 0, 0 }, [&](IMorvaneTexture& texture) { return texture.getSize(id()); }); }

	// A refused call is treated as Unmipped.
	bool Texture::hasMipMap() const { return detail::IsMipped(Ask(TextureDesc::Unmipped, [&](IMorvaneTexture& texture) { return texture.getDesc(id()); })); }

	bool Texture::isSDF() const { return (Ask(TextureDesc::Unmipped, [&](IMorvaneTexture& texture) { return texture.getDesc(id()); }) == TextureDesc::SDF); }

	bool Texture::srgbSampling() const { return Ask(false, [&](IMorvaneTexture& texture) { return texture.getFormat(id()).isSRGB(); }); }

	bool Texture::hasDepth() const { return Ask(false, [&](IMorvaneTexture& texture) { return texture.hasDepth(id()); }); }

	Rect Texture::region(const int32 x, const int32 y) const { const Point s = size(); return Rect{ x, y, s.x, s.y }; }

	Rect Texture::region(const Point pos) const { return region(pos.x, pos.y); }

	RectF Texture::region(const double x, const double y) const { const Point s = size(); return RectF{ x, y, static_cast<double>(s.x), static_cast<double>(s.y) }; }

	RectF Texture::region(const Vec2 pos) const { return region(pos.x, pos.y); }

	// Here the position is the centre: a 64 by 32 texture at (100, 100) gives the rectangle (68,
	// 84, 64, 32).
	RectF Texture::regionAt(const double x, const double y) const
	{
		const Point s = size();
		return RectF{ (x - s.x * 0.5), (y - s.y * 0.5), static_cast<double>(s.x), static_cast<double>(s.y) };
	}

	RectF Texture::regionAt(const Vec2 pos) const { return regionAt(pos.x, pos.y); }

	// ---- Drawing ------------------------------------------------------------------------------------

	namespace
	{
		constexpr FloatRect WholeTexture{ 0.0f, 0.0f, 1.0f, 1.0f };

		// Shared by the one-colour and four-colour draws; `colors` is either a ColorF or an array
		// of four, and picks the overload of DrawTexturedRect.
		template <class Colors>
		RectF DrawAt(const Texture& texture, const double x, const double y, const Colors& colors)
		{
			const Point s = texture.size();
			// The far edges are summed in double and narrowed afterwards, while the rectangle
			// returned keeps the full precision of x and y.
			detail::DrawTexturedRect(texture, FloatRect{ static_cast<float>(x), static_cast<float>(y),
				static_cast<float>(x + s.x), static_cast<float>(y + s.y) }, WholeTexture, colors);
			return RectF{ x, y, static_cast<double>(s.x), static_cast<double>(s.y) };
		}
	}

	RectF Texture::draw(const ColorF& color) const { return draw(0.0, 0.0, color); }

	RectF Texture::draw(const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		return draw(0.0, 0.0, topLeft, topRight, bottomRight, bottomLeft);
	}

	RectF Texture::draw(const double x, const double y, const ColorF& color) const
	{
		return DrawAt(*this, x, y, color);
	}

	RectF Texture::draw(const double x, const double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		// The order runs clockwise from the top left; swapping entries would move the gradient's
		// corners.
		const ColorF colors[4] = { topLeft, topRight, bottomRight, bottomLeft };
		return DrawAt(*this, x, y, colors);
	}

	RectF Texture::draw(const Vec2& pos, const ColorF& color) const { return draw(pos.x, pos.y, color); }

	RectF Texture::drawAt(const double x, const double y, const ColorF& color) const
	{
		const Point s = size();
		// Turns the centre into the top-left corner; draw then reads the size again for the far
		// edges.
		return draw((x - s.x / 2.0), (y - s.y / 2.0), color);
	}

	RectF Texture::drawAt(const double x, const double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const
	{
		const Point s = size();
		return draw((x - s.x / 2.0), (y - s.y / 2.0), topLeft, topRight, bottomRight, bottomLeft);
	}

	RectF Texture::drawAt(const Vec2& pos, const ColorF& color) const { return drawAt(pos.x, pos.y, color); }

	// Position and size describe the unclipped rectangle; the helper gets the clip separately and
	// its result is returned unchanged.
	RectF Texture::drawClipped(const double x, const double y, const RectF& clip, const ColorF& color) const
	{
		const Point s = size();
		return detail::DrawTexturedRectClipped(*this, x, y, s.x, s.y, WholeTexture, clip, color);
	}

	RectF Texture::drawClipped(const Vec2& pos, const RectF& clip, const ColorF& color) const { return drawClipped(pos.x, pos.y, clip, color); }

	RectF Texture::drawAtClipped(const double x, const double y, const RectF& clip, const ColorF& color) const
	{
		const Point s = size();
		return drawClipped((x - s.x * 0.5), (y - s.y * 0.5), clip, color);
	}

	RectF Texture::drawAtClipped(const Vec2& pos, const RectF& clip, const ColorF& color) const { return drawAtClipped(pos.x, pos.y, clip, color); }

	// ---- Regions ------------------------------------------------------------------------------------

	TextureRegion Texture::operator()(const double x, const double y, const double w, const double h) const
	{
		const Point s = size();
		// Pixels become fractions of the texture, while the region's size stays in pixels: on a
		// 256 by 128 texture, (64, 32, 128, 64) gives coordinates 0.25, 0.25 to 0.75, 0.75 and a
		// size of 128 by 64.
		return{ *this, static_cast<float>(x / s.x), static_cast<float>(y / s.y),
			static_cast<float>((x + w) / s.x), static_cast<float>((y + h) / s.y), w, h };
	}

	TextureRegion Texture::operator()(const Vec2& pos, const double w, const double h) const { return operator()(pos.x, pos.y, w, h); }

	TextureRegion Texture::operator()(const double x, const double y, const Vec2& size_) const { return operator()(x, y, size_.x, size_.y); }

	TextureRegion Texture::operator()(const Vec2& pos, const Vec2& size_) const { return operator()(pos.x, pos.y, size_.x, size_.y); }

	TextureRegion Texture::operator()(const double x, const double y, const double size_) const { return operator()(x, y, size_, size_); }

	TextureRegion Texture::operator()(const RectF& rect) const { return operator()(rect.x, rect.y, rect.w, rect.h); }

	TextureRegion Texture::uv(const double u, const double v, const double w, const double h) const
	{
		const Point s = size();
		// The inputs are already fractions, so only the size is scaled: on a 200 by 100 texture, a
		// w of 0.5 and an h of 1 give 100 by 100.
		return{ *this, static_cast<float>(u), static_cast<float>(v), static_cast<float>(u + w), static_cast<float>(v + h), (s.x * w), (s.y * h) };
	}

	TextureRegion Texture::uv(const RectF& rect) const { return uv(rect.x, rect.y, rect.w, rect.h); }

	// Left and right coordinates are swapped, so u runs from 1 to 0; the size stays positive.
	TextureRegion Texture::mirrored() const { const Point s = size(); return{ *this, 1.0f, 0.0f, 0.0f, 1.0f, static_cast<double>(s.x), static_cast<double>(s.y) }; }

	TextureRegion Texture::mirrored(const bool doMirror) const { return doMirror ? mirrored() : TextureRegion{ *this }; }

	// The same swap on the vertical axis: v runs from 1 at the top to 0 at the bottom.
	TextureRegion Texture::flipped() const { const Point s = size(); return{ *this, 0.0f, 1.0f, 1.0f, 0.0f, static_cast<double>(s.x), static_cast<double>(s.y) }; }

	TextureRegion Texture::flipped(const bool doFlip) const { return doFlip ? flipped() : TextureRegion{ *this }; }

	TextureRegion Texture::scaled(const double s) const { return scaled(s, s); }

	TextureRegion Texture::scaled(const double sx, const double sy) const
	{
		const Point s = size();
		return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, (s.x * sx), (s.y * sy) };
	}

	TextureRegion Texture::scaled(const Vec2 s) const { return scaled(s.x, s.y); }

	TextureRegion Texture::resized(const double size_) const
	{
		const Point s = size();
		// The longer side becomes `size_` and the other keeps the proportion: 200 by 100 resized
		// to 50 gives k = 0.25 and 50 by 25.
		const double k = (size_ / std::max(s.x, s.y));
		return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, (s.x * k), (s.y * k) };
	}

	// Both sides are taken as given, so the proportions may change.
	TextureRegion Texture::resized(const double w, const double h) const { return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, w, h }; }

	TextureRegion Texture::resized(const Vec2 size_) const { return resized(size_.x, size_.y); }

	TextureRegion Texture::repeated(const double xRepeat, const double yRepeat) const
	{
		const Point s = size();
		// Coordinates above 1 tile only under a repeating sampler; the default 2D sampler clamps
		// and would stretch the edge pixels instead.
		return{ *this, 0.0f, 0.0f, static_cast<float>(xRepeat), static_cast<float>(yRepeat), (s.x * xRepeat), (s.y * yRepeat) };
	}

	TextureRegion Texture::repeated(const Vec2 repeat) const { return repeated(repeat.x, repeat.y); }

	TextureRegion Texture::mapped(const double w, const double h) const
	{
		const Point s = size();
		// Keeps the texture at its own scale and repeats it to fill the area: 100 by 50 mapped to
		// 250 by 50 gives u up to 2.5 and v up to 1. It needs a repeating sampler too.
		return{ *this, 0.0f, 0.0f, static_cast<float>(w / s.x), static_cast<float>(h / s.y), w, h };
	}

	TextureRegion Texture::mapped(const Vec2 size_) const { return mapped(size_.x, size_.y); }

	TextureRegion Texture::fitted(double w, double h, const bool scaleUp) const
	{
		const Point s = size();
		const double W = s.x, H = s.y;

		// Capping the box at the texture's size keeps the result from growing: a 200 by 100
		// texture in a 400 by 300 box stays 200 by 100.
		if (not scaleUp)
		{
			w = std::min(w, W);
			h = std::min(h, H);
		}

		// The side with the smaller ratio limits the fit. For 200 by 100 in a 100 by 100 box, the
		// height ratio 1 exceeds the width ratio 0.5, so the result is 100 by 50.
		if ((h / H) > (w / W))
		{
			return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, w, (H * w / W) };
		}

		// Height limits the fit, or both ratios are equal and either formula gives the same size.
		return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, (W * h / H), h };
	}

	TextureRegion Texture::fitted(const Vec2& size_, const bool scaleUp) const { return fitted(size_.x, size_.y, scaleUp); }




	TexturedRoundRect Texture::rounded(const double r) const
	{
		const Point s = size();
		// The shape sits at the origin with the texture's full size, so only the radius comes from
		// the caller.
		return{ *this, 0.0f, 0.0f, 1.0f, 1.0f, RoundRect{ 0, 0, static_cast<double>(s.x), static_cast<double>(s.y), r } };
	}

	TexturedRoundRect Texture::rounded(const double x, const double y, const double w, const double h, const double r) const
	{
		const Point s = size();
		// x and y choose the part of the texture only; the shape itself starts at the origin and
		// is w by h.
		return{ *this, static_cast<float>(x / s.x), static_cast<float>(y / s.y),
			static_cast<float>((x + w) / s.x), static_cast<float>((y + h) / s.y), RoundRect{ 0, 0, w, h, r } };
	}
}
