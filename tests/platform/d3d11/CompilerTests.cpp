// The compiler stand-in: HLSL into the layer's container, its errors, and its container checks.
#include "D3D11Fixture.hpp"
#include "platform/d3d11/ShaderContainer.hpp"
#include "platform/process/HelperProcess.hpp"
#include "support/ChildProcess.hpp"
#include "support/FuzzRepro.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		HRESULT CompileText(const std::string& source, const char* target, ComPtr<ID3DBlob>& code, std::string& messages)
		{
			auto compile = reinterpret_cast<PFN_D3DCOMPILE2>(GetProcAddress(LoadSystemLibrary("d3dcompiler_47.dll"), "D3DCompile2"));
			ComPtr<ID3DBlob> errors;
			const HRESULT hr = compile(source.data(), source.size(), "shader.hlsl", nullptr, nullptr, "PS", target, 0x48800, 0, 0,
				nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
			messages = (errors ? std::string(static_cast<const char*>(errors->GetBufferPointer()), errors->GetBufferSize()) : "");
			return hr;
		}
	}

	TEST(D3D11Compiler, HLSLBecomesAContainerWithBindingsOfTheSlotScheme)
	{
		const std::string source = R"(
cbuffer Tint : register(b1) { float4 tint; };
Texture2D image : register(t2);
SamplerState imageSampler : register(s2);
float4 PS(float4 position : SV_POSITION, float2 uv : TEXCOORD1) : SV_TARGET { return image.Sample(imageSampler, uv) * tint; }
)";
		ComPtr<ID3DBlob> code;
		std::string messages;
		ASSERT_EQ(CompileText(source, "ps_4_0", code, messages), S_OK) << messages;
		const auto container = ShaderContainer::Parse(code->GetBufferPointer(), code->GetBufferSize());
		ASSERT_TRUE(container);
		EXPECT_EQ(std::string(static_cast<const char*>(code->GetBufferPointer()), 4), "DXBC");
		EXPECT_EQ(container->stage, ShaderStageKind::Pixel);
		EXPECT_NE(container->glsl.find("binding = 13, std140) uniform Tint"), std::string::npos) << container->glsl;
		EXPECT_NE(container->glsl.find("binding = 2) uniform sampler2D image"), std::string::npos) << container->glsl;
		EXPECT_NE(container->glsl.find("location = 5) in vec2"), std::string::npos) << container->glsl;

		// Every truncation of a container is refused.
		const auto* bytes = static_cast<const uint8*>(code->GetBufferPointer());
		for (size_t size = 0; size < code->GetBufferSize(); ++size)
		{
			EXPECT_FALSE(ShaderContainer::Parse(bytes, size)) << size;
		}
	}

	TEST(D3D11Compiler, ErrorsComeBackAsTextAndFailures)
	{
		ComPtr<ID3DBlob> code;
		std::string messages;
		EXPECT_TRUE(FAILED(CompileText("float4 PS() : SV_TARGET { return float4(1, 1, 1, 1) }", "ps_4_0", code, messages)));
		EXPECT_FALSE(code);
		EXPECT_NE(messages.find("ERROR: shader.hlsl:1:"), std::string::npos) << messages;
		EXPECT_EQ(CompileText("float4 PS() : SV_TARGET { return 1; }", "cs_5_0", code, messages), E_INVALIDARG);
		EXPECT_TRUE(FAILED(CompileText("float4 VS() : SV_POSITION { return 1; }", "ps_4_0", code, messages)));
	}

	TEST(D3D11Compiler, TheCompilerLibraryCanBeSwitchedOff)
	{
		d3d11::testing::Configuration configuration;
		configuration.compilerAvailable = false;
		d3d11::testing::Configure(configuration);
		EXPECT_EQ(LoadSystemLibrary("d3dcompiler_47.dll"), nullptr);
		d3d11::testing::Reset();
		EXPECT_NE(LoadSystemLibrary("D3DCompiler_47.dll"), nullptr);
	}

	TEST(D3D11Compiler, SourceThatCrashesTheHLSLFrontEndFailsAsBadSourceDoes)
	{
		auto compile = reinterpret_cast<PFN_D3DCOMPILE2>(GetProcAddress(LoadSystemLibrary("d3dcompiler_47.dll"), "D3DCompile2"));
		for (const auto& path : FuzzReproFiles("platform/d3d11"))
		{
			const auto source = ReadFuzzRepro(path);
			for (const char* target : { "vs_4_0", "ps_4_0" })
			{
				SCOPED_TRACE(path.filename().string() + " " + target);
				ComPtr<ID3DBlob> code, errors;
				const HRESULT hr = compile(source.data(), source.size(), "shader.hlsl", nullptr, nullptr, "main", target, 0, 0, 0,
					nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
				EXPECT_EQ(hr, E_FAIL);
				EXPECT_FALSE(code);
				EXPECT_TRUE(errors);
			}
		}

		// The compiler still works afterwards.
		ComPtr<ID3DBlob> code;
		std::string messages;
		EXPECT_EQ(CompileText("float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }", "ps_4_0", code, messages), S_OK) << messages;
	}

	// The front end runs in the program's helper, which the program started with execve, never in a
	// copy of the program made by fork; without a helper it runs in this process. With fork refused,
	// a source compiles, and one that crashes glslang fails as bad source does, either way.
	TEST(D3D11Compiler, TheFrontEndRunsInNoCopyOfTheProgram)
	{
		if (not InChildProcess())
		{
			const ProcessResult child = RunThisTestInAChild();
			EXPECT_TRUE(ChildPassed(child)) << ChildReport(child);
			return;
		}

		ASSERT_TRUE(RefuseFork());
		const auto crashing = ReadFuzzRepro(FuzzReproFiles("platform/d3d11").front());
		auto compile = reinterpret_cast<PFN_D3DCOMPILE2>(GetProcAddress(LoadSystemLibrary("d3dcompiler_47.dll"), "D3DCompile2"));
		ComPtr<ID3DBlob> code, errors;
		EXPECT_EQ(compile(crashing.data(), crashing.size(), "shader.hlsl", nullptr, nullptr, "main", "ps_4_0", 0, 0, 0, nullptr, 0,
			code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf()), E_FAIL);
		EXPECT_TRUE(errors);

		for (const bool helper : { true, false })
		{
			SCOPED_TRACE(helper ? "in the helper" : "without a helper");
			platform::detail::AllowHelperProcess(helper);
			std::string messages;
			EXPECT_EQ(CompileText("float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }", "ps_4_0", code, messages), S_OK) << messages;
			EXPECT_TRUE(code);
		}
		platform::detail::AllowHelperProcess(true);
	}

	// The fuzzer's path: glslang in this process gives the same container and the same messages as
	// glslang in the helper.
	TEST(D3D11Compiler, TheFrontEndAnswersAlikeInThisProcessAndInItsChild)
	{
		const std::string sources[] = {
			"cbuffer C : register(b1) { float4 tint; };\nfloat4 PS(float4 p : SV_POSITION, float2 uv : TEXCOORD0) : SV_TARGET { return p * tint + uv.xyxy; }",
			"float4 PS() : SV_TARGET { return float4(1, 1, 1, 1) }",
			"float4 PS(float4 p : SV_POSITION) : SV_TARGET { float unused; return p; }",
		};
		for (const std::string& source : sources)
		{
			SCOPED_TRACE(source);
			std::string answers[2];
			HRESULT results[2] = {};
			for (const bool inProcess : { false, true })
			{
				d3d11::detail::SetHLSLFrontEndInProcess(inProcess);
				ComPtr<ID3DBlob> code;
				std::string messages;
				results[inProcess] = CompileText(source, "ps_4_0", code, messages);
				answers[inProcess] = messages + "|" + (code ? std::string(static_cast<const char*>(code->GetBufferPointer()), code->GetBufferSize()) : "");
			}
			d3d11::detail::SetHLSLFrontEndInProcess(false);
			EXPECT_EQ(results[0], results[1]);
			EXPECT_EQ(answers[0], answers[1]);
		}
	}
}
