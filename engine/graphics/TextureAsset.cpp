/*
 * Turns a registered name into a shared texture handle. The constructor copies the handle kept in
 * the name's record, so the texture outlives the record's own share. Registering by path checks
 * the file, then wraps path and description in a record for the other overload.
 */
#include "graphics/TextureAsset.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"
#include "core/asset/NamedAsset.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Texture Find(const StringView name)
		{
			// Stays in scope until the function returns, so both the lookup and the copy of the
			// handle happen while it exists.
			const detail::EngineCall call = detail::RequireEngine(U"Texture");

			if (not call)
			{
				return Texture{};
			}

			if (const auto* data = detail::FindAssetData<TextureAssetData>(AssetType::Texture, name))
			{
				return data->texture;
			}

			return Texture{};
		}
	}

	TextureAsset::TextureAsset(const StringView name)
		: Texture{ Find(name) } {}

	bool TextureAsset::Register(const StringView name, const FilePathView path, const TextureDesc desc)
	{
		if (not detail::CheckAssetFile(path, U"❌ TextureAsset::Register(): Image file `"))
		{
			return false;
		}

		return Register(name, std::make_unique<TextureAssetData>(path, desc));
	}

	bool TextureAsset::Register(const StringView name, std::unique_ptr<TextureAssetData>&& data)
	{
		return detail::RegisterAsset(AssetType::Texture, name, std::move(data));
	}

	void TextureAsset::Unregister(const StringView name)
	{
		detail::UnregisterAsset(AssetType::Texture, name);
	}
}
