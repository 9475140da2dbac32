// The OpenGL 4 renderer's state appliers: the packed blend, rasterizer and depth values go to GL
// state directly, touching only what changed; sampler objects are the one thing cached.
#pragma once
#include "base/HashMap.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"

namespace qrv
{
	class GL4BlendState
	{
	public:
		/// Applies the default 2D blend (source alpha over, destination alpha kept) at once.
		GL4BlendState();

		void set(const BlendState& state);

		[[nodiscard]] const BlendState& current() const noexcept { return m_current; }

	private:
		BlendState m_current{ BlendState::Default2D };
	};

	class GL4RasterizerState
	{
	public:
		/// Applies solid fill, no culling, no scissor and no depth bias at once.
		GL4RasterizerState();

		void set(const RasterizerState& state);

		[[nodiscard]] const RasterizerState& current() const noexcept { return m_current; }

	private:
		RasterizerState m_current{ RasterizerState::SolidCullNone };
	};

	class GL4DepthStencilState
	{
	public:
		/// Applies depth test and writes off, comparison "always", at once.
		GL4DepthStencilState();

		void set(const DepthStencilState& state);

		[[nodiscard]] const DepthStencilState& current() const noexcept { return m_current; }

	private:
		DepthStencilState m_current{ DepthStencilState::Off2D };
	};

	class GL4SamplerState
	{
		struct Hash
		{
			[[nodiscard]] size_t operator()(const SamplerState& state) const noexcept;
		};

	public:
		static constexpr uint32 MaxSamplerCount = 8;

		GL4SamplerState();

		/// Deletes every sampler object (with the context still current).
		~GL4SamplerState();

		/// Pixel stage: texture unit = slot.
		void setPS(uint32 slot, const SamplerState& state);

		/// Vertex stage: texture unit = slot + 8.
		void setVS(uint32 slot, const SamplerState& state);

		[[nodiscard]] size_t cachedCount() const noexcept { return m_samplers.size(); }

	private:
		HashMap<SamplerState, uint32, Hash> m_samplers;

		SamplerState m_currentPS[MaxSamplerCount];

		SamplerState m_currentVS[MaxSamplerCount];

		void bind(SamplerState& current, uint32 unit, const SamplerState& state);

		[[nodiscard]] uint32 create(const SamplerState& state);
	};

	namespace detail
	{
		/// A sampler value no ordinary state has, so the first request of every slot applies.
		[[nodiscard]]
		SamplerState InvalidSamplerState() noexcept;

		/// Depth test and writes, a Direct3D 11 comparison function (1 never ... 8 always).
		[[nodiscard]]
		constexpr DepthStencilState MakeDepthStencilState(const bool test, const bool write, const uint32 func) noexcept
		{
			return DepthStencilState{ (test ? 1u : 0u) | ((write ? 1u : 0u) << 8) | (func << 16) };
		}

		/// Logs every pending GL error code ("OpenGL Error: 0x{:x}"), at most 31, then
		/// "OpenGL error report interrupted." and stops reading. `source` stands in for glGetError.
		/// True when there was one.
		bool CheckOpenGLError(uint32 (*source)() = nullptr);
	}

	/// After GL work: logs what glGetError reports; true when it reported an error.
	inline bool CheckOpenGLError() { return detail::CheckOpenGLError(); }
}
