// Texture: the reference-counted handle of a GPU texture kept by the texture component.
//
// Copies share one TextureID; the GPU texture is released when the last copy goes (and only while
// the engine object exists). Queries ask the texture component, draws go to the 2D renderer.
#pragma once
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/String.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Palette.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Vector2D.hpp"
#include "graphics/AssetHandle.hpp"
#include "graphics/TextureDesc.hpp"
#include "graphics/TextureFormat.hpp"

namespace qrv
{
	class Image;
	struct Emoji;
	struct Icon;
	struct TextureRegion;
	struct TexturedQuad;
	struct TexturedRoundRect;

	using TextureID = uint64;

	namespace detail
	{
		/// Picks the null texture that makes no engine check, for the engine's own members: the
		/// components are built before the engine object is active, and their textures with them.
		struct UncheckedNullTexture
		{
			explicit UncheckedNullTexture() = default;
		};
	}

	class Texture : public AssetHandle<Texture>
	{
	public:
		/// The null texture. Like every engine-bound object it needs the engine to have started.
		Texture();

		explicit Texture(detail::UncheckedNullTexture) {}

		explicit Texture(const Image& image, TextureDesc desc = TextureDesc::Unmipped);

		Texture(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

		explicit Texture(const FilePath& path, TextureDesc desc = TextureDesc::Unmipped);

		Texture(const FilePath& rgbPath, const FilePath& alphaPath, TextureDesc desc = TextureDesc::Unmipped);

		Texture(const Color& rgb, const FilePath& alphaPath, TextureDesc desc = TextureDesc::Unmipped);

		/// Of Image(emoji). Defined with the emoji, in the font subsystem.
		explicit Texture(const Emoji& emoji, TextureDesc desc = TextureDesc::Mipped);

		/// Of Image(icon, size). Defined with the icon, in the font subsystem.
		Texture(const Icon& icon, int32 size, TextureDesc desc = TextureDesc::Mipped);

		~Texture() override = default;

		/// Makes this handle the null texture (which needs the engine, as `Texture()` does); the old
		/// id goes when its last handle goes.
		void release();

		[[nodiscard]] int32 width() const;

		[[nodiscard]] int32 height() const;

		[[nodiscard]] Point size() const;

		[[nodiscard]] bool hasMipMap() const;

		[[nodiscard]] bool isSDF() const;

		[[nodiscard]] bool srgbSampling() const;

		[[nodiscard]] bool hasDepth() const;

		[[nodiscard]] Rect region(int32 x, int32 y) const;

		[[nodiscard]] Rect region(Point pos = Point{ 0, 0 }) const;

		[[nodiscard]] RectF region(double x, double y) const;

		[[nodiscard]] RectF region(Vec2 pos) const;

		[[nodiscard]] RectF regionAt(double x, double y) const;

		[[nodiscard]] RectF regionAt(Vec2 pos) const;

		RectF draw(const ColorF& color = Palette::White) const;

		RectF draw(const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF draw(double x, double y, const ColorF& color = Palette::White) const;

		RectF draw(double x, double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF draw(const Vec2& pos, const ColorF& color = Palette::White) const;

		RectF drawAt(double x, double y, const ColorF& color = Palette::White) const;

		RectF drawAt(double x, double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;

		RectF drawClipped(double x, double y, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawClipped(const Vec2& pos, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawAtClipped(double x, double y, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawAtClipped(const Vec2& pos, const RectF& clip, const ColorF& color = Palette::White) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(const Vec2& pos, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, const Vec2& size) const;

		[[nodiscard]] TextureRegion operator()(const Vec2& pos, const Vec2& size) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, double size) const;

		[[nodiscard]] TextureRegion operator()(const RectF& rect) const;

		[[nodiscard]] TextureRegion uv(double u, double v, double w, double h) const;

		[[nodiscard]] TextureRegion uv(const RectF& rect) const;

		[[nodiscard]] TextureRegion mirrored() const;

		[[nodiscard]] TextureRegion mirrored(bool doMirror) const;

		[[nodiscard]] TextureRegion flipped() const;

		[[nodiscard]] TextureRegion flipped(bool doFlip) const;

		[[nodiscard]] TextureRegion scaled(double s) const;

		[[nodiscard]] TextureRegion scaled(double sx, double sy) const;

		[[nodiscard]] TextureRegion scaled(Vec2 s) const;

		[[nodiscard]] TextureRegion resized(double size) const;

		[[nodiscard]] TextureRegion resized(double w, double h) const;

		[[nodiscard]] TextureRegion resized(Vec2 size) const;

		[[nodiscard]] TextureRegion repeated(double xRepeat, double yRepeat) const;

		[[nodiscard]] TextureRegion repeated(Vec2 repeat) const;

		[[nodiscard]] TextureRegion mapped(double w, double h) const;

		[[nodiscard]] TextureRegion mapped(Vec2 size) const;

		[[nodiscard]] TextureRegion fitted(double w, double h, bool scaleUp = true) const;

		[[nodiscard]] TextureRegion fitted(const Vec2& size, bool scaleUp = true) const;

		[[nodiscard]] TexturedQuad rotated(double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(const Vec2& pos, double angle) const;

		[[nodiscard]] TexturedRoundRect rounded(double r) const;

		[[nodiscard]] TexturedRoundRect rounded(double x, double y, double w, double h, double r) const;

	protected:
		struct Dynamic {};

		/// Wraps an id a component returned, counting one creation for the asset monitor.
		Texture(Dynamic, TextureID id);
	};
}
