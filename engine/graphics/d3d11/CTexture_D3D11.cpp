/*
 * Creates, fills, reads back and releases Direct3D 11 textures, which callers know by ids in a
 * locked table. A creation builds the texture on the calling thread and passes it to add(), which
 * finishes it there on the owner thread and otherwise marks it and notes its id. On the engine
 * thread, completeTextures() works through the noted ids, and find() completes whatever it looks
 * up, so a texture is finished before its first use either way. Work on the immediate context is
 * run through the owner's queue, while questions about size or format are answered on the caller's
 * thread under the table's lock. initWith() must come first, as creations return 0 without a
 * device.
 */
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "base/Log.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/detail/TextureColorData.hpp"

namespace qrv
{
	using namespace d3d11;

	CTexture_D3D11::CTexture_D3D11() = default;

	CTexture_D3D11::~CTexture_D3D11()
	{
		// The textures destroyed below can hold GL objects, and these need the context current on
		// this thread when they are released.
		if (m_device && EngineInstance::IsActive())
		{
			if (auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)))
			{
				renderer->makeContextCurrent();
			}
		}
		m_textures.destroy();
	}

	void CTexture_D3D11::updateAsyncTextureLoad(const size_t maxCount)
	{
		// Runs calls that other threads have handed over, with maxCount passed on as the limit.
		// Without a queue there is nothing to serve.
		if (m_queue)
		{
			m_queue->serve(maxCount);
		}
	}

	bool CTexture_D3D11::onOwnerThread() const noexcept
	{
		return detail::OnOwnerThread(m_queue);
	}

	void CTexture_D3D11::init()
	{
		// The cast gives null when the engine runs with another renderer, whose device could not
		// be used here.
		auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
		if (renderer == nullptr)
		{
			throw EngineError{ U"CTexture_D3D11::init(): the Direct3D 11 renderer is not available" };
		}
		initWith(renderer->getDevice(), renderer->getContext(), renderer->getOwnerThreadQueue());
	}

	void CTexture_D3D11::initWith(ID3D11Device* device, ID3D11DeviceContext* context, detail::OwnerThreadQueue* const queue)
	{
		m_device = device;
		m_context = context;
		m_queue = queue;

		String report = U"4x MSAA support:\n";
		for (const TextureFormat format : { TextureFormat::R8G8B8A8_Unorm, TextureFormat::R8G8B8A8_Unorm_SRGB, TextureFormat::R16G16_Float,
			TextureFormat::R32_Float, TextureFormat::R10G10B10A2_Unorm, TextureFormat::R11G11B10_UFloat, TextureFormat::R16G16B16A16_Float,
			TextureFormat::R32G32_Float, TextureFormat::R32G32B32A32_Float })
		{
			UINT quality = 0;
			// Both tests are needed: the query can succeed and still report zero quality levels,
			// which means that the format has no 4x support.
			const bool supported = (SUCCEEDED(m_device->CheckMultisampleQualityLevels(static_cast<DXGI_FORMAT>(format.DXGIFormat()), 4, &quality))
				&& (quality > 0));
			// Indexed by the format's value, as createMSRT() reads it before it makes a
			// multisampled target.
			m_multiSampleAvailable[static_cast<size_t>(format.value())] = supported;
			report += Fmt(U"{} {}\n", format.name(), (supported ? U"✔" : U"✘"));
		}
		// Drops the line break after the last format.
		report.pop_back();
		LogToEngine(LogLevel::Info, report);

		const Color yellow{ 255, 255, 0, 255 };
		Array<Image> mipmaps;
		// With the 16x16 base these four sides make a full chain of five levels (16, 8, 4, 2, 1),
		// so the null texture needs no mipmap generation on the context.
		for (const int32 side : { 8, 4, 2, 1 })
		{
			mipmaps.push_back(Image{ static_cast<size_t>(side), static_cast<size_t>(side), yellow });
		}
		auto nullTexture = std::make_unique<D3D11Texture>(m_device, Image{ 16, 16, yellow }, &mipmaps, TextureDesc::Mipped);
		// This failure is fatal because getSRVPtr() falls back to the null texture and uses it
		// without a null check.
		if (not nullTexture->isInitialized())
		{
			throw EngineError{ U"Null Texture initialization failed" };
		}
		m_textures.setNullData(std::move(nullTexture));
	}

	TextureID CTexture_D3D11::add(std::unique_ptr<D3D11Texture>&& texture, const bool generateMips)
	{
		// A texture that could not be made is destroyed here with its unique_ptr and never gets an
		// id.
		if ((m_device == nullptr) || not texture->isInitialized())
		{
			return 0;
		}
		if (onOwnerThread())
		{
			if (generateMips)
			{
				// Done before the texture enters the table, so no other thread can find it without
				// its mipmaps.
				texture->generateMips(m_context);
			}
			return m_textures.add(std::move(texture));
		}

		// Elsewhere the device may still have the texture's objects to make, and the immediate
		// context is not this thread's: the engine thread completes it before anything uses it.
		texture->completeLater(generateMips);
		// The texture is marked before this step because the engine thread may find and complete
		// it as soon as it is in the table.
		const TextureID id = m_textures.add(std::move(texture));
		if (id != 0)
		{
			try
			{
				// The id and the flag change under one lock, so completeTextures() cannot clear
				// the flag while an id it has not taken is in the list.
				const std::lock_guard lock{ m_toCompleteMutex };
				m_toComplete.push_back(id);
				m_anyToComplete.store(true, std::memory_order_release);
			}
			catch (const std::bad_alloc&)
			{
				// Its first look-up on the engine thread completes it all the same.
			}
		}
		return id;
	}

	void CTexture_D3D11::completeTextures()
	{
		// Spares the lock when nothing waits. A flag seen too late only delays the texture until
		// the next call or its first look-up.
		if (not m_anyToComplete.load(std::memory_order_acquire))
		{
			return;
		}
		Array<TextureID> ids;
		{
			const std::lock_guard lock{ m_toCompleteMutex };
			// Taking the whole list keeps the lock short and lets find() run without it, so this
			// mutex and the table's lock are not held together.
			ids.swap(m_toComplete);
			// Relaxed order is enough since the mutex orders this against add(); an id added after
			// the swap sets the flag again.
			m_anyToComplete.store(false, std::memory_order_relaxed);
		}
		// The look-up itself does the completing. An id released in the meantime is no longer in
		// the table and is passed over.
		for (const TextureID id : ids)
		{
			(void)find(id);
		}
	}

	D3D11Texture* CTexture_D3D11::find(const TextureID handleID)
	{
		// Under the table's lock: another thread may read the record's description meanwhile.
		return m_textures.visit(handleID, [this](D3D11Texture* texture)
			{
				if (texture)
				{
					texture->complete(m_context);
				}
				// The pointer is used after the lock is gone. That holds on the engine thread
				// because release() sends the destruction to the same thread, so it cannot happen
				// between look-up and use.
				return texture;
			});
	}

	// A creation is made on the calling thread, whichever it is: the device's creations are free-
	// threaded. The immediate context's work (fills, clears, mipmaps, read-backs, resolves) is the
	// engine thread's, where another thread's call is handed over and answered once it has run.

	TextureID CTexture_D3D11::create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		// The smaller levels come with the call, so none are generated.
		return add(std::make_unique<D3D11Texture>(m_device, image, &mipmaps, desc), false);
	}

	TextureID CTexture_D3D11::create(const Image& image, const TextureDesc desc)
	{
		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		// Only the base image is given here, so a mipped description needs its smaller levels
		// generated from it.
		return add(std::make_unique<D3D11Texture>(m_device, image, nullptr, desc), detail::IsMipped(desc));
	}

	TextureID CTexture_D3D11::createDynamic(const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
	{
		const Array<uint8> data = detail::MakeTextureColorData(size, color, format);
		// An empty result means there is no colour data to upload. The size tests also keep the
		// division below from a zero height.
		if (data.isEmpty() || (size.x <= 0) || (size.y <= 0))
		{
			return 0;
		}
		// The row stride is the total divided by the height: 4x2 pixels of 4 bytes are 32 bytes,
		// which gives 16 bytes a row.
		return createDynamic(size, data.data(), static_cast<uint32>(data.size() / static_cast<size_t>(size.y)), format, desc);
	}

	TextureID CTexture_D3D11::createDynamic(const Point& size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
	{
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		// No mipmaps are generated here, even for a mipped description; the caller asks for them
		// with generateMips() afterwards.
		return add(std::make_unique<D3D11Texture>(m_device, size, data, stride, format, desc), false);
	}

	// Shared by the creations from grids and images. elementSize must be the byte size of one
	// element in the given format, because the row stride is computed from it: a Float4 grid 100
	// wide has rows of 100 * 16 = 1600 bytes.
	template <class Content>
	TextureID CTexture_D3D11::createRTFrom(const Content& content, const uint32 elementSize, const TextureFormat& format,
		const bool hasDepth, const bool hasMipMap)
	{
		const Point size{ static_cast<int32>(content.width()), static_cast<int32>(content.height()) };
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, size, content.data(), (static_cast<uint32>(size.x) * elementSize), format,
			detail::RenderTextureContentDesc(hasMipMap), hasDepth, false), hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Grid<Float4>& grid, const bool hasDepth, const bool hasMipMap)
	{
		return createRTFrom(grid, 16, TextureFormat::R32G32B32A32_Float, hasDepth, hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Grid<Float2>& grid, const bool hasDepth, const bool hasMipMap)
	{
		return createRTFrom(grid, 8, TextureFormat::R32G32_Float, hasDepth, hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Grid<float>& grid, const bool hasDepth, const bool hasMipMap)
	{
		return createRTFrom(grid, 4, TextureFormat::R32_Float, hasDepth, hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Image& image, const bool hasDepth, const bool hasMipMap)
	{
		return createRTFrom(image, 4, TextureFormat::R8G8B8A8_Unorm, hasDepth, hasMipMap);
	}

	TextureID CTexture_D3D11::createRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		// There is no content yet, hence the null data with stride 0, and no mipmaps to derive
		// from it even when hasMipMap reserves the levels.
		return add(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, detail::RenderTextureDesc(format, hasMipMap), hasDepth, false), false);
	}

	TextureID CTexture_D3D11::createMSRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		// Tested before the size, so an unsupported format is logged even when the size would have
		// been refused too.
		if (not m_multiSampleAvailable[static_cast<size_t>(format.value())])
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat {} does not support 4x MSAA on this hardware", format.name()));
			return 0;
		}
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, detail::RenderTextureDesc(format, hasMipMap), hasDepth, true), false);
	}

	void CTexture_D3D11::release(const TextureID handleID)
	{
		// A handle may go on any thread: its id goes at once, and the texture goes on the engine
		// thread, which may be using it now (its caller does not wait).
		detail::DestroyOnOwner(m_queue, m_textures.take(handleID));
	}

	// The description is read under the table's lock: another thread may ask while the engine
	// thread adds or erases.
	Point CTexture_D3D11::getSize(const TextureID handleID)
	{
		// The value is copied out while the lock is held, so no pointer to the texture escapes to
		// the calling thread. Unlike find(), this completes nothing and therefore needs no
		// context; an unknown id answers 0x0.
		return m_textures.visit(handleID, [](const D3D11Texture* texture) { return (texture ? texture->size() : Point{ 0, 0 }); });
	}

	TextureDesc CTexture_D3D11::getDesc(const TextureID handleID)
	{
		return m_textures.visit(handleID, [](const D3D11Texture* texture) { return (texture ? texture->desc() : TextureDesc::Unmipped); });
	}

	TextureFormat CTexture_D3D11::getFormat(const TextureID handleID)
	{
		return m_textures.visit(handleID, [](const D3D11Texture* texture) { return (texture ? texture->format() : TextureFormat::Unknown); });
	}

	bool CTexture_D3D11::hasDepth(const TextureID handleID)
	{
		return m_textures.visit(handleID, [](const D3D11Texture* texture) { return (texture && texture->hasDepth()); });
	}

	bool CTexture_D3D11::fill(const TextureID handleID, const void* data, const uint32 stride, const bool wait)
	{
		// The lambda captures by reference, which works because a caller on another thread waits
		// for the answer, so data and the other arguments outlive the call. The look-up belongs
		// inside it, since find() may use the immediate context.
		return detail::RunOnOwner(m_queue, false, [&]
			{
				D3D11Texture* texture = find(handleID);
				// The null rectangle means the whole texture; fillRegion() passes one instead.
				return (texture && texture->fill(m_context, data, stride, nullptr, wait));
			});
	}

	bool CTexture_D3D11::fill(const TextureID handleID, const ColorF& color, const bool wait)
	{
		return detail::RunOnOwner(m_queue, false, [&]
			{
				D3D11Texture* texture = find(handleID);
				return (texture && texture->fill(m_context, color, nullptr, wait));
			});
	}

	bool CTexture_D3D11::fillRegion(const TextureID handleID, const void* data, const uint32 stride, const Rect& rect, const bool wait)
	{
		return detail::RunOnOwner(m_queue, false, [&]
			{
				D3D11Texture* texture = find(handleID);
				return (texture && texture->fill(m_context, data, stride, &rect, wait));
			});
	}

	bool CTexture_D3D11::fillRegion(const TextureID handleID, const ColorF& color, const Rect& rect)
	{
		return detail::RunOnOwner(m_queue, false, [&]
			{
				D3D11Texture* texture = find(handleID);
				// A colour region always waits for the staging copy.
				return (texture && texture->fill(m_context, color, &rect, true));
			});
	}

	void CTexture_D3D11::clearRT(const TextureID handleID, const ColorF& color)
	{
		detail::RunOnOwner(m_queue, [&]
			{
				// An unknown id is ignored, and the caller gets no sign of it.
				if (D3D11Texture* texture = find(handleID))
				{
					texture->clearRT(m_context, color);
				}
			});
	}

	void CTexture_D3D11::generateMips(const TextureID handleID)
	{
		// A creation that asks for mipmaps afterwards (a dynamic texture from an image) must not wait
		// for the engine thread either: a texture it has not completed gets them when it is.
		if ((not onOwnerThread())
			&& m_textures.visit(handleID, [](D3D11Texture* texture) { return (texture && texture->generateMipsWhenCompleted()); }))
		{
			// The request was noted under the table's lock, the same lock under which find()
			// completes a texture. So completion either still sees the request, or has already
			// happened, in which case the request is refused and the call goes on to the queue.
			return;
		}
		// Reached on the engine thread itself, or from another thread when the texture is already
		// complete or the id is unknown.
		detail::RunOnOwner(m_queue, [&]
			{
				if (D3D11Texture* texture = find(handleID))
				{
					texture->generateMips(m_context);
				}
			});
	}

	// One body for the four readRT() forms; the type of output selects the texture's matching
	// overload. For an unknown id the output is left as it was. The caller waits, so output can be
	// filled by reference from the engine thread.
	template <class Output>
	void CTexture_D3D11::readInto(const TextureID handleID, Output& output)
	{
		detail::RunOnOwner(m_queue, [&]
			{
				if (D3D11Texture* texture = find(handleID))
				{
					texture->readRT(m_device, m_context, output);
				}
			});
	}

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<Float4>& grid) { readInto(handleID, grid); }

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<Float2>& grid) { readInto(handleID, grid); }

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<float>& grid) { readInto(handleID, grid); }

	void CTexture_D3D11::readRT(const TextureID handleID, Image& image) { readInto(handleID, image); }

	void CTexture_D3D11::resolveMSRT(const TextureID handleID)
	{
		detail::RunOnOwner(m_queue, [&]
			{
				if (D3D11Texture* texture = find(handleID))
				{
					texture->resolveMSRT(m_context);
				}
			});
	}

	// The renderers bind textures while they replay a frame.
	ID3D11ShaderResourceView* const* CTexture_D3D11::getSRVPtr(const TextureID handleID)
	{
		// One a failure left empty shows as the null texture.
		const D3D11Texture* texture = find(handleID);
		// find(0) gives the null texture that initWith() stored, so the result can be used without
		// a test, and a draw with a bad id shows yellow.
		return (((texture != nullptr) && texture->isInitialized()) ? texture : find(0))->getSRVPtr();
	}

	ID3D11RenderTargetView* CTexture_D3D11::getRTV(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		// There is no fallback to the null texture here, so an unknown id gives null and the
		// caller has to allow for it.
		return (texture ? texture->getRTV() : nullptr);
	}

	ID3D11DepthStencilView* CTexture_D3D11::getDSV(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture->getDSV() : nullptr);
	}
}
