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

	D3D11Texture* CTexture_D3D11::find(const TextureID handleID)
	{
		return m_textures[handleID];
	}

	TextureID CTexture_D3D11::create(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
	{
		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		if (not m_creationQueue.onOwnerThread())
		{
			return m_creationQueue.request(image, mipmaps, desc);
		}
		return add(std::make_unique<D3D11Texture>(m_device, image, &mipmaps, desc));
	}

	TextureID CTexture_D3D11::create(const Image& image, const TextureDesc desc)
	{
		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		if (not m_creationQueue.onOwnerThread())
		{
			return m_creationQueue.request(image, Array<Image>{}, desc);
		}
		auto texture = std::make_unique<D3D11Texture>(m_device, image, nullptr, desc);
		if (texture->isInitialized() && detail::IsMipped(desc))
		{
			texture->generateMips(m_context);
		}
		return add(std::move(texture));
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
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createDynamic(size, data, stride, format, desc); });
		}

		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, size, data, stride, format, desc));
	}

	namespace
	{
		template <class Element>
		Point GridSize(const Grid<Element>& grid)
		{
			return Point{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) };
		}
	}

	TextureID CTexture_D3D11::createRT(const Grid<Float4>& grid, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createRT(grid, hasDepth, hasMipMap); });
		}

		if ((grid.width() == 0) || (grid.height() == 0) || (m_device == nullptr))
		{
			return 0;
		}
		auto texture = std::make_unique<D3D11Texture>(m_device, GridSize(grid), grid.data(), static_cast<uint32>(grid.width() * 16),
			TextureFormat::R32G32B32A32_Float, detail::RenderTextureContentDesc(hasMipMap), hasDepth, false);
		if (hasMipMap) { texture->generateMips(m_context); }
		return add(std::move(texture));
	}

	TextureID CTexture_D3D11::createRT(const Grid<Float2>& grid, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createRT(grid, hasDepth, hasMipMap); });
		}

		if ((grid.width() == 0) || (grid.height() == 0) || (m_device == nullptr))
		{
			return 0;
		}
		auto texture = std::make_unique<D3D11Texture>(m_device, GridSize(grid), grid.data(), static_cast<uint32>(grid.width() * 8),
			TextureFormat::R32G32_Float, detail::RenderTextureContentDesc(hasMipMap), hasDepth, false);
		if (hasMipMap) { texture->generateMips(m_context); }
		return add(std::move(texture));
	}

	TextureID CTexture_D3D11::createRT(const Grid<float>& grid, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createRT(grid, hasDepth, hasMipMap); });
		}

		if ((grid.width() == 0) || (grid.height() == 0) || (m_device == nullptr))
		{
			return 0;
		}
		auto texture = std::make_unique<D3D11Texture>(m_device, GridSize(grid), grid.data(), static_cast<uint32>(grid.width() * 4),
			TextureFormat::R32_Float, detail::RenderTextureContentDesc(hasMipMap), hasDepth, false);
		if (hasMipMap) { texture->generateMips(m_context); }
		return add(std::move(texture));
	}

	TextureID CTexture_D3D11::createRT(const Image& image, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createRT(image, hasDepth, hasMipMap); });
		}

		if (image.isEmpty() || (m_device == nullptr))
		{
			return 0;
		}
		auto texture = std::make_unique<D3D11Texture>(m_device, image.size(), image.data(), static_cast<uint32>(image.width() * 4),
			TextureFormat::R8G8B8A8_Unorm, detail::RenderTextureContentDesc(hasMipMap), hasDepth, false);
		if (hasMipMap) { texture->generateMips(m_context); }
		return add(std::move(texture));
	}

	TextureID CTexture_D3D11::createRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createRT(size, format, hasDepth, hasMipMap); });
		}

		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, detail::RenderTextureDesc(format, hasMipMap), hasDepth, false));
	}

	TextureID CTexture_D3D11::createMSRT(const Point& size, const TextureFormat& format, const bool hasDepth, const bool hasMipMap)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return createMSRT(size, format, hasDepth, hasMipMap); });
		}

		if (not m_multiSampleAvailable[static_cast<size_t>(format.value())])
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat {} does not support 4x MSAA on this hardware", format.name()));
			return 0;
		}
		if ((size.x <= 0) || (size.y <= 0) || (m_device == nullptr))
		{
			return 0;
		}
		return add(std::make_unique<D3D11Texture>(m_device, size, nullptr, 0, format, detail::RenderTextureDesc(format, hasMipMap), hasDepth, true));
	}

	void CTexture_D3D11::release(const TextureID handleID)
	{
		// A handle may go on any thread; the texture goes at the engine thread's next frame.
		if (not m_creationQueue.onOwnerThread())
		{
			m_creationQueue.deferRelease(handleID);
			return;
		}

		m_textures.erase(handleID);
	}

	Point CTexture_D3D11::getSize(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture->size() : Point{ 0, 0 });
	}

	TextureDesc CTexture_D3D11::getDesc(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture->desc() : TextureDesc::Unmipped);
	}

	TextureFormat CTexture_D3D11::getFormat(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture->format() : TextureFormat::Unknown);
	}

	bool CTexture_D3D11::hasDepth(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture && texture->hasDepth());
	}

	bool CTexture_D3D11::fill(const TextureID handleID, const void* data, const uint32 stride, const bool wait)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return fill(handleID, data, stride, wait); });
		}

		D3D11Texture* texture = find(handleID);
		return (texture && texture->fill(m_context, data, stride, nullptr, wait));
	}

	bool CTexture_D3D11::fill(const TextureID handleID, const ColorF& color, const bool wait)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return fill(handleID, color, wait); });
		}

		D3D11Texture* texture = find(handleID);
		return (texture && texture->fill(m_context, color, nullptr, wait));
	}

	bool CTexture_D3D11::fillRegion(const TextureID handleID, const void* data, const uint32 stride, const Rect& rect, const bool wait)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return fillRegion(handleID, data, stride, rect, wait); });
		}

		D3D11Texture* texture = find(handleID);
		return (texture && texture->fill(m_context, data, stride, &rect, wait));
	}

	bool CTexture_D3D11::fillRegion(const TextureID handleID, const ColorF& color, const Rect& rect)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return fillRegion(handleID, color, rect); });
		}

		D3D11Texture* texture = find(handleID);
		// A colour region always waits for the staging copy.
		return (texture && texture->fill(m_context, color, &rect, true));
	}

	void CTexture_D3D11::clearRT(const TextureID handleID, const ColorF& color)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return clearRT(handleID, color); });
		}

		if (D3D11Texture* texture = find(handleID))
		{
			texture->clearRT(m_context, color);
		}
	}

	void CTexture_D3D11::generateMips(const TextureID handleID)
	{
		if (not m_creationQueue.onOwnerThread())
		{
			return onEngineThread([&] { return generateMips(handleID); });
		}

		if (D3D11Texture* texture = find(handleID))
		{
			texture->generateMips(m_context);
		}
	}

	template <class Element>
	void CTexture_D3D11::readInto(const TextureID handleID, Grid<Element>& grid, const TextureFormat& format, const StringView typeName)
	{
		D3D11Texture* texture = find(handleID);
		if (texture == nullptr)
		{
			return;
		}
		if (texture->format() != format)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"D3D11Texture::readRT(): {} is not supported in this format", typeName));
			return;
		}
		Grid<Element> result;
		result.resize(static_cast<size_t>(texture->size().x), static_cast<size_t>(texture->size().y));
		if (texture->read(m_device, m_context, result.data(), sizeof(Element)))
		{
			grid = std::move(result);
		}
	}

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<Float4>& grid) { readInto(handleID, grid, TextureFormat::R32G32B32A32_Float, U"Grid<Float4>"); }

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<Float2>& grid) { readInto(handleID, grid, TextureFormat::R32G32_Float, U"Grid<Float2>"); }

	void CTexture_D3D11::readRT(const TextureID handleID, Grid<float>& grid) { readInto(handleID, grid, TextureFormat::R32_Float, U"Grid<float>"); }

	void CTexture_D3D11::readRT(const TextureID handleID, Image& image)
	{
		D3D11Texture* texture = find(handleID);
		if (texture == nullptr)
		{
			return;
		}
		if ((texture->format() != TextureFormat::R8G8B8A8_Unorm) && (texture->format() != TextureFormat::R8G8B8A8_Unorm_SRGB))
		{
			LogToEngine(LogLevel::Fail, U"D3D11Texture::readRT(): Image is not supported in this format");
			return;
		}
		Image result{ texture->size() };
		if (texture->read(m_device, m_context, result.data(), 4))
		{
			image = std::move(result);
		}
	}

	void CTexture_D3D11::resolveMSRT(const TextureID handleID)
	{
		if (D3D11Texture* texture = find(handleID))
		{
			texture->resolveMSRT(m_context);
		}
	}

	ID3D11ShaderResourceView* const* CTexture_D3D11::getSRVPtr(const TextureID handleID)
	{
		const D3D11Texture* texture = find(handleID);
		return (texture ? texture : find(0))->getSRVPtr();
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
