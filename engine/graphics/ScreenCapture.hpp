// ScreenCapture: saving the scene as an image file.
#pragma once
#include "base/FileSystem.hpp"

namespace qrv
{
	/// Saving the scene as an image file.
	namespace ScreenCapture
	{
		/// Saves the scene under the screenshot directory plus `path` at the end of this frame.
		void Request(FilePath path);
	}
}
