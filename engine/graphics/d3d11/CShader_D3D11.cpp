/*
 * Turns HLSL source or ready bytecode into Direct3D vertex and pixel shaders, keeps them in one id
 * table per stage, and binds them and their constant buffers to the immediate context. Creations
 * from a file or a string both end in createFromBytecode(), which stores a record only when the
 * device accepted the bytecode, so a failure on the way reaches the caller as id 0. initWith()
 * must run before anything is bound: it sets the device, context and queue, then the null records,
 * then the engine shaders. A release takes the record out of its table first and leaves its
 * destruction to the queue's owner.
 */
#include "graphics/d3d11/CShader_D3D11.hpp"
#include <cstring>
#include <mutex>
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "base/Format.hpp"
#include "base/TextReader.hpp"
#include "base/Unicode.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "base/Log.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "graphics/detail/QuadWarpConstants.hpp"
#include "platform/d3d11/D3DCompiler.hpp"

namespace qrv
{
	using namespace d3d11;

	namespace
	{
		// The compiler library is looked for once per process; the outcome stays.
		struct CompilerProbe
		{
			std::once_flag once;
			PFN_D3DCOMPILE2 compile = nullptr;
		};

		CompilerProbe& Probe()
		{
			// A function-local static is constructed on the first call, and the language makes
			// that construction thread-safe, so the first shader may come from whichever thread
			// gets here first.
			static CompilerProbe probe;
			return probe;
		}

		PFN_D3DCOMPILE2 Compiler()
		{
			CompilerProbe& probe = Probe();
			// Threads that arrive during the probe wait here until it ends, so the read of compile
			// after the lambda sees the finished result without a lock of its own.
			std::call_once(probe.once, [&probe]
			{
				void* module = LoadSystemLibrary("d3dcompiler_47.dll");
				if (module == nullptr)
				{
					LogToEngine(LogLevel::Info, U"`d3dcompiler_47.dll` not found. HLSL compiler is not available");
					// A normal return still completes the once flag: a missing library is not
					// looked for again, and compile stays null for later callers.
					return;
				}
				LogToEngine(LogLevel::Info, U"`d3dcompiler_47.dll` found");
				// The module handle is dropped without unloading the library, because the function
				// pointer is used for as long as shaders may be compiled.
				probe.compile = reinterpret_cast<PFN_D3DCOMPILE2>(GetProcAddress(module, "D3DCompile2"));
				if (probe.compile)
				{
					LogToEngine(LogLevel::Info, U"HLSL compiler is available");
				}
				else
				{
					LogToEngine(LogLevel::Warning, U"HLSL compiler is not available");
				}
			});
			return probe.compile;
		}

		bool StartsWithDXBC(const ByteArray& bytes)
		{
			// The size is tested first so that memcmp never reads past a short file; a file of
			// three bytes, for example, counts as source text.
			return ((bytes.size() >= 4) && (std::memcmp(bytes.data(), "DXBC", 4) == 0));
		}
	}

	CShader_D3D11::CShader_D3D11() = default;

	CShader_D3D11::~CShader_D3D11()
	{
		// Destroying the shaders below can release GL objects, which needs the context current on
		// this thread. A component that was never given a device has none to release and skips
		// this.
		if (m_device && EngineInstance::IsActive())
		{
			if (auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer)))
			{
				renderer->makeContextCurrent();
			}
		}
		// The engine shaders are dropped while both tables still exist, since giving up a shader
		// handle may come back here as a release by id.
		m_enginePSs.clear();
		m_engineVSs.clear();
		m_pixelShaders.destroy();
		m_vertexShaders.destroy();
	}

	void CShader_D3D11::init()
	{
		auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
		if (renderer == nullptr)
		{
			throw EngineError{ U"CShader_D3D11::init(): the Direct3D 11 renderer is not available" };
		}
		// Fetching the device and context also makes the GL context current on the calling thread,
		// so this has to run where the context may live at that moment.
		initWith(renderer->getDevice(), renderer->getContext(), true, renderer->getOwnerThreadQueue());
	}

	void CShader_D3D11::initWith(ID3D11Device* device, ID3D11DeviceContext* context, const bool loadEngineShaders,
		qrv::detail::OwnerThreadQueue* const queue)
	{
		// Set before anything else, because createFromBytecode() makes no shader while m_device is
		// null.
		m_device = device;
		m_context = context;
		m_queue = queue;
		{
			// The null record has no shader object and no bytecode. It gives getBinaryVS() an
			// empty array to refer to when an id is unknown.
			auto nullVS = std::make_unique<D3D11ShaderRecord>();
			nullVS->initialized = true;
			m_vertexShaders.setNullData(std::move(nullVS));
		}
		{
			auto nullPS = std::make_unique<D3D11ShaderRecord>();
			nullPS->initialized = true;
			m_pixelShaders.setNullData(std::move(nullPS));
		}
		if (not loadEngineShaders)
		{
			// The engine arrays stay empty after such a start, so getEngineVS() and getEnginePS()
			// must not be called then.
			return;
		}

		m_engineVSs.push_back(VertexShader::HLSL(Resource(U"engine/shader/d3d11/quad_warp.vs")));
		for (const auto& vs : m_engineVSs)
		{
			if (vs.isEmpty())
			{
				throw EngineError{ U"CShader_D3D11::m_engineVSs initialization failed" };
			}
		}
		// The place in this list is the index getEnginePS() uses, so the order must agree with
		// EngineShader::PS: "copy" is 0 and "quad_warp" is 5.
		for (const auto* name : { U"copy", U"gaussian_blur_5", U"gaussian_blur_9", U"gaussian_blur_13", U"apply_srgb_curve", U"quad_warp" })
		{
			m_enginePSs.push_back(PixelShader::HLSL(Resource(U"engine/shader/d3d11/" + String{ name } + U".ps")));
		}
		for (const auto& ps : m_enginePSs)
		{
			if (ps.isEmpty())
			{
				throw EngineError{ U"CShader_D3D11::m_enginePSs initialization failed" };
			}
		}
	}

	bool CShader_D3D11::hasShaderCompiler()
	{
		return (Compiler() != nullptr);
	}

	ByteArray CShader_D3D11::CompileHLSL(const std::string& source, const std::string& sourceName, const Stage stage,
		const StringView entryPoint, const uint32 flags)
	{
		PFN_D3DCOMPILE2 compile = Compiler();
		if (compile == nullptr)
		{
			LogToEngine(LogLevel::Fail, U"CShader_D3D11::compileHLSL() failed: !hasShaderCompiler()");
			return {};
		}
		const char* target = ((stage == Stage::Vertex) ? "vs_4_0" : "ps_4_0");
		const std::string entry = Unicode::Narrow(entryPoint);
		ComPtr<ID3DBlob> code, errors;
		const HRESULT hr = compile(source.data(), source.size(), sourceName.c_str(), nullptr, nullptr, entry.c_str(), target,
			flags, 0, 0, nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
		// The messages are logged before the result is tested, so the reason for a failure stands
		// ahead of the general failure line.
		if (errors)
		{
			const std::string text{ static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize() };
			LogToEngine(LogLevel::Fail, (U"CShader_D3D11::compileHLSL(): D3DCompile2(): " + Unicode::Widen(text)));
		}
		if (FAILED(hr) || !code)
		{
			LogToEngine(LogLevel::Fail, U"CShader_D3D11::compileHLSL(): D3DCompile2() failed");
			return {};
		}
		const auto* bytes = static_cast<const uint8*>(code->GetBufferPointer());
		ByteArray result;
		// The bytes are copied out because the blob is freed when its ComPtr leaves this function.
		result.assign(bytes, (bytes + code->GetBufferSize()));
		return result;
	}

	uint64 CShader_D3D11::createFromBytecode(const Stage stage, ByteArray&& bytecode)
	{
		auto record = std::make_unique<D3D11ShaderRecord>();
		record->bytecode = std::move(bytecode);
		// An empty array is how CompileHLSL() reports failure; it skips the device call, leaves
		// initialized false and so becomes id 0 below.
		if (m_device && not record->bytecode.isEmpty())
		{
			const HRESULT hr = ((stage == Stage::Vertex)
				? m_device->CreateVertexShader(record->bytecode.data(), record->bytecode.size(), nullptr, record->vertexShader.ReleaseAndGetAddressOf())
				: m_device->CreatePixelShader(record->bytecode.data(), record->bytecode.size(), nullptr, record->pixelShader.ReleaseAndGetAddressOf()));
			record->initialized = SUCCEEDED(hr);
		}
		if (not record->initialized)
		{
			return 0;
		}
		// Each stage has its own table, so an id is meaningful only together with the stage it was
		// made for.
		return ((stage == Stage::Vertex) ? m_vertexShaders : m_pixelShaders).add(std::move(record));
	}

	uint64 CShader_D3D11::createFromFile(const Stage stage, const FilePathView path, const StringView entryPoint)
	{
		ByteArray bytes = ReadBlob(path);
		if (bytes.isEmpty())
		{
			LogToEngine(LogLevel::Fail, Fmt(U"CShader_D3D11::{}(): failed to load data from `{}`",
				((stage == Stage::Vertex) ? U"createVSFromFile" : U"createPSFromFile"), path));
			return 0;
		}
		// Ready bytecode needs no compiler, and the entry point is ignored for it.
		if (StartsWithDXBC(bytes))
		{
			return createFromBytecode(stage, std::move(bytes));
		}
		// The file is opened a second time as text, so that the reader decodes it before it is
		// passed on as UTF-8.
		TextReader reader{ path };
		if (not reader)
		{
			LogToEngine(LogLevel::Fail, Fmt(U"CShader_D3D11::compileHLSLFromFile(): failed to load source from `{}`", path));
			return 0;
		}
		const std::string source = Unicode::ToUTF8(reader.readAll());
		return createFromBytecode(stage, CompileHLSL(source, Unicode::Narrow(path), stage, entryPoint, CompileFlags));
	}

	// The block bindings are not used: a constant buffer gets its slot when setConstantBufferVS()
	// binds it.
	VertexShaderID CShader_D3D11::createVSFromFile(const FilePathView path, const StringView entryPoint, const Array<UniformBlockBinding>&)
	{
		return createFromFile(Stage::Vertex, path, entryPoint);
	}

	PixelShaderID CShader_D3D11::createPSFromFile(const FilePathView path, const StringView entryPoint, const Array<UniformBlockBinding>&)
	{
		return createFromFile(Stage::Pixel, path, entryPoint);
	}

	VertexShaderID CShader_D3D11::createVSFromSource(const StringView source, const StringView entryPoint, const Array<UniformBlockBinding>&)
	{
		if (source.isEmpty())
		{
			LogToEngine(LogLevel::Fail, U"CShader_D3D11::compileHLSLFromSource(): source is empty");
			return 0;
		}
		return createFromBytecode(Stage::Vertex, CompileHLSL(Unicode::ToUTF8(source), "", Stage::Vertex, entryPoint, CompileFlags));
	}

	PixelShaderID CShader_D3D11::createPSFromSource(const StringView source, const StringView entryPoint, const Array<UniformBlockBinding>&)
	{
		if (source.isEmpty())
		{
			LogToEngine(LogLevel::Fail, U"CShader_D3D11::compileHLSLFromSource(): source is empty");
			return 0;
		}
		return createFromBytecode(Stage::Pixel, CompileHLSL(Unicode::ToUTF8(source), "", Stage::Pixel, entryPoint, CompileFlags));
	}

	void CShader_D3D11::releaseVS(const VertexShaderID handleID) { qrv::detail::DestroyOnOwner(m_queue, m_vertexShaders.take(handleID)); }

	void CShader_D3D11::releasePS(const PixelShaderID handleID) { qrv::detail::DestroyOnOwner(m_queue, m_pixelShaders.take(handleID)); }

	void CShader_D3D11::setVS(const VertexShaderID handleID)
	{
		const D3D11ShaderRecord* record = m_vertexShaders[handleID];
		// An unknown id binds null, which leaves the stage without a shader instead of keeping the
		// previous one.
		m_context->VSSetShader((record ? record->vertexShader.Get() : nullptr), nullptr, 0);
	}

	void CShader_D3D11::setPS(const PixelShaderID handleID)
	{
		const D3D11ShaderRecord* record = m_pixelShaders[handleID];
		m_context->PSSetShader((record ? record->pixelShader.Get() : nullptr), nullptr, 0);
	}

	const ByteArray& CShader_D3D11::getBinaryVS(const VertexShaderID handleID)
	{
		const D3D11ShaderRecord* record = m_vertexShaders[handleID];
		// The result refers into the record, so it must not be used after that shader is released.
		return (record ? record : m_vertexShaders[0])->bytecode;
	}

	const ByteArray& CShader_D3D11::getBinaryPS(const PixelShaderID handleID)
	{
		const D3D11ShaderRecord* record = m_pixelShaders[handleID];
		return (record ? record : m_pixelShaders[0])->bytecode;
	}

	void CShader_D3D11::setConstantBufferVS(const uint32 slot, const ConstantBufferCore& cb)
	{
		// A buffer whose detail belongs to another back end is ignored, and the slot keeps what
		// was bound before.
		if (auto* detail = dynamic_cast<ConstantBufferDetail_D3D11*>(cb.getDetail()))
		{
			ID3D11Buffer* buffer = detail->getBuffer();
			m_context->VSSetConstantBuffers(slot, 1, &buffer);
		}
	}

	void CShader_D3D11::setConstantBufferPS(const uint32 slot, const ConstantBufferCore& cb)
	{
		if (auto* detail = dynamic_cast<ConstantBufferDetail_D3D11*>(cb.getDetail()))
		{
			ID3D11Buffer* buffer = detail->getBuffer();
			m_context->PSSetConstantBuffers(slot, 1, &buffer);
		}
	}

	const VertexShader& CShader_D3D11::getEngineVS(const EngineShader::VS index) const
	{
		// The index is not checked against the array, so it has to name a shader that initWith()
		// loaded.
		return m_engineVSs[static_cast<size_t>(index)];
	}

	const PixelShader& CShader_D3D11::getEnginePS(const EngineShader::PS index) const
	{
		return m_enginePSs[static_cast<size_t>(index)];
	}

	void CShader_D3D11::setQuadWarpCB(const VSQuadWarp& vsCB, const PSQuadWarp& psCB)
	{
		// get() marks each block changed, so the replay uploads it before the next warped draw.
		m_vsQuadWarp.get() = vsCB;
		m_psQuadWarp.get() = psCB;
		qrv::detail::RecordQuadWarpConstants(m_vsQuadWarp, m_psQuadWarp);
	}
}
