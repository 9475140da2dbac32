// CShader_D3D11: the shader component of the Direct3D 11 back end. Takes the layer's compiled
// bytecode (files beginning "DXBC") as it is and compiles HLSL source at run time through the
// "d3dcompiler_47.dll" stand-in, which is probed once per process. Creations run on the calling
// thread, whichever it is, and answer at once (the device's creations are free-threaded); a
// release removes the id at once, the shader itself going on the engine thread, which may be
// binding it now.
#pragma once
#include "kernel/detail/AssetHandleTable.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "platform/d3d11/D3D11.hpp"

namespace qrv
{
	/// One vertex or pixel shader: its bytecode and the device object made from it.
	struct D3D11ShaderRecord
	{
		ByteArray bytecode;
		d3d11::ComPtr<d3d11::ID3D11VertexShader> vertexShader;
		d3d11::ComPtr<d3d11::ID3D11PixelShader> pixelShader;
		bool initialized = false;
	};

	class CShader_D3D11 final : public IMorvaneShader
	{
	public:
		enum class Stage : uint8
		{
			Vertex,
			Pixel,
		};

		/// The compile flags of every call: strictness, optimisation level 3, warnings are errors.
		static constexpr uint32 CompileFlags = 0x48800;

		CShader_D3D11();

		~CShader_D3D11() override;

		/// Takes the device, context and queue of the Direct3D 11 renderer, then initWith().
		void init() override;

		/// The null shaders on this device and context, then the engine shader set. Throws EngineError.
		/// Without a queue a release destroys the shader where it is made.
		void initWith(d3d11::ID3D11Device* device, d3d11::ID3D11DeviceContext* context, bool loadEngineShaders = true,
			detail::OwnerThreadQueue* queue = nullptr);

		[[nodiscard]] VertexShaderID createVSFromFile(FilePathView path, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		[[nodiscard]] VertexShaderID createVSFromSource(StringView source, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		[[nodiscard]] PixelShaderID createPSFromFile(FilePathView path, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		[[nodiscard]] PixelShaderID createPSFromSource(StringView source, StringView entryPoint, const Array<UniformBlockBinding>& bindings) override;

		void releaseVS(VertexShaderID handleID) override;

		void releasePS(PixelShaderID handleID) override;

		void setVS(VertexShaderID handleID) override;

		void setPS(PixelShaderID handleID) override;

		[[nodiscard]] const ByteArray& getBinaryVS(VertexShaderID handleID) override;

		[[nodiscard]] const ByteArray& getBinaryPS(PixelShaderID handleID) override;

		void setConstantBufferVS(uint32 slot, const ConstantBufferCore& cb) override;

		void setConstantBufferPS(uint32 slot, const ConstantBufferCore& cb) override;

		[[nodiscard]] const VertexShader& getEngineVS(EngineShader::VS index) const override;

		[[nodiscard]] const PixelShader& getEnginePS(EngineShader::PS index) const override;

		void setQuadWarpCB(const VSQuadWarp& vsCB, const PSQuadWarp& psCB) override;

		/// Whether "d3dcompiler_47.dll" and its "D3DCompile2" were found (probing on first use).
		[[nodiscard]] static bool hasShaderCompiler();

		[[nodiscard]] size_t vertexShaderCount() const { return m_vertexShaders.size(); }

		[[nodiscard]] size_t pixelShaderCount() const { return m_pixelShaders.size(); }

	private:
		d3d11::ID3D11Device* m_device = nullptr;
		d3d11::ID3D11DeviceContext* m_context = nullptr;
		detail::OwnerThreadQueue* m_queue = nullptr;
		AssetHandleTable<D3D11ShaderRecord> m_vertexShaders{ U"VertexShader" };
		AssetHandleTable<D3D11ShaderRecord> m_pixelShaders{ U"PixelShader" };
		Array<PixelShader> m_enginePSs;
		Array<VertexShader> m_engineVSs;
		ConstantBuffer<VSQuadWarp> m_vsQuadWarp;
		ConstantBuffer<PSQuadWarp> m_psQuadWarp;

		uint64 createFromFile(Stage stage, FilePathView path, StringView entryPoint);

		uint64 createFromBytecode(Stage stage, ByteArray&& bytecode);

		[[nodiscard]] static ByteArray CompileHLSL(const std::string& source, const std::string& sourceName, Stage stage,
			StringView entryPoint, uint32 flags);
	};
}
