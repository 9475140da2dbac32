/*
 * Turns packed state values into Direct3D 11 state objects and binds them. Each set call first
 * compares the request with the value bound last, then looks it up in a map, creates the object on
 * a miss, binds it and records it as current. The record is only right while all state changes on
 * the context go through these classes, since nothing is read back from Direct3D. A failed
 * creation returns before binding and recording, so the old state stays bound and the same request
 * tries again next time.
 */
#include "graphics/d3d11/D3D11RenderStates.hpp"
#include <cfloat>
#include <cstring>
#include "graphics/d3d11/D3D11Device.hpp"

namespace qrv
{
	using namespace d3d11;

	namespace
	{
		uint64 Key(const RasterizerState& state) noexcept
		{
			return state.word;
		}

		uint32 Key(const DepthStencilState& state) noexcept
		{
			return state.word;
		}

		// Whatever a sampler slot holds before the first request: a value no ordinary sampler has.
		SamplerState NeverMatchingSampler() noexcept
		{
			SamplerState state;
			state.addressUV = 0x00;
			state.addressWFilter = 0x70;
			state.maxAnisotropy = 0;
			state.reserved = 0;
			state.lodBias = -1.0f;
			// The bit pattern is copied because a cast would convert the integer's value. As a
			// float these bits are the smallest positive normal number, 2^-126.
			const uint32 bits = 0x00800000u;
			float c = 0.0f;
			std::memcpy(&c, &bits, sizeof(c));
			state.borderColor = Float4{ c, c, c, c };
			return state;
		}

		// Empties the whole map instead of evicting single entries: with 1024 objects stored, the
		// next new state clears them and is then the only one. The bound object survives, because
		// the context holds its own reference, so the callers' current values stay true. Call it
		// before emplace, since clearing invalidates iterators and would drop the new object too.
		template <class Map>
		void LimitSize(Map& map)
		{
			if (map.size() >= D3D11StateCacheLimit)
			{
				map.clear();
			}
		}
	}

	// ---- Blend -----------------------------------------------------------------------------------
	D3D11BlendState::D3D11BlendState(const D3D11Device& device)
		: m_device{ device.getDevice() }, m_context{ device.getContext() } {}

	void D3D11BlendState::set(const BlendState& state)
	{
		if (state == m_current)
		{
			return;
		}
		auto it = m_states.find(state.word);
		if (it == m_states.end())
		{
			D3D11_BLEND_DESC desc;
			desc.AlphaToCoverageEnable = state.alphaToCoverage();
			desc.IndependentBlendEnable = 0;
			auto& target = desc.RenderTarget[0];
			target.BlendEnable = state.enabled();
			target.SrcBlend = static_cast<D3D11_BLEND>(state.srcColor());
			target.DestBlend = static_cast<D3D11_BLEND>(state.dstColor());
			target.BlendOp = static_cast<D3D11_BLEND_OP>(state.colorOp());
			target.SrcBlendAlpha = static_cast<D3D11_BLEND>(state.srcAlpha());
			target.DestBlendAlpha = static_cast<D3D11_BLEND>(state.dstAlpha());
			target.BlendOpAlpha = static_cast<D3D11_BLEND_OP>(state.alphaOp());
			target.RenderTargetWriteMask = static_cast<uint8>(state.writeMask());
			// With independent blending off Direct3D uses target 0 for all render targets. The
			// other seven are zeroed so that no field is left unset.
			for (int i = 1; i < 8; ++i)
			{
				desc.RenderTarget[i] = D3D11_RENDER_TARGET_BLEND_DESC{ 0, static_cast<D3D11_BLEND>(0), static_cast<D3D11_BLEND>(0),
					static_cast<D3D11_BLEND_OP>(0), static_cast<D3D11_BLEND>(0), static_cast<D3D11_BLEND>(0), static_cast<D3D11_BLEND_OP>(0), 0 };
			}
			ComPtr<ID3D11BlendState> object;
			if (FAILED(m_device->CreateBlendState(&desc, object.ReleaseAndGetAddressOf())))
			{
				return;
			}
			it = m_states.emplace(state.word, std::move(object)).first;
		}
		// The factor matters only to blend modes that read the blend factor, which therefore see
		// zero. The mask of all ones lets every sample be written.
		const FLOAT factor[4] = { 0.0f, 0.0f, 0.0f, 0.0f };
		m_context->OMSetBlendState(it->second.Get(), factor, 0xFFFFFFFFu);
		m_current = state;
	}

	// ---- Rasterizer ------------------------------------------------------------------------------
	D3D11RasterizerState::D3D11RasterizerState(const D3D11Device& device)
		: m_device{ device.getDevice() }, m_context{ device.getContext() } {}

	void D3D11RasterizerState::set(const RasterizerState& state)
	{
		if (state == m_current)
		{
			return;
		}
		const uint64 key = Key(state);
		auto it = m_states.find(key);
		if (it == m_states.end())
		{
			D3D11_RASTERIZER_DESC desc;
			desc.FillMode = static_cast<D3D11_FILL_MODE>(state.fillMode());
			desc.CullMode = static_cast<D3D11_CULL_MODE>(state.cullMode());
			desc.FrontCounterClockwise = 0;
			desc.DepthBias = state.depthBias();
			desc.DepthBiasClamp = 0.0f;
			desc.SlopeScaledDepthBias = 0.0f;
			desc.DepthClipEnable = 1;
			desc.ScissorEnable = state.scissorEnable();
			// Direct3D applies line antialiasing only while the multisample flag is off, so the
			// two are always opposites.
			desc.MultisampleEnable = !state.antialiasedLine();
			desc.AntialiasedLineEnable = state.antialiasedLine();
			ComPtr<ID3D11RasterizerState> object;
			if (FAILED(m_device->CreateRasterizerState(&desc, object.ReleaseAndGetAddressOf())))
			{
				return;
			}
			LimitSize(m_states);
			it = m_states.emplace(key, std::move(object)).first;
		}
		m_context->RSSetState(it->second.Get());
		m_current = state;
	}

	// Converts position and size to edges: x 10, y 20, w 100, h 50 becomes left 10, top 20, right
	// 110, bottom 70. It is sent on each call without a cache, and it clips only while the bound
	// rasterizer state has its scissor flag on.
	void D3D11RasterizerState::setScissorRect(const Rect& rect)
	{
		const D3D11_RECT r{ static_cast<int32>(rect.x), static_cast<int32>(rect.y),
			static_cast<int32>(rect.x + rect.w), static_cast<int32>(rect.y + rect.h) };
		m_context->RSSetScissorRects(1, &r);
	}

	// ---- Depth and stencil -----------------------------------------------------------------------
	D3D11DepthStencilState::D3D11DepthStencilState(const D3D11Device& device)
		: m_device{ device.getDevice() }, m_context{ device.getContext() } {}

	void D3D11DepthStencilState::set(const DepthStencilState& state)
	{
		if (state == m_current)
		{
			return;
		}
		const uint32 key = Key(state);
		auto it = m_states.find(key);
		if (it == m_states.end())
		{
			D3D11_DEPTH_STENCIL_DESC desc;
			// The word holds one field per byte from the lowest up: enable, write mask,
			// comparison. For example 0x00040101 gives depth on, write mask 1 (all) and comparison
			// 4 (less or equal). The top byte reaches no field here but is still part of the key.
			desc.DepthEnable = static_cast<BOOL>(state.word & 0xFFu);
			desc.DepthWriteMask = static_cast<D3D11_DEPTH_WRITE_MASK>((state.word >> 8) & 0xFFu);
			desc.DepthFunc = static_cast<D3D11_COMPARISON_FUNC>((state.word >> 16) & 0xFFu);
			desc.StencilEnable = 0;
			desc.StencilReadMask = 0xFF;
			desc.StencilWriteMask = 0xFF;
			ComPtr<ID3D11DepthStencilState> object;
			if (FAILED(m_device->CreateDepthStencilState(&desc, object.ReleaseAndGetAddressOf())))
			{
				return;
			}
			LimitSize(m_states);
			it = m_states.emplace(key, std::move(object)).first;
		}
		m_context->OMSetDepthStencilState(it->second.Get(), 0);
		m_current = state;
	}

	// ---- Samplers --------------------------------------------------------------------------------
	size_t SamplerStateHash::operator()(const SamplerState& state) const noexcept
	{
		// FNV-1a over the raw bytes of the state. States that compare equal must also have
		// identical bytes, or the map would miss an entry it already holds.
		uint8 bytes[sizeof(SamplerState)];
		std::memcpy(bytes, &state, sizeof(bytes));
		uint64 hash = 14695981039346656037ull;
		for (const uint8 b : bytes)
		{
			hash = ((hash ^ b) * 1099511628211ull);
		}
		return static_cast<size_t>(hash);
	}

	D3D11SamplerState::D3D11SamplerState(const D3D11Device& device)
		: m_device{ device.getDevice() }, m_context{ device.getContext() }
	{
		m_currentVS.fill(NeverMatchingSampler());
		m_currentPS.fill(NeverMatchingSampler());
	}

	D3D11_SAMPLER_DESC D3D11SamplerState::ToDesc(const SamplerState& state) noexcept
	{
		static constexpr D3D11_FILTER Filters[8] = {
			D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_FILTER_MIN_MAG_POINT_MIP_LINEAR,
			D3D11_FILTER_MIN_POINT_MAG_LINEAR_MIP_POINT, D3D11_FILTER_MIN_POINT_MAG_MIP_LINEAR,
			D3D11_FILTER_MIN_LINEAR_MAG_MIP_POINT, D3D11_FILTER_MIN_LINEAR_MAG_POINT_MIP_LINEAR,
			D3D11_FILTER_MIN_MAG_LINEAR_MIP_POINT, D3D11_FILTER_MIN_MAG_MIP_LINEAR };
		// Builds a table index from three bits: minification 4, magnification 2, mip 1. Linear
		// min, point mag and linear mip give 4 + 0 + 1 = 5, the MIN_LINEAR_MAG_POINT_MIP_LINEAR
		// entry, so the order of the table must not change.
		const uint32 index = ((state.minLinear() ? 4u : 0u) + (state.magLinear() ? 2u : 0u) + (state.mipLinear() ? 1u : 0u));
		D3D11_SAMPLER_DESC desc;
		// Anisotropic filtering replaces only the all-linear case, and only with a maximum above
		// 1; with any point filter the anisotropy value does not change the filter.
		desc.Filter = (((index == 7) && (state.maxAnisotropy > 1)) ? D3D11_FILTER_ANISOTROPIC : Filters[index]);
		// The packed address modes count from 0 and Direct3D's from 1, so packed 0 becomes 1
		// (wrap) and packed 2 becomes 3 (clamp).
		desc.AddressU = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(state.addressU() + 1);
		desc.AddressV = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(state.addressV() + 1);
		desc.AddressW = static_cast<D3D11_TEXTURE_ADDRESS_MODE>(state.addressW() + 1);
		desc.MipLODBias = state.lodBias;
		desc.MaxAnisotropy = state.maxAnisotropy;
		desc.ComparisonFunc = D3D11_COMPARISON_NEVER;
		desc.BorderColor[0] = state.borderColor.x;
		desc.BorderColor[1] = state.borderColor.y;
		desc.BorderColor[2] = state.borderColor.z;
		desc.BorderColor[3] = state.borderColor.w;
		desc.MinLOD = -FLT_MAX;
		desc.MaxLOD = FLT_MAX;
		return desc;
	}

	// The map keeps ownership of the returned object, and a later miss may clear the map, so use
	// the pointer at once and don't store it. Null means that creation failed.
	ID3D11SamplerState* D3D11SamplerState::find(const SamplerState& state)
	{
		auto it = m_states.find(state);
		if (it == m_states.end())
		{
			const D3D11_SAMPLER_DESC desc = ToDesc(state);
			ComPtr<ID3D11SamplerState> object;
			if (FAILED(m_device->CreateSamplerState(&desc, object.ReleaseAndGetAddressOf())))
			{
				return nullptr;
			}
			LimitSize(m_states);
			it = m_states.emplace(state, std::move(object)).first;
		}
		return it->second.Get();
	}

	// Vertex and pixel slots have separate records but share one map, so a state used in both
	// stages needs one object. The slot indexes an eight-element array without a check.
	void D3D11SamplerState::setVS(const uint32 slot, const SamplerState& state)
	{
		if (state == m_currentVS[slot])
		{
			return;
		}
		if (ID3D11SamplerState* object = find(state))
		{
			m_context->VSSetSamplers(slot, 1, &object);
			m_currentVS[slot] = state;
		}
	}

	void D3D11SamplerState::setPS(const uint32 slot, const SamplerState& state)
	{
		if (state == m_currentPS[slot])
		{
			return;
		}
		if (ID3D11SamplerState* object = find(state))
		{
			m_context->PSSetSamplers(slot, 1, &object);
			m_currentPS[slot] = state;
		}
	}
}
