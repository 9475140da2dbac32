// IMorvaneTexture: the texture component. It owns every GPU texture under a 64-bit
// TextureID; id 0 is the null texture (16 x 16 opaque yellow, mipmapped), which every failed
// creation returns. One implementation per back end: CTexture_GL4, CTexture_Null, CTexture_D3D11.
#pragma once
#include "base/Array.hpp"
#include "kernel/EngineInstance.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureDesc.hpp"
#include "graphics/TextureFormat.hpp"
#include "image/Grid.hpp"

namespace qrv
{
	class Image;

	class IMorvaneTexture : public IMorvaneComponent
	{
	public:
		/// The engine object's factory: the implementation the renderer option selects.
		[[nodiscard]]
		static std::unique_ptr<IMorvaneTexture> Create();

		virtual ~IMorvaneTexture() = default;

		/// Runs the device calls other threads handed over, and at most maxCount of the image
		/// creations that wait for this (OpenGL 4); the largest value drops every pending call
		/// instead (their callers get 0, or false).
		virtual void updateAsyncTextureLoad(size_t maxCount) = 0;

		/// The number of textures, the null texture included.
		[[nodiscard]]
		virtual size_t getTextureCount() const = 0;

		[[nodiscard]]
		virtual TextureID create(const Image& image, const Array<Image>& mipmaps, TextureDesc desc) = 0;

		[[nodiscard]]
		virtual TextureID create(const Image& image, TextureDesc desc) = 0;

		[[nodiscard]]
		virtual TextureID createDynamic(const Point& size, const ColorF& color, const TextureFormat& format, TextureDesc desc) = 0;

		/// `data` may be null (storage only).
		[[nodiscard]]
		virtual TextureID createDynamic(const Point& size, const void* data, uint32 stride, const TextureFormat& format, TextureDesc desc) = 0;

		[[nodiscard]]
		virtual TextureID createRT(const Grid<Float4>& grid, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]]
		virtual TextureID createRT(const Grid<Float2>& grid, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]]
		virtual TextureID createRT(const Grid<float>& grid, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]]
		virtual TextureID createRT(const Image& image, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]]
		virtual TextureID createRT(const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) = 0;

		[[nodiscard]]
		virtual TextureID createMSRT(const Point& size, const TextureFormat& format, bool hasDepth, bool hasMipMap) = 0;

		virtual void release(TextureID handleID) = 0;

		[[nodiscard]]
		virtual Point getSize(TextureID handleID) = 0;

		[[nodiscard]]
		virtual TextureDesc getDesc(TextureID handleID) = 0;

		[[nodiscard]]
		virtual TextureFormat getFormat(TextureID handleID) = 0;

		[[nodiscard]]
		virtual bool hasDepth(TextureID handleID) = 0;

		virtual bool fill(TextureID handleID, const void* data, uint32 stride, bool wait) = 0;

		virtual bool fill(TextureID handleID, const ColorF& color, bool wait) = 0;

		virtual bool fillRegion(TextureID handleID, const void* data, uint32 stride, const Rect& rect, bool wait) = 0;

		virtual bool fillRegion(TextureID handleID, const ColorF& color, const Rect& rect) = 0;

		virtual void clearRT(TextureID handleID, const ColorF& color) = 0;

		virtual void generateMips(TextureID handleID) = 0;

		virtual void readRT(TextureID handleID, Grid<Float4>& grid) = 0;

		virtual void readRT(TextureID handleID, Grid<Float2>& grid) = 0;

		virtual void readRT(TextureID handleID, Grid<float>& grid) = 0;

		virtual void readRT(TextureID handleID, Image& image) = 0;

		virtual void resolveMSRT(TextureID handleID) = 0;
	};
}
