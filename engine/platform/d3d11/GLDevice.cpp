#include <SDL2/SDL.h>
#include <cstring>
#include <mutex>
#include <utility>
#include "platform/d3d11/GLObjects.hpp"
#include "platform/d3d11/ShaderContainer.hpp"

namespace qrv::d3d11::detail
{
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

	bool EnsureGL()
	{
		if (SDL_GL_GetCurrentContext() == nullptr)
		{
			return false;
		}
		static std::mutex mutex;
		static bool loaded = false;
		const std::lock_guard lock{ mutex };
		if (!loaded)
		{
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
		std::atomic<IOwnerThread*> g_ownerThread{ nullptr };

		// The calling thread runs a call handed to it: what that call does stays here.
		thread_local bool t_runningHandedOver = false;

		std::atomic<int64> g_glObjects[3];
	}

	bool ContextIsCurrent() noexcept
	{
		return (SDL_GL_GetCurrentContext() != nullptr);
	}

	IOwnerThread* OwnerThreadToHandTo() noexcept
	{
		IOwnerThread* const owner = g_ownerThread.load(std::memory_order_acquire);
		if ((owner == nullptr) || t_runningHandedOver || ContextIsCurrent())
		{
			return nullptr;
		}
		return owner;
	}

	void RunHandedOver(const std::function<void()>& call)
	{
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

	void CountGLObjectDeleted(const GLObjectKind kind) noexcept
	{
		if (ContextIsCurrent())
		{
			--g_glObjects[static_cast<size_t>(kind)];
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

	void GLTexture2D::markInUse()
	{
		if (m_inUse)
		{
			glDeleteSync(m_inUse);
		}
		m_inUse = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
	}

	bool GLTexture2D::finishUse(const bool wait)
	{
		if (m_inUse == nullptr)
		{
			return true;
		}
		if (not wait)
		{
			if (Config().stagingCopiesPending || (glClientWaitSync(m_inUse, GL_SYNC_FLUSH_COMMANDS_BIT, 0) == GL_TIMEOUT_EXPIRED))
			{
				return false;
			}
		}
		else
		{
			constexpr GLuint64 OneSecond = 1'000'000'000;
			while (glClientWaitSync(m_inUse, GL_SYNC_FLUSH_COMMANDS_BIT, OneSecond) == GL_TIMEOUT_EXPIRED) {}
		}
		glDeleteSync(m_inUse);
		m_inUse = nullptr;
		return true;
	}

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

	GLDepthStencilView::~GLDepthStencilView()
	{
		if (m_framebuffer) { glDeleteFramebuffers(1, &m_framebuffer); }
	}

	void GLDepthStencilView::GetResource(ID3D11Resource** resource) const
	{
		*resource = m_texture.Get();
		if (*resource) { (*resource)->AddRef(); }
	}

	GLSamplerState::~GLSamplerState()
	{
		if (m_name) { glDeleteSamplers(1, &m_name); }
	}

	GLInputLayout::~GLInputLayout()
	{
		if (m_vertexArray) { glDeleteVertexArrays(1, &m_vertexArray); }
	}

	GLProgram::GLProgram(const GLuint name) noexcept
		: m_name{ name }
	{
		CountGLObjectMade(GLObjectKind::Program);
	}

	GLProgram::~GLProgram()
	{
		glDeleteProgram(m_name);
		CountGLObjectDeleted(GLObjectKind::Program);
	}

	// ---- Device ----------------------------------------------------------------------------------
	GLDevice::GLDevice(const D3D_FEATURE_LEVEL level) : m_level{ level }
	{
		// Direct3D's clip space: y up with row 0 of the target at the top, depth from 0 to 1.
		glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
		glEnable(GL_FRAMEBUFFER_SRGB);
		glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
		glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		m_context = CreateGLContext(this);
	}

	GLDevice::~GLDevice() = default;

	void GLDevice::GetImmediateContext(ID3D11DeviceContext** context)
	{
		*context = m_context.Get();
		(*context)->AddRef();
	}

	HRESULT GLDevice::SetMaximumFrameLatency(UINT)
	{
		return S_OK;
	}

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
		glGetInternalformativ(GL_TEXTURE_2D_MULTISAMPLE, gl.internalFormat, GL_SAMPLES, 1, &samples);
		*qualityLevels = ((static_cast<UINT>(samples) >= sampleCount) ? 1 : 0);
		return S_OK;
	}

	HRESULT GLDevice::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Buffer** buffer)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateBuffer(desc, initialData, buffer); }))
		{
			return hr;
		}
		if ((desc == nullptr) || (buffer == nullptr) || (desc->ByteWidth == 0))
		{
			return E_INVALIDARG;
		}
		if (((desc->BindFlags & D3D11_BIND_CONSTANT_BUFFER) != 0) && ((desc->ByteWidth % 16) != 0))
		{
			return E_INVALIDARG;
		}
		if ((desc->Usage == D3D11_USAGE_IMMUTABLE) && ((initialData == nullptr) || (initialData->pSysMem == nullptr)))
		{
			return E_INVALIDARG;
		}
		if (Config().bufferCreationResult)
		{
			if (const HRESULT hr = Config().bufferCreationResult(*desc); FAILED(hr))
			{
				return hr;
			}
		}
		const void* data = (initialData ? initialData->pSysMem : nullptr);
		auto* object = new GLBuffer{ *desc };
		if (desc->Usage == D3D11_USAGE_STAGING)
		{
			object->m_cpu.assign(desc->ByteWidth, 0);
			if (data) { std::memcpy(object->m_cpu.data(), data, desc->ByteWidth); }
		}
		else
		{
			glCreateBuffers(1, &object->m_name);
			if (object->m_name)
			{
				CountGLObjectMade(GLObjectKind::Buffer);
			}
			const GLenum usage = ((desc->Usage == D3D11_USAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
			glNamedBufferData(object->m_name, desc->ByteWidth, data, usage);
		}
		*buffer = object;
		return S_OK;
	}

	namespace
	{
		[[nodiscard]] UINT LevelSize(const UINT size, const UINT level) noexcept
		{
			const UINT s = (size >> level);
			return ((s == 0) ? 1 : s);
		}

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
	}

	HRESULT GLDevice::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Texture2D** texture)
	{
		// Every refusal the description (and whether there is initial data) decides comes first and
		// touches no GL state, so that a call without a texture pointer, which only asks whether the
		// texture would be made (S_FALSE), may come from any thread.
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
		D3D11_TEXTURE2D_DESC actual = *desc;
		if (actual.MipLevels == 0)
		{
			actual.MipLevels = FullLevelCount(desc->Width, desc->Height);
		}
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
		if (HRESULT hr; HandedOver(hr, [&] { return CreateTexture2D(desc, initialData, texture); }))
		{
			return hr;
		}
		if (Config().textureCreationResult)
		{
			if (const HRESULT hr = Config().textureCreationResult(*desc); FAILED(hr))
			{
				return hr;
			}
		}

		auto* object = new GLTexture2D{ actual };
		const UINT pixelSize = FormatPixelSize(actual.Format);
		if (actual.Usage == D3D11_USAGE_STAGING)
		{
			object->m_cpu.assign(static_cast<size_t>(object->rowPitch()) * actual.Height, 0);
			if (initialData && initialData[0].pSysMem)
			{
				const uint8* source = static_cast<const uint8*>(initialData[0].pSysMem);
				for (UINT y = 0; y < actual.Height; ++y)
				{
					std::memcpy(object->m_cpu.data() + static_cast<size_t>(y) * object->rowPitch(),
						source + static_cast<size_t>(y) * initialData[0].SysMemPitch, object->rowPitch());
				}
			}
			*texture = object;
			return S_OK;
		}

		glCreateTextures(object->target(), 1, &object->m_name);
		if (object->m_name)
		{
			CountGLObjectMade(GLObjectKind::Texture);
		}
		if (object->isMultisampled())
		{
			glTextureStorage2DMultisample(object->m_name, static_cast<GLsizei>(actual.SampleDesc.Count), gl.internalFormat,
				static_cast<GLsizei>(actual.Width), static_cast<GLsizei>(actual.Height), GL_FALSE);
		}
		else
		{
			glTextureStorage2D(object->m_name, static_cast<GLsizei>(actual.MipLevels), gl.internalFormat,
				static_cast<GLsizei>(actual.Width), static_cast<GLsizei>(actual.Height));
			glTextureParameteri(object->m_name, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(actual.MipLevels - 1));
			if (initialData)
			{
				for (UINT level = 0; level < actual.MipLevels; ++level)
				{
					const D3D11_SUBRESOURCE_DATA& data = initialData[level];
					if (data.pSysMem == nullptr)
					{
						continue;
					}
					glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pixelSize ? (data.SysMemPitch / pixelSize) : 0));
					glTextureSubImage2D(object->m_name, static_cast<GLint>(level), 0, 0,
						static_cast<GLsizei>(LevelSize(actual.Width, level)), static_cast<GLsizei>(LevelSize(actual.Height, level)),
						gl.format, gl.type, data.pSysMem);
				}
				glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
			}
		}
		if (glGetError() != GL_NO_ERROR)
		{
			object->Release();
			return E_OUTOFMEMORY;
		}
		*texture = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view)
	{
		auto* texture = dynamic_cast<GLTexture2D*>(resource);
		if ((texture == nullptr) || (view == nullptr) || ((texture->m_desc.BindFlags & D3D11_BIND_SHADER_RESOURCE) == 0))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLShaderResourceView;
		texture->AddRef();
		*object->m_texture.ReleaseAndGetAddressOf() = texture;
		if (desc)
		{
			object->m_desc = *desc;
		}
		else
		{
			object->m_desc.Format = texture->m_desc.Format;
			object->m_desc.ViewDimension = (texture->isMultisampled() ? D3D11_SRV_DIMENSION_TEXTURE2DMS : D3D11_SRV_DIMENSION_TEXTURE2D);
			object->m_desc.MipLevels = texture->m_desc.MipLevels;
		}
		*view = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc, ID3D11RenderTargetView** view)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateRenderTargetView(resource, desc, view); }))
		{
			return hr;
		}
		auto* texture = dynamic_cast<GLTexture2D*>(resource);
		if ((texture == nullptr) || (view == nullptr) || ((texture->m_desc.BindFlags & D3D11_BIND_RENDER_TARGET) == 0))
		{
			return E_INVALIDARG;
		}
		if (desc && (desc->ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2DMS) != texture->isMultisampled())
		{
			return E_INVALIDARG;
		}
		auto* object = new GLRenderTargetView;
		texture->AddRef();
		*object->m_texture.ReleaseAndGetAddressOf() = texture;
		glCreateFramebuffers(1, &object->m_framebuffer);
		glNamedFramebufferTexture(object->m_framebuffer, GL_COLOR_ATTACHMENT0, texture->m_name, static_cast<GLint>(desc ? desc->MipSlice : 0));
		if (glCheckNamedFramebufferStatus(object->m_framebuffer, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
		{
			object->Release();
			return E_INVALIDARG;
		}
		*view = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc, ID3D11DepthStencilView** view)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateDepthStencilView(resource, desc, view); }))
		{
			return hr;
		}
		auto* texture = dynamic_cast<GLTexture2D*>(resource);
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
		glCreateFramebuffers(1, &object->m_framebuffer);
		glNamedFramebufferTexture(object->m_framebuffer, GL_DEPTH_ATTACHMENT, texture->m_name, 0);
		*view = object;
		return S_OK;
	}

	HRESULT GLDevice::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateBlendState(desc, state); }))
		{
			return hr;
		}
		++Counts().CreateBlendState;
		if ((desc == nullptr) || (state == nullptr))
		{
			return E_INVALIDARG;
		}
		const auto& target = desc->RenderTarget[0];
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
		if (HRESULT hr; HandedOver(hr, [&] { return CreateRasterizerState(desc, state); }))
		{
			return hr;
		}
		++Counts().CreateRasterizerState;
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
		if (HRESULT hr; HandedOver(hr, [&] { return CreateDepthStencilState(desc, state); }))
		{
			return hr;
		}
		++Counts().CreateDepthStencilState;
		if ((desc == nullptr) || (state == nullptr) || (desc->DepthFunc < 1) || (desc->DepthFunc > 8) || (desc->DepthWriteMask > 1))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLDepthStencilState;
		object->m_desc = *desc;
		*state = object;
		return S_OK;
	}

	namespace
	{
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

	HRESULT GLDevice::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateSamplerState(desc, state); }))
		{
			return hr;
		}
		++Counts().CreateSamplerState;
		if ((desc == nullptr) || (state == nullptr) || (desc->MaxAnisotropy > 16)
			|| (desc->AddressU < 1) || (desc->AddressU > 4) || (desc->AddressV < 1) || (desc->AddressV > 4)
			|| (desc->AddressW < 1) || (desc->AddressW > 4))
		{
			return E_INVALIDARG;
		}
		auto* object = new GLSamplerState;
		object->m_desc = *desc;
		glCreateSamplers(1, &object->m_name);
		const GLuint s = object->m_name;
		const UINT filter = static_cast<UINT>(desc->Filter);
		const bool anisotropic = (filter == D3D11_FILTER_ANISOTROPIC);
		const bool minLinear = (anisotropic || ((filter & 0x10) != 0));
		const bool magLinear = (anisotropic || ((filter & 0x04) != 0));
		const bool mipLinear = (anisotropic || ((filter & 0x01) != 0));
		glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, (minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
			: (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)));
		glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, (magLinear ? GL_LINEAR : GL_NEAREST));
		glSamplerParameteri(s, GL_TEXTURE_WRAP_S, static_cast<GLint>(ToGLAddress(desc->AddressU)));
		glSamplerParameteri(s, GL_TEXTURE_WRAP_T, static_cast<GLint>(ToGLAddress(desc->AddressV)));
		glSamplerParameteri(s, GL_TEXTURE_WRAP_R, static_cast<GLint>(ToGLAddress(desc->AddressW)));
		glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, desc->MipLODBias);
		glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, desc->MinLOD);
		glSamplerParameterf(s, GL_TEXTURE_MAX_LOD, desc->MaxLOD);
		glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, desc->BorderColor);
		if (GLEW_ARB_texture_filter_anisotropic || GLEW_EXT_texture_filter_anisotropic)
		{
			glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY_EXT, (anisotropic ? static_cast<float>(desc->MaxAnisotropy) : 1.0f));
		}
		*state = object;
		return S_OK;
	}

	namespace
	{
		GLuint BuildProgram(const GLenum stage, const std::string& glsl)
		{
			const char* text = glsl.c_str();
			const GLuint program = glCreateShaderProgramv(stage, 1, &text);
			GLint linked = GL_FALSE;
			glGetProgramiv(program, GL_LINK_STATUS, &linked);
			if (!linked)
			{
				GLint length = 0;
				glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
				std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
				glGetProgramInfoLog(program, length, nullptr, log.data());
				SDL_LogError(SDL_LOG_CATEGORY_RENDER, "d3d11: translated shader does not link: %s", log.c_str());
				glDeleteProgram(program);
				return 0;
			}
			return program;
		}
	}

	HRESULT GLDevice::CreateVertexShader(const void* bytecode, const size_t bytecodeLength, ID3D11ClassLinkage*, ID3D11VertexShader** shader)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateVertexShader(bytecode, bytecodeLength, nullptr, shader); }))
		{
			return hr;
		}
		const auto container = ShaderContainer::Parse(bytecode, bytecodeLength);
		if ((shader == nullptr) || !container || (container->stage != ShaderStageKind::Vertex))
		{
			return E_INVALIDARG;
		}
		std::shared_ptr<const GLProgram> shared = program(GL_VERTEX_SHADER, container->glsl);
		if (!shared)
		{
			return E_INVALIDARG;
		}
		auto* object = new GLVertexShader;
		object->m_program = std::move(shared);
		*shader = object;
		return S_OK;
	}

	HRESULT GLDevice::CreatePixelShader(const void* bytecode, const size_t bytecodeLength, ID3D11ClassLinkage*, ID3D11PixelShader** shader)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreatePixelShader(bytecode, bytecodeLength, nullptr, shader); }))
		{
			return hr;
		}
		const auto container = ShaderContainer::Parse(bytecode, bytecodeLength);
		if ((shader == nullptr) || !container || (container->stage != ShaderStageKind::Pixel))
		{
			return E_INVALIDARG;
		}
		std::shared_ptr<const GLProgram> shared = program(GL_FRAGMENT_SHADER, container->glsl);
		if (!shared)
		{
			return E_INVALIDARG;
		}
		auto* object = new GLPixelShader;
		object->m_program = std::move(shared);
		*shader = object;
		return S_OK;
	}

	std::shared_ptr<const GLProgram> GLDevice::program(const GLenum stage, const std::string& glsl)
	{
		const std::lock_guard lock{ m_programsMutex };
		std::string key = (((stage == GL_VERTEX_SHADER) ? "v" : "p") + glsl);
		if (const auto it = m_programs.find(key); it != m_programs.end())
		{
			if (std::shared_ptr<const GLProgram> alive = it->second.lock())
			{
				return alive;
			}
			m_programs.erase(it);
		}
		const GLuint name = BuildProgram(stage, glsl);
		if (name == 0)
		{
			return nullptr;
		}
		auto made = std::make_shared<const GLProgram>(name);
		std::erase_if(m_programs, [](const auto& entry) { return entry.second.expired(); });
		m_programs.emplace(std::move(key), made);
		return made;
	}

	namespace
	{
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

	HRESULT GLDevice::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, const UINT elementCount,
		const void* bytecode, const size_t bytecodeLength, ID3D11InputLayout** layout)
	{
		if (HRESULT hr; HandedOver(hr, [&] { return CreateInputLayout(elements, elementCount, bytecode, bytecodeLength, layout); }))
		{
			return hr;
		}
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
		glCreateVertexArrays(1, &object->m_vertexArray);
		for (const auto& attribute : object->m_attributes)
		{
			const GLuint vao = object->m_vertexArray;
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
			glVertexArrayBindingDivisor(vao, attribute.slot, attribute.divisor);
		}
		*layout = object;
		return S_OK;
	}
}

namespace qrv::d3d11
{
	void SetOwnerThread(IOwnerThread* const owner) noexcept
	{
		detail::g_ownerThread.store(owner, std::memory_order_release);
	}

	void RemoveOwnerThread(const IOwnerThread* const owner) noexcept
	{
		IOwnerThread* installed = const_cast<IOwnerThread*>(owner);
		(void)detail::g_ownerThread.compare_exchange_strong(installed, nullptr, std::memory_order_acq_rel);
	}
}

namespace qrv::d3d11::testing
{
	GLObjectCounts GetGLObjectCounts()
	{
		using detail::GLObjectKind;
		const auto count = [](const GLObjectKind kind) { return detail::g_glObjects[static_cast<size_t>(kind)].load(); };
		return GLObjectCounts{ count(GLObjectKind::Texture), count(GLObjectKind::Buffer), count(GLObjectKind::Program) };
	}
}
