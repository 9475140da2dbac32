// ResizeMode: how the scene buffer's size follows the window.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// How the scene's size follows the window.
	enum class ResizeMode : uint8
	{
		/// The scene follows the window's frame-buffer size.
		Actual,

		/// The scene follows the window's virtual size (the default).
		Virtual,

		/// The scene keeps its size; the window shows it letterboxed.
		Keep,
	};
}
