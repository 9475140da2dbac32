// CAsset: the asset component. Five tables, one per AssetType, each from a name to its owned
// record. No lock: every operation runs on the engine main thread; only the records' own load
// tasks run elsewhere, and they touch nothing but their record.
#pragma once
#include <array>
#include "core/asset/detail/IMorvaneAsset.hpp"

namespace qrv
{
	class CAsset final : public IMorvaneAsset
	{
	public:
		CAsset();

		~CAsset() override;

		void update() override;

		bool registerAsset(AssetType type, StringView name, std::unique_ptr<IAsset>&& asset) override;

		[[nodiscard]] IAsset* getAsset(AssetType type, StringView name) override;

		[[nodiscard]] bool isRegistered(AssetType type, StringView name) const override;

		bool load(AssetType type, StringView name, StringView hint) override;

		void loadAsync(AssetType type, StringView name, StringView hint) override;

		void wait(AssetType type, StringView name) override;

		[[nodiscard]] bool isReady(AssetType type, StringView name) const override;

		void release(AssetType type, StringView name) override;

		void releaseAll(AssetType type) override;

		void unregister(AssetType type, StringView name) override;

		void unregisterAll(AssetType type) override;

		[[nodiscard]] HashMap<String, AssetInfo> enumerate(AssetType type) const override;

	private:
		using Table = HashMap<String, std::unique_ptr<IAsset>>;

		std::array<Table, AssetTypeCount> m_tables;

		/// Null for a value outside the five types.
		[[nodiscard]] Table* table(AssetType type) noexcept;

		[[nodiscard]] const Table* table(AssetType type) const noexcept;

		[[nodiscard]] IAsset* find(AssetType type, StringView name) const;
	};
}
