// GL4Texture: one texture of the OpenGL 4 texture component (default, dynamic, render or 4x
// multisample render), with its framebuffers and depth buffer. Engine main thread only: one taken
// out of its table on another thread is destroyed there later (OwnerThreadDestructible). It is
// initialized only when GL made every part of it without an error.
#pragma once
#include "base/Array.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"
#include "graphics/TextureDesc.hpp"
#include "graphics/TextureFormat.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "image/Grid.hpp"

namespace qrv
{
	class Image;

	enum class TextureType : uint8
	{
		Default,
		Dynamic,
		Render,
		MSRender,
	};

	class GL4Texture final : public detail::OwnerThreadDestructible
	{
	public:
		struct Dynamic {};
		struct Render {};
		struct MSRender {};

		/// A default texture with explicit mipmap images.
		GL4Texture(const Image& image, const Array<Image>& mipmaps, TextureDesc desc);

		/// A default texture; mipmapped descriptions generate their levels.
		GL4Texture(const Image& image, TextureDesc desc);

		/// A dynamic texture from rows of pixel data (null: storage only).
		GL4Texture(Dynamic, const Point& size, const void* data, uint32 stride, const TextureFormat& format, TextureDesc desc);

		GL4Texture(Render, const Point& size, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(Render, const Image& image, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(Render, const Grid<float>& grid, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(Render, const Grid<Float2>& grid, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(Render, const Grid<Float4>& grid, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(MSRender, const Point& size, const TextureFormat& format, TextureDesc desc, bool hasDepth);

		GL4Texture(const GL4Texture&) = delete;

		GL4Texture& operator=(const GL4Texture&) = delete;

		~GL4Texture() override;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] uint32 getTexture() const noexcept { return m_texture; }

		[[nodiscard]] uint32 getFrameBuffer() const noexcept { return m_frameBuffer; }

		[[nodiscard]] Point getSize() const noexcept { return m_size; }

		[[nodiscard]] TextureDesc getDesc() const noexcept { return m_desc; }

		[[nodiscard]] TextureFormat getFormat() const noexcept { return m_format; }

		[[nodiscard]] TextureType getType() const noexcept { return m_type; }

		[[nodiscard]] bool hasDepth() const noexcept { return m_hasDepth; }

		[[nodiscard]] bool hasMipMap() const noexcept { return m_hasMipMap; }

		bool fill(const ColorF& color, bool wait);

		bool fill(const void* data, uint32 stride, bool wait);

		bool fillRegion(const ColorF& color, const Rect& rect);

		bool fillRegion(const void* data, uint32 stride, const Rect& rect, bool wait);

		void clearRT(const ColorF& color);

		void generateMips();

		void resolveMSRT();

		void readRT(Grid<Float4>& grid);

		void readRT(Grid<Float2>& grid);

		void readRT(Grid<float>& grid);

		void readRT(Image& image);

	private:
		uint32 m_texture = 0;

		uint32 m_multiSampledTexture = 0;

		uint32 m_frameBuffer = 0;

		uint32 m_resolvedFrameBuffer = 0;

		uint32 m_depthTexture = 0;

		Point m_size{ 0, 0 };

		TextureFormat m_format;

		TextureDesc m_desc = TextureDesc::Unmipped;

		TextureType m_type = TextureType::Default;

		bool m_hasDepth = false;

		bool m_hasMipMap = false;

		bool m_initialized = false;

		/// Makes the texture's level 0 (and its mipmaps); false when GL refused it.
		[[nodiscard]] bool allocate(const void* level0);

		void makeRenderTarget(const void* level0, bool hasDepth);

		/// Whether the bound framebuffer is complete; unbound when it is not.
		[[nodiscard]] bool boundFrameBufferComplete();

		bool initDepth();

		bool uploadable() const;

		void readPixels(void* out);
	};
}
