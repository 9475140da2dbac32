// IAsset: the record of one named asset, registered with the asset component before anything is
// loaded. A record knows how to load and release one engine object (a sound, a texture, ...),
// synchronously or on a task of its own; its state is atomic because that task sets it.
#pragma once
#include <atomic>
#include <memory>
#include "base/Array.hpp"
#include "base/String.hpp"

namespace qrv
{
	/// The table an asset belongs to; a name is unique within its table only.
	enum class AssetType : uint8
	{
		Audio,

		Texture,

		Font,

		VertexShader,

		PixelShader,
	};

	inline constexpr size_t AssetTypeCount = 5;

	enum class AssetState : uint32
	{
		Uninitialized,

		AsyncLoading,

		Loaded,

		Failed,
	};

	/// What `enumerate` reports of one asset.
	struct AssetInfo
	{
		AssetState state = AssetState::Uninitialized;

		Array<String> tags;
	};

	namespace detail
	{
		/// "Audio", "Texture", "Font", "VertexShader", "PixelShader"; "Unknown" for any other value.
		[[nodiscard]]
		StringView AssetTypeName(AssetType type) noexcept;
	}

	class IAsset
	{
	public:
		struct IAssetDetail
		{
			Array<String> tags;

			std::atomic<AssetState> state{ AssetState::Uninitialized };
		};

		explicit IAsset(const Array<String>& tags = {});

		IAsset(const IAsset&) = delete;

		IAsset& operator=(const IAsset&) = delete;

		/// A subclass destroys what it loaded (after waiting for its task).
		virtual ~IAsset();

		/// From Uninitialized: loads now and sets Loaded or Failed. From AsyncLoading: waits for the
		/// task first. Returns whether the state is then Loaded.
		virtual bool load(const String& hint) = 0;

		/// Only from Uninitialized: sets AsyncLoading and starts a task that loads.
		virtual void loadAsync(const String& hint) = 0;

		/// Blocks until a pending load task has finished; nothing when there is none.
		virtual void wait() = 0;

		/// Waits for a pending task, releases the loaded object and sets Uninitialized.
		virtual void release() = 0;

		[[nodiscard]]
		AssetState getState() const noexcept;

		[[nodiscard]]
		const Array<String>& getTags() const noexcept;

		void setState(AssetState state) noexcept;

		[[nodiscard]]
		bool isUninitialized() const noexcept;

		[[nodiscard]]
		bool isAsyncLoading() const noexcept;

		[[nodiscard]]
		bool isLoaded() const noexcept;

		/// Loaded or Failed.
		[[nodiscard]]
		bool isFinished() const noexcept;

	private:
		std::shared_ptr<IAssetDetail> m_detail;
	};
}
