// D3D11BackBuffer: the scene buffer (4x multisampled), the render target of the swap chain's buffer,
// and how one goes into the other at the end of a frame: a resolve when both have the same size,
// otherwise a full-screen triangle over the letterbox rectangle, the bars keeping the letterbox
// colour. Also keeps the resize mode, the background and letterbox colours and the scene filter.
#pragma once
#include <utility>
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "graphics/Letterbox.hpp"
#include "core/scene/ResizeMode.hpp"
#include "graphics/TextureFilter.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	class D3D11BlendState;
	class D3D11DepthStencilState;
	class D3D11RasterizerState;
	class D3D11SamplerState;
	struct WindowState;

	/// The pass that copies a texture bound to pixel slot 0 over the viewport (the 2D renderer's
	/// full-screen triangle).
	class D3D11FullScreenPass
	{
	public:
		virtual ~D3D11FullScreenPass() = default;

		virtual void drawFullScreenTriangle(bool linearFilter) = 0;
	};

	class D3D11BackBuffer
	{
	public:
		enum ClearFlags : uint32
		{
			ClearBackBuffer = 1,
			ClearScene = 2,
		};

		/// Builds the back buffer's target and the scene's at `virtualSize`, and clears both; throws
		/// EngineError with the failing call. A later scene size that cannot be made throws once,
		/// in setSceneSize, and the empty scene is then skipped.
		D3D11BackBuffer(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, d3d11::IDXGISwapChain1* swapChain,
			Point virtualSize, D3D11FullScreenPass* fullScreenPass);

		~D3D11BackBuffer();

		void clear(uint32 flags);

		void bindSceneRenderTarget();

		void bindRenderTarget(d3d11::ID3D11RenderTargetView* view, d3d11::ID3D11DepthStencilView* depthView);

		[[nodiscard]] Point getBackBufferSize() const noexcept { return m_backBuffer.size; }

		[[nodiscard]] Point getSceneSize() const noexcept { return m_sceneSize; }

		void resizeBackBuffer(Point size, const WindowState& window);

		void setSceneSize(Point size);

		void setResizeMode(ResizeMode mode, const WindowState& window);

		void updateSceneSize(const WindowState& window);

		[[nodiscard]] ResizeMode getResizeMode() const noexcept { return m_resizeMode; }

		void setSceneTextureFilter(TextureFilter filter) noexcept { m_sceneTextureFilter = filter; }

		[[nodiscard]] TextureFilter getSceneTextureFilter() const noexcept { return m_sceneTextureFilter; }

		void setBackgroundColor(const ColorF& color) noexcept { m_backgroundColor = color; }

		[[nodiscard]] const ColorF& getBackgroundColor() const noexcept { return m_backgroundColor; }

		void setLetterboxColor(const ColorF& color) noexcept { m_letterboxColor = color; }

		[[nodiscard]] const ColorF& getLetterboxColor() const noexcept { return m_letterboxColor; }

		[[nodiscard]] LetterboxComposition getLetterboxComposition() const noexcept;

		void drawSceneToBackBuffer();

		/// The single-sample scene texture (resolving the multisampled scene when needed) and its size.
		[[nodiscard]] std::pair<d3d11::ID3D11Texture2D*, Point> getCaptureTexture();

		/// The swap chain's buffer (for read-backs of the whole window).
		[[nodiscard]] d3d11::ID3D11Texture2D* getBackBufferTexture() const noexcept { return m_backBuffer.texture.Get(); }

	private:
		struct Target
		{
			d3d11::ComPtr<d3d11::ID3D11Texture2D> texture;
			d3d11::ComPtr<d3d11::ID3D11RenderTargetView> renderTargetView;
			d3d11::ComPtr<d3d11::ID3D11ShaderResourceView> shaderResourceView;
			Point size{ 0, 0 };
			uint32 sampleCount = 1;

			void reset() { *this = Target{}; }
		};

		d3d11::ID3D11Device* m_device;
		d3d11::ID3D11DeviceContext* m_context;
		d3d11::IDXGISwapChain1* m_swapChain;
		D3D11FullScreenPass* m_fullScreenPass;
		uint32 m_sampleCount = 4;
		ResizeMode m_resizeMode = ResizeMode::Virtual;
		Point m_sceneSize{ 800, 600 };
		Target m_backBuffer;
		Target m_scene;
		Target m_resolved;
		ColorF m_letterboxColor;
		ColorF m_backgroundColor;
		TextureFilter m_sceneTextureFilter = TextureFilter::Linear;

		void buildBackBufferTarget();

		[[nodiscard]] Target makeSceneTarget(Point size, uint32 sampleCount) const;

		void unbindRenderTargets();

		void clearTarget(const Target& target, const ColorF& color);
	};
}
