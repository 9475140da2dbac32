#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/Letterbox.hpp"
#include "base/Error.hpp"
#include "base/detail/ScopeExit.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/SceneRecorder2D.hpp"
#include "graphics/detail/DeviceMeshes.hpp"
#include "graphics/detail/SceneRecorder3D.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "platform/gl/GLContext.hpp"

namespace qrv
{
	using namespace d3d11;

	CRenderer_D3D11::CRenderer_D3D11()
	{
		SetOwnerThread(&m_layerOwnerThread);
	}

	CRenderer_D3D11::~CRenderer_D3D11()
	{
		attach();
		// What other threads left goes now, with the context current (dropped objects of the layer
		// are deleted as they go); later releases run here, where they are made.
		m_ownerThreadQueue.dropAll();
		RemoveOwnerThread(&m_layerOwnerThread);
		// Every object of the layer goes while its context is current, the context last.
		m_screenCapture.reset();
		m_backBuffer.reset();
		m_fullScreenTriangle.reset();
		m_samplerState.reset();
		m_depthStencilState.reset();
		m_rasterizerState.reset();
		m_blendState.reset();
		m_swapChain.reset();
		m_device.reset();
		m_glContext.reset();
	}

	void CRenderer_D3D11::init()
	{
		m_device = std::make_unique<D3D11Device>(detail::GetD3D11DeviceSelectionOption());
	}

	void CRenderer_D3D11::init2()
	{
		IMorvaneWindow* window = MORVANE_ENGINE(Window);
		const WindowState& state = window->getState();
		m_window = window->getHandle();
		m_glContext = std::make_unique<gl::GLContext>(m_window, state.frameBufferSize);
		// The start-up task ends after this, and a context still current on a thread that has ended
		// is never freed: the context leaves the task however init2 ends, a failure's too, and the
		// engine thread takes it when it next needs it (to release what was made).
		const detail::ScopeExit detach{ [this] { m_detachedContext = DetachCurrentContext(); } };
		m_device->init();
		m_swapChain = std::make_unique<D3D11SwapChain>(*m_device, m_window, state.frameBufferSize,
			[window] { return window->getState().bounds; });
		m_blendState = std::make_unique<D3D11BlendState>(*m_device);
		m_rasterizerState = std::make_unique<D3D11RasterizerState>(*m_device);
		m_depthStencilState = std::make_unique<D3D11DepthStencilState>(*m_device);
		m_samplerState = std::make_unique<D3D11SamplerState>(*m_device);
		m_fullScreenTriangle = std::make_unique<D3D11FullScreenTriangle>(getDevice(), getContext(), *m_blendState, *m_rasterizerState,
			*m_depthStencilState, *m_samplerState, [this] { return m_backBuffer->getLetterboxComposition().rect; });
		m_backBuffer = std::make_unique<D3D11BackBuffer>(getDevice(), getContext(), m_swapChain->getSwapChain(), state.virtualSize,
			static_cast<D3D11FullScreenPass*>(this));
		m_screenCapture = std::make_unique<D3D11ScreenCapture>(*m_device);
		if (auto* textures = dynamic_cast<CTexture_D3D11*>(MORVANE_ENGINE(Texture)))
		{
			textures->init();
		}
		MORVANE_ENGINE(Shader)->init();
		if (IDeviceMeshes* const meshes = detail::GetDeviceMeshes())
		{
			meshes->init();
		}
		getContext()->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
	}

	ID3D11Device* CRenderer_D3D11::getDevice() const noexcept
	{
		attach();
		return m_device->getDevice();
	}

	ID3D11DeviceContext* CRenderer_D3D11::getContext() const noexcept
	{
		attach();
		return m_device->getContext();
	}

	bool CRenderer_D3D11::LayerOwnerThread::run(const std::function<void()>& call)
	{
		if (m_renderer.m_ownerThreadQueue.onOwnerThread())
		{
			m_renderer.attach();
		}
		return m_renderer.m_ownerThreadQueue.run(call);
	}

	void CRenderer_D3D11::LayerOwnerThread::post(std::function<void()> call)
	{
		if (m_renderer.m_ownerThreadQueue.onOwnerThread())
		{
			m_renderer.attach();
			call();
			return;
		}
		m_renderer.m_ownerThreadQueue.post(std::move(call));
	}

	void CRenderer_D3D11::attach() const noexcept
	{
		// Only the engine thread takes it (the start-up task has it until it lets it go).
		if (m_detachedContext && m_ownerThreadQueue.onOwnerThread())
		{
			AttachContext(m_window, m_detachedContext);
			m_detachedContext = nullptr;
		}
	}

	void CRenderer_D3D11::beginFrame()
	{
		attach();
		// A scene whose rectangle is the whole back buffer is resolved, copied or drawn over all of
		// it at the end of the frame, so its clear would never be seen; a resize below rebuilds and
		// clears it anyway.
		const bool sceneCoversBackBuffer = detail::SceneFillsBackBuffer(m_backBuffer->getBackBufferSize(), m_backBuffer->getSceneSize());
		m_backBuffer->clear(sceneCoversBackBuffer ? D3D11BackBuffer::ClearScene : (D3D11BackBuffer::ClearBackBuffer | D3D11BackBuffer::ClearScene));
		const WindowState& state = MORVANE_ENGINE(Window)->getState();
		if (state.frameBufferSize != m_backBuffer->getBackBufferSize())
		{
			m_backBuffer->resizeBackBuffer(state.frameBufferSize, state);
		}

		if (ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D())
		{
			recorder->resetStat();
		}
	}

	void CRenderer_D3D11::flush()
	{
		attach();
		// What other threads asked of the device lands before the frame that may draw it: their
		// calls of the immediate context and releases (a posted call's exception is kept for the end
		// of the system update, so this frame goes on), then the GL part of what they created, then
		// the textures they made (a failure found making them logged, their mipmaps generated).
		m_ownerThreadQueue.runCalls();
		MakeWaitingObjects(getDevice());
		if (auto* textures = dynamic_cast<CTexture_D3D11*>(MORVANE_ENGINE(Texture)))
		{
			textures->completeTextures();
		}
		if (ISceneRecorder3D* const recorder3D = detail::GetSceneRecorder3D())
		{
			recorder3D->flush();
		}

		if (ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D())
		{
			recorder->flush();
		}
		m_backBuffer->drawSceneToBackBuffer();
	}

	void CRenderer_D3D11::drawFullScreenTriangle(const bool linearFilter)
	{
		ISceneRecorder2D* const recorder = detail::GetSceneRecorder2D();

		if (recorder && recorder->drawSceneCopy(linearFilter))
		{
			return;
		}

		m_fullScreenTriangle->drawFullScreenTriangle(linearFilter);

		// The 2D statistics count the copy.
		if (recorder)
		{
			recorder->countSceneCopy();
		}
	}

	bool CRenderer_D3D11::present()
	{
		attach();
		return m_swapChain->present(m_vsync);
	}

	void CRenderer_D3D11::captureScreenshot()
	{
		attach();
		const auto [texture, size] = m_backBuffer->getCaptureTexture();
		m_screenCapture->capture(texture, size);
	}

	const Image& CRenderer_D3D11::getScreenCapture() const
	{
		return (m_screenCapture ? m_screenCapture->getImage() : m_emptyCapture);
	}

	Image CRenderer_D3D11::readBackBuffer()
	{
		attach();
		D3D11ScreenCapture reader{ *m_device };
		reader.capture(m_backBuffer->getBackBufferTexture(), m_backBuffer->getBackBufferSize());
		return reader.getImage();
	}

	void CRenderer_D3D11::setSceneResizeMode(const ResizeMode resizeMode)
	{
		attach();
		m_backBuffer->setResizeMode(resizeMode, MORVANE_ENGINE(Window)->getState());
	}

	ResizeMode CRenderer_D3D11::getSceneResizeMode() const { return m_backBuffer->getResizeMode(); }

	void CRenderer_D3D11::setSceneBufferSize(const Point size)
	{
		attach();
		m_backBuffer->setSceneSize(size);
	}

	Point CRenderer_D3D11::getSceneBufferSize() const { return m_backBuffer->getSceneSize(); }

	void CRenderer_D3D11::setSceneTextureFilter(const TextureFilter textureFilter) { m_backBuffer->setSceneTextureFilter(textureFilter); }

	TextureFilter CRenderer_D3D11::getSceneTextureFilter() const { return m_backBuffer->getSceneTextureFilter(); }

	void CRenderer_D3D11::setBackgroundColor(const ColorF& color) { m_backBuffer->setBackgroundColor(color); }

	const ColorF& CRenderer_D3D11::getBackgroundColor() const { return m_backBuffer->getBackgroundColor(); }

	void CRenderer_D3D11::setLetterboxColor(const ColorF& color) { m_backBuffer->setLetterboxColor(color); }

	const ColorF& CRenderer_D3D11::getLetterboxColor() const { return m_backBuffer->getLetterboxColor(); }

	LetterboxComposition CRenderer_D3D11::getLetterboxComposition() const { return m_backBuffer->getLetterboxComposition(); }

	void CRenderer_D3D11::updateSceneSize()
	{
		attach();
		m_backBuffer->updateSceneSize(MORVANE_ENGINE(Window)->getState());
	}
}
