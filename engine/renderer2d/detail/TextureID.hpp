// The identity of a texture as the 2D recording sees it: the texture component's id, equal for
// copies of one texture and unique while any copy lives (the command manager keeps a copy of every
// texture it names until the frame's replay is over, so the id cannot be released in between).
#pragma once
#include "base/Common.hpp"
#include "graphics/Texture.hpp"

namespace qrv::detail
{
	// 0 for the null texture.
	[[nodiscard]] inline uint64 TextureID(const Texture& texture) noexcept
	{
		return texture.id();
	}
}
