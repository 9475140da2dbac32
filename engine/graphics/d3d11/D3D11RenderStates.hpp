// The Direct3D 11 renderer's render-state caches: each packed value becomes one state object, made
// on first use, kept in a map by the value, and applied to the immediate context only when it
// differs from the value applied last.
#pragma once
#include <array>
#include "base/HashMap.hpp"
#include "geometry/Rect.hpp"
#include "platform/d3d11/D3D11.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"

namespace qrv
{
	class D3D11Device;

	/// At most this many rasterizer, depth-stencil and sampler objects live at once; the blend map
	/// is not limited.
	inline constexpr size_t D3D11StateCacheLimit = 1024;

	class D3D11BlendState
	{
	public:
		explicit D3D11BlendState(const D3D11Device& device);

		void set(const BlendState& state);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

	private:
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		HashMap<uint32, d3d11::ComPtr<d3d11::ID3D11BlendState>> m_states;
		// A source factor of 0, which no valid state has, so that the first request always applies.
		BlendState m_current{ 0x220E2606u };
	};

	class D3D11RasterizerState
	{
	public:
		explicit D3D11RasterizerState(const D3D11Device& device);

		void set(const RasterizerState& state);

		void setScissorRect(const Rect& rect);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

	private:
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		HashMap<uint64, d3d11::ComPtr<d3d11::ID3D11RasterizerState>> m_states;
		RasterizerState m_current{ uint64{ 12 } };
	};

	class D3D11DepthStencilState
	{
	public:
		explicit D3D11DepthStencilState(const D3D11Device& device);

		void set(const DepthStencilState& state);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

	private:
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		HashMap<uint32, d3d11::ComPtr<d3d11::ID3D11DepthStencilState>> m_states;
		DepthStencilState m_current{ 0u };
	};

	/// Any hash of the 24 packed bytes.
	struct SamplerStateHash
	{
		[[nodiscard]] size_t operator()(const SamplerState& state) const noexcept;
	};

	class D3D11SamplerState
	{
	public:
		explicit D3D11SamplerState(const D3D11Device& device);

		/// Slots 0 to 7; the range is the caller's duty.
		void setVS(uint32 slot, const SamplerState& state);

		void setPS(uint32 slot, const SamplerState& state);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_states.size(); }

		/// The Direct3D description a packed sampler state becomes.
		[[nodiscard]] static d3d11::D3D11_SAMPLER_DESC ToDesc(const SamplerState& state) noexcept;

	private:
		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		HashMap<SamplerState, d3d11::ComPtr<d3d11::ID3D11SamplerState>, SamplerStateHash> m_states;
		std::array<SamplerState, 8> m_currentVS;
		std::array<SamplerState, 8> m_currentPS;

		d3d11::ID3D11SamplerState* find(const SamplerState& state);
	};
}
