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
#include "platform/d3d11/ShaderContainer.hpp"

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
	/// its result in `result`; false when the call is to run here. For the calls that must answer
	/// with what the context knows; a creation is answered at once instead (GLMadeLater).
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

	/// Whether an object created on the calling thread has its GL part made here at once: where the
	/// context is current, or where no owner's thread is installed. Elsewhere it is made later.
	[[nodiscard]] inline bool MakesAtOnce() noexcept
	{
		return (OwnerThreadToHandTo() == nullptr);
	}

	/// An object whose GL part is made on the context's thread: at once when it is created there,
	/// else later, when the context's thread first makes what waits (the frame's start, or any
	/// call of the immediate context). Its creation is answered either way; a failure found when
	/// it is made leaves it empty (no GL names), and make() answers why.
	class GLMadeLater
	{
	public:
		virtual ~GLMadeLater() = default;

		/// On the context's thread: makes the GL part if it waits (once), and answers S_OK or the
		/// failure that left it empty.
		HRESULT make() noexcept;

		/// Whether its GL part is still to be made.
		[[nodiscard]] bool waiting() const noexcept { return m_waiting.load(std::memory_order_acquire); }

		/// Before it is handed to the context's thread: its GL part waits.
		void markWaiting() noexcept { m_waiting.store(true, std::memory_order_relaxed); }

		/// The GL work itself, on the context's thread (what it was created from is kept until then).
		virtual HRESULT makeGL() = 0;

	private:
		std::atomic<bool> m_waiting{ false };

		// Written before m_waiting goes false, read after.
		HRESULT m_result = S_OK;
	};

	/// The objects of one device whose GL part waits, in the order they were created.
	class GLWaitingObjects
	{
	public:
		/// Keeps a reference to the object until it is made (or found needed by nobody).
		void add(IUnknown* object, GLMadeLater* madeLater);

		/// On the context's thread: makes every waiting object nobody has dropped.
		void makeAll() noexcept;

		/// Drops the waiting objects without making them (the device goes).
		void clear() noexcept;

	private:
		struct Waiting
		{
			ComPtr<IUnknown> object;
			GLMadeLater* madeLater = nullptr;
		};

		std::mutex m_mutex;
		std::vector<Waiting> m_objects;
		// Whether m_objects may hold any, read without the lock by every call of the context.
		std::atomic<bool> m_any{ false };
	};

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

	/// The initial data of an object created where its GL part waits: copied, as its creator's
	/// memory may be gone by the time it is made.
	class GLInitialData
	{
	public:
		/// Copies `levels` subresources of rows (each its pitch apart, the last `rowBytes(level)`
		/// long); levels pointing at the same memory share one copy.
		template <class RowBytes, class Rows>
		GLInitialData(const D3D11_SUBRESOURCE_DATA* data, UINT levels, RowBytes&& rowBytes, Rows&& rows);

		/// One subresource per level, pointing into the copies (null where none was given).
		[[nodiscard]] const D3D11_SUBRESOURCE_DATA* get() const noexcept { return m_levels.data(); }

	private:
		std::vector<std::vector<uint8>> m_copies;
		std::vector<D3D11_SUBRESOURCE_DATA> m_levels;
	};

	class GLTexture2D final : public ID3D11Texture2D, public GLMadeLater
	{
	public:
		GLTexture2D(const D3D11_TEXTURE2D_DESC& desc) : m_desc{ desc } {}

		~GLTexture2D() override;

		void GetDesc(D3D11_TEXTURE2D_DESC* desc) const override { *desc = m_desc; }

		[[nodiscard]] bool isStaging() const noexcept { return (m_desc.Usage == D3D11_USAGE_STAGING); }

		[[nodiscard]] bool isMultisampled() const noexcept { return (m_desc.SampleDesc.Count > 1); }

		[[nodiscard]] GLenum target() const noexcept { return (isMultisampled() ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D); }

		[[nodiscard]] UINT rowPitch() const noexcept { return (m_desc.Width * FormatPixelSize(m_desc.Format)); }

		/// Whether it holds what the GPU reads: a GL texture, or CPU memory for a staging texture.
		[[nodiscard]] bool hasStorage() const noexcept { return (isStaging() || (m_name != 0)); }

		/// Keeps a copy of the initial data for the GL part made later.
		void keepInitialData(const D3D11_SUBRESOURCE_DATA* data);

		/// The GL texture with the initial data (the caller's, or the copy kept).
		HRESULT makeGL() override;

		HRESULT makeGL(const D3D11_SUBRESOURCE_DATA* data);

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

	private:
		std::unique_ptr<GLInitialData> m_initialData;
	};

	class GLBuffer final : public ID3D11Buffer, public GLMadeLater
	{
	public:
		GLBuffer(const D3D11_BUFFER_DESC& desc) : m_desc{ desc } {}

		~GLBuffer() override;

		void GetDesc(D3D11_BUFFER_DESC* desc) const override { *desc = m_desc; }

		[[nodiscard]] bool isStaging() const noexcept { return (m_desc.Usage == D3D11_USAGE_STAGING); }

		/// Whether it holds its bytes: a GL buffer, or CPU memory for a staging buffer.
		[[nodiscard]] bool hasStorage() const noexcept { return (isStaging() || (m_name != 0)); }

		void keepInitialData(const void* data);

		HRESULT makeGL() override;

		HRESULT makeGL(const void* data);

		D3D11_BUFFER_DESC m_desc;
		GLuint m_name = 0;
		std::vector<uint8> m_cpu;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }

	private:
		std::vector<uint8> m_initialData;
		bool m_hasInitialData = false;
	};

	/// A view is made once its resource is (it answers for its resource's failure).
	class GLShaderResourceView final : public ID3D11ShaderResourceView, public GLMadeLater
	{
	public:
		~GLShaderResourceView() override;

		void GetResource(ID3D11Resource** resource) const override;

		HRESULT makeGL() override { return m_texture->make(); }

		ComPtr<GLTexture2D> m_texture;
		D3D11_SHADER_RESOURCE_VIEW_DESC m_desc;
	};

	class GLRenderTargetView final : public ID3D11RenderTargetView, public GLMadeLater
	{
	public:
		~GLRenderTargetView() override;

		void GetResource(ID3D11Resource** resource) const override;

		/// The framebuffer of the mip slice; refused when it is not complete.
		HRESULT makeGL() override;

		ComPtr<GLTexture2D> m_texture;
		UINT m_mipSlice = 0;
		GLuint m_framebuffer = 0;
		GLuint m_attachedDepth = 0;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLDepthStencilView final : public ID3D11DepthStencilView, public GLMadeLater
	{
	public:
		~GLDepthStencilView() override;

		void GetResource(ID3D11Resource** resource) const override;

		HRESULT makeGL() override;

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

	class GLSamplerState final : public ID3D11SamplerState, public GLMadeLater
	{
	public:
		~GLSamplerState() override;

		void GetDesc(D3D11_SAMPLER_DESC* desc) const override { *desc = m_desc; }

		HRESULT makeGL() override;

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

	class GLInputLayout final : public ID3D11InputLayout, public GLMadeLater
	{
	public:
		~GLInputLayout() override;

		HRESULT makeGL() override;

		std::vector<GLVertexAttribute> m_attributes;
		GLuint m_vertexArray = 0;

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	/// A single-stage program, linked on the context's thread. The shaders made from the same
	/// translated source share one: the driver keeps a compiled copy of every program (most of a
	/// megabyte on a software rasteriser), and the engine's shader sets hold the same bytecode under
	/// two names.
	class GLProgram
	{
	public:
		GLProgram(GLenum stage, std::string glsl) noexcept
			: m_stage{ stage }, m_glsl{ std::move(glsl) } {}

		~GLProgram();

		GLProgram(const GLProgram&) = delete;

		GLProgram& operator=(const GLProgram&) = delete;

		/// On the context's thread: links it if that has not been tried; S_OK when it is linked.
		HRESULT link();

		/// The program, 0 until it is linked (or when it does not link).
		[[nodiscard]] GLuint name() const noexcept { return m_name; }

	private:
		GLenum m_stage;
		std::string m_glsl;
		GLuint m_name = 0;
		bool m_tried = false;
	};

	class GLVertexShader final : public ID3D11VertexShader, public GLMadeLater
	{
	public:
		std::shared_ptr<GLProgram> m_program;

		[[nodiscard]] GLuint program() const noexcept { return m_program->name(); }

		HRESULT makeGL() override { return m_program->link(); }

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	class GLPixelShader final : public ID3D11PixelShader, public GLMadeLater
	{
	public:
		std::shared_ptr<GLProgram> m_program;

		[[nodiscard]] GLuint program() const noexcept { return m_program->name(); }

		HRESULT makeGL() override { return m_program->link(); }

	protected:
		void destroy() noexcept override { DestroyOnContextThread(this); }
	};

	/// A device replays onto one OpenGL context: the one current when it was created. Its creations
	/// may come from any thread: what the description alone refuses is refused at once, and an
	/// object created on a thread without the context is answered at once, its GL part made later
	/// on the context's thread (GLMadeLater).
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

		/// On the context's thread: makes every object whose GL part waits.
		void makeWaiting() noexcept { m_waiting->makeAll(); }

		BOOL m_computeShadersOn10 = 0;

	private:
		D3D_FEATURE_LEVEL m_level;
		// Shared with the immediate context, which makes what waits before it uses anything.
		std::shared_ptr<GLWaitingObjects> m_waiting = std::make_shared<GLWaitingObjects>();
		ComPtr<ID3D11DeviceContext> m_context;

		// The programs alive, by stage and translated source.
		std::mutex m_programsMutex;
		std::unordered_map<std::string, std::weak_ptr<GLProgram>> m_programs;

		/// The program of the source, shared with the shaders alive that have it (linked, or to be
		/// linked on the context's thread).
		[[nodiscard]] std::shared_ptr<GLProgram> program(GLenum stage, const std::string& glsl);

		/// Answers a new object: its GL part made here and now (a failure refuses it), or left
		/// waiting for the context's thread.
		template <class Object, class Interface>
		HRESULT answer(Object* object, Interface** out, bool atOnce);

		/// The same for an object with initial data: made from the caller's data, or left waiting
		/// with a copy of it.
		template <class Object, class Interface, class Data>
		HRESULT answerWithData(Object* object, Interface** out, bool atOnce, Data data);

		template <class Shader, class Interface>
		HRESULT createShader(ShaderStageKind stage, GLenum glStage, const void* bytecode, size_t bytecodeLength, Interface** shader);
	};

	[[nodiscard]] ComPtr<ID3D11DeviceContext> CreateGLContext(std::shared_ptr<GLWaitingObjects> waiting);

}
