/*
 * Keeps the GL textures in a handle table and creates, fills, reads and drops them by id. Work
 * that touches GL runs on the owner's thread: creations test the thread and call themselves again
 * over there, while the later operations wrap their whole body for the queue. Creations from an
 * image take a rationed road, served in portions by updateAsyncTextureLoad; the others go through
 * RunOnOwner. A creation that is refused or fails answers id 0, and an id the table does not know
 * falls back to the null texture that init makes.
 */
#include "graphics/gl4/CTexture_GL4.hpp"
#include "base/Error.hpp"
#include "graphics/detail/TextureColorData.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		// Both sides must be at least 1: (16, 0) and (-4, 4) are refused.
		[[nodiscard]]
		bool IsPositive(const Point& size) noexcept
		{
			return ((size.x > 0) && (size.y > 0));
		}
	}

	CTexture_GL4::CTexture_GL4() = default;

	CTexture_GL4::~CTexture_GL4()
	{
		destroyTextures();
	}

	void CTexture_GL4::init()
	{
		// The levels halve from 16 through 8, 4 and 2 to 1, five in all, which is a complete mip
		// chain. GL does not sample properly from an incomplete one when the filter uses mipmaps.
		const Image base{ 16, 16, Palette::Yellow };
		const Array<Image> mipmaps = { Image{ 8, 8, Palette::Yellow }, Image{ 4, 4, Palette::Yellow },
			Image{ 2, 2, Palette::Yellow }, Image{ 1, 1, Palette::Yellow } };

		auto nullTexture = std::make_unique<GL4Texture>(base, mipmaps, TextureDesc::Mipped);

		if (not nullTexture->isInitialized())
		{
			throw EngineError{ U"Null Texture initialization failed" };
		}

		// Set as null data and not through add, so it takes the place that find falls back to. It
		// is built directly, without the queue, so init has to run with the GL context current.
		m_textures.setNullData(std::move(nullTexture));
		m_queue = detail::EngineOwnerThreadQueue();
	}

	void CTexture_GL4::destroyTextures()
	{
		m_textures.destroy();
	}

	bool CTexture_GL4::onOwnerThread() const noexcept
	{
		return detail::OnOwnerThread(m_queue);
	}

	// ---- Cross-thread calls -------------------------------------------------------------------------
	// A call from another thread is handed to the owner whole and comes back here on it.

	void CTexture_GL4::updateAsyncTextureLoad(const size_t maxCount)
	{
		// There is no queue until init has run. maxCount is the limit for this one call; what is
		// left waits for the next.
		if (m_queue)
		{
			m_queue->serve(maxCount);
		}
	}

	size_t CTexture_GL4::getTextureCount() const
	{
		return m_textures.size();
	}

	// ---- Creation -----------------------------------------------------------------------------------

	TextureID CTexture_GL4::add(std::unique_ptr<GL4Texture>&& texture)
	{
		// A texture that failed to build is not stored; it is destroyed with the caller's
		// temporary, on the thread that built it.
		if (not texture->isInitialized())
		{
			return 0;
		}

		return m_textures.add(std::move(texture));
	}

	TextureID CTexture_GL4::create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		// Tested before the thread, so an empty image gets its 0 at once and does not use up a
		// place in the ration.
		if (image.isEmpty())
		{
			return 0;
		}

		// An image creation from another thread waits for the asset update, which makes a few a frame.
		if (not onOwnerThread())
		{
			// The owner writes the id through the reference while this thread waits, so the local
			// and the images stay alive. The nested call finds itself on the owner's thread and
			// goes on to the creation below. If the call never runs, the id stays 0.
			TextureID id = 0;
			(void)m_queue->runRationed([&] { id = create(image, mipmaps, desc); });
			return id;
		}

		return add(std::make_unique<GL4Texture>(image, mipmaps, desc));
	}

	TextureID CTexture_GL4::create(const Image& image, const TextureDesc desc)
	{
		if (image.isEmpty())
		{
			return 0;
		}

		// The same rationed road as the overload with mipmaps.
		if (not onOwnerThread())
		{
			TextureID id = 0;
			(void)m_queue->runRationed([&] { id = create(image, desc); });
			return id;
		}

		return add(std::make_unique<GL4Texture>(image, desc));
	}

	TextureID CTexture_GL4::createDynamic(const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
	{
		// The pixels are made on the calling thread; only the upload is left to the owner.
		const Array<uint8> data = detail::MakeTextureColorData(size, color, format);

		// The size test also guards the division below, where a height of 0 would divide by zero.
		if (data.empty() || (not IsPositive(size)))
		{
			return 0;
		}

		// The stride is the bytes of one row: 4 x 2 pixels of 4 bytes make 32 bytes, and 32 / 2
		// gives 16. The buffer is a local, which is enough because the call returns only after the
		// owner has used it.
		return createDynamic(size, data.data(), static_cast<uint32>(data.size() / size.y), format, desc);
	}

	TextureID CTexture_GL4::createDynamic(const Point& size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
	{
		// Here the thread is tested first, so even a bad size travels to the owner and is refused
		// there. The caller's data is not copied on the way and must stay valid until this
		// returns.
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createDynamic(size, data, stride, format, desc); });
		}

		if (not IsPositive(size))
		{
			return 0;
		}

		return add(std::make_unique<GL4Texture>(GL4Texture::Dynamic{}, size, data, stride, format, desc));
	}

	// The grid overloads differ in the format, which follows the element type: four, two or one
	// 32-bit floats per pixel. A grid with either side 0 gives id 0.
	TextureID CTexture_GL4::createRT(const Grid<Float4>& grid, const bool hasDepth, const bool hasMipMap)
	{
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createRT(grid, hasDepth, hasMipMap); });
		}

		if (grid.width() == 0 || grid.height() == 0)
		{
			return 0;
		}

		return add(std::make_unique<GL4Texture>(GL4Texture::Render{}, grid, TextureFormat::R32G32B32A32_Float,
			detail::RenderTextureContentDesc(hasMipMap), hasDepth));
	}

	TextureID CTexture_GL4::createRT(const Grid<Float2>& grid, const bool hasDepth, const bool hasMipMap)
	{
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createRT(grid, hasDepth, hasMipMap); });
		}

		if (grid.width() == 0 || grid.height() == 0)
		{
			return 0;
		}

		return add(std::make_unique<GL4Texture>(GL4Texture::Render{}, grid, TextureFormat::R32G32_Float,
			detail::RenderTextureContentDesc(hasMipMap), hasDepth));
	}

	TextureID CTexture_GL4::createRT(const Grid<float>& grid, const bool hasDepth, const bool hasMipMap)
	{
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createRT(grid, hasDepth, hasMipMap); });
		}

		if (grid.width() == 0 || grid.height() == 0)
		{
			return 0;
		}

		return add(std::make_unique<GL4Texture>(GL4Texture::Render{}, grid, TextureFormat::R32_Float,
			detail::RenderTextureContentDesc(hasMipMap), hasDepth));
	}

	TextureID CTexture_GL4::createRT(const Image& image, const bool hasDepth, const bool hasMipMap)
	{
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createRT(image, hasDepth, hasMipMap); });
		}

		if (image.isEmpty())
		{
			return 0;
		}

		// An image's contents always go into the 8-bit linear format, whatever the caller intends
		// to draw there later.
		return add(std::make_unique<GL4Texture>(GL4Texture::Render{}, image, TextureFormat::R8G8B8A8_Unorm,
			detail::RenderTextureContentDesc(hasMipMap), hasDepth));
	}

	TextureID CTexture_GL4::createRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createRT(size, format, hasDepth, hasMipMap); });
		}

		if (not IsPositive(size))
		{
			return 0;
		}

		// With no contents to fix the format, the caller's format takes part in choosing the desc,
		// unlike in the overloads above.
		return add(std::make_unique<GL4Texture>(GL4Texture::Render{}, size, format,
			detail::RenderTextureDesc(format, hasMipMap), hasDepth));
	}

	// Takes the same steps as createRT with a size; the MSRender tag is what selects the
	// multisampled constructor.
	TextureID CTexture_GL4::createMSRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (not onOwnerThread())
		{
			return detail::RunOnOwner(m_queue, TextureID{ 0 }, [&] { return createMSRT(size, format, hasDepth, hasMipMap); });
		}

		if (not IsPositive(size))
		{
			return 0;
		}

		return add(std::make_unique<GL4Texture>(GL4Texture::MSRender{}, size, format,
			detail::RenderTextureDesc(format, hasMipMap), hasDepth));
	}

	void CTexture_GL4::release(const TextureID handleID)
	{
		// A handle may go on any thread, and its id goes from the table at once; but only the owner
		// can delete GL objects (elsewhere the calls would do nothing and the texture would stay on
		// the GPU), and it may be drawing with this one now: the texture goes at its next turn.
		detail::DestroyOnOwner(m_queue, m_textures.take(handleID));
	}

	// ---- Per texture --------------------------------------------------------------------------------

	GL4Texture* CTexture_GL4::find(const TextureID handleID)
	{
		// An unknown or released id ends at the null texture. The result is null only when that
		// one is missing too, as before init or after destroyTextures, which is why the callers
		// still test it.
		if (GL4Texture* texture = m_textures[handleID])
		{
			return texture;
		}

		return m_textures[0];
	}

	// These queries read the record on the calling thread, without the queue. An unknown id
	// reports the null texture's values, so its size is (16, 16); (0, 0) appears only without a
	// null texture.
	Point CTexture_GL4::getSize(const TextureID handleID) { GL4Texture* t = find(handleID); return t ? t->getSize() : Point{ 0, 0 }; }

	TextureDesc CTexture_GL4::getDesc(const TextureID handleID) { GL4Texture* t = find(handleID); return t ? t->getDesc() : TextureDesc::Unmipped; }

	TextureFormat CTexture_GL4::getFormat(const TextureID handleID) { GL4Texture* t = find(handleID); return t ? t->getFormat() : TextureFormat::Unknown; }

	bool CTexture_GL4::hasDepth(const TextureID handleID) { GL4Texture* t = find(handleID); return (t && t->hasDepth()); }

	bool CTexture_GL4::fill(const TextureID handleID, const void* data, const uint32 stride, const bool wait)
	{
		// The id is looked up inside the call, on the owner's thread, so it is the table's state
		// at that moment that counts. wait is passed on to the texture and has no bearing on the
		// thread: the caller waits for the owner either way.
		return detail::RunOnOwner(m_queue, false, [&] { GL4Texture* t = find(handleID); return (t && t->fill(data, stride, wait)); });
	}

	bool CTexture_GL4::fill(const TextureID handleID, const ColorF& color, const bool wait)
	{
		return detail::RunOnOwner(m_queue, false, [&] { GL4Texture* t = find(handleID); return (t && t->fill(color, wait)); });
	}

	bool CTexture_GL4::fillRegion(const TextureID handleID, const void* data, const uint32 stride, const Rect& rect, const bool wait)
	{
		// False covers both a missing record and a refusal by the texture itself.
		return detail::RunOnOwner(m_queue, false, [&] { GL4Texture* t = find(handleID); return (t && t->fillRegion(data, stride, rect, wait)); });
	}

	bool CTexture_GL4::fillRegion(const TextureID handleID, const ColorF& color, const Rect& rect)
	{
		return detail::RunOnOwner(m_queue, false, [&] { GL4Texture* t = find(handleID); return (t && t->fillRegion(color, rect)); });
	}

	void CTexture_GL4::clearRT(const TextureID handleID, const ColorF& color)
	{
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->clearRT(color); } });
	}

	void CTexture_GL4::generateMips(const TextureID handleID)
	{
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->generateMips(); } });
	}

	void CTexture_GL4::readRT(const TextureID handleID, Grid<Float4>& grid)
	{
		// The owner writes straight into the caller's grid, so no other thread may touch it until
		// this returns.
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->readRT(grid); } });
	}

	void CTexture_GL4::readRT(const TextureID handleID, Grid<Float2>& grid)
	{
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->readRT(grid); } });
	}

	void CTexture_GL4::readRT(const TextureID handleID, Grid<float>& grid)
	{
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->readRT(grid); } });
	}

	void CTexture_GL4::readRT(const TextureID handleID, Image& image)
	{
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->readRT(image); } });
	}

	void CTexture_GL4::resolveMSRT(const TextureID handleID)
	{
		detail::RunOnOwner(m_queue, [&] { if (GL4Texture* t = find(handleID)) { t->resolveMSRT(); } });
	}

	// The name is returned without the queue and stays owned by the record: callers must not
	// delete it or keep it past the release. For an unknown id it is the null texture's name.
	uint32 CTexture_GL4::getTexture(const TextureID handleID) { GL4Texture* t = find(handleID); return t ? t->getTexture() : 0; }

	uint32 CTexture_GL4::getFramebuffer(const TextureID handleID) { GL4Texture* t = find(handleID); return t ? t->getFrameBuffer() : 0; }
}
