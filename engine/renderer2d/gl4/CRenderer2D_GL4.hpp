// CRenderer2D_GL4: the 2D renderer over OpenGL 4. The recording is the shared one; this back end
// loads the standard GLSL shaders into separable programs, keeps the two constant blocks in
// uniform buffers, and replays the command list with the batch's rings.
#pragma once
#include <utility>
#include "renderer2d/CRenderer2DRecording.hpp"
#include "renderer2d/gl4/GL4Renderer2DDevice.hpp"

namespace qrv
{
	class GL4EngineRenderer2DDevice;
	class GL4Vertex2DBatch;

	class CRenderer2D_GL4 final : public CRenderer2DRecording
	{
	public:

		// Draws for the engine's OpenGL 4 graphics device and texture component.
		CRenderer2D_GL4();

		// The device must outlive the renderer; the OpenGL context is current on this thread.
		explicit CRenderer2D_GL4(GL4Renderer2DDevice& device);

		~CRenderer2D_GL4() override;

		// Throws EngineError when a standard shader, the batch or the box-shadow texture fails.
		void init() override;

		void flush() override;

		// Copies the scene (bound to texture unit 0 by the caller) into the window's letterbox
		// rectangle with this renderer's fullscreen_triangle programs, and counts the copy.
		void drawFullScreenTriangle(bool linearFilter);

		bool drawSceneCopy(bool linearFilter) override
		{
			drawFullScreenTriangle(linearFilter);
			return true;
		}

	private:

		struct Programs;

		std::unique_ptr<GL4EngineRenderer2DDevice> m_ownedDevice;

		GL4Renderer2DDevice& m_device;

		GL4Vertex2DBatch& m_gl4Batch;

		std::unique_ptr<Programs> m_programs;

		uint32 m_emptyVAO = 0;

		void replay();
	};
}
