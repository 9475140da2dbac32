/*
 * Copies the scene's pixels into memory from whichever renderer is running, flushing pending
 * drawing first so that the frame's last shapes are included. A cast on the renderer chooses the
 * way, and the size goes out through the argument.
 */
#include "fakes/SceneReadBack.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "image/Image.hpp"
#include "renderer2d/Graphics2D.hpp"

namespace qrv::fakes
{
	std::vector<Color> ReadScene(Point& sceneSize)
	{
		if (auto* d3d11 = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)))
		{
			d3d11->flush();
			const Image image = d3d11->readBackBuffer();
			sceneSize = image.size();
			return std::vector<Color>(image.begin(), image.end());
		}

		Graphics2D::Flush();
		// The static_cast is unchecked: whatever is not the Direct3D 11 renderer is taken for the
		// OpenGL one, so a further renderer needs its own branch above.
		GL4BackBuffer& backBuffer = static_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer))->getBackBuffer();
		sceneSize = backBuffer.getSceneSize();
		return gl::ReadFramebufferResolved(backBuffer.getSceneFramebuffer(), sceneSize);
	}
}
