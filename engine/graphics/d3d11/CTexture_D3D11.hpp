// CTexture_D3D11: the texture component of the Direct3D 11 back end. Each texture is a D3D11Texture
// in a handle table; id 0 is the null texture (16 x 16 opaque yellow with four mip levels).
// The device works only on the thread that holds its context, so image textures created on other
// threads are queued for the engine main thread, as on OpenGL.
#pragma once
#include <array>
#include <type_traits>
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

		void updateAsyncTextureLoad(size_t maxCount) override;

		/// Creations queued by other threads and not served yet.
		[[nodiscard]] size_t getPendingRequestCount();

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

		D3D11Texture* find(TextureID handleID);

		template <class Element>
		void readInto(TextureID handleID, Grid<Element>& grid, const TextureFormat& format, StringView typeName);

		/// The layer is used where its context is current, the engine main thread: a call from any
		/// other thread is run there (the caller waits) and gives the default result when dropped.
		template <class Call>
		auto onEngineThread(const Call& call) -> decltype(call())
		{
			if constexpr (std::is_void_v<decltype(call())>)
			{
				(void)m_creationQueue.runOnOwner(call);
			}
			else
			{
				decltype(call()) result{};
				(void)m_creationQueue.runOnOwner([&] { result = call(); });
				return result;
			}
		}
	};
}
