// CTexture_D3D11: the texture component of the Direct3D 11 back end. Each texture is a D3D11Texture
// in a handle table; id 0 is the null texture (16 x 16 opaque yellow with four mip levels).
//
// The layer's device works on the thread that holds its GL context, the engine main thread, and
// the immediate context is that thread's. A call from another thread (a creation, a fill, a clear,
// a mipmap generation, a read-back, a resolve) is handed to the engine thread through the
// renderer's queue and answered once it has run there, with the engine thread's result and its
// log lines; a release is posted and done by the engine thread without its caller waiting. The
// engine thread runs them before it draws each frame, at its asset update and while it waits for
// a loading task: a thread the engine thread waits for otherwise (without running frames) must not
// make texture calls.
#pragma once
#include <array>
#include "kernel/detail/AssetHandleTable.hpp"
#include "graphics/d3d11/D3D11Texture.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv
{
	class CTexture_D3D11 final : public IMorvaneTexture
	{
	public:
		CTexture_D3D11();

		~CTexture_D3D11() override;

		/// On the Direct3D 11 renderer's device; throws EngineError when the null texture fails.
		void init();

		/// On a device of the caller's; without a queue every call runs where it is made.
		void initWith(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, detail::OwnerThreadQueue* queue = nullptr);

		/// Runs the calls other threads handed over (the asset registry calls it each frame and
		/// while it waits for a loading task, which may be waiting for one of them).
		void updateAsyncTextureLoad(size_t maxCount) override;

		[[nodiscard]] size_t getTextureCount() const override { return m_textures.size(); }

		[[nodiscard]] TextureID create(const Image& image, const Array<Image>& mipmaps, TextureDesc desc) override;

		[[nodiscard]] TextureID create(const Image& image, TextureDesc desc) override;

		[[nodiscard]] TextureID createDynamic(const Point& size, const ColorF& color, const TextureFormat& format, TextureDesc desc) override;

		[[nodiscard]] TextureID createDynamic(const Point& size, const void* data, uint32 stride, const TextureFormat& format, TextureDesc desc) override;

		[[nodiscard]] TextureID createRT(const Grid<Float4>& grid, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Grid<Float2>& grid, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Grid<float>& grid, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Image& image, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createRT(const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) override;

		[[nodiscard]] TextureID createMSRT(const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) override;

		void release(TextureID handleID) override;

		[[nodiscard]] Point getSize(TextureID handleID) override;

		[[nodiscard]] TextureDesc getDesc(TextureID handleID) override;

		[[nodiscard]] TextureFormat getFormat(TextureID handleID) override;

		[[nodiscard]] bool hasDepth(TextureID handleID) override;

		bool fill(TextureID handleID, const void* data, uint32 stride, bool wait) override;

		bool fill(TextureID handleID, const ColorF& color, bool wait) override;

		bool fillRegion(TextureID handleID, const void* data, uint32 stride, const Rect& rect, bool wait) override;

		bool fillRegion(TextureID handleID, const ColorF& color, const Rect& rect) override;

		void clearRT(TextureID handleID, const ColorF& color) override;

		void generateMips(TextureID handleID) override;

		void readRT(TextureID handleID, Grid<Float4>& grid) override;

		void readRT(TextureID handleID, Grid<Float2>& grid) override;

		void readRT(TextureID handleID, Grid<float>& grid) override;

		void readRT(TextureID handleID, Image& image) override;

		void resolveMSRT(TextureID handleID) override;

		/// For the Direct3D 11 renderers: the view array of one element to bind.
		[[nodiscard]] d3d11::ID3D11ShaderResourceView* const* getSRVPtr(TextureID handleID);

		[[nodiscard]] d3d11::ID3D11RenderTargetView* getRTV(TextureID handleID);

		[[nodiscard]] d3d11::ID3D11DepthStencilView* getDSV(TextureID handleID);

	private:
		d3d11::ID3D11Device* m_device = nullptr;
		d3d11::ID3D11DeviceContext* m_context = nullptr;
		detail::OwnerThreadQueue* m_queue = nullptr;
		AssetHandleTable<D3D11Texture> m_textures{ U"Texture" };
		std::array<bool, 11> m_multiSampleAvailable{};

		[[nodiscard]] bool onOwnerThread() const noexcept;

		TextureID add(std::unique_ptr<D3D11Texture>&& texture);

		D3D11Texture* find(TextureID handleID);

		/// A render texture of a grid's or an image's elements.
		template <class Content>
		TextureID createRTFrom(const Content& content, uint32 elementSize, const TextureFormat& format, bool hasDepth, bool hasMipMap);

		template <class Output>
		void readInto(TextureID handleID, Output& output);
	};
}
