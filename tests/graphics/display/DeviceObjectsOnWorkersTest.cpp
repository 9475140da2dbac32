// Device objects made, used and released on a worker task while the engine thread runs frames, on
// the Direct3D 11 and the OpenGL options: a mesh, a vertex and pixel shader pair, a constant buffer,
// a render texture and a dynamic texture made and filled on a worker draw as the engine thread's
// own do; what a worker releases is freed by the engine thread; and a call posted to the engine
// thread that fails lets its frame be presented and the next one begun before its error reaches
// the program. ThreadSanitizer runs these (scripts/run-sanitized --thread).
#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>
#include "base/EmbeddedResource.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "fakes/GLProbe.hpp"
#include "fakes/SceneReadBack.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/PixelShader.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/VertexShader.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include "image/Image.hpp"
#include "platform/d3d11/D3D11Testing.hpp"
#include "renderer2d/Graphics2D.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "renderer3d/Mesh.hpp"
#include "support/EngineRunner.hpp"

using namespace qrv;
namespace probe = qrv::fakes::gl;

namespace
{
	struct Tint
	{
		Float4 colour;
	};

	// One of each device object a program makes, made and filled (or cleared) as it would be.
	struct Objects
	{
		Mesh mesh;

		VertexShader vs;

		PixelShader ps;

		ConstantBuffer<Tint> tint;

		RenderTexture target;

		DynamicTexture dynamic;
	};

	[[nodiscard]] bool OnDirect3D11()
	{
		return (MORVANE_ENGINE(Renderer)->getRendererType() == EngineOption::Renderer::Direct3D11);
	}

	[[nodiscard]] Objects Make()
	{
		const bool d3d11 = OnDirect3D11();
		Objects made;
		made.mesh = Mesh{ MeshData::Box(Float3{ 0, 0, 0.5f }, Float3{ 1, 1, 0.5f }) };
		made.vs = (d3d11 ? VertexShader::HLSL(Resource(U"engine/shader/d3d11/sprite.vs"))
			: VertexShader::GLSL(Resource(U"engine/shader/glsl/sprite.vert"), { { U"VSConstants2D", 0 } }));
		made.ps = (d3d11 ? PixelShader::HLSL(U"/Fixture/block_colour.ps") : PixelShader::GLSL(U"/Fixture/block_colour.frag", { { U"Colour", 1 } }));
		made.tint.get().colour = Float4{ 1, 0.5f, 0, 1 };
		(void)made.tint.update();
		made.target = RenderTexture::Create(Point{ 12, 12 }, TextureFormat::R8G8B8A8_Unorm);
		made.target.clear(ColorF{ 0, 0, 1, 1 });

		made.dynamic = DynamicTexture{ Point{ 16, 16 }, ColorF{ 0, 0, 0, 1 } };
		Image halves{ 16, 16, Color{ 255, 0, 0, 255 } };
		for (int32 y = 0; y < 16; ++y)
		{
			for (int32 x = 8; x < 16; ++x)
			{
				halves(x, y) = Color{ 0, 255, 0, 255 };
			}
		}
		EXPECT_TRUE(made.dynamic.fill(halves));
		EXPECT_TRUE(made.dynamic.fillRegion(ColorF{ 1, 1, 0, 1 }, Rect{ 0, 0, 4, 4 }));
		return made;
	}

	// The frame's scene with the objects drawn: the mesh in the middle, in 3D; the textures and a
	// rectangle through the shader pair and the constant buffer along the top, in 2D.
	[[nodiscard]] std::vector<Color> Draw(const Objects& objects, Point& sceneSize)
	{
		IMorvaneRenderer3D& renderer3D = *MORVANE_ENGINE(Renderer3D);
		renderer3D.setCameraTransform(Mat4x4::Identity(), Float3{ 0, 0, 0 });
		Material3D material;
		material.diffuseColor = ColorF{ 0.8, 0.4, 0.2, 1 };
		objects.mesh.draw(material);

		objects.dynamic.draw(0, 0);
		objects.target.draw(20, 0);
		IMorvaneRenderer2D& renderer2D = *MORVANE_ENGINE(Renderer2D);
		renderer2D.setCustomVS(objects.vs);
		{
			const ScopedCustomShader2D custom{ objects.ps };
			Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, objects.tint);
			Rect{ 40, 0, 16, 16 }.draw(ColorF{ 1, 1, 1, 1 });
		}
		renderer2D.setCustomVS(none);

		renderer3D.flush();
		return fakes::ReadScene(sceneSize);
	}

	class DeviceObjectsOnWorkers : public ::testing::TestWithParam<EngineOption::Renderer>
	{
	protected:
		void run(std::function<void()> body)
		{
			EXPECT_EQ(test::RunEngineWith(std::move(body), GetParam()), 0);
		}
	};
}

TEST_P(DeviceObjectsOnWorkers, WhatAWorkerMakesAndFillsDrawsAsTheEngineThreadsOwn)
{
	run([]
		{
			Point workerSize, ownSize;
			std::vector<Color> fromTheWorker, fromTheEngineThread;
			{
				const Objects objects = test::WhileFramesRun(Make);
				ASSERT_NE(objects.mesh.id(), 0u);
				ASSERT_NE(objects.vs.id(), 0u);
				ASSERT_NE(objects.ps.id(), 0u);
				ASSERT_FALSE(objects.target.isEmpty());
				ASSERT_EQ(objects.target.size(), (Point{ 12, 12 })) << "not the null texture";
				fromTheWorker = Draw(objects, workerSize);
			}
			ASSERT_TRUE(System::Update());
			{
				const Objects objects = Make();
				fromTheEngineThread = Draw(objects, ownSize);
			}
			ASSERT_TRUE(System::Update());

			ASSERT_EQ(workerSize, ownSize);
			ASSERT_GT(workerSize.x, 60);
			const auto at = [&](const int32 x, const int32 y) { return fromTheWorker[static_cast<size_t>(y * workerSize.x + x)]; };
			EXPECT_EQ(at(2, 2), (Color{ 255, 255, 0, 255 })) << "the region fill";
			EXPECT_EQ(at(6, 10), (Color{ 255, 0, 0, 255 })) << "the image fill";
			EXPECT_EQ(at(12, 10), (Color{ 0, 255, 0, 255 })) << "the image fill";
			EXPECT_EQ(at(26, 8), (Color{ 0, 0, 255, 255 })) << "the clear";
			EXPECT_EQ(at(48, 8), (Color{ 255, 128, 0, 255 })) << "the shader pair with the constant buffer";
			EXPECT_NE(at(workerSize.x / 2, workerSize.y / 2), at(workerSize.x - 2, workerSize.y - 2)) << "the mesh";

			size_t differing = 0;
			for (size_t i = 0; i < fromTheWorker.size(); ++i)
			{
				differing += ((fromTheWorker[i] != fromTheEngineThread[i]) ? 1 : 0);
			}
			EXPECT_EQ(differing, 0u);
		});
}

namespace
{
	// The GL objects of the OpenGL option's objects, by their names.
	struct GLNames
	{
		std::vector<uint32> buffers, textures, programs, vertexArrays, framebuffers;
	};

	[[nodiscard]] GLNames NamesOf(const Objects& objects)
	{
		GLNames names;
		MORVANE_ENGINE(Mesh)->bindMeshToContext(objects.mesh.id());
		names.vertexArrays.push_back(static_cast<uint32>(probe::GetInteger(probe::Enum::VertexArrayBinding)));
		names.buffers.push_back(static_cast<uint32>(probe::GetInteger(probe::Enum::ArrayBufferBinding)));
		names.buffers.push_back(dynamic_cast<ConstantBufferDetail_GL4&>(*objects.tint.base().getDetail()).getHandle());
		auto& shaders = dynamic_cast<CShader_GL4&>(*MORVANE_ENGINE(Shader));
		names.programs = { shaders.getProgramVS(objects.vs.id()), shaders.getProgramPS(objects.ps.id()) };
		auto& textures = dynamic_cast<CTexture_GL4&>(*MORVANE_ENGINE(Texture));
		names.textures = { textures.getTexture(objects.target.id()), textures.getTexture(objects.dynamic.id()) };
		names.framebuffers = { textures.getFramebuffer(objects.target.id()) };
		return names;
	}

	[[nodiscard]] size_t Alive(const GLNames& names)
	{
		size_t alive = 0;
		for (const uint32 name : names.buffers) { alive += (probe::IsBuffer(name) ? 1 : 0); }
		for (const uint32 name : names.textures) { alive += (probe::IsTexture(name) ? 1 : 0); }
		for (const uint32 name : names.programs) { alive += (probe::IsProgram(name) ? 1 : 0); }
		for (const uint32 name : names.vertexArrays) { alive += (probe::IsVertexArray(name) ? 1 : 0); }
		for (const uint32 name : names.framebuffers) { alive += (probe::IsFramebuffer(name) ? 1 : 0); }
		return alive;
	}
}

// The last handles go on a worker, which has no GL context: the engine thread deletes the GL
// objects at its next frame, where the worker's own deletes would do nothing and leave them.
TEST_P(DeviceObjectsOnWorkers, WhatAWorkerReleasesIsFreedByTheEngineThread)
{
	run([]
		{
			// The engine's own constant buffers are made in its first frame.
			ASSERT_TRUE(System::Update());
			const d3d11::testing::GLObjectCounts before = d3d11::testing::GetGLObjectCounts();
			auto objects = std::make_unique<Objects>(Make());
			ASSERT_TRUE(System::Update());
			GLNames names;
			if (OnDirect3D11())
			{
				const d3d11::testing::GLObjectCounts made = d3d11::testing::GetGLObjectCounts();
				EXPECT_GT(made.buffers, before.buffers);
				EXPECT_GT(made.textures, before.textures);
				EXPECT_GT(made.programs, before.programs);
			}
			else
			{
				names = NamesOf(*objects);
				ASSERT_EQ(Alive(names), 8u);
			}

			std::thread{ [&] { objects.reset(); } }.join();
			ASSERT_TRUE(System::Update());

			if (OnDirect3D11())
			{
				EXPECT_EQ(d3d11::testing::GetGLObjectCounts(), before);
			}
			else
			{
				EXPECT_EQ(Alive(names), 0u);
			}
		});
}

// A call posted to the engine thread (as a worker's release is) that throws when the engine thread
// runs it, at the start of the frame's flush: the frame is still presented and the next one begun
// (its scene cleared to the background), and then the error comes out of System::Update, one an
// update, oldest first.
TEST_P(DeviceObjectsOnWorkers, APostedCallThatFailsLetsItsFrameBePresentedAndTheNextBegun)
{
	run([]
		{
			detail::OwnerThreadQueue& queue = *MORVANE_ENGINE(Renderer)->getOwnerThreadQueue();
			const Point inside{ 15, 15 };
			const auto pixel = [&]
				{
					Point size;
					std::vector<Color> scene;
					EXPECT_NO_THROW(scene = fakes::ReadScene(size)) << "only System::Update gives the error";
					return (scene.empty() ? Color{} : scene[static_cast<size_t>(inside.y * size.x + inside.x)]);
				};
			const Color background{ detail::DefaultBackgroundColor };
			const Color blue{ 0, 0, 255, 255 };

			Rect{ 10, 10, 20, 20 }.draw(ColorF{ 0, 0, 1, 1 });
			ASSERT_TRUE(System::Update());
			Rect{ 10, 10, 20, 20 }.draw(ColorF{ 0, 0, 1, 1 });
			std::thread{ [&]
				{
					queue.post([] { throw std::runtime_error{ "first" }; });
					queue.post([] { throw std::logic_error{ "second" }; });
				} }.join();

			const int32 frames = Scene::FrameCount();
			const uint32 presents = d3d11::testing::GetCallCounts().Present;
			EXPECT_THROW((void)System::Update(), std::runtime_error);
			EXPECT_EQ(Scene::FrameCount(), (frames + 1)) << "the whole update ran";
			if (OnDirect3D11())
			{
				EXPECT_EQ(d3d11::testing::GetCallCounts().Present, (presents + 1));
			}
			EXPECT_EQ(pixel(), background) << "the next frame has begun";

			// Drawn in the frame it comes out of, the rectangle shows: that frame was whole too.
			Rect{ 10, 10, 20, 20 }.draw(ColorF{ 0, 0, 1, 1 });
			EXPECT_EQ(pixel(), blue);
			EXPECT_THROW((void)System::Update(), std::logic_error);
			EXPECT_EQ(pixel(), background);
			EXPECT_NO_THROW(EXPECT_TRUE(System::Update()));
		});
}

INSTANTIATE_TEST_SUITE_P(Options, DeviceObjectsOnWorkers,
	::testing::Values(EngineOption::Renderer::Default, EngineOption::Renderer::OpenGL),
	[](const auto& info) { return std::string{ (info.param == EngineOption::Renderer::OpenGL) ? "OpenGL" : "Direct3D11" }; });
