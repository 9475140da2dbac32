/*
 * Reads the pixels bottom row first, as OpenGL returns them, then copies the rows out in reverse.
 */
#include "WindowReadBack.hpp"
#include <GL/glew.h>
#include <cstring>

namespace qrv::test
{
	Image ReadGLWindow(const int32 width, const int32 height)
	{
		Image image{ static_cast<size_t>(width), static_cast<size_t>(height) };
		std::vector<uint8> bottomUp(static_cast<size_t>(width) * height * 4);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		// A leftover alignment of 8 would pad rows of odd width and overrun the buffer.
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
		const size_t rowBytes = (static_cast<size_t>(width) * 4);
		for (int32 row = 0; row < height; ++row)
		{
			// With height 600, image row 0 takes source row 599.
			std::memcpy(image.dataAsUint8() + row * rowBytes, bottomUp.data() + (height - 1 - row) * rowBytes, rowBytes);
		}
		return image;
	}
}
