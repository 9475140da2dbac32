// The headless renderer family: no textures, no shaders, fixed scene answers but the size.
#include <gmock/gmock.h>
#include "base/Error.hpp"
#include "composition/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "core/window/Window.hpp"
#include "graphics/Graphics.hpp"
#include "graphics/ShaderDesc.hpp"
#include "graphics/SceneBuffer.hpp"
#include "graphics/null/CShader_Null.hpp"
#include "graphics/Texture.hpp"
#include "image/Image.hpp"
#include "support/EngineRunner.hpp"
#include "support/OutputCapture.hpp"

using namespace qrv;

// Runs small engine sessions under the headless renderer and checks the answers that texture,
// shader, renderer and scene calls give when nothing is drawn. Each test passes a lambda to
// RunEngineWith and does its checks inside it, where the engine's components are reached through
// MORVANE_ENGINE. The lambda returns nothing, so the session's own outcome is checked apart from
// it, by comparing the exit code with 0 afterwards.
TEST(TextureHeadless, EveryCreationIsTheNullTexture)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			IMorvaneTexture* textures = MORVANE_ENGINE(Texture);
			// The sizes here and below are not empty, so the 0 comes from the headless component
			// and not from refused empty input.
			EXPECT_EQ(textures->create(Image{ 4, 4 }, TextureDesc::Unmipped), 0u);
			EXPECT_EQ(textures->create(Image{ 4, 4 }, Array<Image>{ Image{ 2, 2 } }, TextureDesc::Mipped), 0u);
			EXPECT_EQ(textures->createDynamic(Point{ 4, 4 }, ColorF{ 1.0 }, TextureFormat::R8G8B8A8_Unorm, TextureDesc::Unmipped), 0u);
			EXPECT_EQ(textures->createRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
			EXPECT_EQ(textures->createRT(Grid<float>{ 2, 2 }, false, false), 0u);
			EXPECT_EQ(textures->createMSRT(Point{ 4, 4 }, TextureFormat::R8G8B8A8_Unorm, false, false), 0u);
			// Six creations have gone before, yet the count is still 0: none of them registered a
			// texture. The two queries below ask about id 0, the id every creation returned.
			EXPECT_EQ(textures->getTextureCount(), 0u);
			EXPECT_EQ(textures->getFormat(0), TextureFormat::Unknown);
			EXPECT_EQ(textures->getSize(0), (Point{ 0, 0 }));

			const Texture texture{ Image{ 4, 4 } };
			EXPECT_TRUE(texture.isEmpty());
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(RendererHeadless, FixedSceneAnswers)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			// Shows that the runner started the headless renderer, on which the fixed values below
			// depend.
			EXPECT_EQ(Graphics::GetRendererType(), EngineOption::Renderer::Headless);
			EXPECT_EQ(MORVANE_ENGINE(Renderer)->getName(), U"Null");
			EXPECT_FALSE(MORVANE_ENGINE(Renderer)->isVSyncEnabled());

			Scene::SetBackground(ColorF{ 1.0, 0.0, 0.0 });
			// The red set just before is dropped: the answer stays 11, 22, 33 and not 255, 0, 0.
			EXPECT_EQ(Scene::GetBackground().toColor(), (Color{ 11, 22, 33, 255 }));
			EXPECT_EQ(Scene::GetLetterBox().toColor(), (Color{ 1, 2, 3, 255 }));
			// The scene's size is kept as the real renderers keep it (their 800x600 at first), so
			// layout that reads it is the same headless; the resize mode follows the window's.
			EXPECT_EQ(Scene::Size(), (Point{ 800, 600 }));
			Scene::Resize(100, 100);
			EXPECT_EQ(Scene::Size(), (Point{ 100, 100 }));
			EXPECT_EQ(Scene::Rect(), (Rect{ 0, 0, 100, 100 }));
			// Keep leaves the 100x100 of the earlier Resize in place, while Virtual below replaces
			// it at once with the window's virtual size.
			Scene::SetResizeMode(ResizeMode::Keep);
			EXPECT_EQ(Scene::GetResizeMode(), ResizeMode::Keep);
			EXPECT_EQ(Scene::Size(), (Point{ 100, 100 }));
			Scene::SetResizeMode(ResizeMode::Virtual);
			EXPECT_EQ(Scene::Size(), Window::GetState().virtualSize);
			EXPECT_TRUE(MORVANE_ENGINE(Renderer)->getScreenCapture().isEmpty());
		});
	EXPECT_EQ(exitCode, 0);
}

TEST(ShaderHeadless, EveryShaderIsTheNullShader)
{
	test::OutputCapture capture;
	const int exitCode = test::RunEngineWith([]
		{
			// No file is touched: the set gives the null shader for the headless renderer.
			const PixelShader ps = (HLSL{ U"does/not/exist.ps" } | GLSL{ U"does/not/exist.frag", {} }).createPS();
			EXPECT_TRUE(ps.isEmpty());
			EXPECT_TRUE(MORVANE_ENGINE(Shader)->getEnginePS(EngineShader::PS::Copy).isEmpty());
			EXPECT_TRUE(MORVANE_ENGINE(Shader)->getEngineVS(EngineShader::VS::QuadWarp).isEmpty());

			// A component not yet started answers the same.
			const CShader_Null fresh;
			EXPECT_TRUE(fresh.getEngineVS(EngineShader::VS::QuadWarp).isEmpty());
			EXPECT_TRUE(fresh.getEnginePS(EngineShader::PS::GaussianBlur_9).isEmpty());

			// GLSL alone is refused with an Error, unlike the HLSL and GLSL pair above, which
			// yields the null shader. ADD_FAILURE is reached only when nothing is thrown.
			try
			{
				[[maybe_unused]] const VertexShader vs = VertexShader::GLSL(U"a.vert", {});
				ADD_FAILURE() << "GLSL was accepted by the headless renderer";
			}
			catch (const Error& error)
			{
				EXPECT_EQ(error.what(), StringView{ U"GLSL must be used with EngineOption::Renderer::OpenGL" });
			}
		});
	EXPECT_EQ(exitCode, 0);
}
