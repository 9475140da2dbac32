// morvane-d3d11-shaderc <output folder> <source>...
//
// Compiles each HLSL source of shaders/d3d11/ into the Direct3D 11 layer's shader container, with
// the run-time compiler itself: "name.vs" with entry point "VS" (vs_4_0), "name.ps" with "PS"
// (ps_4_0), under the flags the shader component compiles with. Each output keeps the source's
// file name and is rewritten only when its bytes change. Any failure prints the compiler's
// messages and fails the build.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>
#include "platform/d3d11/D3DCompiler.hpp"

namespace
{
	using namespace qrv::d3d11;

	bool ReadFile(const std::filesystem::path& path, std::vector<char>& bytes)
	{
		std::ifstream file{ path, std::ios::binary };
		if (!file)
		{
			return false;
		}
		bytes.assign(std::istreambuf_iterator<char>{ file }, std::istreambuf_iterator<char>{});
		return true;
	}

	bool WriteIfChanged(const std::filesystem::path& path, const void* data, const size_t size)
	{
		std::vector<char> old;
		if (ReadFile(path, old) && (old.size() == size) && std::equal(old.begin(), old.end(), static_cast<const char*>(data)))
		{
			return true;
		}
		const std::filesystem::path temporary = (path.string() + ".tmp");
		{
			std::ofstream file{ temporary, std::ios::binary | std::ios::trunc };
			file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
			if (!file)
			{
				return false;
			}
		}
		std::error_code error;
		std::filesystem::rename(temporary, path, error);
		return !error;
	}

	bool Compile(const std::filesystem::path& source, const std::filesystem::path& outputFolder)
	{
		const std::string extension = source.extension().string();
		const char* entryPoint = nullptr;
		const char* target = nullptr;
		if (extension == ".vs")
		{
			entryPoint = "VS";
			target = "vs_4_0";
		}
		else if (extension == ".ps")
		{
			entryPoint = "PS";
			target = "ps_4_0";
		}
		else
		{
			std::cerr << source.string() << ": not a \".vs\" or \".ps\" file\n";
			return false;
		}
		std::vector<char> text;
		if (!ReadFile(source, text))
		{
			std::cerr << source.string() << ": cannot be read\n";
			return false;
		}
		const std::string name = source.string();
		ComPtr<ID3DBlob> code, errors;
		const HRESULT hr = D3DCompile2(text.data(), text.size(), name.c_str(), nullptr, nullptr, entryPoint, target,
			(D3DCOMPILE_ENABLE_STRICTNESS | D3DCOMPILE_OPTIMIZATION_LEVEL3 | D3DCOMPILE_WARNINGS_ARE_ERRORS), 0, 0, nullptr, 0,
			code.ReleaseAndGetAddressOf(), errors.ReleaseAndGetAddressOf());
		if (errors)
		{
			std::cerr.write(static_cast<const char*>(errors->GetBufferPointer()), static_cast<std::streamsize>(errors->GetBufferSize()));
		}
		if (FAILED(hr) || !code)
		{
			std::cerr << name << ": compilation failed\n";
			return false;
		}
		if (!WriteIfChanged((outputFolder / source.filename()), code->GetBufferPointer(), code->GetBufferSize()))
		{
			std::cerr << (outputFolder / source.filename()).string() << ": cannot be written\n";
			return false;
		}
		return true;
	}
}

int main(int argc, char** argv)
{
	if (argc < 2)
	{
		std::cerr << "usage: morvane-d3d11-shaderc <output folder> <source>...\n";
		return 2;
	}
	const std::filesystem::path outputFolder{ argv[1] };
	std::error_code error;
	std::filesystem::create_directories(outputFolder, error);
	bool ok = true;
	for (int i = 2; i < argc; ++i)
	{
		ok = (Compile(argv[i], outputFolder) && ok);
	}
	return (ok ? 0 : 1);
}
