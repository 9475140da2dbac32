// The OpenGL objects behind the layer's interfaces. Internal to engine/platform/d3d11.
#pragma once
#include <GL/glew.h>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/d3d11/D3D11.hpp"
#include "platform/d3d11/D3D11Internal.hpp"

namespace qrv::d3d11::detail
{
	class GLDevice;

	struct GLFormat
	{
		GLenum internalFormat = 0;
		GLenum format = 0;
		GLenum type = 0;
	};

	[[nodiscard]] GLFormat ToGLFormat(DXGI_FORMAT format) noexcept;

	/// Whether the calling thread has a current OpenGL 4.5 context with the entry points loaded.
	[[nodiscard]] bool EnsureGL();

	// ---- The owner's thread ----------------------------------------------------------------------
	/// The owner's thread to hand a call to, when the calling thread cannot make GL calls: no GL
	/// context is current on it and it is not running a call handed over already. Null otherwise,
	/// or when none is installed.
	[[nodiscard]] IOwnerThread* OwnerThreadToHandTo() noexcept;

	/// Whether a GL context is current on the calling thread.
	[[nodiscard]] bool ContextIsCurrent() noexcept;

	/// Runs what the owner's thread runs for a call handed over (calls it makes go on there).
	void RunHandedOver(const std::function<void()>& call);

	/// Hands a device call made on a thread without the context to the owner's thread and puts
	/// its result in `result`; false when the call is to run here.
	template <class Call>
	[[nodiscard]] bool HandedOver(HRESULT& result, Call&& call)
	{
		IOwnerThread* owner = OwnerThreadToHandTo();
		if (owner == nullptr)
		{
			return false;
		}
		// Dropped: the device is going away.
		result = DXGI_ERROR_DEVICE_REMOVED;
		(void)owner->run([&] { RunHandedOver([&] { result = call(); }); });
		return true;
	}

	/// The delete of an object whose last reference went: at once where GL calls work, else on
	/// the owner's thread later (also when it drops the call).
	template <class Object>
	void DestroyOnContextThread(Object* object) noexcept
	{
		IOwnerThread* owner = OwnerThreadToHandTo();
		if (owner == nullptr)
		{
			delete object;
			return;
		}
		try
		{
			// Out of memory on the way, the object goes here after all (its GL names stay).
			std::shared_ptr<Object> held{ object };
			owner->post([held = std::move(held)] {});
		}
		catch (...) {}
	}

	/// The GL objects a test counts (testing::GetGLObjectCounts).
	enum class GLObjectKind : uint8
	{
		Texture,
		Buffer,
		Program,
	};

	/// One object of the kind was made.
	void CountGLObjectMade(GLObjectKind kind) noexcept;

	/// One was deleted: counted only where a context is current, as elsewhere GL deletes nothing.
	void CountGLObjectDeleted(GLObjectKind kind) noexcept;

	class GLTexture2D final : public ID3D11Texture2D
	{
	public:
		GLTexture2D(const D3D11_TEXTURE2D_DESC& desc) : m_desc{ desc } {}

		~GLTexture2D() override;

		void GetDesc(D3D11_TEXTURE2D_DESC* desc) const override { *desc = m_desc; }

		[[nodiscard]] bool isStaging() const noexcept { return (m_desc.Usage == D3D11_USAGE_STAGING); }

		[[nodiscard]] bool isMultisampled() const noexcept { return (m_desc.SampleDesc.Count > 1); }

		[[nodiscard]] GLenum target() const noexcept { return (isMultisampled() ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D); }

		[[nodiscard]] UINT rowPitch() const noexcept { return (m_desc.Width * FormatPixelSize(m_desc.Format)); }

		D3D11_TEXTURE2D_DESC m_desc;
		GLuint m_name = 0;
		/// The CPU copy of a staging texture (level 0).
		std::vector<uint8> m_cpu;
		/// A framebuffer with the texture as colour attachment, made on first need.
		GLuint m_framebuffer = 0;
		/// A staging texture is in use from a copy that reads or writes it until the GPU has run it.
		GLsync m_inUse = nullptr;
		/// A swap chain's buffer: what is resolved into it may go straight to the window at the
		/// present (GLImmediateContext::ResolveSubresource).
		bool m_swapChainBuffer = false;

		GLuint framebuffer();

		void markInUse();

		/// Whether the GPU is done with the texture; waits for it when asked to.
		[[nodiscard]] bool finishUse(bool wait);

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLBuffer final : public ID3D11Buffer
	{
	public:
		GLBuffer(const D3D11_BUFFER_DESC& desc) : m_desc{ desc } {}

		~GLBuffer() override;

		void GetDesc(D3D11_BUFFER_DESC* desc) const override { *desc = m_desc; }

		D3D11_BUFFER_DESC m_desc;
		GLuint m_name = 0;
		std::vector<uint8> m_cpu;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLShaderResourceView final : public ID3D11ShaderResourceView
	{
	public:
		~GLShaderResourceView() override;

		void GetResource(ID3D11Resource** resource) const override;

		ComPtr<GLTexture2D> m_texture;
		D3D11_SHADER_RESOURCE_VIEW_DESC m_desc;
	};

	class GLRenderTargetView final : public ID3D11RenderTargetView
	{
	public:
		~GLRenderTargetView() override;

		void GetResource(ID3D11Resource** resource) const override;

		ComPtr<GLTexture2D> m_texture;
		GLuint m_framebuffer = 0;
		GLuint m_attachedDepth = 0;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLDepthStencilView final : public ID3D11DepthStencilView
	{
	public:
		~GLDepthStencilView() override;

		void GetResource(ID3D11Resource** resource) const override;

		ComPtr<GLTexture2D> m_texture;
		GLuint m_framebuffer = 0;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLBlendState final : public ID3D11BlendState
	{
	public:
		void GetDesc(D3D11_BLEND_DESC* desc) const override { *desc = m_desc; }

		D3D11_BLEND_DESC m_desc;
	};

	class GLRasterizerState final : public ID3D11RasterizerState
	{
	public:
		void GetDesc(D3D11_RASTERIZER_DESC* desc) const override { *desc = m_desc; }

		D3D11_RASTERIZER_DESC m_desc;
	};

	class GLDepthStencilState final : public ID3D11DepthStencilState
	{
	public:
		void GetDesc(D3D11_DEPTH_STENCIL_DESC* desc) const override { *desc = m_desc; }

		D3D11_DEPTH_STENCIL_DESC m_desc;
	};

	class GLSamplerState final : public ID3D11SamplerState
	{
	public:
		~GLSamplerState() override;

		void GetDesc(D3D11_SAMPLER_DESC* desc) const override { *desc = m_desc; }

		D3D11_SAMPLER_DESC m_desc;
		GLuint m_name = 0;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	struct GLVertexAttribute
	{
		GLuint location = 0;
		GLint components = 0;
		GLenum type = GL_FLOAT;
		GLboolean normalized = GL_FALSE;
		GLboolean integer = GL_FALSE;
		UINT offset = 0;
		UINT slot = 0;
		UINT divisor = 0;
	};

	class GLInputLayout final : public ID3D11InputLayout
	{
	public:
		~GLInputLayout() override;

		std::vector<GLVertexAttribute> m_attributes;
		GLuint m_vertexArray = 0;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	/// A linked single-stage program. The shaders made from the same translated source share one:
	/// the driver keeps a compiled copy of every program (most of a megabyte on a software
	/// rasteriser), and the engine's shader sets hold the same bytecode under two names.
	class GLProgram
	{
	public:
		/// Takes a program name that is not 0.
		explicit GLProgram(GLuint name) noexcept;

		~GLProgram();

		GLProgram(const GLProgram&) = delete;

		GLProgram& operator=(const GLProgram&) = delete;

		[[nodiscard]] GLuint name() const noexcept { return m_name; }

	private:
		GLuint m_name;
	};

	class GLVertexShader final : public ID3D11VertexShader
	{
	public:
		std::shared_ptr<const GLProgram> m_program;

		[[nodiscard]] GLuint program() const noexcept { return m_program->name(); }

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLPixelShader final : public ID3D11PixelShader
	{
	public:
		std::shared_ptr<const GLProgram> m_program;

		[[nodiscard]] GLuint program() const noexcept { return m_program->name(); }

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	/// A device replays onto one OpenGL context: the one current when it was created.
	class GLDevice final : public ID3D11Device, public IDXGIDevice2
	{
	public:
		GLDevice(D3D_FEATURE_LEVEL level);

		~GLDevice() override;

		HRESULT CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Buffer** buffer) override;

		HRESULT CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initialData, ID3D11Texture2D** texture) override;

		HRESULT CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc, ID3D11ShaderResourceView** view) override;

		HRESULT CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc, ID3D11RenderTargetView** view) override;

		HRESULT CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc, ID3D11DepthStencilView** view) override;

		HRESULT CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT elementCount,
			const void* bytecode, size_t bytecodeLength, ID3D11InputLayout** layout) override;

		HRESULT CreateVertexShader(const void* bytecode, size_t bytecodeLength, ID3D11ClassLinkage* linkage, ID3D11VertexShader** shader) override;

		HRESULT CreatePixelShader(const void* bytecode, size_t bytecodeLength, ID3D11ClassLinkage* linkage, ID3D11PixelShader** shader) override;

		HRESULT CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) override;

		HRESULT CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) override;

		HRESULT CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) override;

		HRESULT CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) override;

		HRESULT CheckMultisampleQualityLevels(DXGI_FORMAT format, UINT sampleCount, UINT* qualityLevels) override;

		HRESULT CheckFeatureSupport(D3D11_FEATURE feature, void* data, UINT dataSize) override;

		D3D_FEATURE_LEVEL GetFeatureLevel() const override { return m_level; }

		void GetImmediateContext(ID3D11DeviceContext** context) override;

		HRESULT SetMaximumFrameLatency(UINT maxLatency) override;

		BOOL m_computeShadersOn10 = 0;

	private:
		D3D_FEATURE_LEVEL m_level;
		ComPtr<ID3D11DeviceContext> m_context;

		// The programs alive, by stage and translated source.
		std::mutex m_programsMutex;
		std::unordered_map<std::string, std::weak_ptr<const GLProgram>> m_programs;

		/// The program of the source, shared with the shaders alive that have it; null when it does
		/// not link.
		[[nodiscard]] std::shared_ptr<const GLProgram> program(GLenum stage, const std::string& glsl);
	};

	[[nodiscard]] ComPtr<ID3D11DeviceContext> CreateGLContext(GLDevice* device);
}
