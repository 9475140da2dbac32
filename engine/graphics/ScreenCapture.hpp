// ScreenCapture: saving the scene as an image file.
#pragma once
#include "base/FileSystem.hpp"

namespace qrv
{
	namespace ScreenCapture
	{
		/// Saves the scene under the screenshot directory plus `path` at the end of this frame.
		void Request(FilePath path);
	}
}
