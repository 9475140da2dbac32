#include "graphics/TextureAsset.hpp"
#include "core/EngineComponents.hpp"
#include "core/Log.hpp"
#include "core/troubleshooting/Troubleshooting.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		Texture Find(const StringView name)
		{
			detail::RequireEngine(U"Texture");

			if (const auto* data = dynamic_cast<const TextureAssetData*>(MORVANE_ENGINE(Asset)->getAsset(AssetType::Texture, name)))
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
		if (not FileSystem::Exists(path))
		{
			LogToEngine(LogLevel::Fail, (U"❌ TextureAsset::Register(): Image file `" + String{ path } + U"` not found"));
			return false;
		}

		return Register(name, std::make_unique<TextureAssetData>(path, desc));
	}

	bool TextureAsset::Register(const StringView name, std::unique_ptr<TextureAssetData>&& data)
	{
		if (not EngineInstance::IsActive())
		{
			return false;
		}

		return MORVANE_ENGINE(Asset)->registerAsset(AssetType::Texture, name, std::move(data));
	}

	void TextureAsset::Unregister(const StringView name)
	{
		if (EngineInstance::IsActive())
		{
			MORVANE_ENGINE(Asset)->unregister(AssetType::Texture, name);
		}
	}
}
