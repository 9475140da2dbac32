/*
 * Creates and drops the texture of an asset record. The two default functions are handed to the
 * base at construction: loading picks one image source from the filled fields, and releasing drops
 * the handle but keeps those fields, so a later load can make the texture again.
 */
#include "graphics/TextureAssetData.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/GlyphImageSource.hpp"

namespace qrv
{
	TextureAssetData::TextureAssetData()
		: BasicAssetData{ {}, DefaultLoad, DefaultRelease } {}

	TextureAssetData::TextureAssetData(const FilePathView path_, const TextureDesc desc_, const Array<String>& tags)
		: BasicAssetData{ tags, DefaultLoad, DefaultRelease }
		, path{ path_ }
		, desc{ desc_ } {}

	TextureAssetData::~TextureAssetData()
	{
		// Must run here: once this destructor ends, the fields a load may use are gone and
		// whileWaiting() no longer resolves to this class's override.
		waitQuietly();
	}

	bool TextureAssetData::DefaultLoad(TextureAssetData& asset, const String&)
	{
		if (asset.texture.id() != 0)
		{
			return true;
		}

		// The filled fields alone decide the source, so a file that fails is not followed by the
		// emoji or icon.
		if (not asset.path.empty())
		{
			asset.texture = (asset.secondaryPath.empty()
				? Texture{ asset.path, asset.desc }
				: Texture{ asset.path, asset.secondaryPath, asset.desc });
		}
		else if (not asset.secondaryPath.empty())
		{
			asset.texture = Texture{ asset.rgb, asset.secondaryPath, TextureDesc::Unmipped };
		}
		else if (not asset.emoji.codePoints.isEmpty())
		{
			asset.texture = Texture{ detail::CreateEmojiImage(asset.emoji), asset.desc };
		}
		else if (asset.icon.code != 0)
		{
			asset.texture = Texture{ detail::CreateIconImage(asset.icon, asset.iconSize), asset.desc };
		}
		else
		{
			return false;
		}

		return (asset.texture.id() != 0);
	}

	void TextureAssetData::DefaultRelease(TextureAssetData& asset)
	{
		asset.texture.release();
	}

	void TextureAssetData::whileWaiting()
	{
		if (EngineInstance::IsActive())
		{
			if (IMorvaneTexture* textures = MORVANE_ENGINE(Texture))
			{
				textures->updateAsyncTextureLoad(4);
			}
		}
	}
}
