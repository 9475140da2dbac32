// The compiler stand-in: HLSL into the layer's container, its errors, and its container checks.
#include "D3D11Fixture.hpp"
#include <cstdlib>
#include "platform/d3d11/ShaderContainer.hpp"
#include "platform/process/HelperMessage.hpp"
#include "platform/process/HelperProcess.hpp"
#include "support/ChildProcess.hpp"
#include "support/FuzzRepro.hpp"
#include "support/StandInHelper.hpp"
#include "support/TemporaryDirectory.hpp"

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

		[[nodiscard]] std::string Bytes(const ComPtr<ID3DBlob>& blob)
		{
			return (blob ? std::string(static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize()) : std::string{});
		}

		// The helper's answer to a compile: whether it compiled, its log and its container.
		[[nodiscard]] std::vector<uint8> Answer(const uint8 ok, const std::string_view log, const std::string_view container)
		{
			platform::HelperMessageWriter answer;
			answer.put(ok);
			answer.put(log);
			answer.put(container);
			return std::vector<uint8>(answer.bytes().begin(), answer.bytes().end());
		}

		// While it lives, the program's helper is the tests' stand-in, which answers every request
		// with what the file says.
		class StandInHelper
		{
		public:
			StandInHelper()
			{
				::setenv(StandInAnswerVariable, m_answer.c_str(), 1);
				platform::detail::UseHelperExecutable(MORVANE_STAND_IN_HELPER);
			}

			~StandInHelper()
			{
				platform::detail::UseHelperExecutable(nullptr);
				::unsetenv(StandInAnswerVariable);
			}

			StandInHelper(const StandInHelper&) = delete;

			StandInHelper& operator=(const StandInHelper&) = delete;

			void answer(const StandInAnswer& answer) const { ASSERT_TRUE(WriteStandInAnswer(m_answer, answer)); }

		private:
			TemporaryDirectory m_dir;

			std::string m_answer = m_dir.native(U"answer");
		};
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

	// The fuzzer's path: the compiler in this process gives the same container and the same messages
	// as the compiler in the helper.
	TEST(D3D11Compiler, TheCompilerAnswersAlikeInThisProcessAndInTheHelper)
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
				d3d11::detail::SetHLSLCompilerInProcess(inProcess);
				ComPtr<ID3DBlob> code;
				std::string messages;
				results[inProcess] = CompileText(source, "ps_4_0", code, messages);
				answers[inProcess] = messages + "|" + (code ? std::string(static_cast<const char*>(code->GetBufferPointer()), code->GetBufferSize()) : "");
			}
			d3d11::detail::SetHLSLCompilerInProcess(false);
			EXPECT_EQ(results[0], results[1]);
			EXPECT_EQ(answers[0], answers[1]);
		}
	}

	// A source larger than the compiler takes fails with a message before any of it is read.
	TEST(D3D11Compiler, ASourceOfMoreThanTwoGigabytesIsRefused)
	{
		const std::string source = "float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }";
		for (const bool helper : { true, false })
		{
			SCOPED_TRACE(helper ? "with a helper" : "without a helper");
			platform::detail::AllowHelperProcess(helper);
			ComPtr<ID3DBlob> code, errors;
			EXPECT_EQ(D3DCompile2(source.data(), (size_t{ 1 } << 31), "shader.hlsl", nullptr, nullptr, "PS", "ps_4_0", 0, 0, 0, nullptr, 0,
				code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf()), E_INVALIDARG);
			EXPECT_FALSE(code);
			EXPECT_EQ(Bytes(errors), "error X3000: the source is larger than the compiler takes\n");
		}
		platform::detail::AllowHelperProcess(true);
	}

	// What the helper answers is bytes another process wrote, one that a hostile source may have
	// broken: whatever size it claims, however it ends, whatever its container, D3DCompile2 fails
	// with a result and a message unless the answer is whole and its container one of the stage
	// asked for, and allocates nothing the answer claims. The kept answers once ended the program: a
	// log of 64 GiB in a sparse file, a file cut to nothing under the program's mapping, and SPIR-V
	// that crashed SPIRV-Cross, which now reads only what glslang made, in the helper.
	TEST(D3D11Compiler, TheHelpersAnswerIsReadAsOutsideInput)
	{
		std::string vertex, pixel;
		d3d11::detail::SetHLSLCompilerInProcess(true);
		for (auto [target, container] : { std::pair{ "vs_4_0", &vertex }, std::pair{ "ps_4_0", &pixel } })
		{
			const std::string source = (*target == 'v') ? "float4 PS(float4 p : POSITION) : SV_POSITION { return p; }"
														: "float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }";
			ComPtr<ID3DBlob> code;
			std::string messages;
			ASSERT_EQ(CompileText(source, target, code, messages), S_OK) << messages;
			*container = Bytes(code);
		}
		d3d11::detail::SetHLSLCompilerInProcess(false);

		const StandInHelper helper;
		const std::string NotTaken = "error X3000: the HLSL compiler's answer is not taken: ";
		struct Case
		{
			std::string name;
			StandInAnswer answer;
			bool pixel;
			std::string messages;
		};
		const auto whole = [](const std::vector<uint8>& bytes) { return StandInAnswer{ { { 0, bytes } }, std::nullopt, std::nullopt }; };
		std::vector<Case> cases{
			{ "an answer", whole(Answer(1, "WARNING: kept\n", pixel)), true, "WARNING: kept\n" },
			{ "a failure", whole(Answer(0, "ERROR: shader.hlsl:1: kept\n", "")), true, "ERROR: shader.hlsl:1: kept\n" },
			{ "a failure without a word", whole(Answer(0, "", "")), true, "error X3000: the HLSL compiler failed on this source\n" },
			{ "a container of the other stage", whole(Answer(1, "", vertex)), true, NotTaken + "it holds no shader of this stage\n" },
			{ "a container cut short", whole(Answer(1, "", pixel.substr(0, (pixel.size() - 1)))), true, NotTaken + "it holds no shader of this stage\n" },
			{ "a failure that holds a container", whole(Answer(0, "", pixel)), true, NotTaken + "it failed, yet holds a shader\n" },
			{ "neither success nor failure", whole(Answer(2, "", "")), true, NotTaken + "it is not one\n" },
			{ "bytes after the answer", whole([&] { auto bytes = Answer(1, "", pixel); bytes.push_back(0); return bytes; }()), true, NotTaken + "it is not one\n" },
			{ "nothing", whole({}), true, NotTaken + "it is not one\n" },
			{ "an answer of more than 64 MiB", StandInAnswer{ { { 0, Answer(1, "", "") } }, (std::uint64_t{ 64 } << 20) + 1, std::nullopt }, false,
				NotTaken + "it is larger than any compiler's answer\n" },
			{ "an answer above what a helper may write", StandInAnswer{ { { 0, {} } }, (platform::MaxHelperOutput + 1), std::nullopt }, false,
				NotTaken + "the answer is larger than the program takes\n" },
		};
		for (const auto& path : FuzzReproFiles("platform/d3d11", "helper-answer"))
		{
			const auto bytes = ReadFuzzRepro(path);
			const CompilerAnswerInput input = CompilerAnswerInputOf(bytes);
			cases.push_back(Case{ path.filename().string(), input.answer, input.pixelStage, "" });
		}

		for (const Case& c : cases)
		{
			SCOPED_TRACE(c.name);
			helper.answer(c.answer);
			ComPtr<ID3DBlob> code, errors;
			const std::string source = "float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }";
			const HRESULT hr = D3DCompile2(source.data(), source.size(), "shader.hlsl", nullptr, nullptr, "PS", (c.pixel ? "ps_4_0" : "vs_4_0"),
				0x48800, 0, 0, nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
			if (c.name == "an answer")
			{
				EXPECT_EQ(hr, S_OK);
				EXPECT_EQ(Bytes(code), pixel);
			}
			else
			{
				EXPECT_EQ(hr, E_FAIL);
				EXPECT_FALSE(code);
			}
			if (c.messages.empty())
			{
				// A kept answer: what it does to the file decides when it is read.
				EXPECT_TRUE(Bytes(errors).starts_with("error X3000: the HLSL compiler")) << Bytes(errors);
			}
			else
			{
				EXPECT_EQ(Bytes(errors), c.messages);
			}
		}
	}
}
