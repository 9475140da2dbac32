/*
 * Keeps named asset records in one table per type and forwards load, wait and release requests to
 * them. Operations that name an asset go through table and find, so an unknown type or name ends
 * in null, false or no action instead of an error. The update call serves queued texture creations
 * a few at a time, which lets asynchronous load tasks that wait for them go on. Destruction first
 * brings those tasks to an end, and only then do the tables free their records.
 */
#include "framework/asset/detail/CAsset.hpp"
#include <limits>
#include "base/Format.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/asset/detail/IMorvaneAsset.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "base/Log.hpp"
#include "core/system/System.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		IMorvaneTexture* TextureComponent()
		{
			return (EngineInstance::IsActive() ? MORVANE_ENGINE(Texture) : nullptr);
		}

		// A load task may wait for a texture creation that only the engine main thread can serve.
		constexpr size_t AsyncTextureCreationsPerFrame = 4;

		constexpr size_t DropAllTextureCreations = std::numeric_limits<size_t>::max();
	}

	std::unique_ptr<IMorvaneAsset> IMorvaneAsset::Create()
	{
		return std::make_unique<CAsset>();
	}

	CAsset::CAsset() = default;

	// The texture component may already be gone, in which case the loop only sleeps until each
	// task ends. The records must outlive their tasks, so the tables cannot be destroyed before
	// this wait is over.
	CAsset::~CAsset()
	{
		IMorvaneTexture* const texture = TextureComponent();

		if (texture)
		{
			texture->updateAsyncTextureLoad(DropAllTextureCreations);
		}

		for (Table& assets : m_tables)
		{
			for (auto& [name, asset] : assets)
			{
				// A task that queues a creation after the first drop is dropped as well, so that
				// every task ends.
				while (asset->isAsyncLoading())
				{
					if (texture)
					{
						texture->updateAsyncTextureLoad(DropAllTextureCreations);
					}

					System::Sleep(1);
				}

				// A destructor is noexcept by default, so an exception leaving wait would
				// terminate the program.
				try
				{
					asset->wait();
				}
				catch (...) {}
			}
		}
	}

	void CAsset::update()
	{
		if (IMorvaneTexture* texture = TextureComponent())
		{
			texture->updateAsyncTextureLoad(AsyncTextureCreationsPerFrame);
		}
	}

	CAsset::Table* CAsset::table(const AssetType type) noexcept
	{
		// With five tables, indices 0 to 4 give a table and 5 gives null, which callers must
		// check.
		const size_t index = static_cast<size_t>(type);
		return (index < m_tables.size()) ? &m_tables[index] : nullptr;
	}

	const CAsset::Table* CAsset::table(const AssetType type) const noexcept
	{
		const size_t index = static_cast<size_t>(type);
		return (index < m_tables.size()) ? &m_tables[index] : nullptr;
	}

	IAsset* CAsset::find(const AssetType type, const StringView name) const
	{
		const Table* assets = table(type);

		if (not assets)
		{
			return nullptr;
		}

		const auto it = assets->find(name);
		return (it == assets->end()) ? nullptr : it->second.get();
	}

	bool CAsset::registerAsset(const AssetType type, const StringView name, std::unique_ptr<IAsset>&& asset)
	{
		Table* assets = table(type);

		if ((not assets) || (not asset))
		{
			return false;
		}

		// A duplicate leaves the registered record in place. The new one has not been moved from
		// yet, so the caller's pointer still owns it.
		if (assets->contains(name))
		{
			LogToEngine(LogLevel::Fail, Fmt(U"❌ {}Asset: Asset Name `{}` is already reserved. Use another name", detail::AssetTypeName(type), name));
			return false;
		}

		assets->emplace(String{ name }, std::move(asset));
		return true;
	}

	// Loads on demand: an uninitialized record is loaded synchronously with an empty hint. A
	// failed record is returned as well, so a non-null result does not prove that the load
	// succeeded. In the remaining states, such as a load still running, the result is null and the
	// call does not wait.
	IAsset* CAsset::getAsset(const AssetType type, const StringView name)
	{
		IAsset* asset = find(type, name);

		if (not asset)
		{
			return nullptr;
		}

		switch (asset->getState())
		{
		case AssetState::Loaded:
		case AssetState::Failed:
			return asset;
		case AssetState::Uninitialized:
			return asset->load(String{}) ? asset : nullptr;
		default:
			return nullptr;
		}
	}

	bool CAsset::isRegistered(const AssetType type, const StringView name) const
	{
		return (find(type, name) != nullptr);
	}

	bool CAsset::load(const AssetType type, const StringView name, const StringView hint)
	{
		IAsset* asset = find(type, name);
		return asset ? asset->load(String{ hint }) : false;
	}

	void CAsset::loadAsync(const AssetType type, const StringView name, const StringView hint)
	{
		if (IAsset* asset = find(type, name))
		{
			asset->loadAsync(String{ hint });
		}
	}

	void CAsset::wait(const AssetType type, const StringView name)
	{
		if (IAsset* asset = find(type, name))
		{
			asset->wait();
		}
	}

	bool CAsset::isReady(const AssetType type, const StringView name) const
	{
		const IAsset* asset = find(type, name);
		return asset ? asset->isFinished() : false;
	}

	void CAsset::release(const AssetType type, const StringView name)
	{
		if (IAsset* asset = find(type, name))
		{
			asset->release();
		}
	}

	// The records stay registered under their names; only unregisterAll empties the table.
	void CAsset::releaseAll(const AssetType type)
	{
		if (Table* assets = table(type))
		{
			for (auto& [name, asset] : *assets)
			{
				asset->release();
			}
		}
	}

	void CAsset::unregister(const AssetType type, const StringView name)
	{
		Table* assets = table(type);

		if (not assets)
		{
			return;
		}

		const auto it = assets->find(name);

		if (it == assets->end())
		{
			return;
		}

		// Erasing destroys the record, so pointers obtained earlier from getAsset dangle from here
		// on.
		it->second->release();
		assets->erase(it);
	}

	void CAsset::unregisterAll(const AssetType type)
	{
		releaseAll(type);

		if (Table* assets = table(type))
		{
			assets->clear();
		}
	}

	// The result is a separate map holding each state as it was at the time of the call; later
	// loads do not change it. An unknown type gives an empty map.
	HashMap<String, AssetInfo> CAsset::enumerate(const AssetType type) const
	{
		HashMap<String, AssetInfo> result;

		if (const Table* assets = table(type))
		{
			result.reserve(assets->size());

			for (const auto& [name, asset] : *assets)
			{
				result.emplace(name, AssetInfo{ asset->getState(), asset->getTags() });
			}
		}

		return result;
	}
}
