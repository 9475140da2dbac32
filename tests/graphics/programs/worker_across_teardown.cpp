// A detached thread that makes textures, render textures, dynamic textures, meshes, a shader
// pair and a constant buffer in a loop, uses them and drops them (it keeps the last few), while Main() returns after a
// few frames: the engine is torn down while the thread works. From the start of the teardown the
// engine refuses the thread's calls (a creation comes back empty), and the thread stops making
// any: it waits a moment and drops what it keeps, during the teardown or after it. The exit code
// is 3, set by the program. MORVANE_TEST_RENDERER is the renderer option (0 Direct3D 11,
// 2 OpenGL); MORVANE_TEST_FRAMES (0 to 9) how many frames Main() runs after the thread's first
// round.
#include <Morvane.hpp>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <thread>
#include "support/ProgramNotes.hpp"

using namespace qrv;

namespace
{
	const EngineOption::Renderer g_renderer = static_cast<EngineOption::Renderer>(std::atoi(test::Variable("MORVANE_TEST_RENDERER").c_str()));

	const bool g_configured = detail::SetEngineOption(g_renderer);

	struct Objects
	{
		Texture texture;

		RenderTexture target;

		DynamicTexture dynamic;

		Mesh mesh;

		VertexShader vs;

		PixelShader ps;

		ConstantBuffer<Float4> buffer;
	};

	/// Makes one of each into `made`; false as soon as one comes back empty (refused).
	[[nodiscard]]
	bool Make(const Image& image, Objects& made)
	{
		const bool d3d11 = (g_renderer != EngineOption::Renderer::OpenGL);

		if (not (made.texture = Texture{ image }))
		{
			return false;
		}

		(void)made.texture.size();

		if (not (made.target = RenderTexture::Create(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm)))
		{
			return false;
		}

		made.target.clear(ColorF{ 0, 0, 1, 1 });

		if (not (made.dynamic = DynamicTexture{ Point{ 8, 8 }, ColorF{ 0, 1, 0, 1 } }))
		{
			return false;
		}

		(void)made.dynamic.fillRegion(ColorF{ 1, 1, 0, 1 }, Rect{ 0, 0, 4, 4 });

		if (not (made.mesh = Mesh{ MeshData::Box(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 }) }))
		{
			return false;
		}

		(void)made.mesh.boundingBox();
		made.vs = (d3d11 ? VertexShader::HLSL(Resource(U"engine/shader/d3d11/sprite.vs"))
			: VertexShader::GLSL(Resource(U"engine/shader/glsl/sprite.vert"), { { U"VSConstants2D", 0 } }));

		if (made.vs.isEmpty())
		{
			return false;
		}

		made.ps = (d3d11 ? PixelShader::HLSL(Resource(U"engine/shader/d3d11/copy.ps"))
			: PixelShader::GLSL(Resource(U"engine/shader/glsl/copy.frag"), {}));

		if (made.ps.isEmpty())
		{
			return false;
		}

		made.buffer->x = 0.5f;
		return made.buffer.update();
	}

	std::atomic<bool> g_madeOnce{ false };
}

void Main()
{
	std::thread{ []
		{
			const Image image{ 8, 8, Color{ 200, 40, 40, 255 } };
			std::array<std::optional<Objects>, 4> kept;

			for (size_t round = 0;; ++round)
			{
				const bool made = Make(image, kept[round % kept.size()].emplace());
				g_madeOnce = true;

				if (not made)
				{
					break;
				}
			}

			std::this_thread::sleep_for(std::chrono::milliseconds{ std::random_device{}() % 40 });
			for (auto& objects : kept)
			{
				objects.reset();
			}
		} }.detach();

	while (not g_madeOnce)
	{
		(void)System::Update();
	}

	for (int32 i = std::atoi(test::Variable("MORVANE_TEST_FRAMES").c_str()); i > 0; --i)
	{
		(void)System::Update();
	}

	System::SetExitCode(3);
}
