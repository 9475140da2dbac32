// Texture: the reference-counted handle of a GPU texture kept by the texture component.
//
// Copies share one TextureID; the GPU texture is released when the last copy goes (and only while
// the engine object exists). Queries ask the texture component, draws go to the 2D renderer. A
// texture may be made, filled and dropped on any thread, as AssetHandle.hpp says: off the engine
// thread each call waits for the engine thread's next frame.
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

	using TextureID = uint64; ///< Identifies a texture inside the texture component; 0 is the null texture.

	namespace detail
	{
		/// Picks the null texture that makes no engine check, for the engine's own members: the
		/// components are built before the engine object is active, and their textures with them.
		struct UncheckedNullTexture
		{
			explicit UncheckedNullTexture() = default;
		};
	}

	/// A texture on the GPU, shared by its copies and drawn through the 2D renderer.
	///
	/// Made from an image file (PNG, JPEG, BMP, ...), an `Image` in memory, an emoji or an icon,
	/// once, before the frame loop. A relative path starts in the program's folder (the engine
	/// makes it the working folder); a file that cannot be read gives a yellow placeholder and a
	/// line in the log.
	///
	/// @code
	/// const Texture ship{ U"assets/ship.png" };
	///
	/// while (System::Update())
	/// {
	/// 	ship.drawAt(Cursor::PosF());                    // centred on the mouse
	/// 	ship.scaled(2).rotated(Scene::Time()).drawAt(400, 300);
	/// }
	/// @endcode
	class Texture : public AssetHandle<Texture>
	{
	public:
		/// The null texture. Like every engine-bound object it needs the engine to have started.
		Texture();

		/// The null texture without the engine check, for the engine's own members.
		explicit Texture(detail::UncheckedNullTexture) {}

		/// Makes a texture of an image (an empty image gives the null texture); TextureDesc::Mipped adds mipmaps.
		explicit Texture(const Image& image, TextureDesc desc = TextureDesc::Unmipped);

		/// Makes a texture of an image and the mipmap levels given for it.
		Texture(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

		/// Loads an image file into a texture; the null texture if the file cannot be read.
		explicit Texture(const FilePath& path, TextureDesc desc = TextureDesc::Unmipped);

		/// Makes a texture of one file's colours with the red channel of another file as alpha.
		Texture(const FilePath& rgbPath, const FilePath& alphaPath, TextureDesc desc = TextureDesc::Unmipped);

		/// Makes a texture of one colour with the red channel of an image file as alpha.
		Texture(const Color& rgb, const FilePath& alphaPath, TextureDesc desc = TextureDesc::Unmipped);

		/// Of Image(emoji). Defined with the emoji, in the font subsystem.
		explicit Texture(const Emoji& emoji, TextureDesc desc = TextureDesc::Mipped);

		/// Of Image(icon, size). Defined with the icon, in the font subsystem.
		Texture(const Icon& icon, int32 size, TextureDesc desc = TextureDesc::Mipped);

		/// Releases this handle's share of the texture.
		~Texture() override = default;

		/// Makes this handle the null texture (which needs the engine, as `Texture()` does); the old
		/// id goes when its last handle goes.
		void release();

		/// Width in pixels (0 for the null texture).
		[[nodiscard]] int32 width() const;

		/// Height in pixels (0 for the null texture).
		[[nodiscard]] int32 height() const;

		/// Size in pixels.
		[[nodiscard]] Point size() const;

		/// True if the texture has mipmaps.
		[[nodiscard]] bool hasMipMap() const;

		/// True if the texture holds a signed distance field.
		[[nodiscard]] bool isSDF() const;

		/// True if the texture is sampled as sRGB.
		[[nodiscard]] bool srgbSampling() const;

		/// True if the texture carries a depth buffer (render textures made with one).
		[[nodiscard]] bool hasDepth() const;

		/// The rectangle the texture covers with its top-left corner at (x, y).
		///@{
		[[nodiscard]] Rect region(int32 x, int32 y) const;

		[[nodiscard]] Rect region(Point pos = Point{ 0, 0 }) const;

		[[nodiscard]] RectF region(double x, double y) const;

		[[nodiscard]] RectF region(Vec2 pos) const;
		///@}

		/// The rectangle the texture covers centred on (x, y).
		///@{
		[[nodiscard]] RectF regionAt(double x, double y) const;

		[[nodiscard]] RectF regionAt(Vec2 pos) const;
		///@}

		/// Draws the texture with its top-left corner at (x, y) (or the origin), tinted by one colour or one per corner; returns the rectangle drawn.
		///@{
		RectF draw(const ColorF& color = Palette::White) const;

		RectF draw(const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF draw(double x, double y, const ColorF& color = Palette::White) const;

		RectF draw(double x, double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF draw(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the texture centred on (x, y), tinted by one colour or one per corner; returns the rectangle drawn.
		///@{
		RectF drawAt(double x, double y, const ColorF& color = Palette::White) const;

		RectF drawAt(double x, double y, const ColorF& topLeft, const ColorF& topRight, const ColorF& bottomRight, const ColorF& bottomLeft) const;

		RectF drawAt(const Vec2& pos, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the part of the texture at (x, y) that falls inside clip; returns the rectangle drawn.
		///@{
		RectF drawClipped(double x, double y, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawClipped(const Vec2& pos, const RectF& clip, const ColorF& color = Palette::White) const;
		///@}

		/// Draws the part of the texture centred on (x, y) that falls inside clip; returns the rectangle drawn.
		///@{
		RectF drawAtClipped(double x, double y, const RectF& clip, const ColorF& color = Palette::White) const;

		RectF drawAtClipped(const Vec2& pos, const RectF& clip, const ColorF& color = Palette::White) const;
		///@}

		/// The region of the texture at (x, y) of the given size in pixels, drawn at that size.
		///@{
		[[nodiscard]] TextureRegion operator()(double x, double y, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(const Vec2& pos, double w, double h) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, const Vec2& size) const;

		[[nodiscard]] TextureRegion operator()(const Vec2& pos, const Vec2& size) const;

		[[nodiscard]] TextureRegion operator()(double x, double y, double size) const;

		[[nodiscard]] TextureRegion operator()(const RectF& rect) const;
		///@}

		/// The region of the texture given in UV coordinates (0 to 1).
		///@{
		[[nodiscard]] TextureRegion uv(double u, double v, double w, double h) const;

		[[nodiscard]] TextureRegion uv(const RectF& rect) const;
		///@}

		/// The whole texture mirrored left to right (if doMirror).
		///@{
		[[nodiscard]] TextureRegion mirrored() const;

		[[nodiscard]] TextureRegion mirrored(bool doMirror) const;
		///@}

		/// The whole texture flipped upside down (if doFlip).
		///@{
		[[nodiscard]] TextureRegion flipped() const;

		[[nodiscard]] TextureRegion flipped(bool doFlip) const;
		///@}

		/// The whole texture, drawn scaled by s (or sx, sy).
		///@{
		[[nodiscard]] TextureRegion scaled(double s) const;

		[[nodiscard]] TextureRegion scaled(double sx, double sy) const;

		[[nodiscard]] TextureRegion scaled(Vec2 s) const;
		///@}

		/// The whole texture, drawn scaled so that its longer side is size pixels.
		[[nodiscard]] TextureRegion resized(double size) const;

		/// The whole texture, drawn stretched to w by h pixels.
		///@{
		[[nodiscard]] TextureRegion resized(double w, double h) const;

		[[nodiscard]] TextureRegion resized(Vec2 size) const;
		///@}

		/// The texture tiled xRepeat by yRepeat times (the sampler must wrap).
		///@{
		[[nodiscard]] TextureRegion repeated(double xRepeat, double yRepeat) const;

		[[nodiscard]] TextureRegion repeated(Vec2 repeat) const;
		///@}

		/// A w by h pixel area from the top-left that the texture tiles at its own size.
		///@{
		[[nodiscard]] TextureRegion mapped(double w, double h) const;

		[[nodiscard]] TextureRegion mapped(Vec2 size) const;
		///@}

		/// The whole texture scaled to fit w by h keeping its aspect; with scaleUp false it never grows.
		///@{
		[[nodiscard]] TextureRegion fitted(double w, double h, bool scaleUp = true) const;

		[[nodiscard]] TextureRegion fitted(const Vec2& size, bool scaleUp = true) const;
		///@}

		/// The whole texture as a quad rotated by angle (radians) about its centre.
		[[nodiscard]] TexturedQuad rotated(double angle) const;

		/// The whole texture as a quad rotated by angle (radians) about the point (x, y) of the texture.
		///@{
		[[nodiscard]] TexturedQuad rotatedAt(double x, double y, double angle) const;

		[[nodiscard]] TexturedQuad rotatedAt(const Vec2& pos, double angle) const;
		///@}

		/// The whole texture with corners rounded by radius r.
		[[nodiscard]] TexturedRoundRect rounded(double r) const;

		/// The part (x, y, w, h) of the texture in pixels, with corners rounded by radius r.
		[[nodiscard]] TexturedRoundRect rounded(double x, double y, double w, double h, double r) const;

	protected:
		/// Picks the constructor that wraps an id (for the kinds of texture derived from this one).
		struct Dynamic {};

		/// Wraps an id a component returned, counting one creation for the asset monitor.
		Texture(Dynamic, TextureID id);
	};
}
