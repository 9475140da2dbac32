// Distinct non-null textures for tests of the 2D recording, without a texture component: each
// FakeTexture owns a handle of its own, so copies share one identity and two fakes never do.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv::fakes
{
	class FakeTexture : public Texture
	{
	public:

		// Ids far above any a texture component issues; without an engine a
		// handle releases nothing.
		FakeTexture()
		{
			static uint64 next = (uint64{ 1 } << 62);
			m_handle = MakeHandle(next--);
		}
	};
}
