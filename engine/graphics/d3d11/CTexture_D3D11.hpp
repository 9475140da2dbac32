// CTexture_D3D11: the texture component of the Direct3D 11 back end. Each texture is a D3D11Texture
// in a handle table; id 0 is the null texture (16 x 16 opaque yellow with four mip levels).
//
// The device works only on the thread that holds its context, the engine main thread. A call from
// another thread still returns without waiting for that thread, whatever it is doing (it may be
// waiting for the caller): a creation checks its input and answers with its id at once, and the
// engine thread makes the texture; creations, fills, clears, mipmap generation, resolves and
// releases are posted, with copies of their data, and run in the order they were made, before
// the engine thread next draws a frame or makes a texture call of its own, and at its asset update.
// What the device refuses for the description alone (a side above 16384, more mip levels than the
// chain, ...) it refuses before the answer, so that creation answers 0 as on the engine thread;
// one it refuses only when it makes it (out of memory; it has logged why) leaves its id empty,
// drawn as the null texture. An exception of a posted call is kept and thrown by the renderer's
// flush once the frame is drawn, one a frame, oldest first. The one call that waits is a
// read-back, run by the engine thread at its next frame (its exception comes back to the caller):
// a thread the engine thread waits for must not read back.
#pragma once
#include <array>
#include <functional>
#include "kernel/detail/AssetHandleTable.hpp"
#include "graphics/d3d11/D3D11Texture.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/TextureCreationQueue.hpp"

namespace qrv
{
	class CTexture_D3D11 final : public IMorvaneTexture
	{
	public:
		CTexture_D3D11();

		~CTexture_D3D11() override;

		/// On the Direct3D 11 renderer's device; throws EngineError when the null texture fails.
		void init();

		void initWith(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context);

		/// Runs the calls other threads posted.
		void updateAsyncTextureLoad(size_t maxCount) override;

		/// Calls posted by other threads and not run yet.
		[[nodiscard]] size_t getPendingRequestCount();

		/// For the renderer, before it draws a frame: runs the calls other threads posted.
		void runPostedCalls();

		/// For the renderer, once the frame is drawn: throws the oldest exception a posted call
		/// left and that has not been thrown yet, if there is one.
		void throwPostedCallError();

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
		AssetHandleTable<D3D11Texture> m_textures{ U"Texture" };
		std::array<bool, 11> m_multiSampleAvailable{};
		detail::TextureCreationQueue m_creationQueue;

		TextureID add(std::unique_ptr<D3D11Texture>&& texture);

		/// From another thread: adds the checked record at once, if the device accepted its
		/// description, and posts its making; else 0.
		TextureID addLater(std::unique_ptr<D3D11Texture>&& checked, std::function<D3D11Texture()> make);

		D3D11Texture* find(TextureID handleID);

		/// From another thread: posts a call on the texture, if it still exists when it runs.
		void postFor(TextureID handleID, std::function<void(D3D11Texture&)> call);

		/// From another thread: whether the id is a dynamic texture's (the only kind a fill changes),
		/// looked at under the table's lock, as the engine thread may drop a refused creation.
		[[nodiscard]] bool isDynamic(TextureID handleID);

		/// From another thread: a copy of a fill's rows of the dynamic texture, taken before the
		/// caller's data goes; none when the id is not a dynamic texture's or there are no rows.
		[[nodiscard]] Optional<Array<uint8>> dynamicRows(TextureID handleID, const void* data, uint32 stride);

		/// A render texture of a grid's or an image's elements.
		template <class Content>
		TextureID createRTFrom(const Content& content, uint32 elementSize, const TextureFormat& format, bool hasDepth, bool hasMipMap);

		template <class Output>
		void readInto(TextureID handleID, Output& output);
	};
}
