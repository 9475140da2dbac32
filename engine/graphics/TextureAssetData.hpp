// TextureAssetData: the asset record of a texture (asset type Texture): its image file (and an
// optional alpha image), its description and the loaded Texture. The default on-load function
// creates the texture once; the default on-release function drops the record's handle, so the
// GPU texture goes when no other handle holds it.
#pragma once
#include "core/asset/BasicAssetData.hpp"
#include "geometry/Color.hpp"
#include "graphics/Texture.hpp"

namespace qrv
{
	class TextureAssetData final : public BasicAssetData<TextureAssetData>
	{
	public:
		FilePath path;

		/// An alpha image, used together with `path`, or alone with `rgb`.
		FilePath secondaryPath;

		Color rgb{ 255, 255, 255, 255 };

		TextureDesc desc = TextureDesc::Unmipped;

		Texture texture;

		TextureAssetData();

		TextureAssetData(FilePathView path, TextureDesc desc, const Array<String>& tags = {});

		~TextureAssetData() override;

		/// True when the texture exists already or could be made from the record's images.
		static bool DefaultLoad(TextureAssetData& asset, const String& hint);

		static void DefaultRelease(TextureAssetData& asset);

	private:
		/// A load task on OpenGL hands its texture creation to the engine main thread; when that
		/// thread is the one waiting, it serves the creation itself.
		void whileWaiting() override;
	};
}
