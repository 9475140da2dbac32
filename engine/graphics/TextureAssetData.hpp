// TextureAssetData: the asset record of a texture (asset type Texture): its image file (and an
// optional alpha image), or an emoji or an icon when there is no file, its description and the
// loaded Texture. The default on-load function creates the texture once; the default on-release
// function drops the record's handle, so the GPU texture goes when no other handle holds it.
//
// Emoji and icons are drawn by the font component, a layer above: their images come through
// detail::GlyphImageSource, which the font component fills in.
#pragma once
#include "core/asset/BasicAssetData.hpp"
#include "geometry/Color.hpp"
#include "graphics/Emoji.hpp"
#include "graphics/Icon.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	/// The asset record of a texture: where its image comes from, how it is made, and the loaded texture.
	class TextureAssetData final : public BasicAssetData<TextureAssetData>
	{
	public:
		FilePath path; ///< The image file.

		/// An alpha image, used together with `path`, or alone with `rgb`.
		FilePath secondaryPath;

		Color rgb{ 255, 255, 255, 255 }; ///< The colour used with an alpha image alone.

		TextureDesc desc = TextureDesc::Unmipped; ///< Mipmaps and sRGB sampling of the texture.

		/// Used when there is no image file; an empty text is no emoji.
		Emoji emoji;

		/// Used when there is no image file and no emoji; code point 0 is no icon.
		Icon icon;

		/// The icon's height in pixels.
		int32 iconSize = 0;

		Texture texture; ///< The loaded texture (null until loaded).

		/// An empty record.
		TextureAssetData();

		/// A record of the image file, the description and the tags given.
		TextureAssetData(FilePathView path, TextureDesc desc, const Array<String>& tags = {});

		/// Releases the record.
		~TextureAssetData() override;

		/// True when the texture exists already or could be made from the record's images.
		static bool DefaultLoad(TextureAssetData& asset, const String& hint);

		/// Drops the record's texture handle; the GPU texture goes when no other handle holds it.
		static void DefaultRelease(TextureAssetData& asset);

	private:
		/// A load task hands its texture creation to the engine main thread; when that thread is
		/// the one waiting, it serves the creation itself.
		void whileWaiting() override;
	};
}
