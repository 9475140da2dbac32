// The OpenGL 4 3D renderer drawn for real (Mesa llvmpipe): the forward3d lighting into a float
// target, line colours, the defaults of each back end, and a missing engine shader.
#include <gtest/gtest.h>
#include <GL/glew.h>
#include <array>
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "renderer3d/gl4/CRenderer3D_GL4.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;

namespace
{
	constexpr Point TargetSize{ 8, 8 };

	// A float render texture the 3D renderer draws into, read back texel by texel.
	struct FloatTarget
	{
		RenderTexture texture;

		FloatTarget()
			: texture{ RenderTexture::FromID(MORVANE_ENGINE(Texture)->createRT(TargetSize, TextureFormat::R32G32B32A32_Float, false, false)) } {}

		[[nodiscard]] std::array<float, 4> read(const int32 x, const int32 y) const
		{
			auto* textures = dynamic_cast<CTexture_GL4*>(MORVANE_ENGINE(Texture));
			std::array<float, 4> texel{};
			glBindFramebuffer(GL_FRAMEBUFFER, textures->getFramebuffer(texture.id()));
			glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, texel.data());
			return texel;
		}
	};

	// One triangle over the whole clip space at depth 0.5, every normal n.
	[[nodiscard]] MeshData CoveringTriangle(const Float3& n)
	{
		return MeshData{ { Vertex3D{ { -1, -1, 0.5f }, n, {} }, Vertex3D{ { 3, -1, 0.5f }, n, {} }, Vertex3D{ { -1, 3, 0.5f }, n, {} } },
			{ { 0, 1, 2 } } };
	}
}

TEST(GL4Renderer3D, DefaultLightingOnASurfaceFacingTheSunGivesOnePointFive)
{
	const int exitCode = test::RunEngineWith([]
		{
			IMorvaneRenderer3D* renderer = MORVANE_ENGINE(Renderer3D);
			EXPECT_EQ(renderer->getSunDirection(), (Float3{ 0.40824830532073975f, 0.40824830532073975f, -0.8164966106414795f }));

			const FloatTarget target;
			const Mesh mesh{ CoveringTriangle(renderer->getSunDirection()) };
			ASSERT_NE(mesh.id(), 0u);

			// The eye stands away from the surface so the highlight's direction is defined.
			renderer->setCameraTransform(Mat4x4::Identity(), Float3{ 0, 0, -5 });
			renderer->setRasterizerState(RasterizerState{ RasterizerState::SolidCullNone });
			renderer->setRenderTarget(target.texture);
			renderer->addMesh(0, 3, mesh, Material3D{});
			renderer->flush();

			const auto texel = target.read(4, 4);
			EXPECT_NEAR(texel[0], 1.5f, 1e-5f);
			EXPECT_NEAR(texel[1], 1.5f, 1e-5f);
			EXPECT_NEAR(texel[2], 1.5f, 1e-5f);
			EXPECT_NEAR(texel[3], 1.0f, 1e-6f);

			// Facing away from the sun: ambient times diffuse only.
			const Mesh away{ CoveringTriangle(-renderer->getSunDirection()) };
			Material3D shiny;
			shiny.specularColor = ColorF{ 1, 1, 1, 1 };
			shiny.shininess = 1;
			renderer->setRenderTarget(target.texture);
			renderer->setRasterizerState(RasterizerState{ RasterizerState::SolidCullNone });
			renderer->addMesh(0, 3, away, shiny);
			renderer->flush();
			EXPECT_NEAR(target.read(4, 4)[0], 0.5f, 1e-5f);
			glBindFramebuffer(GL_FRAMEBUFFER, 0);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer3D, LinesCarryTheirVertexColours)
{
	const int exitCode = test::RunEngineWith([]
		{
			IMorvaneRenderer3D* renderer = MORVANE_ENGINE(Renderer3D);
			const FloatTarget target;
			renderer->setRenderTarget(target.texture);
			// A viewport of none would cover the scene buffer, not this small target.
			renderer->setViewport(Rect{ 0, 0, TargetSize.x, TargetSize.y });

			// A horizontal line across row 4 of the target, one colour at both ends.
			const Float4 colors[2] = { { 0.25f, 0.5f, 0.75f, 1 }, { 0.25f, 0.5f, 0.75f, 1 } };
			const float y = ((4.5f / TargetSize.y) * 2 - 1);
			renderer->addLine3D(Float3{ -1, y, 0.5f }, Float3{ 1, y, 0.5f }, colors);
			renderer->flush();

			bool found = false;
			for (int32 row = 0; row < TargetSize.y; ++row)
			{
				const auto texel = target.read(4, row);
				if (texel[3] == 1.0f)
				{
					found = true;
					EXPECT_NEAR(texel[0], 0.25f, 1e-6f);
					EXPECT_NEAR(texel[1], 0.5f, 1e-6f);
					EXPECT_NEAR(texel[2], 0.75f, 1e-6f);
				}
			}
			EXPECT_TRUE(found);
			glBindFramebuffer(GL_FRAMEBUFFER, 0);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}

TEST(GL4Renderer3D, EachBackendAnswersItsSunDirection)
{
	const std::pair<EngineOption::Renderer, Float3> cases[] = {
		{ EngineOption::Renderer::OpenGL, { 0.40824830532073975f, 0.40824830532073975f, -0.8164966106414795f } },
		{ EngineOption::Renderer::Direct3D11, { 0.40824830532073975f, 0.40824830532073975f, -0.8164966106414795f } },
		{ EngineOption::Renderer::Headless, { 0.408248f, 0.408248f, -0.816497f } },
	};

	for (const auto& [option, expected] : cases)
	{
		Float3 answer{};
		const int exitCode = test::RunEngineWith([&] { answer = MORVANE_ENGINE(Renderer3D)->getSunDirection(); }, option);
		EXPECT_EQ(exitCode, 0);
		EXPECT_EQ(answer, expected) << static_cast<int>(option);
	}
}

TEST(GL4Renderer3D, AMissingLinePixelShaderFailsTheInitialisation)
{
	String message;
	bool vertexShadersLogged = false;
	const int exitCode = test::RunEngineWith([&]
		{
			test::LogCapture log;
			EmbeddedResources::HideForTesting(U"/engine/shader/glsl/line3d.frag");
			CRenderer3D_GL4 renderer;

			try
			{
				renderer.init();
			}
			catch (const EngineError& error)
			{
				message = error.what();
			}

			EmbeddedResources::HideForTesting(U"");
			vertexShadersLogged = log.contains(LogLevel::Info, U"📦 Loading vertex shaders for CRenderer3D_GL4:");
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
	EXPECT_EQ(message, U"CRenderer3D_GL4::m_standardPS initialization failed");
	EXPECT_TRUE(vertexShadersLogged);
}
