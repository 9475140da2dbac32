// A headless program that gives its helper each kind of work the engine has for it: the check of a
// script that declares a type with a name of 100 bytes, the HLSL front end of the shader compiler,
// an SVG decode. MORVANE_TEST_WORK=once does each once and notes what came of it ("note: script
// refused <first message>", "note: script 5", "note: shader <result>", "note: svg <w>x<h>");
// "loop" does them again and again, and notes "note: busy <helper's process id>" once the helper
// runs.
#include <Morvane.hpp>
#include <fstream>
#include <string>
#include "platform/d3d11/D3DCompiler.hpp"
#include "platform/process/HelperProcess.hpp"
#include "support/ProgramNotes.hpp"

MORVANE_SET(EngineOption::Renderer::Headless)

using namespace qrv;

namespace
{
	using qrv::test::Note;
	using qrv::test::Variable;

	const String LongName(100, U'n');

	void CheckScripts()
	{
		const Script refused = Script::FromCode(U"class " + LongName + U" {}\nint main(){ return 1; }");
		Note("script refused " + (refused.getMessages().isEmpty() ? std::string{} : refused.getMessages().front().toUTF8()));

		const Script built = Script::FromCode(U"interface " + LongName + U" {}\nclass C : " + LongName + U" { int v = 5; }\nint main(){ C c; return c.v; }");
		Note("script " + (built.compiled() ? std::to_string(built.call<int32>(U"main")) : std::string{ "not compiled" }));
	}

	void CompileShader()
	{
		using namespace d3d11;
		const auto compile = reinterpret_cast<PFN_D3DCOMPILE2>(GetProcAddress(LoadSystemLibrary("d3dcompiler_47.dll"), "D3DCompile2"));
		const std::string source = "float4 PS(float4 p : SV_POSITION) : SV_TARGET { return p; }";
		ComPtr<ID3DBlob> code, errors;
		const HRESULT result = compile(source.data(), source.size(), "shader.hlsl", nullptr, nullptr, "PS", "ps_4_0", 0x48800, 0, 0,
			nullptr, 0, code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
		Note("shader " + std::string{ (result == S_OK) ? "compiled" : "failed" });
	}

	void DecodeSVG(const FilePath& path)
	{
		const Image image{ path };
		Note("svg " + std::to_string(image.width()) + "x" + std::to_string(image.height()));
	}
}

void Main()
{
	const FilePath svg = (FileSystem::TemporaryDirectoryPath() + U"helper_work.svg");
	std::ofstream{ svg.toUTF8() } << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect width="8" height="6" fill="#f00"/></svg>)";

	if (Variable("MORVANE_TEST_WORK") == "loop")
	{
		for (bool noted = false;; )
		{
			CheckScripts();
			CompileShader();
			DecodeSVG(svg);
			if (not noted)
			{
				Note("busy " + std::to_string(platform::detail::HelperProcessID()));
				noted = true;
			}
		}
	}

	CheckScripts();
	CompileShader();
	DecodeSVG(svg);
	FileSystem::Remove(svg);
}
