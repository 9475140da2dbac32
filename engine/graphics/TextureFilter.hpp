// TextureFilter: the filter used when the scene is scaled into the window. Any value other than
// Linear samples like Nearest.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The filter used when the scene is scaled into the window; any value but Linear samples like Nearest.
	enum class TextureFilter : uint8
	{
		Nearest, ///< Nearest pixel.
		Linear, ///< Bilinear.
	};
}
