// The OpenGL 4 shader component: separable programs, the binding scheme and the engine shaders.
#include <gmock/gmock.h>
#include "base/Error.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "fakes/GLProbe.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "image/Grid.hpp"
#include "graphics/ShaderDesc.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	// The cast to a reference throws std::bad_cast when the running component is another one, so
	// call this only inside an engine run with the OpenGL option.
	[[nodiscard]]
	CShader_GL4& Shaders()
	{
		return dynamic_cast<CShader_GL4&>(*MORVANE_ENGINE(Shader));
	}

	// GLSL 4.10 has no binding qualifier for blocks or samplers, so the source names none and the
	// component has to assign them by name. UV is at location 1 to match the output of
	// FullScreenSource, as separable programs are matched by location.
	constexpr const char32* PixelSource = UR"(#version 410
layout(std140) uniform PSConstants2D { vec4 g_colorAdd; };
uniform sampler2D Texture0;
layout(location = 1) in vec2 UV;
layout(location = 0) out vec4 FragColor;
void main() { FragColor = texture(Texture0, UV) + g_colorAdd; }
)";

	// Render texture to render texture: one triangle over the target, no flip.
	constexpr const char32* FullScreenSource = UR"(#version 410
layout(location = 1) out vec2 UV;
out gl_PerVertex { vec4 gl_Position; };
void main()
{
	vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
	gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
	UV = (corners[gl_VertexID] * 0.5 + 0.5);
}
)";

	// The position depends on the texture, which keeps Texture3 an active uniform. An unused
	// sampler could be dropped by the linker, and its unit could then not be queried.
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
			// Foo is not in the source. A block that is missing is logged as a failure, yet the
			// shader is still created and its id is not 0.
			const PixelShaderID ps = Shaders().createPSFromSource(PixelSource, U"", { { U"PSConstants2D", 0 }, { U"Foo", 1 } });
			ASSERT_NE(ps, 0u);
			EXPECT_TRUE(log.contains(LogLevel::Fail, U"Uniform block `Foo` not found"));

			// Pixel block 0 sits at binding 12, where setConstantBufferPS(0) puts the buffer.
			EXPECT_EQ(probe::UniformBlockBinding(Shaders().getProgramPS(ps), "PSConstants2D"), 12);
			ConstantBuffer<Float4> cb;
			Shaders().setConstantBufferPS(0, cb.base());
			EXPECT_NE(probe::UniformBufferBinding(12), 0u);
			// Pixel slot 0 is not GL binding 0: that one must stay empty after the call.
			EXPECT_EQ(probe::UniformBufferBinding(0), 0u);

			// A vertex-stage "Texture3" samples unit 11.
			const VertexShaderID vs = Shaders().createVSFromSource(VertexSource, U"", {});
			ASSERT_NE(vs, 0u);
			Shaders().setVS(vs);
			Shaders().setPS(ps);
			EXPECT_EQ(probe::UniformInt(Shaders().getProgramVS(vs), "Texture3"), 11);
			EXPECT_EQ(probe::UniformInt(Shaders().getProgramPS(ps), "Texture0"), 0);

			// Both stages are set to the null shader first, so that neither program is in use when
			// it is released.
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
			// The source fails to compile, which gives id 0 and a log line instead of an
			// exception.
			EXPECT_EQ(Shaders().createPSFromSource(U"#version 410\nvoid main() { nonsense }", U"", {}), 0u);
			EXPECT_TRUE(log.lines().size() >= 1);
			EXPECT_TRUE(log.lines()[0].text.starts_with(U"❌ Pixel shader compilation failed: "));

			// A file that cannot be opened: only the file layer says so.
			log.clear();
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

			// Making an HLSL shader alone throws under OpenGL. Reaching the line after it means
			// that no exception came, which is the failure.
			try
			{
				[[maybe_unused]] const PixelShader ps = PixelShader::HLSL(U"engine/shader/d3d11/copy.ps");
				ADD_FAILURE() << "HLSL was accepted under OpenGL";
			}
			catch (const Error& error)
			{
				EXPECT_EQ(error.what(), StringView{ U"HLSL must be used with EngineOption::Renderer::Direct3D11" });
			}

			const PixelShader copy = GLSL{ Resource(U"engine/shader/glsl/copy.frag"), {} }.createPS();
			EXPECT_FALSE(copy.isEmpty());
			// A copy of the handle refers to the same shader, so the ids are equal and no second
			// program is made.
			const PixelShader same = copy;
			EXPECT_EQ(same.id(), copy.id());

			// Unlike the lone HLSL above, a set that also holds GLSL is accepted: the OpenGL
			// renderer takes the GLSL entry, and the HLSL one raises no error.
			const PixelShader fromSet = (HLSL{ U"engine/shader/d3d11/copy.ps" } | GLSL{ Resource(U"engine/shader/glsl/copy.frag"), {} }).createPS();
			EXPECT_FALSE(fromSet.isEmpty());
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Shader, EngineShadersComputeWhatTheySay)
{
	const int exitCode = test::RunEngineWith([]
		{
			auto& textures = dynamic_cast<CTexture_GL4&>(*MORVANE_ENGINE(Texture));
			const VertexShaderID fullScreen = Shaders().createVSFromSource(FullScreenSource, U"", {});
			ASSERT_NE(fullScreen, 0u);

			// The values include a negative one, some above 1 and an alpha of 0, so clamping or
			// blending with alpha would show. All of them are exact in 32-bit floats, which allows
			// the comparison for equality.
			Grid<Float4> source{ 2, 2 };
			source[0][0] = Float4{ 0.5f, 0.25f, 0.125f, 1.0f };
			source[0][1] = Float4{ -1.0f, 2.0f, 3.5f, 0.0f };
			source[1][0] = Float4{ 0.0f, 1.0f, 0.0f, 0.5f };
			source[1][1] = Float4{ 100.0f, 0.0f, 0.75f, 1.0f };
			const TextureID from = textures.createRT(source, false, false);
			// The target has the size of the source and a float format, so it can hold values
			// outside 0 to 1.
			const TextureID to = textures.createRT(Point{ 2, 2 }, TextureFormat::R32G32B32A32_Float, false, false);
			ASSERT_NE(from, 0u);
			ASSERT_NE(to, 0u);

			// The copy shader passes floats through unchanged.
			const PixelShaderID copy = Shaders().getEnginePS(EngineShader::PS::Copy).id();
			// Source and target are both 2 x 2, so the pixel centres get UV values of 0.25 and
			// 0.75. These are the centres of the source texels, and neighbours do not mix in.
			probe::DrawWithPrograms(Shaders().getProgramVS(fullScreen), Shaders().getProgramPS(copy),
				textures.getFramebuffer(to), Point{ 2, 2 }, textures.getTexture(from));
			Grid<Float4> copied;
			textures.readRT(to, copied);
			// Stops here if the read-back gave nothing, before the loop indexes into the grid.
			ASSERT_EQ(copied.width(), 2u);

			for (size_t y = 0; y < 2; ++y)
			{
				for (size_t x = 0; x < 2; ++x)
				{
					EXPECT_EQ(copied[y][x], source[y][x]) << x << ", " << y;
				}
			}

			// The sRGB curve of 0.5 is 0.73536, alpha 1.
			const PixelShaderID srgb = Shaders().getEnginePS(EngineShader::PS::ApplySRGBCurve).id();
			probe::DrawWithPrograms(Shaders().getProgramVS(fullScreen), Shaders().getProgramPS(srgb),
				textures.getFramebuffer(to), Point{ 2, 2 }, textures.getTexture(from));
			Grid<Float4> curved;
			textures.readRT(to, curved);
			// By the sRGB formula, 1.055 * 0.5^(1/2.4) - 0.055 is about 0.73536. The tolerance
			// leaves room for the rounding of the GPU's power function.
			EXPECT_NEAR(curved[0][0].x, 0.73536, 1e-4);
			EXPECT_EQ(curved[0][0].w, 1.0f);

			// The test made these three objects by id and must release them itself while the
			// engine still runs. The copy and curve shaders belong to the component and are left
			// alone.
			textures.release(from);
			textures.release(to);
			Shaders().releaseVS(fullScreen);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
