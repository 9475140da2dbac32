// D3D11Texture: one texture of the Direct3D 11 back end - the resources and views of a default,
// dynamic, render or 4x multisample render texture, and the operations on its content. The
// constructors never throw; isInitialized says whether every object was made. A texture created
// on a thread other than the engine thread is completed by the engine thread before anything uses
// it (complete): the device made its objects there, and a failure found then empties it.
#pragma once
#include "graphics/TextureDesc.hpp"
#include "graphics/TextureFormat.hpp"
#include "image/Grid.hpp"
#include "image/Image.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	enum class D3D11TextureType : uint32
	{
		Default,
		Dynamic,
		Render,
		MSRender,
	};

	class D3D11Texture
	{
	public:
		/// A default texture: level 0 the image, levels 1... the mipmaps (explicit), or generated
		/// later when the description is mipmapped and no mipmaps are given. A mipmap image smaller
		/// than its level is refused (logged; the texture stays uninitialised); a larger one gives
		/// the level its top-left part.
		D3D11Texture(d3d11::ID3D11Device* device, const Image& image, const Array<Image>* mipmaps, TextureDesc desc);

		/// Whether every mipmap image i (from level 1) is at least max(size >> i, 1) on each side;
		/// logs the first that is not.
		[[nodiscard]] static bool MipmapsCoverTheirLevels(Point size, const Array<Image>& mipmaps);

		/// A dynamic texture with a CPU-writable staging copy; data may be null.
		D3D11Texture(d3d11::ID3D11Device* device, Point size, const void* data, uint32 stride, const TextureFormat& format, TextureDesc desc);

		/// A render texture (samples 1) or a 4x multisample one with its resolve target; data (rows
		/// of stride bytes) may be null.
		D3D11Texture(d3d11::ID3D11Device* device, Point size, const void* data, uint32 stride, const TextureFormat& format,
			TextureDesc desc, bool hasDepth, bool multisampled);

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] Point size() const noexcept { return m_size; }

		[[nodiscard]] const TextureFormat& format() const noexcept { return m_format; }

		[[nodiscard]] TextureDesc desc() const noexcept { return m_desc; }

		[[nodiscard]] bool hasDepth() const noexcept { return static_cast<bool>(m_depthStencilView); }

		/// The levels the sampled texture was made with.
		[[nodiscard]] uint32 mipLevels() const noexcept { return m_mipLevels; }

		/// For a texture created on another thread: the engine thread completes it before anything uses
		/// it, generating its mipmaps then when `generateMips`.
		void completeLater(const bool generateMips) noexcept
		{
			m_completeLater = true;
			m_generateMipsLater = generateMips;
		}

		/// For a texture the engine thread has not completed yet: its mipmaps are generated when it is
		/// (true). False for one complete already, whose mipmaps are the immediate context's work now.
		[[nodiscard]] bool generateMipsWhenCompleted() noexcept
		{
			m_generateMipsLater = (m_generateMipsLater || m_completeLater);
			return m_completeLater;
		}

		/// On the engine thread, once: what the device found when it made the objects (a failure is
		/// logged as the constructor logs it and leaves the texture uninitialised, without objects),
		/// then the mipmaps asked for. Nothing for a texture completed already or made there.
		void complete(d3d11::ID3D11DeviceContext* context);

		[[nodiscard]] d3d11::ID3D11ShaderResourceView* const* getSRVPtr() const noexcept { return m_shaderResourceView.GetAddressOf(); }

		[[nodiscard]] d3d11::ID3D11RenderTargetView* getRTV() const noexcept { return m_renderTargetView.Get(); }

		[[nodiscard]] d3d11::ID3D11DepthStencilView* getDSV() const noexcept { return m_depthStencilView.Get(); }

		/// Dynamic textures only: rows of pixel data (R8G8B8A8 formats), optionally into a rectangle.
		/// Without wait, a staging copy the GPU still uses gives false and changes nothing.
		bool fill(d3d11::ID3D11DeviceContext* context, const void* data, uint32 stride, const Rect* rect, bool wait);

		/// Dynamic textures only: one colour, optionally into a rectangle, through the staging copy
		/// whatever the format; wait as above.
		bool fill(d3d11::ID3D11DeviceContext* context, const ColorF& color, const Rect* rect, bool wait);

		void clearRT(d3d11::ID3D11DeviceContext* context, const ColorF& color);

		void generateMips(d3d11::ID3D11DeviceContext* context);

		void resolveMSRT(d3d11::ID3D11DeviceContext* context);

		/// Render textures only: the content, when the output's element matches the format (else a
		/// message and the output untouched). A failed map leaves the output resized.
		void readRT(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, Grid<Float4>& grid);

		void readRT(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, Grid<Float2>& grid);

		void readRT(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, Grid<float>& grid);

		void readRT(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, Image& image);

	private:
		d3d11::ComPtr<d3d11::ID3D11Texture2D> m_texture;
		d3d11::ComPtr<d3d11::ID3D11Texture2D> m_multisampledTexture;
		d3d11::ComPtr<d3d11::ID3D11Texture2D> m_stagingTexture;
		d3d11::ComPtr<d3d11::ID3D11Texture2D> m_depthStencilTexture;
		d3d11::ComPtr<d3d11::ID3D11RenderTargetView> m_renderTargetView;
		d3d11::ComPtr<d3d11::ID3D11ShaderResourceView> m_shaderResourceView;
		d3d11::ComPtr<d3d11::ID3D11DepthStencilView> m_depthStencilView;
		Point m_size{ 0, 0 };
		TextureFormat m_format;
		TextureDesc m_desc = TextureDesc::Unmipped;
		D3D11TextureType m_type = D3D11TextureType::Default;
		uint32 m_mipLevels = 1;
		bool m_hasMipMap = false;
		bool m_initialized = false;
		bool m_completeLater = false;
		bool m_generateMipsLater = false;

		bool makeDepth(d3d11::ID3D11Device* device, uint32 samples);

		bool copyStagingToTexture(d3d11::ID3D11DeviceContext* context, const Rect* rect);

		bool mapStaging(d3d11::ID3D11DeviceContext* context, bool wait, d3d11::D3D11_MAPPED_SUBRESOURCE& mapped);

		bool beginRead(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, bool formatMatches, StringView output);

		void endRead(d3d11::ID3D11DeviceContext* context, void* out, uint32 elementSize);

		template <class Element>
		void readGrid(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, Grid<Element>& grid,
			const TextureFormat& format, StringView output);
	};
}
