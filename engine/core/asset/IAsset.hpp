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
		Audio, ///< Sounds.

		Texture, ///< Textures.

		Font, ///< Fonts.

		VertexShader, ///< Vertex shaders.

		PixelShader, ///< Pixel shaders.
	};

	inline constexpr size_t AssetTypeCount = 5; ///< The number of asset tables.

	/// Where an asset is in its life.
	enum class AssetState : uint32
	{
		Uninitialized, ///< Not loaded.

		AsyncLoading, ///< A task is loading it.

		Loaded, ///< Loaded.

		Failed, ///< The load failed.
	};

	/// What `enumerate` reports of one asset.
	struct AssetInfo
	{
		AssetState state = AssetState::Uninitialized; ///< Its state.

		Array<String> tags; ///< Its tags.
	};

	namespace detail
	{
		/// "Audio", "Texture", "Font", "VertexShader", "PixelShader"; "Unknown" for any other value.
		[[nodiscard]]
		StringView AssetTypeName(AssetType type) noexcept;
	}

	/// The record of one named asset: it loads and releases one engine object, now or on a task of its own.
	class IAsset
	{
	public:
		/// The record's tags and state, shared with its load task.
		struct IAssetDetail
		{
			Array<String> tags; ///< The tags.

			std::atomic<AssetState> state{ AssetState::Uninitialized }; ///< The state, set by the load task.
		};

		/// An Uninitialized record with the given tags.
		explicit IAsset(const Array<String>& tags = {});

		/// Records are not copied.
		///@{
		IAsset(const IAsset&) = delete;

		IAsset& operator=(const IAsset&) = delete;
		///@}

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

		/// The current state.
		[[nodiscard]]
		AssetState getState() const noexcept;

		/// The tags given at registration.
		[[nodiscard]]
		const Array<String>& getTags() const noexcept;

		/// Sets the state (the load task does).
		void setState(AssetState state) noexcept;

		/// True when the state is Uninitialized.
		[[nodiscard]]
		bool isUninitialized() const noexcept;

		/// True when the state is AsyncLoading.
		[[nodiscard]]
		bool isAsyncLoading() const noexcept;

		/// True when the state is Loaded.
		[[nodiscard]]
		bool isLoaded() const noexcept;

		/// Loaded or Failed.
		[[nodiscard]]
		bool isFinished() const noexcept;

	private:
		std::shared_ptr<IAssetDetail> m_detail;
	};
}
