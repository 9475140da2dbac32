// The OpenGL 4 shader component: separable programs, the binding scheme and the engine shaders.
#include <gmock/gmock.h>
#include "base/Error.hpp"
#include "core/EngineComponents.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/CShader_GL4.hpp"
#include "graphics/ShaderDesc.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	// The reference cast throws std::bad_cast when the engine's shader component is not the OpenGL
	// one, so call this only inside RunEngineWith with the OpenGL option.
	[[nodiscard]]
	CShader_GL4& Shaders()
	{
		return dynamic_cast<CShader_GL4&>(*MORVANE_ENGINE(Shader));
	}

	// The source declares the block PSConstants2D but no Foo, which the first test relies on to
	// provoke a failed block lookup.
	constexpr const char32* PixelSource = UR"(#version 410
layout(std140) uniform PSConstants2D { vec4 g_colorAdd; };
uniform sampler2D Texture0;
layout(location = 1) in vec2 UV;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = texture(Texture0, UV) + g_colorAdd; }
)";

	// Separable programs have to redeclare gl_PerVertex. The digit in a sampler's name is its slot
	// within the stage.
	constexpr const char32* VertexSource = UR"(#version 410
uniform sampler2D Texture3;
out gl_PerVertex { vec4 gl_Position; };
void main() { gl_Position = texture(Texture3, vec2(0.5)); }
)";
}

TEST(GL4Shader, BlocksAndTexturesFollowTheSharedNumbering)
{
	const int exitCode = test::RunEngineWith([]
		{
			test::LogCapture log;
			// A binding that names a block absent from the source is logged as a failure, yet the
			// shader is still made: the ID stays non-zero.
			const PixelShaderID ps = Shaders().createPSFromSource(PixelSource, U"", { { U"PSConstants2D", 0 }, { U"Foo", 1 } });
			ASSERT_NE(ps, 0u);
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"Uniform block `Foo` not found"));

			// Pixel block 0 sits at binding 12, where setConstantBufferPS(0) puts the buffer.
			EXPECT_EQ(probe::UniformBlockBinding(Shaders().getProgramPS(ps), "PSConstants2D"), 12);
			// The pair of checks tells the mapped slot from the raw one: pixel slot 0 must land on
			// binding 12 and leave binding 0 empty.
			ConstantBuffer<Float4> cb;
			Shaders().setConstantBufferPS(0, cb.base());
			EXPECT_NE(probe::UniformBufferBinding(12), 0u);
			EXPECT_EQ(probe::UniformBufferBinding(0), 0u);

			// A vertex-stage "Texture3" samples unit 11.
			const VertexShaderID vs = Shaders().createVSFromSource(VertexSource, U"", {});
			ASSERT_NE(vs, 0u);
			Shaders().setVS(vs);
			Shaders().setPS(ps);
			// Vertex samplers start at unit 8, so slot 3 gives 8 + 3 = 11, while pixel samplers
			// start at 0 and slot 0 stays 0.
			EXPECT_EQ(probe::UniformInt(Shaders().getProgramVS(vs), "Texture3"), 11);
			EXPECT_EQ(probe::UniformInt(Shaders().getProgramPS(ps), "Texture0"), 0);

			// Both stages are unset first, so neither program is still selected when its ID is
			// released.
			Shaders().setVS(0);
			Shaders().setPS(0);
			Shaders().releaseVS(vs);
			Shaders().releasePS(ps);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Shader, FailuresGiveTheNullShader)
{
	const int exitCode = test::RunEngineWith([]
		{
			test::LogCapture log;
			EXPECT_EQ(Shaders().createPSFromSource(U"#version 410\nvoid main() { nonsense }", U"", {}), 0u);
			EXPECT_TRUE(log.lines().size() >= 1);
			EXPECT_TRUE(log.lines()[0].text.starts_with(U"❌ Pixel shader compilation failed: "));

			// A file that cannot be opened: only the file layer says so.
			log.clear();
			// The log was cleared so that the pixel failure above is not counted; the loop also
			// passes when nothing at all is logged.
			EXPECT_EQ(Shaders().createVSFromFile(U"no/such/shader.vert", U"", {}), 0u);
			for (const auto& line : log.lines())
			{
				EXPECT_FALSE(line.text.starts_with(U"❌ Vertex shader")) << line.text.toUTF8();
			}
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Shader, EngineShadersAndLanguageChecks)
{
	const int exitCode = test::RunEngineWith([]
		{
			EXPECT_FALSE(Shaders().getEngineVS(EngineShader::VS::QuadWarp).isEmpty());

			for (const auto index : { EngineShader::PS::Copy, EngineShader::PS::GaussianBlur_5, EngineShader::PS::GaussianBlur_9,
				EngineShader::PS::GaussianBlur_13, EngineShader::PS::ApplySRGBCurve, EngineShader::PS::QuadWarp })
			{
				EXPECT_FALSE(Shaders().getEnginePS(index).isEmpty());
			}

			try
			{
				// The constructor itself has to throw. Comparing the exact message below proves
				// that the language check refused it, not a file or compile error.
				[[maybe_unused]] const PixelShader ps = PixelShader::HLSL(U"engine/shader/d3d11/copy.ps");
				ADD_FAILURE() << "HLSL was accepted under OpenGL";
			}
			catch (const Error& error)
			{
				EXPECT_EQ(error.what(), StringView{ U"HLSL must be used with EngineOption::Renderer::Direct3D11" });
			}

			const PixelShader copy = GLSL{ Resource(U"engine/shader/glsl/copy.frag"), {} }.createPS();
			EXPECT_FALSE(copy.isEmpty());
			// A copy refers to the same shader and keeps its ID, rather than creating a second
			// one.
			const PixelShader same = copy;
			EXPECT_EQ(same.id(), copy.id());

			// The HLSL file refused on its own above is accepted beside a GLSL entry, because
			// createPS picks the entry that fits the running renderer.
			const PixelShader fromSet = (HLSL{ U"engine/shader/d3d11/copy.ps" } | GLSL{ Resource(U"engine/shader/glsl/copy.frag"), {} }).createPS();
			EXPECT_FALSE(fromSet.isEmpty());
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
