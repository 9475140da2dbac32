// What the named handles (TextureAsset, AudioAsset) share: registration through the engine's asset
// component, and the look-up of a name's record of one class.
#pragma once
#include <memory>
#include "base/FileSystem.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/asset/IAsset.hpp"

namespace qrv::detail
{
	/// getAsset of the engine's asset component. Needs the engine object.
	[[nodiscard]]
	const IAsset* FindAsset(AssetType type, StringView name);

	/// The record of the name when it is a `Data` (loaded first, as getAsset does); null otherwise.
	/// Needs the engine object.
	template <class Data>
	[[nodiscard]]
	const Data* FindAssetData(const AssetType type, const StringView name)
	{
		return dynamic_cast<const Data*>(FindAsset(type, name));
	}

	/// False, with the Fail line `notFound` + the path + "` not found", when the path names no file
	/// or embedded resource.
	bool CheckAssetFile(FilePathView path, StringView notFound);

	/// registerAsset of the engine's asset component; false without an engine object.
	bool RegisterAsset(AssetType type, StringView name, std::unique_ptr<IAsset>&& asset);

	/// unregister of the engine's asset component; nothing without an engine object.
	void UnregisterAsset(AssetType type, StringView name);
}
