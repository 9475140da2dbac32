// Distinct non-null textures for tests of the 2D recording, without a texture component: each
// FakeTexture owns a handle of its own, so copies share one identity and two fakes never do.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv::fakes
{
	class FakeTexture : public Texture
	{
	public:

		// Ids from the top of the range (below the all-bits "none" of the 2D recording), which no
		// texture component reaches; without an engine a handle releases nothing.
		FakeTexture()
			: Texture{ detail::UncheckedNullTexture{} }
		{
			static uint64 next = (~uint64{ 0 } - 1);
			m_handle = MakeHandle(next--);
		}
	};
}
