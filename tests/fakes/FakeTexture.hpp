// Distinct non-null textures for tests of the 2D recording, without a texture component: each
// FakeTexture owns a handle of its own, so copies share one identity and two fakes never do.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv::fakes
{
	class FakeTexture : public Texture
	{
	public:

		FakeTexture()
		{
			m_handle = std::shared_ptr<Handle>(static_cast<Handle*>(static_cast<void*>(new char{})),
				[](Handle* p) { delete static_cast<char*>(static_cast<void*>(p)); });
		}
	};
}
