// CTexture_GL4: the texture component of the OpenGL 4 back end. Only the thread that owns the GL
// context (the engine main thread) makes GL calls; a call made on any other thread goes through
// the renderer's queue, its caller waiting until the owner has run it or refuses it (once the
// program is ending, a creation then gives the null id).
// The two default-texture creations wait for the asset component's update, which makes a few a
// frame; the other calls are run before the owner draws each frame. A release on another thread
// (a handle's last copy going there) takes the texture out of the table at once, and the owner
// deletes it later without its caller waiting. A thread the engine thread waits for otherwise
// (without running frames) must not make texture calls.
#pragma once
#include "kernel/detail/AssetHandleTable.hpp"
#include "graphics/gl4/GL4Texture.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv
{
	class CTexture_GL4 final : public IMorvaneTexture
	{
	public:
		CTexture_GL4();

		~CTexture_GL4() override;

		/// Creates the null texture (context current) and takes the running engine's queue. Throws
		/// EngineError.
		void init();

		void updateAsyncTextureLoad(size_t maxCount) override;

		[[nodiscard]] size_t getTextureCount() const override;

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

		/// The GL texture name of an id.
		[[nodiscard]] uint32 getTexture(TextureID handleID);

		/// The GL framebuffer of an id (0 for textures that are not render targets).
		[[nodiscard]] uint32 getFramebuffer(TextureID handleID);

		/// Destroys every texture now, while the context is still current.
		void destroyTextures();

	private:
		AssetHandleTable<GL4Texture> m_textures{ U"Texture" };

		detail::OwnerThreadQueue* m_queue = nullptr;

		[[nodiscard]] bool onOwnerThread() const noexcept;

		[[nodiscard]] TextureID add(std::unique_ptr<GL4Texture>&& texture);

		[[nodiscard]] GL4Texture* find(TextureID handleID);
	};
}
