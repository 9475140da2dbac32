// IMorvaneAsset: the asset component, which keeps named asset records in one table per
// AssetType. Program code registers a record once and asks for it by name later; the first request
// loads it. Every operation runs on the engine main thread.
#pragma once
#include <memory>
#include "base/HashMap.hpp"
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/asset/IAsset.hpp"

namespace qrv
{
	class IMorvaneAsset : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneAsset> Create();

		/// Drops queued texture creations and waits for every load task, then destroys the records.
		virtual ~IMorvaneAsset() = default;

		/// Per frame: serves at most 4 texture creations queued by load tasks.
		virtual void update() = 0;

		/// Takes the record when the name is free in the table of `type`; otherwise logs at Fail,
		/// returns false and leaves the record to the caller (who destroys it).
		virtual bool registerAsset(AssetType type, StringView name, std::unique_ptr<IAsset>&& asset) = 0;

		/// Null for an unregistered name or an asset still loading asynchronously. An Uninitialized
		/// asset is loaded first (null when that fails); a Loaded or Failed one is returned as it is.
		[[nodiscard]]
		virtual IAsset* getAsset(AssetType type, StringView name) = 0;

		[[nodiscard]]
		virtual bool isRegistered(AssetType type, StringView name) const = 0;

		virtual bool load(AssetType type, StringView name, StringView hint) = 0;

		virtual void loadAsync(AssetType type, StringView name, StringView hint) = 0;

		virtual void wait(AssetType type, StringView name) = 0;

		/// Whether the asset has finished loading (a failed asset is ready too).
		[[nodiscard]]
		virtual bool isReady(AssetType type, StringView name) const = 0;

		/// Releases the loaded object; the name stays registered.
		virtual void release(AssetType type, StringView name) = 0;

		virtual void releaseAll(AssetType type) = 0;

		/// Releases the asset, then erases the name and destroys the record.
		virtual void unregister(AssetType type, StringView name) = 0;

		virtual void unregisterAll(AssetType type) = 0;

		[[nodiscard]]
		virtual HashMap<String, AssetInfo> enumerate(AssetType type) const = 0;
	};
}
