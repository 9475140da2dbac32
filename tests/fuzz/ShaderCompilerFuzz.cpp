// The run-time HLSL compiler (glslang, then SPIRV-Cross) behind D3DCompile2. Programs run both in
// their helper process; here they run in the fuzzer's own, so that their coverage guides the
// mutations and their faults are found. MORVANE_FUZZ_SHADER_CHILD=1 keeps them in the helper (to
// check that inputs which crash glslang fail cleanly in a program).
#include <cstdlib>
#include <cstring>
#include <string>
#include "FuzzSupport.hpp"
#include "platform/d3d11/D3DCompiler.hpp"

namespace qrv::fuzz
{
	namespace
	{
		[[maybe_unused]] const bool inProcess = [] {
			const char* child = std::getenv("MORVANE_FUZZ_SHADER_CHILD");
			const bool in = !(child && (std::strcmp(child, "1") == 0));
			d3d11::detail::SetHLSLCompilerInProcess(in);
			return in;
		}();
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("vs.hlsl", std::string{ "float4 main(float2 p : POSITION, float2 uv : TEXCOORD0, out float2 o : TEXCOORD0) : SV_POSITION { o = uv; return float4(p, 0, 1); }" });
		seeds.add("ps.hlsl", std::string{ "Texture2D t : register(t0);\nSamplerState s : register(s0);\ncbuffer C : register(b1) { float4 tint; };\nfloat4 main(float4 p : SV_POSITION, float2 uv : TEXCOORD0) : SV_TARGET { return t.Sample(s, uv) * tint; }\n" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		// The first byte picks the stage; the rest is the source.
		using namespace d3d11;
		const char* target = ((size > 0) && (data[0] & 1)) ? "ps_4_0" : "vs_4_0";
		const std::string source(reinterpret_cast<const char*>(data), size);
		ComPtr<ID3DBlob> code, errors;
		(void)D3DCompile2(source.data(), source.size(), "fuzz.hlsl", nullptr, nullptr, "main", target, 0, 0, 0, nullptr, 0,
			code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
	}
}
