/*
 * Makes the textures of the Direct3D 11 back end and moves pixels between them and the CPU. A
 * constructor builds its objects one after another and sets m_initialized last, so an early return
 * leaves the texture uninitialised. Dynamic textures are written through a staging copy that is
 * mapped, changed, unmapped and then copied to the sampled texture. Render textures go the other
 * way: the sampled texture is copied to a staging one, which is mapped and read. A multisample
 * texture is drawn into a separate 4x surface, so resolveMSRT has to run before its new content
 * can be sampled, mipmapped or read back.
 */
#include "graphics/d3d11/D3D11Texture.hpp"
#include <algorithm>
#include <cstring>
#include <vector>
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "graphics/detail/TextureColorData.hpp"

namespace qrv
{
	using namespace d3d11;

	namespace
	{
		// Negative sides are raised to 0 before the cast; otherwise -1 would become 4294967295 and
		// ask for a far too long chain.
		uint32 LevelCount(const Point size) noexcept
		{
			// The same chain as the OpenGL back end's, so both sample the same levels.
			return detail::CalculateMipCount(static_cast<uint32>(std::max(size.x, 0)), static_cast<uint32>(std::max(size.y, 0)));
		}

		// The HRESULT is cast to unsigned because failure codes are negative as signed numbers;
		// the cast prints E_INVALIDARG as 0X80070057.
		void LogFailure(const StringView what, const HRESULT hr)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"❌ D3D11Texture::D3D11Texture() : Failed to create {}. Error code: {:#X}", what, static_cast<uint32>(hr)));
		}

		// What each step makes, as its failure names it.
		constexpr const char32* Texture2DStep = U"Texture2D";
		constexpr const char32* DynamicTexture2DStep = U"Texture2D (D3D11_USAGE_DEFAULT)";
		constexpr const char32* StagingTexture2DStep = U"Texture2D (D3D11_USAGE_STAGING)";
		constexpr const char32* ShaderResourceViewStep = U"ShaderResourceView";
		constexpr const char32* RenderTargetViewStep = U"RenderTargetView";
		// This and the next are whole messages logged as they stand, not names put into
		// LogFailure's sentence.
		constexpr const char32* DepthTextureFailure = U"ID3D11Device::CreateTexture2D() (depth - stencil) failed";
		constexpr const char32* DepthViewFailure = U"ID3D11Device::CreateDepthStencilView() failed";

		// Fills in every field, since the descriptor starts uninitialised. CPU access is left at
		// 0, so a caller that wants a staging texture must set the read or write flag itself
		// afterwards.
		D3D11_TEXTURE2D_DESC Describe(const Point size, const TextureFormat& format, const uint32 levels, const uint32 samples,
			const D3D11_USAGE usage, const UINT bind, const UINT misc)
		{
			D3D11_TEXTURE2D_DESC desc;
			desc.Width = static_cast<UINT>(size.x);
			desc.Height = static_cast<UINT>(size.y);
			desc.MipLevels = levels;
			desc.ArraySize = 1;
			desc.Format = static_cast<DXGI_FORMAT>(format.DXGIFormat());
			desc.SampleDesc = { samples, 0 };
			desc.Usage = usage;
			desc.BindFlags = bind;
			desc.CPUAccessFlags = 0;
			desc.MiscFlags = misc;
			return desc;
		}

		// Every level points at the same rows; only level 0 matters, the others are generated.
		std::vector<D3D11_SUBRESOURCE_DATA> SameDataPerLevel(const void* data, const uint32 stride, const Point size, const uint32 levels)
		{
			std::vector<D3D11_SUBRESOURCE_DATA> initial(levels);
			// The pixel size is derived from the level 0 rows, and a zero width gives 0 instead of
			// a division by zero. With a stride of 1024 and a width of 256 it is 4, so level 1
			// gets a pitch of 512 and level 8 a pitch of 4.
			const uint32 pixelSize = (size.x ? (stride / static_cast<uint32>(size.x)) : 0);
			for (uint32 level = 0; level < levels; ++level)
			{
				initial[level].pSysMem = data;
				initial[level].SysMemPitch = (pixelSize * static_cast<uint32>(std::max(1, (size.x >> level))));
			}
			return initial;
		}
	}

	// CreateTexture2D takes a pointer and a pitch but no buffer size, and reads as many rows and
	// pixels as the level has. An image smaller than its level would therefore be read past its
	// end, which is why the constructor asks here first.
	bool D3D11Texture::MipmapsCoverTheirLevels(const Point size, const Array<Image>& mipmaps)
	{
		for (size_t i = 0; i < mipmaps.size(); ++i)
		{
			const uint32 level = static_cast<uint32>(i + 1);
			// The shift is skipped from level 31 on, because shifting a 32-bit value by 32 or more
			// is undefined; such levels are 1 pixel wide anyway. For a 256x64 texture, level 3
			// needs 32x8 and level 7 needs 2x1, the height having shifted to 0 and been raised to
			// 1.
			const int32 width = std::max((level < 31) ? (size.x >> level) : 0, 1);
			const int32 height = std::max((level < 31) ? (size.y >> level) : 0, 1);
			const Image& image = mipmaps[i];

			if ((image.width() < width) || (image.height() < height))
			{
				LogToEngine(LogLevel::Fail, Fmt(U"❌ D3D11Texture::D3D11Texture() : Mipmap image {} is {}x{}, smaller than its level ({}x{})",
					level, image.width(), image.height(), width, height));
				return false;
			}
		}

		return true;
	}

	D3D11Texture::D3D11Texture(ID3D11Device* device, const Image& image, const Array<Image>* mipmaps, const TextureDesc desc)
		: m_size{ image.size() }, m_format{ detail::ImageTextureFormat(desc) }, m_desc{ desc }, m_type{ D3D11TextureType::Default }
	{
		// The device reads each level at its own size from the image given for it.
		if (mipmaps && (not MipmapsCoverTheirLevels(m_size, *mipmaps)))
		{
			return;
		}

		// Given mipmaps (even none) make an immutable chain of exactly those levels; only a texture
		// without them has its chain generated.
		const bool explicitMips = (mipmaps != nullptr);
		const bool generate = (not explicitMips) && detail::IsMipped(desc);
		// Three given mipmaps make four levels, the image itself being level 0. Without mipmaps
		// the count is the full chain for a mipped description and 1 otherwise.
		m_mipLevels = (explicitMips ? static_cast<uint32>(mipmaps->size() + 1) : (generate ? LevelCount(m_size) : 1));
		m_hasMipMap = (explicitMips || generate);
		std::vector<D3D11_SUBRESOURCE_DATA> initial;
		if (explicitMips)
		{
			// The pitch is the image's own width times 4 bytes, not the level's width, so a mipmap
			// wider than its level is still stepped through row by row correctly.
			initial.push_back({ image.data(), static_cast<UINT>(image.width() * 4), 0 });
			for (const Image& level : *mipmaps)
			{
				initial.push_back({ level.data(), static_cast<UINT>(level.width() * 4), 0 });
			}
		}
		else
		{
			initial = SameDataPerLevel(image.data(), static_cast<uint32>(image.width() * 4), m_size, m_mipLevels);
		}
		// An immutable texture cannot be changed after creation, so it suits content that is
		// complete now. Generated mipmaps are written by the GPU later, and Direct3D accepts the
		// generate flag only with both the shader resource and render target bindings, hence the
		// default usage and the extra bind flag.
		const D3D11_TEXTURE2D_DESC d = Describe(m_size, m_format, m_mipLevels, 1,
			(generate ? D3D11_USAGE_DEFAULT : D3D11_USAGE_IMMUTABLE),
			(generate ? (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET) : D3D11_BIND_SHADER_RESOURCE),
			(generate ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0));
		if (const HRESULT hr = device->CreateTexture2D(&d, initial.data(), m_texture.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(Texture2DStep, hr);
			return;
		}
		// A null description makes a view of the whole resource in its own format, so the shader
		// sees each level of the chain.
		if (const HRESULT hr = device->CreateShaderResourceView(m_texture.Get(), nullptr, m_shaderResourceView.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(ShaderResourceViewStep, hr);
			return;
		}
		m_initialized = true;
	}

	// Makes two textures of the same size: the one that is sampled, with its mip chain, and a
	// single-level staging copy the CPU can map. Both start from the same data, so that a later
	// fill of a part does not bring back different pixels around it.
	D3D11Texture::D3D11Texture(ID3D11Device* device, const Point size, const void* data, const uint32 stride, const TextureFormat& format, const TextureDesc desc)
		: m_size{ size }, m_format{ format }, m_desc{ desc }, m_type{ D3D11TextureType::Dynamic }
	{
		const bool mipped = detail::IsMipped(desc);
		m_mipLevels = (mipped ? LevelCount(size) : 1);
		m_hasMipMap = mipped;
		const auto initial = SameDataPerLevel(data, stride, size, m_mipLevels);
		const D3D11_TEXTURE2D_DESC d = Describe(size, format, m_mipLevels, 1, D3D11_USAGE_DEFAULT,
			(mipped ? (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET) : D3D11_BIND_SHADER_RESOURCE),
			(mipped ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0));
		// With null data no initial contents are passed, and the pixels are undefined until the
		// first fill. The entries built above then hold null pointers and are not handed over.
		if (const HRESULT hr = device->CreateTexture2D(&d, (data ? initial.data() : nullptr), m_texture.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(DynamicTexture2DStep, hr);
			return;
		}
		// A staging texture cannot be bound to the pipeline, so its bind flags are 0. It has one
		// level because fills write level 0; the others come from generateMips.
		D3D11_TEXTURE2D_DESC staging = Describe(size, format, 1, 1, D3D11_USAGE_STAGING, 0, 0);
		staging.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
		if (const HRESULT hr = device->CreateTexture2D(&staging, (data ? initial.data() : nullptr), m_stagingTexture.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(StagingTexture2DStep, hr);
			return;
		}
		if (const HRESULT hr = device->CreateShaderResourceView(m_texture.Get(), nullptr, m_shaderResourceView.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(ShaderResourceViewStep, hr);
			return;
		}
		m_initialized = true;
	}

	// For a multisample texture m_renderTargetView belongs to the 4x surface and m_texture is the
	// resolve target that shaders sample. For a plain render texture both roles fall to m_texture.
	D3D11Texture::D3D11Texture(ID3D11Device* device, const Point size, const void* data, const uint32 stride, const TextureFormat& format,
		const TextureDesc desc, const bool hasDepth, const bool multisampled)
		: m_size{ size }, m_format{ format }, m_desc{ desc }, m_type{ multisampled ? D3D11TextureType::MSRender : D3D11TextureType::Render }
	{
		const bool mipped = detail::IsMipped(desc);
		m_mipLevels = (mipped ? LevelCount(size) : 1);
		m_hasMipMap = mipped;
		const UINT misc = (mipped ? D3D11_RESOURCE_MISC_GENERATE_MIPS : 0);
		if (multisampled)
		{
			// The 4x surface has one level and no shader binding, since it is drawn to and then
			// resolved. Direct3D takes no initial data for a multisample texture, so the caller's
			// data goes into the resolve target instead.
			const D3D11_TEXTURE2D_DESC ms = Describe(size, format, 1, 4, D3D11_USAGE_DEFAULT, D3D11_BIND_RENDER_TARGET, 0);
			if (const HRESULT hr = device->CreateTexture2D(&ms, nullptr, m_multisampledTexture.ReleaseAndGetAddressOf()); FAILED(hr))
			{
				LogFailure(Texture2DStep, hr);
				return;
			}
			if (const HRESULT hr = device->CreateRenderTargetView(m_multisampledTexture.Get(), nullptr, m_renderTargetView.ReleaseAndGetAddressOf()); FAILED(hr))
			{
				LogFailure(RenderTargetViewStep, hr);
				return;
			}
		}
		const auto initial = SameDataPerLevel(data, stride, size, m_mipLevels);
		// A resolve target without mipmaps is never rendered to directly, so it does without the
		// render target binding. With mipmaps it needs the binding, as the generate flag demands
		// it.
		const UINT bind = ((multisampled && !mipped) ? D3D11_BIND_SHADER_RESOURCE : (D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET));
		const D3D11_TEXTURE2D_DESC d = Describe(size, format, m_mipLevels, 1, D3D11_USAGE_DEFAULT, bind, misc);
		if (const HRESULT hr = device->CreateTexture2D(&d, (data ? initial.data() : nullptr), m_texture.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(Texture2DStep, hr);
			return;
		}
		if (!multisampled)
		{
			if (const HRESULT hr = device->CreateRenderTargetView(m_texture.Get(), nullptr, m_renderTargetView.ReleaseAndGetAddressOf()); FAILED(hr))
			{
				LogFailure(RenderTargetViewStep, hr);
				return;
			}
		}
		if (const HRESULT hr = device->CreateShaderResourceView(m_texture.Get(), nullptr, m_shaderResourceView.ReleaseAndGetAddressOf()); FAILED(hr))
		{
			LogFailure(ShaderResourceViewStep, hr);
			return;
		}
		// The depth buffer must have the same sample count as the colour target it is bound with,
		// hence 4 or 1. If it fails, the colour objects stay but the texture counts as
		// uninitialised.
		if (hasDepth && !makeDepth(device, (multisampled ? 4 : 1)))
		{
			return;
		}
		m_initialized = true;
	}

	// Makes a 32-bit float depth buffer of the texture's size and its view. It returns false after
	// logging the step that failed, and the constructor then leaves m_initialized unset.
	bool D3D11Texture::makeDepth(ID3D11Device* device, const uint32 samples)
	{
		// The unknown format is a placeholder; the copy below replaces it with the depth format
		// before anything is created.
		const D3D11_TEXTURE2D_DESC d = Describe(m_size, TextureFormat::Unknown, 1, samples, D3D11_USAGE_DEFAULT, D3D11_BIND_DEPTH_STENCIL, 0);
		D3D11_TEXTURE2D_DESC depth = d;
		depth.Format = DXGI_FORMAT_D32_FLOAT;
		if (FAILED(device->CreateTexture2D(&depth, nullptr, m_depthStencilTexture.ReleaseAndGetAddressOf())))
		{
			LogToEngine(LogLevel::Fail, DepthTextureFailure);
			return false;
		}
		D3D11_DEPTH_STENCIL_VIEW_DESC view;
		view.Format = DXGI_FORMAT_D32_FLOAT;
		// The view's dimension has to match the texture's sample count, or creating the view
		// fails.
		view.ViewDimension = ((samples > 1) ? D3D11_DSV_DIMENSION_TEXTURE2DMS : D3D11_DSV_DIMENSION_TEXTURE2D);
		if (FAILED(device->CreateDepthStencilView(m_depthStencilTexture.Get(), &view, m_depthStencilView.ReleaseAndGetAddressOf())))
		{
			LogToEngine(LogLevel::Fail, DepthViewFailure);
			return false;
		}
		return true;
	}

	// Checks each object the constructor made, in the same order, so that the first failure logged
	// is the one the constructor would have met first. Mipmaps are generated after the checks, as
	// they need the finished shader resource view.
	void D3D11Texture::complete(ID3D11DeviceContext* context)
	{
		if (not m_completeLater)
		{
			return;
		}
		// Cleared before the work, so a second call does nothing even when this one ends in a
		// failure.
		m_completeLater = false;

		// The objects in the order the constructor makes them, each with what its failure logs.
		struct Step
		{
			ID3D11DeviceChild* object;
			const char32* what;
			// The depth buffer's lines have no error code.
			bool plain = false;
		};
		std::vector<Step> steps;
		switch (m_type)
		{
		case D3D11TextureType::Default:
			steps = { { m_texture.Get(), Texture2DStep } };
			break;
		case D3D11TextureType::Dynamic:
			steps = { { m_texture.Get(), DynamicTexture2DStep }, { m_stagingTexture.Get(), StagingTexture2DStep } };
			break;
		case D3D11TextureType::Render:
			steps = { { m_texture.Get(), Texture2DStep }, { m_renderTargetView.Get(), RenderTargetViewStep } };
			break;
		case D3D11TextureType::MSRender:
			// The same name appears twice because the 4x surface and the resolve target are both
			// logged as Texture2D by the constructor.
			steps = { { m_multisampledTexture.Get(), Texture2DStep }, { m_renderTargetView.Get(), RenderTargetViewStep },
				{ m_texture.Get(), Texture2DStep } };
			break;
		}
		steps.push_back({ m_shaderResourceView.Get(), ShaderResourceViewStep });
		steps.push_back({ m_depthStencilTexture.Get(), DepthTextureFailure, true });
		steps.push_back({ m_depthStencilView.Get(), DepthViewFailure, true });

		for (const Step& step : steps)
		{
			// Null stands for something the constructor did not make, such as the depth buffer of
			// a texture without one, and is not a failure.
			if (step.object == nullptr)
			{
				continue;
			}
			if (const HRESULT hr = GetMadeResult(step.object); FAILED(hr))
			{
				if (step.plain)
				{
					LogToEngine(LogLevel::Fail, step.what);
				}
				else
				{
					LogFailure(step.what, hr);
				}
				// Empty: drawn as the null texture; what the device made goes now, here.
				m_depthStencilView.Reset();
				m_shaderResourceView.Reset();
				m_renderTargetView.Reset();
				m_depthStencilTexture.Reset();
				m_stagingTexture.Reset();
				m_multisampledTexture.Reset();
				m_texture.Reset();
				m_initialized = false;
				return;
			}
		}

		// Reached only when no check failed, since a failure returns above with the shader
		// resource view already released.
		if (m_generateMipsLater)
		{
			generateMips(context);
		}
	}

	// Copies level 0 of the staging copy, whole or in part, to the same place in the sampled
	// texture. The rectangle must already lie inside the texture, as a negative coordinate would
	// wrap in the cast to unsigned.
	bool D3D11Texture::copyStagingToTexture(ID3D11DeviceContext* context, const Rect* rect)
	{
		if (rect)
		{
			// The right and bottom of a box are exclusive: a rectangle at (8, 4) of size 16x16
			// gives left 8, top 4, right 24 and bottom 20. Front 0 and back 1 select the single
			// slice of a 2D texture.
			const D3D11_BOX box{ static_cast<UINT>(rect->x), static_cast<UINT>(rect->y), 0,
				static_cast<UINT>(rect->x + rect->w), static_cast<UINT>(rect->y + rect->h), 1 };
			context->CopySubresourceRegion(m_texture.Get(), 0, box.left, box.top, 0, m_stagingTexture.Get(), 0, &box);
		}
		else
		{
			context->CopySubresourceRegion(m_texture.Get(), 0, 0, 0, 0, m_stagingTexture.Get(), 0, nullptr);
		}
		return true;
	}

	namespace
	{
		// The rectangle clamped to the texture; empty when nothing is left.
		Rect Clamp(const Rect& rect, const Point size)
		{
			// The edges are clamped in 64 bits so that x + w cannot overflow. With a width of 10,
			// x = -5 and w = 20 give left 0, right 10 and width 10, while x = 12 and w = 5 give
			// both edges 10 and width 0.
			const int64 left = std::clamp<int64>(rect.x, 0, size.x);
			const int64 right = std::clamp<int64>(static_cast<int64>(rect.x) + rect.w, 0, size.x);
			const int64 top = std::clamp<int64>(rect.y, 0, size.y);
			const int64 bottom = std::clamp<int64>(static_cast<int64>(rect.y) + rect.h, 0, size.y);
			return Rect{ static_cast<int32>(left), static_cast<int32>(top), static_cast<int32>(std::max<int64>(0, right - left)),
				static_cast<int32>(std::max<int64>(0, bottom - top)) };
		}
	}

	// After true the caller holds the mapping and must unmap it; after false nothing is left
	// mapped.
	bool D3D11Texture::mapStaging(ID3D11DeviceContext* context, const bool wait, D3D11_MAPPED_SUBRESOURCE& mapped)
	{
		// With the do-not-wait flag Map fails at once while the GPU still uses the staging copy,
		// instead of blocking until it is free.
		if (FAILED(context->Map(m_stagingTexture.Get(), 0, D3D11_MAP_WRITE, (wait ? 0 : D3D11_MAP_FLAG_DO_NOT_WAIT), &mapped)))
		{
			return false;
		}
		// The fills step by the mapped row pitch and write up to a full row of pixels, so a
		// shorter pitch would make rows overlap.
		if ((mapped.pData == nullptr) || (mapped.RowPitch < static_cast<UINT>(m_size.x) * m_format.pixelSize()))
		{
			context->Unmap(m_stagingTexture.Get(), 0);
			return false;
		}
		return true;
	}

	// Writes rows into the staging copy, then copies the changed area to the sampled texture.
	// Other levels are not touched; generateMips has to follow where they matter.
	bool D3D11Texture::fill(ID3D11DeviceContext* context, const void* data, const uint32 stride, const Rect* rect, const bool wait)
	{
		if ((m_type != D3D11TextureType::Dynamic) || (not m_initialized) || (data == nullptr))
		{
			return false;
		}
		const uint32 pixelSize = m_format.pixelSize();
		D3D11_MAPPED_SUBRESOURCE mapped;
		if (not mapStaging(context, wait, mapped))
		{
			return false;
		}
		const Rect area = (rect ? Clamp(*rect, m_size) : Rect{ 0, 0, m_size.x, m_size.y });
		const bool rgba8 = ((m_format == TextureFormat::R8G8B8A8_Unorm) || (m_format == TextureFormat::R8G8B8A8_Unorm_SRGB));
		if (not rgba8)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"DynamicTexture image fill for {0} is not yet implemented", m_format.name()));
		}
		else
		{
			const auto* source = static_cast<const uint8*>(data);
			auto* destination = static_cast<uint8*>(mapped.pData);
			const size_t rowBytes = (static_cast<size_t>(area.w) * pixelSize);
			for (int32 y = area.y; y < (area.y + area.h); ++y)
			{
				// Source and destination use the same x and y, so data is laid out as the whole
				// texture and not as the rectangle alone. For a rectangle at (2, 3) with 4-byte
				// pixels, the first byte read is at 3 * stride + 8. The destination steps by the
				// driver's row pitch, which may be larger than the stride.
				std::memcpy(destination + static_cast<size_t>(y) * mapped.RowPitch + static_cast<size_t>(area.x) * pixelSize,
					source + static_cast<size_t>(y) * stride + static_cast<size_t>(area.x) * pixelSize, std::min<size_t>(rowBytes, stride));
			}
		}
		// Unmapped before the copy, because the GPU cannot copy from a resource that is still
		// mapped.
		context->Unmap(m_stagingTexture.Get(), 0);
		// A rectangle wholly outside the texture counts as a successful fill, and no copy is
		// issued for it.
		if ((area.w <= 0) || (area.h <= 0))
		{
			return true;
		}
		return copyStagingToTexture(context, (rect ? &area : nullptr));
	}

	bool D3D11Texture::fill(ID3D11DeviceContext* context, const ColorF& color, const Rect* rect, const bool wait)
	{
		if ((m_type != D3D11TextureType::Dynamic) || (not m_initialized))
		{
			return false;
		}
		D3D11_MAPPED_SUBRESOURCE mapped;
		if (not mapStaging(context, wait, mapped))
		{
			return false;
		}
		// One pixel of the colour in the format's layout; the formats without a colour rule (the packed
		// ones log that they are not implemented) leave the staging copy as it was.
		const Array<uint8> pixel = detail::MakeTextureColorData(Point{ 1, 1 }, color, m_format);
		const bool writes = (m_format == TextureFormat::R8G8B8A8_Unorm) || (m_format == TextureFormat::R8G8B8A8_Unorm_SRGB)
			|| (m_format == TextureFormat::R16G16_Float) || (m_format == TextureFormat::R32_Float)
			|| (m_format == TextureFormat::R16G16B16A16_Float) || (m_format == TextureFormat::R32G32_Float)
			|| (m_format == TextureFormat::R32G32B32A32_Float);
		const Rect area = (rect ? Clamp(*rect, m_size) : Rect{ 0, 0, m_size.x, m_size.y });
		// The size check keeps the pixel steps below in line with the format; an unequal size
		// would shift every pixel after the first.
		if (writes && (pixel.size() == m_format.pixelSize()))
		{
			auto* destination = static_cast<uint8*>(mapped.pData);
			for (int32 y = area.y; y < (area.y + area.h); ++y)
			{
				uint8* row = (destination + static_cast<size_t>(y) * mapped.RowPitch);
				for (int32 x = area.x; x < (area.x + area.w); ++x)
				{
					std::memcpy(row + static_cast<size_t>(x) * pixel.size(), pixel.data(), pixel.size());
				}
			}
		}
		context->Unmap(m_stagingTexture.Get(), 0);
		// The staging copy holds every earlier fill too, so the whole of it goes over.
		return copyStagingToTexture(context, nullptr);
	}

	void D3D11Texture::clearRT(ID3D11DeviceContext* context, const ColorF& color)
	{
		// Tests the view and not m_initialized, since the view is what gets cleared. For a
		// multisample texture this clears the 4x surface, and the resolve target keeps its old
		// content until resolveMSRT.
		if (((m_type != D3D11TextureType::Render) && (m_type != D3D11TextureType::MSRender)) || !m_renderTargetView)
		{
			return;
		}
		const FLOAT c[4] = { static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b), static_cast<float>(color.a) };
		context->ClearRenderTargetView(m_renderTargetView.Get(), c);
		if (m_depthStencilView)
		{
			// Only depth is cleared, to 0, as the 32-bit float depth format has no stencil part.
			context->ClearDepthStencilView(m_depthStencilView.Get(), D3D11_CLEAR_DEPTH, 0.0f, 0);
		}
	}

	void D3D11Texture::generateMips(ID3D11DeviceContext* context)
	{
		if (m_hasMipMap && m_initialized)
		{
			context->GenerateMips(m_shaderResourceView.Get());
		}
	}

	void D3D11Texture::resolveMSRT(ID3D11DeviceContext* context)
	{
		if ((m_type == D3D11TextureType::MSRender) && m_initialized)
		{
			// Averages the samples into level 0 of the sampled texture. Lower levels still show
			// the old content, so generateMips belongs after this call.
			context->ResolveSubresource(m_texture.Get(), 0, m_multisampledTexture.Get(), 0, static_cast<DXGI_FORMAT>(m_format.DXGIFormat()));
		}
	}

	// Checks that the texture can be read as asked and queues a copy of level 0 to the staging
	// texture; true means endRead may map it. A multisample texture is read from its resolve
	// target, so the result is what was last resolved.
	bool D3D11Texture::beginRead(ID3D11Device* device, ID3D11DeviceContext* context, const bool formatMatches, const StringView output)
	{
		if (((m_type != D3D11TextureType::Render) && (m_type != D3D11TextureType::MSRender)) || (not m_initialized))
		{
			return false;
		}
		if (not formatMatches)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"D3D11Texture::readRT(): {} is not supported in this format", output));
			return false;
		}
		// Made on the first read and kept for later ones. It has CPU read access, unlike the
		// writable staging copy of a dynamic texture, which the type check above keeps out of
		// here.
		if (!m_stagingTexture)
		{
			D3D11_TEXTURE2D_DESC staging = Describe(m_size, m_format, 1, 1, D3D11_USAGE_STAGING, 0, 0);
			staging.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
			if (FAILED(device->CreateTexture2D(&staging, nullptr, m_stagingTexture.ReleaseAndGetAddressOf())))
			{
				return false;
			}
		}
		context->CopySubresourceRegion(m_stagingTexture.Get(), 0, 0, 0, 0, m_texture.Get(), 0, nullptr);
		return true;
	}

	void D3D11Texture::endRead(ID3D11DeviceContext* context, void* out, const uint32 elementSize)
	{
		D3D11_MAPPED_SUBRESOURCE mapped;
		// Without the do-not-wait flag this blocks until the GPU has finished the copy queued by
		// beginRead.
		if (FAILED(context->Map(m_stagingTexture.Get(), 0, D3D11_MAP_READ, 0, &mapped)))
		{
			return;
		}
		if (mapped.pData == nullptr)
		{
			context->Unmap(m_stagingTexture.Get(), 0);
			return;
		}
		const size_t rowBytes = (static_cast<size_t>(m_size.x) * elementSize);
		// The output has no gaps between rows, but the driver may pad its own. At 100 pixels of 4
		// bytes a row is 400 bytes; if the pitch is 512, row y is read at 512 * y and written at
		// 400 * y. Equal sizes allow a single copy.
		if (mapped.RowPitch == rowBytes)
		{
			std::memcpy(out, mapped.pData, rowBytes * static_cast<size_t>(m_size.y));
		}
		else
		{
			for (int32 y = 0; y < m_size.y; ++y)
			{
				std::memcpy(static_cast<uint8*>(out) + rowBytes * static_cast<size_t>(y),
					static_cast<const uint8*>(mapped.pData) + static_cast<size_t>(mapped.RowPitch) * static_cast<size_t>(y), rowBytes);
			}
		}
		context->Unmap(m_stagingTexture.Get(), 0);
	}

	// The element must be exactly as large as one pixel of the format, because endRead copies raw
	// bytes without conversion. Each readRT for a grid passes the matching pair, such as Float2
	// with the two-channel 32-bit float format.
	template <class Element>
	void D3D11Texture::readGrid(ID3D11Device* device, ID3D11DeviceContext* context, Grid<Element>& grid, const TextureFormat& format, const StringView output)
	{
		if (beginRead(device, context, (m_format == format), output))
		{
			// Resized before the map: a failed map leaves a grid of the texture's size.
			grid.resize(static_cast<size_t>(m_size.x), static_cast<size_t>(m_size.y));
			endRead(context, grid.data(), sizeof(Element));
		}
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Grid<Float4>& grid)
	{
		readGrid(device, context, grid, TextureFormat::R32G32B32A32_Float, U"Grid<Float4>");
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Grid<Float2>& grid)
	{
		readGrid(device, context, grid, TextureFormat::R32G32_Float, U"Grid<Float2>");
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Grid<float>& grid)
	{
		readGrid(device, context, grid, TextureFormat::R32_Float, U"Grid<float>");
	}

	void D3D11Texture::readRT(ID3D11Device* device, ID3D11DeviceContext* context, Image& image)
	{
		// Both formats store 4 bytes per pixel and the bytes are copied as they are, so sRGB
		// content stays encoded.
		const bool rgba8 = ((m_format == TextureFormat::R8G8B8A8_Unorm) || (m_format == TextureFormat::R8G8B8A8_Unorm_SRGB));
		if (beginRead(device, context, rgba8, U"Image"))
		{
			image.resize(m_size);
			endRead(context, image.data(), 4);
		}
	}
}
