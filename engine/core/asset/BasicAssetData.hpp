// BasicAssetData<Data>: the IAsset contract shared by the record classes (TextureAssetData,
// AudioAssetData): an on-load and an on-release function of the record, and the future of the
// asynchronous load. `Data` is the record class itself, which the functions receive.
//
// The task sets the state from the on-load function's result (Failed when it throws, the exception
// then reaching whoever waits). The most derived class waits in its destructor, before its own
// members go.
#pragma once
#include <chrono>
#include <exception>
#include <functional>
#include <future>
#include "core/asset/IAsset.hpp"

namespace qrv
{
	/// The IAsset contract shared by the asset records: on-load and on-release functions and an asynchronous load.
	template <class Data>
	class BasicAssetData : public IAsset
	{
	public:
		using LoadFunction = std::function<bool(Data&, const String& hint)>; ///< Loads the record's object; false on failure.

		using ReleaseFunction = std::function<void(Data&)>; ///< Releases the record's object.

		LoadFunction onLoad; ///< Called to load.

		ReleaseFunction onRelease; ///< Called to release.

		std::future<void> task; ///< The asynchronous load, while one is pending.

		/// Loads the object now with onLoad (waiting for an asynchronous load under way); true if it is loaded.
		bool load(const String& hint) override
		{
			if (isUninitialized())
			{
				const bool loaded = onLoad(self(), hint);
				setState(loaded ? AssetState::Loaded : AssetState::Failed);
				return loaded;
			}

			if (isAsyncLoading())
			{
				wait();
			}

			return isLoaded();
		}

		/// Starts loading the object with onLoad on a thread of its own, unless it is loaded or loading.
		void loadAsync(const String& hint) override
		{
			if (not isUninitialized())
			{
				return;
			}

			setState(AssetState::AsyncLoading);
			task = std::async(std::launch::async, [this, hint = String{ hint }]
				{
					try
					{
						setState(onLoad(self(), hint) ? AssetState::Loaded : AssetState::Failed);
					}
					catch (...)
					{
						setState(AssetState::Failed);
						throw;
					}
				});
		}

		/// Waits for an asynchronous load to end; an exception it threw is thrown here. One thrown by
		/// the work done while waiting comes once the task has ended, unless the task threw its own.
		void wait() override
		{
			if (not task.valid())
			{
				return;
			}

			// The task is joined whatever happens meanwhile: it uses the record, which may go as
			// soon as this returns.
			std::exception_ptr interruption;
			while (task.wait_for(std::chrono::milliseconds{ 1 }) != std::future_status::ready)
			{
				try
				{
					whileWaiting();
				}
				catch (...)
				{
					if (not interruption)
					{
						interruption = std::current_exception();
					}
				}
			}

			std::future<void> finished = std::move(task);
			finished.get();

			if (interruption)
			{
				std::rethrow_exception(interruption);
			}
		}

		/// Releases the object with onRelease and makes the record uninitialised again.
		void release() override
		{
			if (isUninitialized())
			{
				return;
			}

			if (isAsyncLoading())
			{
				wait();
			}

			onRelease(self());
			setState(AssetState::Uninitialized);
		}

	protected:
		/// A record with the given tags and functions.
		BasicAssetData(const Array<String>& tags, LoadFunction load, ReleaseFunction release)
			: IAsset{ tags }
			, onLoad{ std::move(load) }
			, onRelease{ std::move(release) } {}

		/// Called again and again while `wait` blocks: a load task may need the waiting thread.
		virtual void whileWaiting() {}

		/// For the destructor of the most derived class: a task's exception has nobody to go to.
		void waitQuietly() noexcept
		{
			try
			{
				wait();
			}
			catch (...) {}
		}

	private:
		[[nodiscard]]
		Data& self() noexcept
		{
			return static_cast<Data&>(*this);
		}
	};
}
