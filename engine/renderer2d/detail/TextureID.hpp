// The identity of a texture as the 2D recording sees it.
//
// The texture handle keeps its shared state to itself; the recording needs only a number that is
// equal for copies of one texture and stays unique while any copy lives. The address of the shared
// state is exactly that, and the command manager keeps a copy of every texture it names until the
// frame's replay is over, so the number cannot be reused in between.
#pragma once
#include <cstdint>
#include "base/Common.hpp"
#include "graphics/Texture.hpp"

namespace qrv::detail
{
	struct TextureHandleAccess : Texture
	{
		static constexpr auto Member = &TextureHandleAccess::m_handle;
	};

	// 0 for the null texture.
	[[nodiscard]] inline uint64 TextureID(const Texture& texture) noexcept
	{
		return static_cast<uint64>(reinterpret_cast<std::uintptr_t>((texture.*TextureHandleAccess::Member).get()));
	}
}
