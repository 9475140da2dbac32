#include "graphics/gl4/CRenderer_GL4.hpp"
#include <GL/glew.h>
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "core/system/System.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/SceneRecorder2D.hpp"
#include "graphics/detail/DeviceMeshes.hpp"
#include "graphics/detail/SceneRecorder3D.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/gl4/GL4BackBuffer.hpp"
#include "graphics/gl4/GL4FullScreenTriangle.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "platform/gl/GLContext.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]]
		String GLString(const GLenum name)
		{
			const auto* text = reinterpret_cast<const char*>(glGetString(name));
			return text ? Unicode::Widen(text) : String{};
		}

		[[nodiscard]]
		GLint GLInteger(const GLenum name)
		{
			GLint value = 0;
			glGetIntegerv(name, &value);
			return value;
		}
	}

	CRenderer_GL4::CRenderer_GL4() = default;

	CRenderer_GL4::~CRenderer_GL4()
	{
		// The engine's teardown has run what other threads posted, and the texture and shader
		// components have gone since (they come first in the engine object); what is left here
		// (objects dropped without the engine) goes before the context, which deletes their names.
		m_ownerThreadQueue.dropAll();
		m_fullScreenTriangle.reset();
		m_samplerState.reset();
		m_depthStencilState.reset();
		m_rasterizerState.reset();
		m_blendState.reset();
		m_backBuffer.reset();
		m_context.reset();
	}

	void CRenderer_GL4::init()
	{
		IMorvaneWindow* window = MORVANE_ENGINE(Window);
		const WindowState& state = window->getState();

		m_context = std::make_unique<gl::GLContext>(window->getHandle(), state.frameBufferSize);

		LogToEngine(LogLevel::Info, Fmt(U"renderer: {}", GLString(GL_RENDERER)));
		LogToEngine(LogLevel::Info, Fmt(U"vendor: {}", GLString(GL_VENDOR)));
		LogToEngine(LogLevel::Info, Fmt(U"version: {}", GLString(GL_VERSION)));
		LogToEngine(LogLevel::Info, Fmt(U"glslVersion: {}", GLString(GL_SHADING_LANGUAGE_VERSION)));
		LogToEngine(LogLevel::Info, Fmt(U"GL_MAJOR_VERSION: {}", GLInteger(GL_MAJOR_VERSION)));
		LogToEngine(LogLevel::Info, Fmt(U"GL_MINOR_VERSION: {}", GLInteger(GL_MINOR_VERSION)));
		LogToEngine(LogLevel::Info, Fmt(U"GL_MAX_UNIFORM_BLOCK_SIZE: {}", GLInteger(GL_MAX_UNIFORM_BLOCK_SIZE)));
		LogToEngine(LogLevel::Info, Fmt(U"GL_MAX_UNIFORM_BUFFER_BINDINGS: {}", GLInteger(GL_MAX_UNIFORM_BUFFER_BINDINGS)));

		m_backBuffer = std::make_unique<GL4BackBuffer>(m_context->getDrawableSize(), state.virtualSize);
		m_blendState = std::make_unique<GL4BlendState>();
		m_rasterizerState = std::make_unique<GL4RasterizerState>();
		m_depthStencilState = std::make_unique<GL4DepthStencilState>();
		m_samplerState = std::make_unique<GL4SamplerState>();

		m_texture = dynamic_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture));

		if (m_texture)
		{
			m_texture->init();
		}

		MORVANE_ENGINE(Shader)->init();
		if (IDeviceMeshes* const meshes = detail::GetDeviceMeshes())
		{
			meshes->init();
		}

		m_backBuffer->clear(GL4BackBuffer::ClearBackBuffer | GL4BackBuffer::ClearScene);
		followFrameBufferSize();

		if (ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D())
		{
			recorder->resetStat();
		}
	}

	void CRenderer_GL4::followFrameBufferSize()
	{
		const WindowState& state = MORVANE_ENGINE(Window)->getState();

		// A window of the context's own follows nothing: its size is the window state's at start.
		const Point size = (m_context->ownsWindow() ? m_backBuffer->getBackBufferSize() : state.frameBufferSize);

		if (size != m_backBuffer->getBackBufferSize())
		{
			m_backBuffer->resizeBackBuffer(size, state);

			if (state.inSizeMove)
			{
				System::Sleep(100);
			}
		}
	}

	void CRenderer_GL4::beginFrame()
	{
		// A scene whose rectangle is the whole of framebuffer 0 is blitted or drawn over all of it
		// at the end of the frame, so its clear would never be seen; when the size it follows
		// changes that, it is cleared after all.
		const bool sceneFillsBackBuffer = m_backBuffer->sceneFillsBackBuffer();
		m_backBuffer->clear(sceneFillsBackBuffer ? GL4BackBuffer::ClearScene : (GL4BackBuffer::ClearBackBuffer | GL4BackBuffer::ClearScene));
		followFrameBufferSize();

		if (sceneFillsBackBuffer && (not m_backBuffer->sceneFillsBackBuffer()))
		{
			m_backBuffer->clear(GL4BackBuffer::ClearBackBuffer);
		}

		if (ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D())
		{
			recorder->resetStat();
		}
	}

	void CRenderer_GL4::flush()
	{
		// What other threads asked of the device lands before the frame that may draw it. A posted
		// call's exception is kept for the end of the system update, so this frame goes on.
		m_ownerThreadQueue.runCalls();

		if (ISceneRecorder3D* const recorder3D = detail::GetSceneRecorder3D())
		{
			recorder3D->flush();
		}

		ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D();

		if (recorder)
		{
			recorder->flush();
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		if (m_backBuffer->sceneCoversBackBuffer())
		{
			// The states the full-screen pass leaves behind, so the next frame starts alike; the
			// blit itself heeds only the scissor test.
			m_blendState->set(BlendState{}.withEnable(false));
			m_rasterizerState->set(RasterizerState{ RasterizerState::Default2D });
			m_backBuffer->blitSceneToBackBuffer();

			if (recorder)
			{
				recorder->countSceneCopy();
			}

			return;
		}

		m_backBuffer->drawSceneToBackBuffer([this, recorder](const TextureFilter filter)
			{
				const bool linear = (filter == TextureFilter::Linear);

				if (recorder && recorder->drawSceneCopy(linear))
				{
					return;
				}

				// The 2D renderer's pair is the one made at start-up; only without it (no 2D
				// renderer, or a frame before its init) is a pass of the device's own made.
				if (not m_fullScreenTriangle)
				{
					m_fullScreenTriangle = std::make_unique<GL4FullScreenTriangle>(*m_blendState, *m_rasterizerState, *m_samplerState);
				}

				m_fullScreenTriangle->draw(m_backBuffer->getLetterboxRect(), linear);

				// The 2D statistics count the copy.
				if (recorder)
				{
					recorder->countSceneCopy();
				}
			});
	}

	bool CRenderer_GL4::present()
	{
		m_context->swapBuffers();
		return true;
	}

	void CRenderer_GL4::setVSyncEnabled(const bool enabled)
	{
		if (enabled == m_vsync)
		{
			return;
		}

		m_vsync = enabled;
		++m_swapIntervalCalls;
		m_context->setSwapInterval(enabled ? 1 : 0);
	}

	void CRenderer_GL4::captureScreenshot()
	{
		m_backBuffer->captureScene();
	}

	const Image& CRenderer_GL4::getScreenCapture() const
	{
		return m_backBuffer->getCapture();
	}

	void CRenderer_GL4::setSceneResizeMode(const ResizeMode resizeMode)
	{
		m_backBuffer->setResizeMode(resizeMode, MORVANE_ENGINE(Window)->getState());
	}

	ResizeMode CRenderer_GL4::getSceneResizeMode() const { return m_backBuffer->getResizeMode(); }

	void CRenderer_GL4::setSceneBufferSize(const Point size) { m_backBuffer->setSceneSize(size); }

	Point CRenderer_GL4::getSceneBufferSize() const { return m_backBuffer->getSceneSize(); }

	void CRenderer_GL4::setSceneTextureFilter(const TextureFilter textureFilter) { m_backBuffer->setSceneTextureFilter(textureFilter); }

	TextureFilter CRenderer_GL4::getSceneTextureFilter() const { return m_backBuffer->getSceneTextureFilter(); }

	void CRenderer_GL4::setBackgroundColor(const ColorF& color) { m_backBuffer->setBackgroundColor(color); }

	const ColorF& CRenderer_GL4::getBackgroundColor() const { return m_backBuffer->getBackgroundColor(); }

	void CRenderer_GL4::setLetterboxColor(const ColorF& color) { m_backBuffer->setLetterboxColor(color); }

	const ColorF& CRenderer_GL4::getLetterboxColor() const { return m_backBuffer->getLetterboxColor(); }

	LetterboxComposition CRenderer_GL4::getLetterboxComposition() const { return m_backBuffer->getLetterboxComposition(); }

	void CRenderer_GL4::updateSceneSize() { m_backBuffer->updateSceneSize(MORVANE_ENGINE(Window)->getState()); }
}
