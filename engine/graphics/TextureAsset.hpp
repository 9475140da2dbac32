// TextureAsset: a Texture handle found by name in the asset registry. The first handle of a
// registered name loads the texture (on the calling thread); later ones share it. A name that is
// not registered, still loading asynchronously or failed gives the null texture.
#pragma once
#include <memory>
#include "base/StringView.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureAssetData.hpp"

namespace qrv
{
	/// A texture found by name in the asset registry, loaded by its first handle and shared by later ones.
	class TextureAsset : public Texture
	{
	public:
		/// The texture registered under the name; the null texture if the name is unknown, still loading or failed.
		explicit TextureAsset(StringView name);

		/// Enters the image file under the name without loading it. False, with a Fail line, when
		/// the file (or embedded resource) does not exist or the name is taken.
		static bool Register(StringView name, FilePathView path, TextureDesc desc = TextureDesc::Unmipped);

		/// Enters a record of the caller's; false when the name is taken (the record is destroyed).
		static bool Register(StringView name, std::unique_ptr<TextureAssetData>&& data);

		/// Releases and forgets the name; nothing when it is not registered.
		static void Unregister(StringView name);
	};
}
