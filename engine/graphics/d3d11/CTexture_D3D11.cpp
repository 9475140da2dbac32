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
		if (m_device && EngineInstance::IsActive())
		{
			if (auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)))
			{
				renderer->makeContextCurrent();
			}
		}
		m_creationQueue.dropAll();
		m_textures.destroy();
	}

	void CTexture_D3D11::updateAsyncTextureLoad(const size_t maxCount)
	{
		m_creationQueue.serve(*this, maxCount);
	}

	size_t CTexture_D3D11::getPendingRequestCount()
	{
		return m_creationQueue.size();
	}

	void CTexture_D3D11::runPostedCalls()
	{
		m_creationQueue.runCalls();
	}

	void CTexture_D3D11::throwPostedCallError()
	{
		m_creationQueue.throwPostedError();
	}

	void CTexture_D3D11::init()
	{
		auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
		if (renderer == nullptr)
		{
			throw EngineError{ U"CTexture_D3D11::init(): the Direct3D 11 renderer is not available" };
		}
		initWith(renderer->getDevice(), renderer->getContext());
	}

	void CTexture_D3D11::initWith(ID3D11Device* device, ID3D11DeviceContext* context)
	{
		m_device = device;
		m_context = context;

		String report = U"4x MSAA support:\n";
		for (const TextureFormat format : { TextureFormat::R8G8B8A8_Unorm, TextureFormat::R8G8B8A8_Unorm_SRGB, TextureFormat::R16G16_Float,
			TextureFormat::R32_Float, TextureFormat::R10G10B10A2_Unorm, TextureFormat::R11G11B10_UFloat, TextureFormat::R16G16B16A16_Float,
			TextureFormat::R32G32_Float, TextureFormat::R32G32B32A32_Float })
		{
			UINT quality = 0;
			const bool supported = (SUCCEEDED(m_device->CheckMultisampleQualityLevels(static_cast<DXGI_FORMAT>(format.DXGIFormat()), 4, &quality))
				&& (quality > 0));
			m_multiSampleAvailable[static_cast<size_t>(format.value())] = supported;
			report += Fmt(U"{} {}\n", format.name(), (supported ? U"✔" : U"✘"));
		}
		report.pop_back();
		LogToEngine(LogLevel::Info, report);

		const Color yellow{ 255, 255, 0, 255 };
		Array<Image> mipmaps;
		for (const int32 side : { 8, 4, 2, 1 })
		{
			mipmaps.push_back(Image{ static_cast<size_t>(side), static_cast<size_t>(side), yellow });
		}
		auto nullTexture = std::make_unique<D3D11Texture>(m_device, Image{ 16, 16, yellow }, &mipmaps, TextureDesc::Mipped);
		if (not nullTexture->isInitialized())
		{
			throw EngineError{ U"Null Texture initialization failed" };
		}
		m_textures.setNullData(std::move(nullTexture));
	}

	TextureID CTexture_D3D11::add(std::unique_ptr<D3D11Texture>&& texture)
	{
		if ((m_device == nullptr) || not texture->isInitialized())
		{
			return 0;
		}
		return m_textures.add(std::move(texture));
	}

	TextureID CTexture_D3D11::addLater(std::unique_ptr<D3D11Texture>&& checked, std::function<D3D11Texture()> make)
	{
		// What the device refuses for the description alone is refused here, with the same log line
		// and id 0 as on the engine thread.
		if (not checked->isAccepted())
		{
			return 0;
		}
		const TextureID id = m_textures.add(std::move(checked));
		if (id == 0)
		{
			return 0;
		}
		m_creationQueue.post([this, id, make = std::move(make)]
			{
				D3D11Texture* record = find(id);
				if (record == nullptr)
				{
					return;
				}
				// A making that fails after all (out of memory) leaves the id empty, drawn as the null texture.
				try
				{
					record->takeObjectsOf(make());
				}
				catch (...)
				{
					m_textures.erase(id);
					throw;
				}
				if (not record->isInitialized())
				{
					m_textures.erase(id);
				}
			});
		return id;
	}

	D3D11Texture* CTexture_D3D11::find(const TextureID handleID)
	{
		return m_textures[handleID];
	}

	void CTexture_D3D11::postFor(const TextureID handleID, std::function<void(D3D11Texture&)> call)
	{
		m_creationQueue.post([this, handleID, call = std::move(call)]
			{
				if (D3D11Texture* texture = find(handleID))
				{
					call(*texture);
				}
			});
	}

	namespace
	{
		[[nodiscard]] Array<uint8> CopyRows(const void* data, const uint32 stride, const int32 height)
		{
			const auto* bytes = static_cast<const uint8*>(data);
			return Array<uint8>(bytes, bytes + static_cast<size_t>(stride) * static_cast<size_t>(height));
		}
	}

	bool CTexture_D3D11::isDynamic(const TextureID handleID)
	{
		return m_textures.visit(handleID, [](const D3D11Texture* texture) { return (texture && (texture->type() == D3D11TextureType::Dynamic)); });
	}

	Optional<Array<uint8>> CTexture_D3D11::dynamicRows(const TextureID handleID, const void* data, const uint32 stride)
	{
		if (data == nullptr)
		{
			return none;
		}
		return m_textures.visit(handleID, [&](const D3D11Texture* texture) -> Optional<Array<uint8>>
			{
				if ((texture == nullptr) || (texture->type() != D3D11TextureType::Dynamic))
				{
					return none;
				}
				return CopyRows(data, stride, texture->size().y);
			});
	}

	TextureID CTexture_D3D11::create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		if (not m_creationQueue.onOwnerThread())
		{
			return addLater(std::make_unique<D3D11Texture>(m_device, image, &mipmaps, desc, D3D11TextureMaking::Check),
				[this, image, mipmaps, desc] { return D3D11Texture{ m_device, image, &mipmaps, desc }; });
		}
		runPostedCalls();
		return add(std::make_unique<D3D11Texture>(m_device, image, &mipmaps, desc));
	}

	TextureID CTexture_D3D11::create(const Image& image, const TextureDesc desc)
	{
		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		const auto make = [this, desc](const Image& source)
		{
			D3D11Texture texture{ m_device, source, nullptr, desc };
			if (texture.isInitialized() && detail::IsMipped(desc))
			{
				texture.generateMips(m_context);
			}
			return texture;
		};
		if (not m_creationQueue.onOwnerThread())
		{
			return addLater(std::make_unique<D3D11Texture>(m_device, image, nullptr, desc, D3D11TextureMaking::Check),
				[make, image] { return make(image); });
		}
		runPostedCalls();
		return add(std::make_unique<D3D11Texture>(make(image)));
	}

	TextureID CTexture_D3D11::createDynamic(const Point& size, const ColorF& color, const TextureFormat& format, const TextureDesc desc)
	{
		const Array<uint8> data = detail::MakeTextureColorData(size, color, format);
		if (data.isEmpty() || (size.x <= 0) || (size.y <= 0))
		{
			return 0;
		}
		return createDynamic(size, data.data(), static_cast<uint32>(data.size() / static_cast<size_t>(size.y)), format, desc);
	}

	TextureID CTexture_D3D11::createDynamic(const Point& size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
	{
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		if (not m_creationQueue.onOwnerThread())
		{
			auto checked = std::make_unique<D3D11Texture>(m_device, size, data, stride, format, desc, D3D11TextureMaking::Check);
			Array<uint8> rows = ((data && checked->isAccepted()) ? CopyRows(data, stride, size.y) : Array<uint8>{});
			return addLater(std::move(checked),
				[this, size, rows = std::move(rows), stride, format, desc]
				{
					return D3D11Texture{ m_device, size, (rows.empty() ? nullptr : rows.data()), stride, format, desc };
				});
		}
		runPostedCalls();
		return add(std::make_unique<D3D11Texture>(m_device, size, data, stride, format, desc));
	}

	template <class Content>
	TextureID CTexture_D3D11::createRTFrom(const Content& content, const uint32 elementSize, const TextureFormat& format,
		const bool hasDepth, const bool hasMipMap)
	{
		const Point size{ static_cast<int32>(content.width()), static_cast<int32>(content.height()) };
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		const TextureDesc desc = detail::RenderTextureContentDesc(hasMipMap);
		const auto make = [this, size, elementSize, format, desc, hasDepth, hasMipMap](const Content& source)
		{
			D3D11Texture texture{ m_device, size, source.data(), (static_cast<uint32>(size.x) * elementSize), format, desc, hasDepth, false };
			if (hasMipMap)
			{
				texture.generateMips(m_context);
			}
			return texture;
		};
		if (not m_creationQueue.onOwnerThread())
		{
			const uint32 stride = (static_cast<uint32>(size.x) * elementSize);
			return addLater(std::make_unique<D3D11Texture>(m_device, size, content.data(), stride, format, desc, hasDepth, false, D3D11TextureMaking::Check),
				[make, content] { return make(content); });
		}
		runPostedCalls();
		return add(std::make_unique<D3D11Texture>(make(content)));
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
		const TextureDesc desc = detail::RenderTextureDesc(format, hasMipMap);
		if (not m_creationQueue.onOwnerThread())
		{
			return addLater(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, desc, hasDepth, false, D3D11TextureMaking::Check),
				[this, size, format, desc, hasDepth] { return D3D11Texture{ m_device, size, nullptr, 0, format, desc, hasDepth, false }; });
		}
		runPostedCalls();
		return add(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, desc, hasDepth, false));
	}

	TextureID CTexture_D3D11::createMSRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_multiSampleAvailable[static_cast<size_t>(format.value())])
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat {} does not support 4x MSAA on this hardware", format.name()));
			return 0;
		}
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		const TextureDesc desc = detail::RenderTextureDesc(format, hasMipMap);
		if (not m_creationQueue.onOwnerThread())
		{
			return addLater(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, desc, hasDepth, true, D3D11TextureMaking::Check),
				[this, size, format, desc, hasDepth] { return D3D11Texture{ m_device, size, nullptr, 0, format, desc, hasDepth, true }; });
		}
		runPostedCalls();
		return add(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, desc, hasDepth, true));
	}

	void CTexture_D3D11::release(const TextureID handleID)
	{
		// A handle may go on any thread; the texture goes when the engine thread runs the call.
		if (not m_creationQueue.onOwnerThread())
		{
			m_creationQueue.post([this, handleID] { m_textures.erase(handleID); });
			return;
		}

		// Calls queued for it find nothing and are skipped. The others are not run here: a handle
		// goes in a destructor, where a queued call's exception could not be thrown.
		m_textures.erase(handleID);
	}

	// The description is read under the table's lock: on the engine thread, a creation posted from
	// another thread that the device refuses erases its record while that thread may be asking.
	Point CTexture_D3D11::getSize(const TextureID handleID)
	{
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
		if (not m_creationQueue.onOwnerThread())
		{
			Optional<Array<uint8>> rows = dynamicRows(handleID, data, stride);
			if (not rows)
			{
				return false;
			}
			// A posted fill never finds the staging copy busy.
			postFor(handleID, [this, rows = std::move(*rows), stride](D3D11Texture& texture)
				{
					(void)texture.fill(m_context, rows.data(), stride, nullptr, true);
				});
			return true;
		}

		runPostedCalls();
		D3D11Texture* texture = find(handleID);
		return (texture && texture->fill(m_context, data, stride, nullptr, wait));
	}

	bool CTexture_D3D11::fill(const TextureID handleID, const ColorF& color, const bool wait)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			if (not isDynamic(handleID))
			{
				return false;
			}
			postFor(handleID, [this, color](D3D11Texture& texture) { (void)texture.fill(m_context, color, nullptr, true); });
			return true;
		}

		runPostedCalls();
		D3D11Texture* texture = find(handleID);
		return (texture && texture->fill(m_context, color, nullptr, wait));
	}

	bool CTexture_D3D11::fillRegion(const TextureID handleID, const void* data, const uint32 stride, const Rect& rect, const bool wait)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			Optional<Array<uint8>> rows = dynamicRows(handleID, data, stride);
			if (not rows)
			{
				return false;
			}
			postFor(handleID, [this, rows = std::move(*rows), stride, rect](D3D11Texture& texture)
				{
					(void)texture.fill(m_context, rows.data(), stride, &rect, true);
				});
			return true;
		}

		runPostedCalls();
		D3D11Texture* texture = find(handleID);
		return (texture && texture->fill(m_context, data, stride, &rect, wait));
	}

	bool CTexture_D3D11::fillRegion(const TextureID handleID, const ColorF& color, const Rect& rect)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			if (not isDynamic(handleID))
			{
				return false;
			}
			postFor(handleID, [this, color, rect](D3D11Texture& texture) { (void)texture.fill(m_context, color, &rect, true); });
			return true;
		}

		runPostedCalls();
		D3D11Texture* texture = find(handleID);
		// A colour region always waits for the staging copy.
		return (texture && texture->fill(m_context, color, &rect, true));
	}

	void CTexture_D3D11::clearRT(const TextureID handleID, const ColorF& color)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			postFor(handleID, [this, color](D3D11Texture& texture) { texture.clearRT(m_context, color); });
			return;
		}

		runPostedCalls();
		if (D3D11Texture* texture = find(handleID))
		{
			texture->clearRT(m_context, color);
		}
	}

	void CTexture_D3D11::generateMips(const TextureID handleID)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			postFor(handleID, [this](D3D11Texture& texture) { texture.generateMips(m_context); });
			return;
		}

		runPostedCalls();
		if (D3D11Texture* texture = find(handleID))
		{
			texture->generateMips(m_context);
		}
	}

	template <class Output>
	void CTexture_D3D11::readInto(const TextureID handleID, Output& output)
	{
		// The pixels are the GPU's: this one call waits for the engine thread.
		if (not m_creationQueue.onOwnerThread())
		{
			(void)m_creationQueue.runOnOwner([&] { readInto(handleID, output); });
			return;
		}

		runPostedCalls();
		if (D3D11Texture* texture = find(handleID))
		{
			texture->readRT(m_device, m_context, output);
		}
	}

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<Float4>& grid) { readInto(handleID, grid); }

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<Float2>& grid) { readInto(handleID, grid); }

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<float>& grid) { readInto(handleID, grid); }

	void CTexture_D3D11::readRT(const TextureID handleID, Image& image) { readInto(handleID, image); }

	void CTexture_D3D11::resolveMSRT(const TextureID handleID)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			postFor(handleID, [this](D3D11Texture& texture) { texture.resolveMSRT(m_context); });
			return;
		}

		runPostedCalls();
		if (D3D11Texture* texture = find(handleID))
		{
			texture->resolveMSRT(m_context);
		}
	}

	// The renderers bind textures while they replay a frame; a record not made yet draws as the
	// null texture.
	ID3D11ShaderResourceView* const* CTexture_D3D11::getSRVPtr(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (((texture != nullptr) && texture->isInitialized()) ? texture : find(0))->getSRVPtr();
	}

	ID3D11RenderTargetView* CTexture_D3D11::getRTV(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture->getRTV() : nullptr);
	}

	ID3D11DepthStencilView* CTexture_D3D11::getDSV(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture->getDSV() : nullptr);
	}
}
