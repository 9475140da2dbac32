// CTexture_D3D11: the texture component of the Direct3D 11 back end. Each texture is a D3D11Texture
// in a handle table; id 0 is the null texture (16 x 16 opaque yellow with four mip levels).
//
// Creations are made on the calling thread, whichever it is, and answer at once: the device's
// creations are free-threaded. One made on another thread is completed by the engine thread before
// anything uses it (at the start of its next flush, or when it first looks the texture up): a
// failure the device found only when it made the GL objects is logged then and leaves the texture
// empty, drawn as the null texture, and the mipmaps a creation generates are generated then. A
// release removes the id at once on any thread; the texture itself goes on the engine thread.
// The immediate context is the engine thread's: another thread's fill, clear, mipmap generation,
// read-back or resolve is handed to it through the renderer's queue and answered once it has run
// there (at the engine thread's next frame), with the engine thread's result and its log lines.
#pragma once
#include <array>
#include <atomic>
#include <mutex>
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

		/// Creations need nothing of it: runs the calls other threads handed over (fills and the
		/// like), and drops them with the largest size_t (the asset registry's shut-down).
		void updateAsyncTextureLoad(size_t maxCount) override;

		/// On the engine thread, at the start of its flush: completes the textures other threads made.
		void completeTextures();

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

		// The ids other threads made that the engine thread has not completed yet.
		std::mutex m_toCompleteMutex;
		Array<TextureID> m_toComplete;
		std::atomic<bool> m_anyToComplete{ false };

		[[nodiscard]] bool onOwnerThread() const noexcept;

		/// Enters a texture made on the calling thread; `generateMips` for the step after a creation
		/// whose mipmaps are generated.
		TextureID add(std::unique_ptr<D3D11Texture>&& texture, bool generateMips);

		/// On the engine thread: the record, completed first when another thread made it.
		D3D11Texture* find(TextureID handleID);

		/// A render texture of a grid's or an image's elements.
		template <class Content>
		TextureID createRTFrom(const Content& content, uint32 elementSize, const TextureFormat& format, bool hasDepth, bool hasMipMap);

		template <class Output>
		void readInto(TextureID handleID, Output& output);
	};
}
