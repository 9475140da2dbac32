// The Direct3D 11 shader component on the layer: bytecode files, HLSL files and sources, failures.
#include <fstream>
#include "graphics/d3d11/CShader_D3D11.hpp"
#include "platform/d3d11/D3D11Fixture.hpp"
#include "support/LogCapture.hpp"
#include "base/Unicode.hpp"
#include "support/TemporaryHome.hpp"

namespace qrv::test
{
	using namespace d3d11;

	namespace
	{
		// The entry point is `PS`, the name the tests pass on to the compiler; the same text
		// serves as a file's content and as in-memory source.
		const std::string PixelSource = "float4 PS(float4 p : SV_POSITION) : SV_TARGET { return float4(1, 0, 0, 1); }\n";

		// Binary mode keeps the bytes unchanged, which bytecode needs. The stream is a temporary,
		// so the file is flushed and closed before its path is returned. The name is appended to
		// the home path as it is, with no separator added.
		String WriteFile(const std::string& name, const std::string& bytes)
		{
			const std::string path = (TemporaryHomePath() + name);
			std::ofstream{ path, std::ios::binary | std::ios::trunc } << bytes;
			return Unicode::Widen(path);
		}

		class ShaderComponent : public D3D11LayerTest
		{
		protected:
			void SetUp() override
			{
				D3D11LayerTest::SetUp();
				shaders = std::make_unique<CShader_D3D11>();
				shaders->initWith(device.Get(), context.Get(), false);
			}

			void TearDown() override
			{
				// The component goes before the base fixture tears down, since it was set up with
				// that fixture's device and context.
				shaders.reset();
				D3D11LayerTest::TearDown();
			}

			// Counts lines equal to the whole text, at any level; each match adds 1 through the
			// bool's conversion.
			size_t count(const StringView text) const
			{
				size_t n = 0;
				for (const auto& line : log.texts())
				{
					n += (line == text);
				}
				return n;
			}

			// Being a fixture member, it exists before SetUp() runs, so lines logged by initWith()
			// are captured too.
			LogCapture log;
			std::unique_ptr<CShader_D3D11> shaders;
		};
	}

	TEST_F(ShaderComponent, AFileStartingWithDXBCIsNeverCompiled)
	{
		// Compiled while the compiler is still available; the configuration below takes it away.
		const auto bytecode = Compile(PixelSource, "PS", "ps_4_0");
		const String path = WriteFile("compiled.ps", std::string(bytecode.begin(), bytecode.end()));
		d3d11::testing::Configuration configuration;
		configuration.compilerAvailable = false;
		d3d11::testing::Configure(configuration);
		// Without this, the counts checked below could include the fixture's own Compile() above.
		d3d11::testing::ResetCallCounts();

		const PixelShaderID id = shaders->createPSFromFile(path, U"PS", {});
		EXPECT_NE(id, 0u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().D3DCompile2, 0u);
		EXPECT_EQ(d3d11::testing::GetCallCounts().LoadCompiler, 0u);
		const ByteArray& binary = shaders->getBinaryPS(id);
		ASSERT_EQ(binary.size(), bytecode.size());
		EXPECT_EQ(std::memcmp(binary.data(), "DXBC", 4), 0);
		shaders->setPS(id);
		shaders->releasePS(id);
		// One is left after the only created shader is released, because id 0, the null shader, is
		// counted.
		EXPECT_EQ(shaders->pixelShaderCount(), 1u);
	}

	TEST_F(ShaderComponent, MissingFilesAndBadSourcesGiveTheNullShader)
	{
		EXPECT_EQ(shaders->createVSFromFile(U"missing.hlsl", U"VS", {}), 0u);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"CShader_D3D11::createVSFromFile(): failed to load data from `missing.hlsl`"));
		EXPECT_EQ(shaders->createPSFromFile(U"missing.hlsl", U"PS", {}), 0u);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"CShader_D3D11::createPSFromFile(): failed to load data from `missing.hlsl`"));

		// A three-byte file is source, and not HLSL that compiles.
		EXPECT_EQ(shaders->createPSFromFile(WriteFile("tiny.ps", "DXB"), U"PS", {}), 0u);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"CShader_D3D11::compileHLSL(): D3DCompile2() failed"));

		// The failure line expected next is the same as the one just checked, so the old one must
		// go first.
		log.clear();
		// The missing semicolon after `return 1` makes this a syntax error.
		EXPECT_EQ(shaders->createPSFromSource(U"float4 PS() : SV_TARGET { return 1 }", U"PS", {}), 0u);
		bool messages = false;
		for (const auto& line : log.lines())
		{
			// Only the prefix is compared, because the compiler's own message follows it.
			messages = (messages || ((line.level == LogLevel::Fail) && line.text.starts_with(U"CShader_D3D11::compileHLSL(): D3DCompile2(): ")));
		}
		EXPECT_TRUE(messages);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"CShader_D3D11::compileHLSL(): D3DCompile2() failed"));
		EXPECT_EQ(shaders->createVSFromSource(U"", U"VS", {}), 0u);
		EXPECT_TRUE(log.contains(LogLevel::Fail, U"CShader_D3D11::compileHLSLFromSource(): source is empty"));
		// The null shader unbinds.
		shaders->setVS(0);
		EXPECT_TRUE(shaders->getBinaryVS(0).isEmpty());
	}

	TEST_F(ShaderComponent, HLSLCompilesIntoBytecodeAndTheCompilerIsProbedOnce)
	{
		const PixelShaderID first = shaders->createPSFromFile(WriteFile("red.ps", PixelSource), U"PS", {});
		EXPECT_NE(first, 0u);
		// Zero or one probe passes, so the test also holds if the compiler was probed earlier; the
		// later checks compare with this number.
		const uint32 probes = d3d11::testing::GetCallCounts().LoadCompiler;
		EXPECT_LE(probes, 1u);
		const PixelShaderID second = shaders->createPSFromSource(Unicode::Widen(PixelSource), U"PS", {});
		EXPECT_NE(second, 0u);
		EXPECT_NE(first, second);
		EXPECT_EQ(d3d11::testing::GetCallCounts().LoadCompiler, probes);
		// One compile for each creation: the identical text is compiled again.
		EXPECT_EQ(d3d11::testing::GetCallCounts().D3DCompile2, 2u);
		EXPECT_EQ(count(U"HLSL compiler is available"), probes);
		EXPECT_EQ(count(U"`d3dcompiler_47.dll` found"), probes);
		EXPECT_TRUE(CShader_D3D11::hasShaderCompiler());
		EXPECT_EQ(std::memcmp(shaders->getBinaryPS(second).data(), "DXBC", 4), 0);
	}
}
