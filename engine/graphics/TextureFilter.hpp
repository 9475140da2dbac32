// TextureFilter: the filter used when the scene is scaled into the window. Any value other than
// Linear samples like Nearest.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	enum class TextureFilter : uint8
	{
		Nearest,
		Linear,
	};
}
