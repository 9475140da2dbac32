/*
 * Creates, fills, clears, resolves and reads back 2D textures through OpenGL 4. The constructors
 * without explicit mipmaps get their sampled texture from allocate(); render targets then add a
 * framebuffer and, on request, a depth texture. A multisampled target draws into a separate
 * 4-sample texture, and resolveMSRT() has to copy that into the sampled one before readRT() or
 * sampling sees the result. Creation stops at the first part that fails, leaving the object
 * uninitialized and what was already made to the destructor. The texture's type decides which
 * later operations have an effect.
 */
#include "graphics/gl4/GL4Texture.hpp"
#include <GL/glew.h>
#include "base/Format.hpp"
#include "kernel/EngineInstance.hpp"
#include "base/Log.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/GL4RenderStates.hpp"
#include "graphics/detail/TextureColorData.hpp"
#include "image/Image.hpp"

namespace qrv
{
	namespace
	{
		// Both formats have the same four-byte layout, so they can share the code that moves raw
		// Image pixels.
		[[nodiscard]]
		bool IsR8G8B8A8(const TextureFormat& format) noexcept
		{
			return ((format == TextureFormat::R8G8B8A8_Unorm) || (format == TextureFormat::R8G8B8A8_Unorm_SRGB));
		}

		void LogImageFillNotImplemented(const TextureFormat& format)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"DynamicTexture image fill for {0} is not yet implemented", format.name()));
		}

		// Rows are uploaded and read tightly packed, whatever their width.
		void SetTightPacking()
		{
			// GL's default alignment is 4, which would take a three-byte row as padded to four.
			// The setting belongs to the context, not to a texture, so it is made again before
			// pixel transfers instead of being relied on.
			glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
			glPixelStorei(GL_PACK_ALIGNMENT, 1);
		}
	}

	// ---- Construction -------------------------------------------------------------------------------

	GL4Texture::GL4Texture(const Image& image, const Array<Image>& mipmaps, const TextureDesc desc)
		: m_size{ image.size() }
		, m_format{ detail::ImageTextureFormat(desc) }
		, m_desc{ desc }
		, m_type{ TextureType::Default }
		, m_hasMipMap{ true }
	{
		(void)CheckOpenGLError();
		SetTightPacking();
		glGenTextures(1, &m_texture);
		glBindTexture(GL_TEXTURE_2D, m_texture);
		glTexImage2D(GL_TEXTURE_2D, 0, m_format.GLInternalFormat(), m_size.x, m_size.y, 0,
			m_format.GLFormat(), m_format.GLType(), image.data());

		// The base image is level 0, so mipmaps[0] becomes level 1. GL needs each level to be half
		// the size of the one before, rounded down but at least 1: a 256x128 image is followed by
		// 128x64.
		for (size_t i = 0; i < mipmaps.size(); ++i)
		{
			const Image& mip = mipmaps[i];
			glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), m_format.GLInternalFormat(), mip.width(), mip.height(), 0,
				m_format.GLFormat(), m_format.GLType(), mip.data());
		}

		// With three mipmap images the levels are 0 to 3 and the maximum is 3. GL's default
		// maximum is 1000, which would make a chain that stops before 1x1 incomplete for mipmapped
		// sampling.
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(mipmaps.size()));
		// The error queue was emptied on entry, so an error found here comes from this texture's
		// own calls.
		m_initialized = (not CheckOpenGLError());
	}

	GL4Texture::GL4Texture(const Image& image, const TextureDesc desc)
		: m_size{ image.size() }
		, m_format{ detail::ImageTextureFormat(desc) }
		, m_desc{ desc }
		, m_type{ TextureType::Default }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		m_initialized = allocate(image.data());
	}

	GL4Texture::GL4Texture(Dynamic, const Point& size, const void* data, const uint32, const TextureFormat& format, const TextureDesc desc)
		: m_size{ size }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::Dynamic }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		// A format with no pixel size cannot describe the caller's data, so the texture gets
		// storage with undefined contents instead.
		m_initialized = allocate(uploadable() ? data : nullptr);
	}

	GL4Texture::GL4Texture(Render, const Point& size, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ size }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::Render }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		// Returning before any GL call leaves all object names at 0 and the texture uninitialized.
		if (format == TextureFormat::Unknown)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat `{}` is not supported in RenderTexture", format.name()));
			return;
		}

		makeRenderTarget(nullptr, hasDepth);
	}

	GL4Texture::GL4Texture(Render, const Image& image, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ image.size() }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::Render }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		// Image pixels go to GL as they are, four bytes each, so only the two formats with that
		// layout are accepted.
		if (not IsR8G8B8A8(format))
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat `{}` is not supported in RenderTexture(const Image&)", format.name()));
			return;
		}

		makeRenderTarget(image.data(), hasDepth);
	}

	// The three grid constructors hand the grid's memory straight to GL without conversion. Each
	// therefore accepts just the format whose channels match its element: one, two or four 32-bit
	// floats. With another format GL would read the wrong number of bytes per pixel.
	GL4Texture::GL4Texture(Render, const Grid<float>& grid, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::Render }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		if (format != TextureFormat::R32_Float)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat `{}` is not supported in RenderTexture(const Grid<float>&)", format.name()));
			return;
		}

		makeRenderTarget(grid.data(), hasDepth);
	}

	GL4Texture::GL4Texture(Render, const Grid<Float2>& grid, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::Render }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		if (format != TextureFormat::R32G32_Float)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat `{}` is not supported in RenderTexture(const Grid<Float2>&)", format.name()));
			return;
		}

		makeRenderTarget(grid.data(), hasDepth);
	}

	GL4Texture::GL4Texture(Render, const Grid<Float4>& grid, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ static_cast<int32>(grid.width()), static_cast<int32>(grid.height()) }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::Render }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		if (format != TextureFormat::R32G32B32A32_Float)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat `{}` is not supported in RenderTexture(const Grid<Float4>&)", format.name()));
			return;
		}

		makeRenderTarget(grid.data(), hasDepth);
	}

	// Builds two colour surfaces of the same size and format: the 4-sample texture that is drawn
	// into through m_frameBuffer, and the ordinary m_texture behind m_resolvedFrameBuffer that
	// receives the resolved pixels. Depth, if asked for, belongs to the first.
	GL4Texture::GL4Texture(MSRender, const Point& size, const TextureFormat& format, const TextureDesc desc, const bool hasDepth)
		: m_size{ size }
		, m_format{ format }
		, m_desc{ desc }
		, m_type{ TextureType::MSRender }
		, m_hasMipMap{ detail::IsMipped(desc) }
	{
		const auto refuse = [&]()
			{
				LogToEngine(LogLevel::Fail, Fmt(U"TextureFormat `{}` is not supported in MSRenderTexture", format.name()));
			};

		if (format == TextureFormat::Unknown)
		{
			refuse();
			return;
		}

		(void)CheckOpenGLError();
		glGenTextures(1, &m_multiSampledTexture);
		glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_multiSampledTexture);
		glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, m_format.GLInternalFormat(), m_size.x, m_size.y, GL_FALSE);
		glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);

		glGenFramebuffers(1, &m_frameBuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, m_multiSampledTexture, 0);

		// This is where a format that cannot be rendered to with 4 samples shows up. The two
		// objects made so far stay in their members for the destructor.
		if (not boundFrameBufferComplete())
		{
			refuse();
			return;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		// Makes the single-sample texture, with mipmap levels if the description has them. It
		// starts without contents until resolveMSRT() writes level 0.
		if (not allocate(nullptr))
		{
			return;
		}

		glGenFramebuffers(1, &m_resolvedFrameBuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, m_resolvedFrameBuffer);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);

		if (not boundFrameBufferComplete())
		{
			return;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		if (hasDepth && (not initDepth()))
		{
			return;
		}

		m_initialized = (not CheckOpenGLError());
	}

	// Every GL object goes while the context that owns them is still current.
	GL4Texture::~GL4Texture()
	{
		// Names start at 0 and are set only when GL makes the object, so a texture whose creation
		// stopped halfway is released by the same checks.
		if (m_depthTexture)
		{
			glDeleteTextures(1, &m_depthTexture);
		}

		if (m_resolvedFrameBuffer)
		{
			glDeleteFramebuffers(1, &m_resolvedFrameBuffer);
		}

		if (m_multiSampledTexture)
		{
			glDeleteTextures(1, &m_multiSampledTexture);
		}

		if (m_frameBuffer)
		{
			glDeleteFramebuffers(1, &m_frameBuffer);
		}

		if (m_texture)
		{
			glDeleteTextures(1, &m_texture);
		}
	}

	// The packed 11-11-10 format's CPU data is one 32-bit word a pixel, which the table's transfer
	// type now reads; every other format's data already has pixelSize bytes a pixel.
	bool GL4Texture::uploadable() const
	{
		return (m_format.pixelSize() != 0);
	}

	bool GL4Texture::allocate(const void* level0)
	{
		// What GL reports from here on is this texture's: a size or a format it refuses, or no
		// memory for it.
		(void)CheckOpenGLError();
		SetTightPacking();
		glGenTextures(1, &m_texture);
		glBindTexture(GL_TEXTURE_2D, m_texture);
		glTexImage2D(GL_TEXTURE_2D, 0, m_format.GLInternalFormat(), m_size.x, m_size.y, 0,
			m_format.GLFormat(), m_format.GLType(), level0);

		if (m_hasMipMap)
		{
			// Levels count from 0, so a chain of 9 levels ends at level 8.
			const uint32 levels = detail::CalculateMipCount(static_cast<uint32>(m_size.x), static_cast<uint32>(m_size.y));
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels - 1));
			// Builds the smaller levels from level 0, so it has to come after the upload. With a
			// null level0 this only gives the levels storage, and their contents are undefined.
			glGenerateMipmap(GL_TEXTURE_2D);
		}
		else
		{
			// Only level 0 exists. Under GL's default maximum of 1000 the texture would be
			// incomplete for a filter that uses mipmaps.
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
		}

		return (not CheckOpenGLError());
	}

	// Finishes a single-sample render target: texture first, then the framebuffer around it, then
	// depth. m_initialized is set on the last line only, so each early return leaves the object
	// unusable but still destructible.
	void GL4Texture::makeRenderTarget(const void* level0, const bool hasDepth)
	{
		if (not allocate(level0))
		{
			return;
		}

		glGenFramebuffers(1, &m_frameBuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);

		if (not boundFrameBufferComplete())
		{
			return;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		if (hasDepth && (not initDepth()))
		{
			return;
		}

		// allocate() has already checked its own errors, so this covers the framebuffer and depth
		// calls made since.
		m_initialized = (not CheckOpenGLError());
	}

	// An incomplete framebuffer is unbound, and what GL reported on the way (a refused size or
	// format) is logged here, where it happened.
	bool GL4Texture::boundFrameBufferComplete()
	{
		if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
		{
			return true;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		(void)CheckOpenGLError();
		return false;
	}

	// Adds a depth texture to m_frameBuffer, which must already have its colour attachment. The
	// texture is as large as the colour one and is kept in m_depthTexture even if the framebuffer
	// turns out incomplete, so that the destructor frees it.
	bool GL4Texture::initDepth()
	{
		glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
		glGenTextures(1, &m_depthTexture);

		if (m_type == TextureType::MSRender)
		{
			glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, m_depthTexture);
			// The sample count and the GL_FALSE for fixed sample locations repeat those of the
			// colour texture; attachments that differ in either make the framebuffer incomplete.
			glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, 4, GL_DEPTH_COMPONENT32, m_size.x, m_size.y, GL_FALSE);
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D_MULTISAMPLE, m_depthTexture, 0);
		}
		else
		{
			glBindTexture(GL_TEXTURE_2D, m_depthTexture);
			glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, m_size.x, m_size.y, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
			glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
			glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depthTexture, 0);
		}

		if (not boundFrameBufferComplete())
		{
			LogToEngine(LogLevel::Fail, U"glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE");
			return false;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		// Set only after the completeness check, because clearRT() uses it to decide whether there
		// is a depth buffer to clear.
		m_hasDepth = true;
		return true;
	}

	// ---- Filling ------------------------------------------------------------------------------------

	bool GL4Texture::fill(const ColorF& color, bool)
	{
		if (m_type != TextureType::Dynamic)
		{
			return false;
		}

		// Builds a whole texture's worth of pixels in the texture's own format, so the upload
		// below can use that format's transfer type. An empty result means there is nothing to
		// upload and the fill fails.
		const Array<uint8> data = detail::MakeTextureColorData(m_size, color, m_format);

		if (data.empty())
		{
			return false;
		}

		SetTightPacking();
		glBindTexture(GL_TEXTURE_2D, m_texture);
		// Replaces level 0 only. Smaller levels keep their old contents until generateMips() is
		// called.
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.x, m_size.y, m_format.GLFormat(), m_format.GLType(), data.data());
		return true;
	}

	bool GL4Texture::fill(const void* data, uint32, bool)
	{
		if (m_type != TextureType::Dynamic)
		{
			return false;
		}

		if (not IsR8G8B8A8(m_format))
		{
			LogImageFillNotImplemented(m_format);
			return false;
		}

		SetTightPacking();
		glBindTexture(GL_TEXTURE_2D, m_texture);
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, data);
		return true;
	}

	bool GL4Texture::fillRegion(const ColorF& color, const Rect& rect)
	{
		if (m_type != TextureType::Dynamic)
		{
			return false;
		}

		// The rectangle must lie wholly inside the texture; it is refused, not clipped. In a
		// texture 64 wide, x = 60 with w = 4 ends at 64 and passes, while w = 5 is refused.
		if ((rect.x < 0) || (rect.y < 0) || ((rect.x + rect.w) > m_size.x) || ((rect.y + rect.h) > m_size.y))
		{
			return false;
		}

		const Array<uint8> data = detail::MakeTextureColorData(Point{ rect.w, rect.h }, color, m_format);

		if (data.empty())
		{
			return false;
		}

		SetTightPacking();
		glBindTexture(GL_TEXTURE_2D, m_texture);
		glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, m_format.GLFormat(), m_format.GLType(), data.data());
		return true;
	}

	// `data` is the start of a full-texture image, not of the region: the rectangle picks the same
	// area out of the source as it overwrites in the texture. `stride` is the source's row length
	// in bytes.
	bool GL4Texture::fillRegion(const void* data, const uint32 stride, const Rect& rect, bool)
	{
		if (m_type != TextureType::Dynamic)
		{
			return false;
		}

		if (not IsR8G8B8A8(m_format))
		{
			LogImageFillNotImplemented(m_format);
			return false;
		}

		if ((rect.x < 0) || (rect.y < 0) || (rect.w <= 0) || (rect.h <= 0)
			|| ((rect.x + rect.w) > m_size.x) || ((rect.y + rect.h) > m_size.y))
		{
			return false;
		}

		// The region's rows are gathered into a buffer without gaps, since the upload assumes
		// tight packing while source rows lie `stride` bytes apart.
		const size_t rowBytes = (static_cast<size_t>(rect.w) * 4);
		Array<uint8> packed(rowBytes * rect.h);
		const uint8* source = static_cast<const uint8*>(data);

		for (int32 row = 0; row < rect.h; ++row)
		{
			// For a rectangle at (2, 1) of size 3x2 and a stride of 40, the rows start at source
			// bytes 48 and 88, and their 12 bytes each land at 0 and 12 in the packed buffer.
			const uint8* from = source + static_cast<size_t>(rect.y + row) * stride + static_cast<size_t>(rect.x) * 4;
			std::copy_n(from, rowBytes, packed.data() + row * rowBytes);
		}

		SetTightPacking();
		glBindTexture(GL_TEXTURE_2D, m_texture);
		glTexSubImage2D(GL_TEXTURE_2D, 0, rect.x, rect.y, rect.w, rect.h, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
		return true;
	}

	// ---- Render targets -----------------------------------------------------------------------------

	void GL4Texture::clearRT(const ColorF& color)
	{
		if ((m_type != TextureType::Render) && (m_type != TextureType::MSRender))
		{
			return;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
		const ColorF c = (m_format.isSRGB() ? color.applySRGBCurve() : color);
		glClearColor(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a));

		if (m_hasDepth)
		{
			if (EngineInstance::IsActive())
			{
				// glClear leaves depth untouched while depth writes are off, so they are switched
				// on first. Going through the renderer's state object keeps its record of the
				// current state in step with GL. Without an active engine, or with another
				// renderer, the depth state stays as it is.
				if (auto* renderer = dynamic_cast<CRenderer_GL4*>(MORVANE_ENGINE(Renderer)))
				{
					// 7 is "greater or equal" in the Direct3D 11 numbering, so the packed value is
					// 1 | (1 << 8) | (7 << 16) = 0x070101.
					renderer->getDepthStencilState().set(detail::MakeDepthStencilState(true, true, 7));
				}
			}

			// Matches the comparison set above: 0.0 is the farthest depth, and larger values win.
			glClearDepth(0.0);
			glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
		}
		else
		{
			glClear(GL_COLOR_BUFFER_BIT);
		}
	}

	void GL4Texture::generateMips()
	{
		// Default textures have their levels from construction and cannot be filled later. A
		// texture without mipmaps has its maximum level fixed at 0.
		if ((m_type == TextureType::Default) || (not m_hasMipMap))
		{
			return;
		}

		glBindTexture(GL_TEXTURE_2D, m_texture);
		glGenerateMipmap(GL_TEXTURE_2D);
	}

	void GL4Texture::resolveMSRT()
	{
		if (m_type != TextureType::MSRender)
		{
			return;
		}

		glBindFramebuffer(GL_READ_FRAMEBUFFER, m_frameBuffer);
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolvedFrameBuffer);
		// Averages the samples into level 0 of m_texture. GL requires source and destination
		// rectangles of equal size when resolving, and both surfaces share m_size and m_format.
		// Smaller levels need generateMips() afterwards.
		glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
	}

	// `out` must have room for the whole texture in m_format, tightly packed, so callers check the
	// format and resize first. Rows come out in the order in which uploads take them.
	void GL4Texture::readPixels(void* out)
	{
		SetTightPacking();
		// Pixels cannot be read from a multisampled framebuffer, so the resolved copy is read; it
		// is only as recent as the last resolveMSRT().
		glBindFramebuffer(GL_FRAMEBUFFER, ((m_type == TextureType::MSRender) ? m_resolvedFrameBuffer : m_frameBuffer));
		glReadPixels(0, 0, m_size.x, m_size.y, m_format.GLFormat(), m_format.GLType(), out);
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	void GL4Texture::readRT(Grid<Float4>& grid)
	{
		// Only render textures are read back; any other texture leaves the output as it is, silently.
		if ((m_type != TextureType::Render) && (m_type != TextureType::MSRender))
		{
			return;
		}

		// One grid element has to match one pixel exactly, 16 bytes here, because readPixels()
		// writes in the texture's own format. On a mismatch the grid keeps its size and contents.
		if (m_format != TextureFormat::R32G32B32A32_Float)
		{
			LogToEngine(LogLevel::Fail, U"GL4Texture::readRT(): Grid<Float4> is not supported in this format");
			return;
		}

		grid.resize(static_cast<size_t>(m_size.x), static_cast<size_t>(m_size.y));
		readPixels(grid.data());
	}

	void GL4Texture::readRT(Grid<Float2>& grid)
	{
		if ((m_type != TextureType::Render) && (m_type != TextureType::MSRender))
		{
			return;
		}

		if (m_format != TextureFormat::R32G32_Float)
		{
			LogToEngine(LogLevel::Fail, U"GL4Texture::readRT(): Grid<Float2> is not supported in this format");
			return;
		}

		// Resizing comes before data() is taken, since it may move the storage.
		grid.resize(static_cast<size_t>(m_size.x), static_cast<size_t>(m_size.y));
		readPixels(grid.data());
	}

	void GL4Texture::readRT(Grid<float>& grid)
	{
		if ((m_type != TextureType::Render) && (m_type != TextureType::MSRender))
		{
			return;
		}

		if (m_format != TextureFormat::R32_Float)
		{
			LogToEngine(LogLevel::Fail, U"GL4Texture::readRT(): Grid<float> is not supported in this format");
			return;
		}

		grid.resize(static_cast<size_t>(m_size.x), static_cast<size_t>(m_size.y));
		readPixels(grid.data());
	}

	void GL4Texture::readRT(Image& image)
	{
		if ((m_type != TextureType::Render) && (m_type != TextureType::MSRender))
		{
			return;
		}

		// Image holds four bytes a pixel, so both the plain and the sRGB variant can be copied
		// into it, with no conversion between them.
		if (not IsR8G8B8A8(m_format))
		{
			LogToEngine(LogLevel::Fail, U"GL4Texture::readRT(): Image is not supported in this format");
			return;
		}

		image.resize(m_size);
		readPixels(image.data());
	}
}
