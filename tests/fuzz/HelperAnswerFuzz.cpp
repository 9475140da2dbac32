// What the program makes of the HLSL compiler's answer from its helper process: bytes another
// process wrote, which may claim any size, end short, change after they were written or hold any
// container. The helper here is the tests' stand-in (support/StandInHelper.hpp), which answers
// D3DCompile2 with the input (CompilerAnswerInputOf: a mode byte, then the answer). Whatever it
// answers, D3DCompile2 returns a result with its messages, hands out only a container the layer's
// reader takes, and allocates nothing the answer claims.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include "FuzzSupport.hpp"
#include "base/Unicode.hpp"
#include "platform/d3d11/D3DCompiler.hpp"
#include "platform/d3d11/ShaderContainer.hpp"
#include "platform/process/HelperMessage.hpp"
#include "platform/process/HelperProcess.hpp"
#include "support/StandInHelper.hpp"

namespace qrv::fuzz
{
	using d3d11::HRESULT;
	using d3d11::SUCCEEDED;

	namespace
	{
		// A shader of each stage (the stand-in answers what the input says, whatever the source).
		HRESULT Compile(const bool pixel, d3d11::ComPtr<d3d11::ID3DBlob>& code, d3d11::ComPtr<d3d11::ID3DBlob>& errors)
		{
			const std::string_view source = (pixel ? "float4 main(float4 p : SV_POSITION) : SV_TARGET { return p; }"
												   : "float4 main(float4 p : POSITION) : SV_POSITION { return p; }");
			return d3d11::D3DCompile2(source.data(), source.size(), "answer.hlsl", nullptr, nullptr, "main", (pixel ? "ps_4_0" : "vs_4_0"),
				0, 0, 0, nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
		}

		std::string_view Text(const d3d11::ComPtr<d3d11::ID3DBlob>& blob)
		{
			return (blob ? std::string_view{ static_cast<const char*>(blob->GetBufferPointer()), blob->GetBufferSize() } : std::string_view{});
		}

		// An answer as the helper gives it, without a mode byte's requests (the vertex stage), or
		// with 0x20 (the pixel stage).
		Bytes Answer(const bool pixel, const bool ok, const std::string_view log, const std::string_view container)
		{
			platform::HelperMessageWriter answer;
			answer.put(static_cast<uint8>(ok ? 1 : 0));
			answer.put(log);
			answer.put(container);
			Bytes bytes{ static_cast<uint8>(pixel ? 0x20 : 0x00) };
			bytes.insert(bytes.end(), answer.bytes().begin(), answer.bytes().end());
			return bytes;
		}

		// Where the stand-in reads its answer; it is started from here on, in the helper's place.
		const std::string& AnswerFile()
		{
			static const std::string path = [] {
				const std::string file = ScratchFile(nullptr, 0, ".answer").toUTF8();
				::setenv(test::StandInAnswerVariable, file.c_str(), 1);
				platform::detail::UseHelperExecutable(MORVANE_STAND_IN_HELPER);
				return file;
			}();
			return path;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		// What the real compiler answers, made here, in this process.
		d3d11::detail::SetHLSLCompilerInProcess(true);
		for (const bool pixel : { false, true })
		{
			d3d11::ComPtr<d3d11::ID3DBlob> code, errors;
			const bool ok = SUCCEEDED(Compile(pixel, code, errors));
			seeds.add((pixel ? "ps.answer" : "vs.answer"), Answer(pixel, ok, Text(errors), Text(code)));
		}
		d3d11::detail::SetHLSLCompilerInProcess(false);
		seeds.add("failed.answer", Answer(false, false, "ERROR: answer.hlsl:1: 'main' : no such function\n", ""));

		// The answers that once broke the program.
		for (const auto& entry : std::filesystem::directory_iterator{ MORVANE_FUZZ_ANSWER_SEEDS })
		{
			std::ifstream file{ entry.path(), std::ios::binary };
			seeds.add(entry.path().filename().string(), Bytes{ std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{} });
		}
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const test::CompilerAnswerInput input = test::CompilerAnswerInputOf({ data, size });
		if (not test::WriteStandInAnswer(AnswerFile(), input.answer))
		{
			std::abort();
		}

		d3d11::ComPtr<d3d11::ID3DBlob> code, errors;
		const HRESULT hr = Compile(input.pixelStage, code, errors);
		if (SUCCEEDED(hr))
		{
			const auto container = (code ? d3d11::ShaderContainer::Parse(code->GetBufferPointer(), code->GetBufferSize()) : std::nullopt);
			const auto stage = (input.pixelStage ? d3d11::ShaderStageKind::Pixel : d3d11::ShaderStageKind::Vertex);
			if ((not container) || (container->stage != stage))
			{
				std::abort();
			}
		}
		else if (code || (not errors))
		{
			std::abort();
		}
	}
}
