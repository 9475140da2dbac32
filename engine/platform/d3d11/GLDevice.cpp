/*
 * Implements the Direct3D 11 device interface on top of OpenGL 4.5: each creation call checks its
 * description, builds a COM-style object and turns it into GL names. The GL work runs either at
 * once or later: an object that must wait keeps a copy of its initial data and sits in a shared
 * list until makeAll() runs on a thread with a current context. make() remembers the outcome, so
 * the GL work of a waiting object is done one time. Calls that need an immediate answer from the
 * driver are handed to the installed owner thread. EnsureGL() has to succeed before GL entry
 * points are used.
 */
#include <SDL2/SDL.h>
#include <cstring>
#include <mutex>
#include <utility>
#include "platform/d3d11/GLObjects.hpp"
#include "platform/d3d11/ShaderContainer.hpp"

namespace qrv::d3d11::detail
{
	// Gives the sized internal format, the pixel layout and the component type for one DXGI
	// format. Packed formats use the _REV types because DXGI names components from the lowest bits
	// up, as those types do. A format outside the table yields an empty GLFormat, which the
	// creation calls recognise by internalFormat being 0 and refuse.
	GLFormat ToGLFormat(const DXGI_FORMAT format) noexcept
	{
		switch (format)
		{
		case DXGI_FORMAT_R32G32B32A32_FLOAT: return { GL_RGBA32F, GL_RGBA, GL_FLOAT };
		case DXGI_FORMAT_R32G32B32_FLOAT: return { GL_RGB32F, GL_RGB, GL_FLOAT };
		case DXGI_FORMAT_R16G16B16A16_FLOAT: return { GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT };
		case DXGI_FORMAT_R32G32_FLOAT: return { GL_RG32F, GL_RG, GL_FLOAT };
		case DXGI_FORMAT_R10G10B10A2_UNORM: return { GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV };
		case DXGI_FORMAT_R11G11B10_FLOAT: return { GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV };
		case DXGI_FORMAT_R8G8B8A8_UNORM: return { GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE };
		case DXGI_FORMAT_R8G8B8A8_UNORM_SRGB: return { GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE };
		case DXGI_FORMAT_R16G16_FLOAT: return { GL_RG16F, GL_RG, GL_HALF_FLOAT };
		case DXGI_FORMAT_R16G16_UNORM: return { GL_RG16, GL_RG, GL_UNSIGNED_SHORT };
		case DXGI_FORMAT_D32_FLOAT: return { GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT };
		case DXGI_FORMAT_R32_FLOAT: return { GL_R32F, GL_RED, GL_FLOAT };
		case DXGI_FORMAT_R32_UINT: return { GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT };
		default: return {};
		}
	}

	// Loads the GL entry points one time for the process and reports whether OpenGL 4.5 is there.
	// Needs a current context on the calling thread and returns false without one. A failed
	// attempt is not remembered, so a later call tries again.
	bool EnsureGL()
	{
		if (SDL_GL_GetCurrentContext() == nullptr)
		{
			return false;
		}
		// The mutex guards both the flag and glewInit, which writes global function pointers; two
		// threads with their own contexts may arrive here together.
		static std::mutex mutex;
		static bool loaded = false;
		const std::lock_guard lock{ mutex };
		if (!loaded)
		{
			// Set before glewInit so that GLEW loads every entry point it can find, even where a
			// core context does not list the extension in the old way.
			glewExperimental = GL_TRUE;
			const GLenum result = glewInit();
			// A core context answers the extension query glewInit makes with an error; drop it.
			while (glGetError() != GL_NO_ERROR) {}
			// GLEW loads the GL entry points before it looks for a GLX display; a context that
			// works but that GLX does not report (seen when another context on the same window was
			// made and deleted on another thread just before) leaves only the GLX extensions
			// unloaded, and this layer uses none of them.
			loaded = (((result == GLEW_OK) || (result == GLEW_ERROR_NO_GLX_DISPLAY)) && GLEW_VERSION_4_5);
		}
		return loaded;
	}

	// ---- The owner's thread ----------------------------------------------------------------------
	namespace
	{
		// Published with release and read with acquire, so a thread that sees the pointer also
		// sees the owner fully set up.
		std::atomic<IOwnerThread*> g_ownerThread{ nullptr };

		// The calling thread runs a call handed to it: what that call does stays here.
		thread_local bool t_runningHandedOver = false;

		// Live GL names, indexed by GLObjectKind. Atomic because objects may be made and released
		// on different threads.
		std::atomic<int64> g_glObjects[3];
	}

	bool ContextIsCurrent() noexcept
	{
		return (SDL_GL_GetCurrentContext() != nullptr);
	}

	// Returns the thread a GL call must be handed to, or null when the call should run right here:
	// no owner is installed, this thread is already running a handed-over call, or it has a
	// context of its own. The second case stops a handed-over call from being handed over again
	// without end.
	IOwnerThread* OwnerThreadToHandTo() noexcept
	{
		IOwnerThread* const owner = g_ownerThread.load(std::memory_order_acquire);
		if ((owner == nullptr) || t_runningHandedOver || ContextIsCurrent())
		{
			return nullptr;
		}
		return owner;
	}

	// Runs a call on behalf of another thread with the thread's flag raised, so
	// OwnerThreadToHandTo() answers null for everything the call does.
	void RunHandedOver(const std::function<void()>& call)
	{
		// Restores the earlier value rather than false, so a nested run does not lower the flag
		// for the outer one. Being a destructor, it also does so when the call throws.
		struct Running
		{
			const bool outer = std::exchange(t_runningHandedOver, true);

			~Running() { t_runningHandedOver = outer; }
		} running;

		call();
	}

	void CountGLObjectMade(const GLObjectKind kind) noexcept
	{
		++g_glObjects[static_cast<size_t>(kind)];
	}

	// Counts a deletion only where a context is current, since a GL delete cannot reach the object
	// without one. The count therefore follows the names GL holds, not the C++ objects.
	void CountGLObjectDeleted(const GLObjectKind kind) noexcept
	{
		if (ContextIsCurrent())
		{
			--g_glObjects[static_cast<size_t>(kind)];
		}
	}

	// ---- Made later ------------------------------------------------------------------------------
	HRESULT GLMadeLater::make() noexcept
	{
		if (waiting())
		{
			// Stands as the result if makeGL() throws, since the exception must not leave this
			// noexcept method.
			HRESULT result = E_OUTOFMEMORY;
			try
			{
				result = makeGL();
			}
			catch (...) {}
			// The result is written before the flag is cleared with release order. Turned round,
			// another thread could see the object as made and read a result that is not there yet.
			m_result = result;
			m_waiting.store(false, std::memory_order_release);
		}
		return m_result;
	}

	// Queues an object and takes a reference of its own, so the object outlives a caller that lets
	// go of it early. If push_back throws, the ComPtr gives that reference back.
	void GLWaitingObjects::add(IUnknown* object, GLMadeLater* madeLater)
	{
		object->AddRef();
		ComPtr<IUnknown> held;
		*held.GetAddressOf() = object;
		const std::lock_guard lock{ m_mutex };
		m_objects.push_back(Waiting{ std::move(held), madeLater });
		// Raised while the mutex is held, after the push, so a raised flag means there is an entry
		// to find.
		m_any.store(true, std::memory_order_release);
	}

	// Makes everything queued so far, in the order of creation. Must run on a thread with a
	// current context.
	void GLWaitingObjects::makeAll() noexcept
	{
		// Lets the common case of an empty list pass without taking the mutex. An object added
		// just after this test is picked up by the next call.
		if (not m_any.load(std::memory_order_acquire))
		{
			return;
		}
		// The list is swapped out under the lock and worked through without it, so other threads
		// can go on adding while GL is busy. The list's references drop when this vector goes
		// away, on this thread.
		std::vector<Waiting> objects;
		{
			const std::lock_guard lock{ m_mutex };
			objects.swap(m_objects);
			m_any.store(false, std::memory_order_relaxed);
		}
		for (Waiting& waiting : objects)
		{
			// Held by this list alone, nobody can reach it any more: it goes unmade.
			IUnknown* const object = waiting.object.Get();
			// AddRef returns the new count. An object held by the list alone goes from 1 to 2 and
			// is skipped; one that a caller or a view also holds goes from 2 to 3 and is made.
			if (object->AddRef() > 2)
			{
				(void)waiting.madeLater->make();
			}
			object->Release();
		}
	}

	void GLWaitingObjects::clear() noexcept
	{
		// Declared before the lock so that it is destroyed after it: the final releases run
		// destructors with the mutex already free.
		std::vector<Waiting> objects;
		const std::lock_guard lock{ m_mutex };
		objects.swap(m_objects);
		m_any.store(false, std::memory_order_relaxed);
	}

	namespace
	{
		// Size of a mip level, never below 1: a width of 5 gives 5, 2, 1 for levels 0 to 2, and
		// level 3 shifts to 0 and is raised to 1.
		[[nodiscard]] UINT LevelSize(const UINT size, const UINT level) noexcept
		{
			const UINT s = (size >> level);
			return ((s == 0) ? 1 : s);
		}

		// Counts the levels down to 1x1, with the longer side deciding: 8x2 goes to 4x1, 2x1 and
		// 1x1, which makes 4.
		[[nodiscard]] UINT FullLevelCount(UINT width, UINT height) noexcept
		{
			UINT levels = 1;
			while ((width > 1) || (height > 1))
			{
				width = ((width > 1) ? (width / 2) : 1);
				height = ((height > 1) ? (height / 2) : 1);
				++levels;
			}
			return levels;
		}

		// The GL work of an object starts from no error, so that its own check sees only its own.
		void ClearGLErrors() noexcept
		{
			while (glGetError() != GL_NO_ERROR) {}
		}
	}

	// Copies the caller's subresource data so that it can be uploaded after the creation call has
	// returned. rowBytes and rows give the bytes used per row and the number of rows for a level.
	// Levels without memory stay null and are skipped at upload.
	template <class RowBytes, class Rows>
	GLInitialData::GLInitialData(const D3D11_SUBRESOURCE_DATA* data, const UINT levels, RowBytes&& rowBytes, Rows&& rows)
		: m_levels(levels)
	{
		for (UINT level = 0; level < levels; ++level)
		{
			const D3D11_SUBRESOURCE_DATA& given = data[level];
			if (given.pSysMem == nullptr)
			{
				continue;
			}
			m_levels[level].SysMemPitch = given.SysMemPitch;
			m_levels[level].SysMemSlicePitch = given.SysMemSlicePitch;
			// The lower levels of a texture whose chain is generated point at the same rows as level 0,
			// which are more than any of them reads.
			UINT same = level;
			// Looks for an earlier level that starts at the same address with at least the same
			// pitch, which means its copy already covers this level. The rows are then shared
			// instead of copied again.
			for (UINT earlier = 0; earlier < level; ++earlier)
			{
				if ((data[earlier].pSysMem == given.pSysMem) && (data[earlier].SysMemPitch >= given.SysMemPitch))
				{
					same = earlier;
					break;
				}
			}
			if (same != level)
			{
				m_levels[level].pSysMem = m_levels[same].pSysMem;
				continue;
			}
			// The last row counts only with its used bytes, because the caller need not provide
			// padding after it. With 4 rows, a pitch of 32 and 16 bytes used, 3 * 32 + 16 = 112
			// bytes are read, not 128.
			const size_t size = ((static_cast<size_t>(rows(level)) - 1) * given.SysMemPitch + rowBytes(level));
			const auto* bytes = static_cast<const uint8*>(given.pSysMem);
			m_copies.emplace_back(bytes, (bytes + size));
			m_levels[level].pSysMem = m_copies.back().data();
		}
	}

	// ---- Objects ---------------------------------------------------------------------------------
	GLTexture2D::~GLTexture2D()
	{
		if (m_inUse) { glDeleteSync(m_inUse); }
		if (m_framebuffer) { glDeleteFramebuffers(1, &m_framebuffer); }
		if (m_name)
		{
			glDeleteTextures(1, &m_name);
			CountGLObjectDeleted(GLObjectKind::Texture);
		}
	}

	// Takes a copy because the caller's pointers are good only during the creation call. Nothing
	// is kept when there is no data, and makeGL() then passes null.
	void GLTexture2D::keepInitialData(const D3D11_SUBRESOURCE_DATA* data)
	{
		if (data == nullptr)
		{
			return;
		}
		const UINT pixelSize = FormatPixelSize(m_desc.Format);
		m_initialData = std::make_unique<GLInitialData>(data, m_desc.MipLevels,
			[&](const UINT level) { return static_cast<size_t>(LevelSize(m_desc.Width, level)) * pixelSize; },
			[&](const UINT level) { return LevelSize(m_desc.Height, level); });
	}

	// Moves the kept copy into a local, so its memory is freed on return whether or not the
	// creation worked.
	HRESULT GLTexture2D::makeGL()
	{
		const std::unique_ptr<GLInitialData> data = std::move(m_initialData);
		return makeGL(data ? data->get() : nullptr);
	}

	// Builds the texture from data that is valid now, either the caller's own or the kept copy. On
	// failure no GL name is left behind.
	HRESULT GLTexture2D::makeGL(const D3D11_SUBRESOURCE_DATA* initialData)
	{
		// A configured hook can refuse the creation before any GL call, and its failure code goes
		// straight to the caller.
		if (Config().textureCreationResult)
		{
			if (const HRESULT hr = Config().textureCreationResult(m_desc); FAILED(hr))
			{
				return hr;
			}
		}
		const UINT pixelSize = FormatPixelSize(m_desc.Format);
		if (isStaging())
		{
			// A staging texture lives in CPU memory only, with no GL name. It starts zeroed, and
			// rows are copied one by one because the source pitch may differ from rowPitch().
			m_cpu.assign(static_cast<size_t>(rowPitch()) * m_desc.Height, 0);
			if (initialData && initialData[0].pSysMem)
			{
				const uint8* source = static_cast<const uint8*>(initialData[0].pSysMem);
				for (UINT y = 0; y < m_desc.Height; ++y)
				{
					std::memcpy(m_cpu.data() + static_cast<size_t>(y) * rowPitch(),
						source + static_cast<size_t>(y) * initialData[0].SysMemPitch, rowPitch());
				}
			}
			return S_OK;
		}

		ClearGLErrors();
		const GLFormat gl = ToGLFormat(m_desc.Format);
		glCreateTextures(target(), 1, &m_name);
		if (m_name)
		{
			CountGLObjectMade(GLObjectKind::Texture);
		}
		if (isMultisampled())
		{
			glTextureStorage2DMultisample(m_name, static_cast<GLsizei>(m_desc.SampleDesc.Count), gl.internalFormat,
				static_cast<GLsizei>(m_desc.Width), static_cast<GLsizei>(m_desc.Height), GL_FALSE);
		}
		else
		{
			glTextureStorage2D(m_name, static_cast<GLsizei>(m_desc.MipLevels), gl.internalFormat,
				static_cast<GLsizei>(m_desc.Width), static_cast<GLsizei>(m_desc.Height));
			// Limits sampling to the levels that were allocated.
			glTextureParameteri(m_name, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_desc.MipLevels - 1));
			if (initialData)
			{
				for (UINT level = 0; level < m_desc.MipLevels; ++level)
				{
					const D3D11_SUBRESOURCE_DATA& data = initialData[level];
					if (data.pSysMem == nullptr)
					{
						continue;
					}
					// GL counts the row length in pixels and Direct3D in bytes: a pitch of 1024
					// with 4-byte pixels becomes 256. This lets padded rows upload without being
					// repacked first.
					glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pixelSize ? (data.SysMemPitch / pixelSize) : 0));
					glTextureSubImage2D(m_name, static_cast<GLint>(level), 0, 0,
						static_cast<GLsizei>(LevelSize(m_desc.Width, level)), static_cast<GLsizei>(LevelSize(m_desc.Height, level)),
						gl.format, gl.type, data.pSysMem);
				}
				// The row length is context state, so it goes back to 0; otherwise later uploads
				// would step through their rows with this texture's pitch.
				glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
			}
		}
		// One check covers storage and uploads together. ClearGLErrors() ran first, so an error
		// found here comes from this texture.
		if ((m_name == 0) || (glGetError() != GL_NO_ERROR))
		{
			if (m_name)
			{
				glDeleteTextures(1, &m_name);
				CountGLObjectDeleted(GLObjectKind::Texture);
				m_name = 0;
			}
			return E_OUTOFMEMORY;
		}
		return S_OK;
	}

	// Puts a fence after the commands issued so far. An older fence is dropped because the new
	// one, being later in the same command stream, covers its work as well.
	void GLTexture2D::markInUse()
	{
		if (m_inUse)
		{
			glDeleteSync(m_inUse);
		}
		m_inUse = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
	}

	// Returns true once the GPU is done with the commands before the fence, or if there was no
	// fence. With wait false it only asks and returns false while work is pending; with wait true
	// it blocks until the end.
	bool GLTexture2D::finishUse(const bool wait)
	{
		if (m_inUse == nullptr)
		{
			return true;
		}
		if (not wait)
		{
			// The zero timeout makes this a poll. The flush bit matters: without it the fence
			// could sit unsent in the command queue and repeated polling would never see it
			// signal. The configuration switch makes a poll report pending work whatever the fence
			// says.
			if (Config().stagingCopiesPending || (glClientWaitSync(m_inUse, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED))
			{
				return false;
			}
		}
		else
		{
			constexpr GLuint64 OneSecond = 1'000'000'000;
			// Waits in steps of one second and repeats only on a timeout. Any other answer, a
			// failed wait included, ends the loop, so it cannot spin on an error.
			while (glClientWaitSync(m_inUse, GL_SYNC_FLUSH_COMMANDS_BIT, OneSecond) == GL_TIMEOUT_EXPIRED) {}
		}
		glDeleteSync(m_inUse);
		m_inUse = nullptr;
		return true;
	}

	// Made on first request and kept until the texture goes. It shows level 0 only, and stays 0
	// for a texture without a GL name, such as a staging one.
	GLuint GLTexture2D::framebuffer()
	{
		if ((m_framebuffer == 0) && m_name)
		{
			glCreateFramebuffers(1, &m_framebuffer);
			const GLenum attachment = ((m_desc.Format == DXGI_FORMAT_D32_FLOAT) ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0);
			glNamedFramebufferTexture(m_framebuffer, attachment, m_name, 0);
		}
		return m_framebuffer;
	}

	GLBuffer::~GLBuffer()
	{
		if (m_name)
		{
			glDeleteBuffers(1, &m_name);
			CountGLObjectDeleted(GLObjectKind::Buffer);
		}
	}

	// Copies ByteWidth bytes, so the caller's block must be at least that long. The separate flag
	// records that data was given.
	void GLBuffer::keepInitialData(const void* data)
	{
		if (data)
		{
			const auto* bytes = static_cast<const uint8*>(data);
			m_initialData.assign(bytes, (bytes + m_desc.ByteWidth));
			m_hasInitialData = true;
		}
	}

	// The move empties the member, so the copy is freed as soon as the upload is over.
	HRESULT GLBuffer::makeGL()
	{
		const std::vector<uint8> data = std::move(m_initialData);
		return makeGL(m_hasInitialData ? data.data() : nullptr);
	}

	// Same order as for a texture: the hook first, then CPU memory for staging, then GL. A staging
	// buffer without data starts zeroed, while a GL buffer created with null data has undefined
	// contents.
	HRESULT GLBuffer::makeGL(const void* data)
	{
		if (Config().bufferCreationResult)
		{
			if (const HRESULT hr = Config().bufferCreationResult(m_desc); FAILED(hr))
			{
				return hr;
			}
		}
		if (isStaging())
		{
			m_cpu.assign(m_desc.ByteWidth, 0);
			if (data) { std::memcpy(m_cpu.data(), data, m_desc.ByteWidth); }
			return S_OK;
		}
		ClearGLErrors();
		glCreateBuffers(1, &m_name);
		if (m_name == 0)
		{
			return E_OUTOFMEMORY;
		}
		CountGLObjectMade(GLObjectKind::Buffer);
		const GLenum usage = ((m_desc.Usage == D3D11_USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
		glNamedBufferData(m_name, m_desc.ByteWidth, data, usage);
		if (glGetError() != GL_NO_ERROR)
		{
			glDeleteBuffers(1, &m_name);
			CountGLObjectDeleted(GLObjectKind::Buffer);
			m_name = 0;
			return E_OUTOFMEMORY;
		}
		return S_OK;
	}

	GLShaderResourceView::~GLShaderResourceView() = default;

	void GLShaderResourceView::GetResource(ID3D11Resource** resource) const
	{
		*resource = m_texture.Get();
		if (*resource) { (*resource)->AddRef(); }
	}

	GLRenderTargetView::~GLRenderTargetView()
	{
		if (m_framebuffer) { glDeleteFramebuffers(1, &m_framebuffer); }
	}

	void GLRenderTargetView::GetResource(ID3D11Resource** resource) const
	{
		*resource = m_texture.Get();
		if (*resource) { (*resource)->AddRef(); }
	}

	// A view can come up before its texture has been made, so the texture is made first: its GL
	// name is needed for the attachment, and its failure becomes the view's. When the list reaches
	// that texture afterwards, make() just returns the stored result.
	HRESULT GLRenderTargetView::makeGL()
	{
		if (const HRESULT hr = m_texture->make(); FAILED(hr))
		{
			return hr;
		}
		glCreateFramebuffers(1, &m_framebuffer);
		glNamedFramebufferTexture(m_framebuffer, GL_COLOR_ATTACHMENT0, m_texture->m_name, static_cast<GLint>(m_mipSlice));
		// Formats that cannot be rendered to show up here as an incomplete framebuffer. The name
		// is deleted and zeroed so that the destructor does not delete it again.
		if (glCheckNamedFramebufferStatus(m_framebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
		{
			glDeleteFramebuffers(1, &m_framebuffer);
			m_framebuffer = 0;
			return E_INVALIDARG;
		}
		return S_OK;
	}

	GLDepthStencilView::~GLDepthStencilView()
	{
		if (m_framebuffer) { glDeleteFramebuffers(1, &m_framebuffer); }
	}

	void GLDepthStencilView::GetResource(ID3D11Resource** resource) const
	{
		*resource = m_texture.Get();
		if (*resource) { (*resource)->AddRef(); }
	}

	// As with a render target view, the texture has to exist first. The depth view attaches level
	// 0.
	HRESULT GLDepthStencilView::makeGL()
	{
		if (const HRESULT hr = m_texture->make(); FAILED(hr))
		{
			return hr;
		}
		glCreateFramebuffers(1, &m_framebuffer);
		glNamedFramebufferTexture(m_framebuffer, GL_DEPTH_ATTACHMENT, m_texture->m_name, 0);
		return S_OK;
	}

	GLSamplerState::~GLSamplerState()
	{
		if (m_name) { glDeleteSamplers(1, &m_name); }
	}

	namespace
	{
		// CreateSamplerState lets modes 1 to 4 through, so for its samplers the default case is
		// reached by CLAMP alone.
		GLenum ToGLAddress(const D3D11_TEXTURE_ADDRESS_MODE mode)
		{
			switch (mode)
			{
			case D3D11_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
			case D3D11_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
			case D3D11_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
			default: return GL_CLAMP_TO_EDGE;
			}
		}
	}

	HRESULT GLSamplerState::makeGL()
	{
		glCreateSamplers(1, &m_name);
		const GLuint s = m_name;
		const UINT filter = static_cast<UINT>(m_desc.Filter);
		const bool anisotropic = (filter == D3D11_FILTER_ANISOTROPIC);
		// Direct3D packs the filter into bits: 0x10 for linear minification, 0x04 for
		// magnification and 0x01 between mips. MIN_MAG_LINEAR_MIP_POINT is 0x14, so min and mag
		// are linear, mip is not, and the min filter becomes GL_LINEAR_MIPMAP_NEAREST.
		const bool minLinear = (anisotropic || ((filter & 0x10) != 0));
		const bool magLinear = (anisotropic || ((filter & 0x04) != 0));
		const bool mipLinear = (anisotropic || ((filter & 0x01) != 0));
		glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, (minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
			: (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)));
		glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, (magLinear ? GL_LINEAR : GL_NEAREST));
		glSamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(ToGLAddress(m_desc.AddressU)));
		glSamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(ToGLAddress(m_desc.AddressV)));
		glSamplerParameteri(s, GL_TEXTURE_WRAP_R, static_cast<GLint>(ToGLAddress(m_desc.AddressW)));
		glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, m_desc.MipLODBias);
		glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, m_desc.MinLOD);
		glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, m_desc.MaxLOD);
		glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, m_desc.BorderColor);
		if (GLEW_ARB_texture_filter_anisotropic || GLEW_EXT_texture_filter_anisotropic)
		{
			// Set to 1 for the other filters, so MaxAnisotropy in the description has no effect
			// unless the anisotropic filter was chosen.
			glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, (anisotropic ? static_cast<float>(m_desc.MaxAnisotropy) : 1.0f));
		}
		return S_OK;
	}

	GLInputLayout::~GLInputLayout()
	{
		if (m_vertexArray) { glDeleteVertexArrays(1, &m_vertexArray); }
	}

	// Records formats and slot bindings in a vertex array object. Buffers and strides are not part
	// of a Direct3D input layout, so none are set here.
	HRESULT GLInputLayout::makeGL()
	{
		glCreateVertexArrays(1, &m_vertexArray);
		const GLuint vao = m_vertexArray;
		for (const auto& attribute : m_attributes)
		{
			glEnableVertexArrayAttrib(vao, attribute.location);
			if (attribute.integer)
			{
				glVertexArrayAttribIFormat(vao, attribute.location, attribute.components, attribute.type, attribute.offset);
			}
			else
			{
				glVertexArrayAttribFormat(vao, attribute.location, attribute.components, attribute.type, attribute.normalized, attribute.offset);
			}
			glVertexArrayAttribBinding(vao, attribute.location, attribute.slot);
			// The divisor belongs to the slot, not to the attribute, so elements sharing a slot
			// also share it and the last one sets it. 0 steps per vertex.
			glVertexArrayBindingDivisor(vao, attribute.slot, attribute.divisor);
		}
		return S_OK;
	}

	GLProgram::~GLProgram()
	{
		if (m_name)
		{
			glDeleteProgram(m_name);
			CountGLObjectDeleted(GLObjectKind::Program);
		}
	}

	// Compiles and links on the first call and answers from the result afterwards. A failure is
	// remembered too, so shaders sharing this program do not compile the bad source again, and the
	// log is written one time.
	HRESULT GLProgram::link()
	{
		if (not m_tried)
		{
			m_tried = true;
			const char* text = m_glsl.c_str();
			const GLuint program = glCreateShaderProgramv(m_stage, 1, &text);
			GLint linked = GL_FALSE;
			glGetProgramiv(program, GL_LINK_STATUS, &linked);
			if (!linked)
			{
				GLint length = 0;
				glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
				// The length GL reports includes the final zero. At least one character is kept so
				// that the log is a valid string even when the driver reports none.
				std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
				glGetProgramInfoLog(program, length, nullptr, log.data());
				SDL_LogError(SDL_LOG_CATEGORY_RENDER, "d3d11: translated shader does not link: %s", log.c_str());
				glDeleteProgram(program);
			}
			else
			{
				m_name = program;
				CountGLObjectMade(GLObjectKind::Program);
			}
			// The source is not needed again.
			std::string{}.swap(m_glsl);
		}
		return ((m_name != 0) ? S_OK : E_INVALIDARG);
	}

	// ---- Device ----------------------------------------------------------------------------------
	GLDevice::GLDevice(const D3D_FEATURE_LEVEL level) : m_level{ level }
	{
		// Direct3D's clip space: y up with row 0 of the target at the top, depth from 0 to 1.
		glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
		// With this on, GL encodes linear shader output when the target has an sRGB format and
		// leaves other targets alone, which matches how Direct3D treats its formats.
		glEnable(GL_FRAMEBUFFER_SRGB);
		glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
		// Rows start exactly where the pitch puts them, with no rounding by GL.
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		m_context = CreateGLContext(m_waiting);
	}

	GLDevice::~GLDevice()
	{
		// What still waits goes unmade (its objects, held elsewhere too, stay empty).
		m_waiting->clear();
	}

	void GLDevice::GetImmediateContext(ID3D11DeviceContext** context)
	{
		*context = m_context.Get();
		(*context)->AddRef();
	}

	// Accepted and ignored; callers always get success.
	HRESULT GLDevice::SetMaximumFrameLatency(UINT)
	{
		return S_OK;
	}

	// Finishes a creation and takes over the reference that comes with the new object. On success
	// that reference passes to the caller through out; on failure it is released and out is left
	// untouched. Success for a waiting object says only that it was queued; GetMadeResult() gives
	// the real outcome.
	template <class Object, class Interface>
	HRESULT GLDevice::answer(Object* created, Interface** out, const bool atOnce)
	{
		ComPtr<Object> object;
		*object.GetAddressOf() = created;
		if (atOnce)
		{
			if (const HRESULT hr = object->makeGL(); FAILED(hr))
			{
				return hr;
			}
		}
		else
		{
			// Marked before it is queued: another thread may run the list the moment the object is
			// in it, and make() does nothing for an object that is not waiting.
			object->markWaiting();
			try
			{
				m_waiting->add(object.Get(), object.Get());
			}
			catch (const std::bad_alloc&)
			{
				return E_OUTOFMEMORY;
			}
		}
		*out = object.Detach();
		return S_OK;
	}

	// Like answer(), for objects with initial data. Made at once, the caller's memory is read
	// directly; made later, it is copied first, because it may be gone by then.
	template <class Object, class Interface, class Data>
	HRESULT GLDevice::answerWithData(Object* created, Interface** out, const bool atOnce, Data data)
	{
		if (not atOnce)
		{
			try
			{
				created->keepInitialData(data);
			}
			catch (const std::bad_alloc&)
			{
				// answer() has not taken over the object yet, so its reference has to be given
				// back here.
				created->Release();
				return E_OUTOFMEMORY;
			}
			return answer(created, out, false);
		}
		ComPtr<Object> object;
		*object.GetAddressOf() = created;
		if (const HRESULT hr = object->makeGL(data); FAILED(hr))
		{
			return hr;
		}
		*out = object.Detach();
		return S_OK;
	}

	// Answers a single feature query and refuses the rest. The size must match exactly before
	// anything is written through data.
	HRESULT GLDevice::CheckFeatureSupport(const D3D11_FEATURE feature, void* data, const UINT dataSize)
	{
		if ((feature != D3D11_FEATURE_D3D10_X_HARDWARE_OPTIONS) || (data == nullptr)
			|| (dataSize != sizeof(D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS)))
		{
			return E_INVALIDARG;
		}
		static_cast<D3D11_FEATURE_DATA_D3D10_X_HARDWARE_OPTIONS*>(data)->ComputeShaders_Plus_RawAndStructuredBuffers_Via_Shader_4_x = m_computeShadersOn10;
		return S_OK;
	}

	HRESULT GLDevice::CheckMultisampleQualityLevels(const DXGI_FORMAT format, const UINT sampleCount, UINT* qualityLevels)
	{
		// The driver's answer: asked on the context's thread.
		if (HRESULT hr; HandedOver(hr, [&] { return CheckMultisampleQualityLevels(format, sampleCount, qualityLevels); }))
		{
			return hr;
		}
		if (qualityLevels == nullptr)
		{
			return E_INVALIDARG;
		}
		*qualityLevels = 0;
		const GLFormat gl = ToGLFormat(format);
		if (gl.internalFormat == 0)
		{
			return E_INVALIDARG;
		}
		GLint samples = 0;
		// GL lists the supported sample counts from the highest down, so the first one is the
		// maximum. With a maximum of 8, a request for 4 gives one quality level and a request for
		// 16 gives none.
		glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, gl.internalFormat, GL_SAMPLES, 1, &samples);
		*qualityLevels = ((static_cast<UINT>(samples) >= sampleCount) ? 1 : 0);
		return S_OK;
	}

	HRESULT GLDevice::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Buffer** buffer)
	{
		if ((desc == nullptr) || (buffer == nullptr) || (desc->ByteWidth == 0))
		{
			return E_INVALIDARG;
		}
		// Direct3D wants constant buffers in whole 16-byte registers: 32 bytes pass, 20 are
		// refused.
		if (((desc->BindFlags & D3D11_BIND_CONSTANT_BUFFER) != 0) && ((desc->ByteWidth % 16) != 0))
		{
			return E_INVALIDARG;
		}
		// An immutable buffer can never be written later, so it has to bring its contents along.
		if ((desc->Usage == D3D11_USAGE_IMMUTABLE) && ((initialData == nullptr) || (initialData->pSysMem == nullptr)))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLBuffer{ *desc };
		// CPU memory needs no context.
		return answerWithData(object, buffer, (object->isStaging() || MakesAtOnce()), (initialData ? initialData->pSysMem : nullptr));
	}

	HRESULT GLDevice::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Texture2D** texture)
	{
		// Every refusal the description (and whether there is initial data) decides comes first and
		// touches no GL state: a creation on any thread is refused at once for these, and a call
		// without a texture pointer, which only asks whether the texture would be made (S_FALSE),
		// may come from any thread.
		if ((desc == nullptr) || (desc->Width == 0) || (desc->Height == 0)
			|| (desc->Width > 16384) || (desc->Height > 16384) || (desc->ArraySize != 1) || (desc->SampleDesc.Count == 0))
		{
			return E_INVALIDARG;
		}
		const GLFormat gl = ToGLFormat(desc->Format);
		if (gl.internalFormat == 0)
		{
			return E_INVALIDARG;
		}
		// Works on a copy in which MipLevels 0, meaning a full chain, is replaced by the real
		// count: 256x64 becomes 9. The object keeps this copy, so later code never meets the 0.
		D3D11_TEXTURE2D_DESC actual = *desc;
		if (actual.MipLevels == 0)
		{
			actual.MipLevels = FullLevelCount(desc->Width, desc->Height);
		}
		// Refuses more levels than the size allows, multisampled textures with mips, staging use
		// or initial data, and staging textures with more than one level.
		if ((actual.MipLevels > FullLevelCount(desc->Width, desc->Height))
			|| ((actual.SampleDesc.Count > 1) && ((actual.MipLevels != 1) || (actual.Usage == D3D11_USAGE_STAGING) || initialData))
			|| ((actual.Usage == D3D11_USAGE_STAGING) && (actual.MipLevels != 1)))
		{
			return E_INVALIDARG;
		}
		if ((actual.Usage == D3D11_USAGE_IMMUTABLE) && ((initialData == nullptr) || (initialData[0].pSysMem == nullptr)))
		{
			return E_INVALIDARG;
		}
		if (texture == nullptr)
		{
			return S_FALSE;
		}

		auto* object = new GLTexture2D{ actual };
		return answerWithData(object, texture, (object->isStaging() || MakesAtOnce()), initialData);
	}

	HRESULT GLDevice::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view)
	{
		// The cast gives null for a null resource as well as for another kind of resource, so one
		// test handles both.
		auto* texture = dynamic_cast<GLTexture2D*>(resource);
		if ((texture == nullptr) || (view == nullptr) || ((texture->m_desc.BindFlags & D3D11_BIND_SHADER_RESOURCE) == 0))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLShaderResourceView;
		// The view adopts this reference, which keeps the texture alive for as long as the view
		// exists.
		texture->AddRef();
		*object->m_texture.ReleaseAndGetAddressOf() = texture;
		if (desc)
		{
			object->m_desc = *desc;
		}
		else
		{
			// Without a description the view covers the whole texture, in its own format and with
			// all its levels.
			object->m_desc.Format = texture->m_desc.Format;
			object->m_desc.ViewDimension = (texture->isMultisampled() ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D);
			object->m_desc.MipLevels = texture->m_desc.MipLevels;
		}
		return answer(object, view, MakesAtOnce());
	}

	HRESULT GLDevice::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc, ID3D11RenderTargetView** view)
	{
		auto* texture = dynamic_cast<GLTexture2D*>(resource);
		if ((texture == nullptr) || (view == nullptr) || ((texture->m_desc.BindFlags & D3D11_BIND_RENDER_TARGET) == 0))
		{
			return E_INVALIDARG;
		}
		// The view's dimension must agree with the texture: a multisampled texture needs
		// TEXTURE2DMS, and a plain one must not have it.
		if (desc && (desc->ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2DMS) != texture->isMultisampled())
		{
			return E_INVALIDARG;
		}
		if (desc && (desc->MipSlice >= texture->m_desc.MipLevels))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLRenderTargetView;
		texture->AddRef();
		*object->m_texture.ReleaseAndGetAddressOf() = texture;
		object->m_mipSlice = (desc ? desc->MipSlice : 0);
		return answer(object, view, MakesAtOnce());
	}

	HRESULT GLDevice::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc, ID3D11DepthStencilView** view)
	{
		auto* texture = dynamic_cast<GLTexture2D*>(resource);
		// D32_FLOAT is the one depth format ToGLFormat() knows, and a view on anything else is
		// refused.
		if ((texture == nullptr) || (view == nullptr) || ((texture->m_desc.BindFlags & D3D11_BIND_DEPTH_STENCIL) == 0)
			|| (texture->m_desc.Format != DXGI_FORMAT_D32_FLOAT))
		{
			return E_INVALIDARG;
		}
		if (desc && (desc->ViewDimension == D3D11_DSV_DIMENSION_TEXTURE2DMS) != texture->isMultisampled())
		{
			return E_INVALIDARG;
		}
		auto* object = new GLDepthStencilView;
		texture->AddRef();
		*object->m_texture.ReleaseAndGetAddressOf() = texture;
		return answer(object, view, MakesAtOnce());
	}

	// The states are descriptions only, on every thread.

	HRESULT GLDevice::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state)
	{
		// Counted before the checks, so refused calls are included. The other state creations do
		// the same.
		++Counts()->CreateBlendState;
		if ((desc == nullptr) || (state == nullptr))
		{
			return E_INVALIDARG;
		}
		const auto& target = desc->RenderTarget[0];
		// Only the first render target is checked. The bounds are those of the Direct3D
		// enumerations, which start at 1, so a description left zeroed is refused.
		if ((target.SrcBlend < 1) || (target.SrcBlend > 19) || (target.DestBlend < 1) || (target.DestBlend > 19)
			|| (target.SrcBlendAlpha < 1) || (target.SrcBlendAlpha > 19) || (target.DestBlendAlpha < 1) || (target.DestBlendAlpha > 19)
			|| (target.BlendOp < 1) || (target.BlendOp > 5) || (target.BlendOpAlpha < 1) || (target.BlendOpAlpha > 5))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLBlendState;
		object->m_desc = *desc;
		*state = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state)
	{
		++Counts()->CreateRasterizerState;
		if ((desc == nullptr) || (state == nullptr) || (desc->FillMode < 2) || (desc->FillMode > 3)
			|| (desc->CullMode < 1) || (desc->CullMode > 3))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLRasterizerState;
		object->m_desc = *desc;
		*state = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state)
	{
		++Counts()->CreateDepthStencilState;
		if ((desc == nullptr) || (state == nullptr) || (desc->DepthFunc < 1) || (desc->DepthFunc > 8) || (desc->DepthWriteMask > 1))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLDepthStencilState;
		object->m_desc = *desc;
		*state = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state)
	{
		++Counts()->CreateSamplerState;
		if ((desc == nullptr) || (state == nullptr) || (desc->MaxAnisotropy > 16)
			|| (desc->AddressU < 1) || (desc->AddressU > 4) || (desc->AddressV < 1) || (desc->AddressV > 4)
			|| (desc->AddressW < 1) || (desc->AddressW > 4))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLSamplerState;
		object->m_desc = *desc;
		return answer(object, state, MakesAtOnce());
	}

	// Shared by both shader kinds. The bytecode must parse as a container of the expected stage,
	// so a pixel shader passed to CreateVertexShader is refused. The program comes from the cache,
	// so several shader objects may share one.
	template <class Shader, class Interface>
	HRESULT GLDevice::createShader(const ShaderStageKind stage, const GLenum glStage, const void* bytecode, const size_t bytecodeLength,
		Interface** shader)
	{
		auto container = ShaderContainer::Parse(bytecode, bytecodeLength);
		if ((shader == nullptr) || !container || (container->stage != stage))
		{
			return E_INVALIDARG;
		}
		auto* object = new Shader;
		object->m_program = program(glStage, container->glsl);
		return answer(object, shader, MakesAtOnce());
	}

	HRESULT GLDevice::CreateVertexShader(const void* bytecode, const size_t bytecodeLength, ID3D11ClassLinkage*, ID3D11VertexShader** shader)
	{
		return createShader<GLVertexShader>(ShaderStageKind::Vertex, GL_VERTEX_SHADER, bytecode, bytecodeLength, shader);
	}

	HRESULT GLDevice::CreatePixelShader(const void* bytecode, const size_t bytecodeLength, ID3D11ClassLinkage*, ID3D11PixelShader** shader)
	{
		return createShader<GLPixelShader>(ShaderStageKind::Pixel, GL_FRAGMENT_SHADER, bytecode, bytecodeLength, shader);
	}

	// Returns the live program for this stage and source, or makes a new one that is not linked
	// yet. The map holds weak pointers, so a program goes away with its last shader and not with
	// the device. The lock lets shaders be created on several threads.
	std::shared_ptr<GLProgram> GLDevice::program(const GLenum stage, const std::string& glsl)
	{
		const std::lock_guard lock{ m_programsMutex };
		// The stage is part of the key, so identical text used for both stages gives two programs.
		std::string key = (((stage == GL_VERTEX_SHADER) ? "v" : "p") + glsl);
		if (const auto it = m_programs.find(key); it != m_programs.end())
		{
			if (std::shared_ptr<GLProgram> alive = it->second.lock())
			{
				return alive;
			}
			m_programs.erase(it);
		}
		auto made = std::make_shared<GLProgram>(stage, glsl);
		// Each miss also sweeps out dead entries; their keys hold whole shader sources, which
		// would otherwise pile up.
		std::erase_if(m_programs, [](const auto& entry) { return entry.second.expired(); });
		m_programs.emplace(std::move(key), made);
		return made;
	}

	namespace
	{
		// Returns false for a format that cannot feed a vertex attribute here. With normalized
		// set, a byte of 255 reaches the shader as 1.0; with integer set, the value arrives
		// unconverted.
		bool ToAttribute(const DXGI_FORMAT format, GLVertexAttribute& attribute)
		{
			switch (format)
			{
			case DXGI_FORMAT_R32G32B32A32_FLOAT: attribute.components = 4; attribute.type = GL_FLOAT; return true;
			case DXGI_FORMAT_R32G32B32_FLOAT: attribute.components = 3; attribute.type = GL_FLOAT; return true;
			case DXGI_FORMAT_R32G32_FLOAT: attribute.components = 2; attribute.type = GL_FLOAT; return true;
			case DXGI_FORMAT_R32_FLOAT: attribute.components = 1; attribute.type = GL_FLOAT; return true;
			case DXGI_FORMAT_R8G8B8A8_UNORM: attribute.components = 4; attribute.type = GL_UNSIGNED_BYTE; attribute.normalized = GL_TRUE; return true;
			case DXGI_FORMAT_R32_UINT: attribute.components = 1; attribute.type = GL_UNSIGNED_INT; attribute.integer = GL_TRUE; return true;
			default: return false;
			}
		}

		// Ignores case on the side of a only, so b has to be upper case already. "TexCoord"
		// matches "TEXCOORD", while "TEXCOORD" against "TEX" stops after three characters and
		// fails the length test. Null matches nothing.
		bool SameSemantic(const char* a, const std::string& b)
		{
			if (a == nullptr)
			{
				return false;
			}
			size_t i = 0;
			for (; a[i] && (i < b.size()); ++i)
			{
				if (std::toupper(static_cast<unsigned char>(a[i])) != b[i])
				{
					return false;
				}
			}
			return ((a[i] == '\0') && (i == b.size()));
		}
	}

	// Pairs the elements with the inputs of the vertex shader by semantic name and index, and
	// takes each attribute's location from the shader.
	HRESULT GLDevice::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, const UINT elementCount,
		const void* bytecode, const size_t bytecodeLength, ID3D11InputLayout** layout)
	{
		const auto container = ShaderContainer::Parse(bytecode, bytecodeLength);
		if ((layout == nullptr) || !container || (container->stage != ShaderStageKind::Vertex) || ((elementCount > 0) && (elements == nullptr)))
		{
			return E_INVALIDARG;
		}
		std::vector<GLVertexAttribute> attributes;
		UINT nextOffset[16] = {};
		for (UINT i = 0; i < elementCount; ++i)
		{
			const auto& element = elements[i];
			if (element.InputSlot >= 16)
			{
				return E_INVALIDARG;
			}
			GLVertexAttribute attribute;
			if (!ToAttribute(element.Format, attribute))
			{
				return E_INVALIDARG;
			}
			attribute.slot = element.InputSlot;
			// 0xFFFFFFFF asks for the offset right after the previous element of the same slot. A
			// three-float position followed by four color bytes, both in slot 0, lands at 0 and
			// 12, and the next one would start at 16.
			attribute.offset = ((element.AlignedByteOffset == 0xFFFFFFFFu) ? nextOffset[element.InputSlot] : element.AlignedByteOffset);
			nextOffset[element.InputSlot] = (attribute.offset + FormatPixelSize(element.Format));
			attribute.divisor = ((element.InputSlotClass == D3D11_INPUT_PER_INSTANCE_DATA) ? element.InstanceDataStepRate : 0);
			bool found = false;
			for (const auto& input : container->inputs)
			{
				if ((input.semanticIndex == element.SemanticIndex) && SameSemantic(element.SemanticName, input.semanticName))
				{
					attribute.location = input.location;
					found = true;
				}
			}
			// An element the shader does not read is left out, but it has already moved nextOffset
			// on, so the elements after it keep their right places.
			if (found)
			{
				attributes.push_back(attribute);
			}
		}
		// Every input of the shader needs an element, as Direct3D requires.
		for (const auto& input : container->inputs)
		{
			bool covered = false;
			for (const auto& attribute : attributes)
			{
				covered = (covered || (attribute.location == input.location));
			}
			if (!covered)
			{
				return E_INVALIDARG;
			}
		}
		auto* object = new GLInputLayout;
		object->m_attributes = std::move(attributes);
		return answer(object, layout, MakesAtOnce());
	}
}

namespace qrv::d3d11
{
	void SetOwnerThread(IOwnerThread* const owner) noexcept
	{
		detail::g_ownerThread.store(owner, std::memory_order_release);
	}

	// Clears the owner only if it is still the installed one. If another has been set in the
	// meantime, the exchange fails and that one stays.
	void RemoveOwnerThread(const IOwnerThread* const owner) noexcept
	{
		IOwnerThread* installed = const_cast<IOwnerThread*>(owner);
		(void)detail::g_ownerThread.compare_exchange_strong(installed, nullptr, std::memory_order_acq_rel);
	}
}

namespace qrv::d3d11
{
	// Tells how the creation really ended. Objects that are never made later, and null, give S_OK;
	// S_FALSE means still waiting with no context here to make it; otherwise the object is made
	// now if need be and its result returned.
	HRESULT GetMadeResult(ID3D11DeviceChild* object) noexcept
	{
		auto* madeLater = dynamic_cast<detail::GLMadeLater*>(object);
		if (madeLater == nullptr)
		{
			return S_OK;
		}
		if (madeLater->waiting() && (not detail::ContextIsCurrent()))
		{
			return S_FALSE;
		}
		return madeLater->make();
	}

	// Makes what is queued on the calling thread, which needs a current context. A device of
	// another kind, or null, is ignored.
	void MakeWaitingObjects(ID3D11Device* device) noexcept
	{
		if (auto* gl = dynamic_cast<detail::GLDevice*>(device))
		{
			gl->makeWaiting();
		}
	}
}

namespace qrv::d3d11::testing
{
	// Reads the three counters one after another, so the numbers belong together only while no
	// other thread creates or deletes objects.
	GLObjectCounts GetGLObjectCounts()
	{
		using detail::GLObjectKind;
		const auto count = [](const GLObjectKind kind) { return detail::g_glObjects[static_cast<size_t>(kind)].load(); };
		return GLObjectCounts{ count(GLObjectKind::Texture), count(GLObjectKind::Buffer), count(GLObjectKind::Program) };
	}
}
