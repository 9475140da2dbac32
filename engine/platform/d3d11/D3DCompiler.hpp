// The stand-in for "d3dcompiler_47.dll": HLSL through glslang (SPIR-V) and SPIRV-Cross (GLSL 4.50)
// into the layer's shader container (ShaderContainer.hpp).
#pragma once
#include <vector>
#include "platform/d3d11/D3D11.hpp"

namespace qrv::d3d11
{
	class ID3DBlob : public virtual IUnknown
	{
	public:
		virtual void* GetBufferPointer() = 0;

		virtual size_t GetBufferSize() = 0;
	};

	inline constexpr UINT D3DCOMPILE_ENABLE_STRICTNESS = 0x800;
	inline constexpr UINT D3DCOMPILE_OPTIMIZATION_LEVEL3 = 0x8000;
	inline constexpr UINT D3DCOMPILE_WARNINGS_ARE_ERRORS = 0x40000;

	/// "D3DCompile2". target is "vs_4_0" or "ps_4_0" (any "vs_"/"ps_" profile); defines, include
	/// handler and secondary data must be null. With D3DCOMPILE_WARNINGS_ARE_ERRORS a compile that
	/// draws a warning fails. The error blob, when given, holds the compiler's messages (also after
	/// a successful compile that warned). Nothing is thrown: a failure (out of memory too) is a
	/// failing result, with a message where a blob can be made.
	using PFN_D3DCOMPILE2 = HRESULT (*)(const void* sourceData, size_t sourceSize, const char* sourceName,
		const void* defines, void* include, const char* entryPoint, const char* target, UINT flags1, UINT flags2,
		UINT secondaryDataFlags, const void* secondaryData, size_t secondaryDataSize, ID3DBlob** code, ID3DBlob** errors);

	HRESULT D3DCompile2(const void* sourceData, size_t sourceSize, const char* sourceName,
		const void* defines, void* include, const char* entryPoint, const char* target, UINT flags1, UINT flags2,
		UINT secondaryDataFlags, const void* secondaryData, size_t secondaryDataSize, ID3DBlob** code, ID3DBlob** errors);

	/// A blob holding a copy of the bytes.
	[[nodiscard]] ComPtr<ID3DBlob> CreateBlob(const void* data, size_t size);

	namespace detail
	{
		/// Where D3DCompile2 runs glslang and SPIRV-Cross: in the program's helper process by default,
		/// so that a source that crashes either fails as a source with errors does (in this process
		/// where there is no helper), the program reading only the container it answers; in this
		/// process when set (for a fuzzer, which must see the libraries' own faults and coverage).
		/// The same code runs either way.
		void SetHLSLCompilerInProcess(bool inProcess) noexcept;
	}
}
