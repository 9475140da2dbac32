// The window's default framebuffer of the OpenGL back end, read as an Image with row 0 on top.
#pragma once
#include "image/Image.hpp"

namespace qrv::test
{
	[[nodiscard]] Image ReadGLWindow(int32 width, int32 height);
}
