/*
 * Implements the state and tags common to asset records, and the names of the asset types. The
 * state queries all go through getState, an atomic read, so they may run while a load task calls
 * setState. Tags are written once in the constructor and only read afterwards.
 */
#include "core/asset/IAsset.hpp"

namespace qrv
{
	namespace detail
	{
		StringView AssetTypeName(const AssetType type) noexcept
		{
			switch (type)
			{
			case AssetType::Audio:
				return U"Audio";
			case AssetType::Texture:
				return U"Texture";
			case AssetType::Font:
				return U"Font";
			case AssetType::VertexShader:
				return U"VertexShader";
			case AssetType::PixelShader:
				return U"PixelShader";
			default:
				return U"Unknown";
			}
		}
	}

	IAsset::IAsset(const Array<String>& tags)
		: m_detail{ std::make_shared<IAssetDetail>() }
	{
		m_detail->tags = tags;
	}

	IAsset::~IAsset() = default;

	AssetState IAsset::getState() const noexcept
	{
		return m_detail->state.load();
	}

	const Array<String>& IAsset::getTags() const noexcept
	{
		return m_detail->tags;
	}

	void IAsset::setState(const AssetState state) noexcept
	{
		m_detail->state.store(state);
	}

	bool IAsset::isUninitialized() const noexcept
	{
		return (getState() == AssetState::Uninitialized);
	}

	bool IAsset::isAsyncLoading() const noexcept
	{
		return (getState() == AssetState::AsyncLoading);
	}

	bool IAsset::isLoaded() const noexcept
	{
		return (getState() == AssetState::Loaded);
	}

	bool IAsset::isFinished() const noexcept
	{
		// Reads the state once, so both comparisons judge the same value even if the load task
		// changes it in between.
		const AssetState state = getState();
		return ((state == AssetState::Loaded) || (state == AssetState::Failed));
	}
}
