/*
 * Connects the named handles to the engine's asset component. Registering and unregistering first
 * ask whether the engine is active, while the look-up expects it to be.
 */
#include "core/asset/NamedAsset.hpp"
#include "base/Log.hpp"
#include "core/asset/detail/IMorvaneAsset.hpp"

namespace qrv::detail
{
	const IAsset* FindAsset(const AssetType type, const StringView name)
	{
		return MORVANE_ENGINE(Asset)->getAsset(type, name);
	}

	bool CheckAssetFile(const FilePathView path, const StringView notFound)
	{
		if (FileSystem::Exists(path))
		{
			return true;
		}

		LogToEngine(LogLevel::Fail, (String{ notFound } + path + U"` not found"));
		return false;
	}

	bool RegisterAsset(const AssetType type, const StringView name, std::unique_ptr<IAsset>&& asset)
	{
		// Leaves before the move, so the record stays with the caller and is not lost.
		if (not EngineInstance::IsActive())
		{
			return false;
		}

		return MORVANE_ENGINE(Asset)->registerAsset(type, name, std::move(asset));
	}

	void UnregisterAsset(const AssetType type, const StringView name)
	{
		if (EngineInstance::IsActive())
		{
			MORVANE_ENGINE(Asset)->unregister(type, name);
		}
	}
}
