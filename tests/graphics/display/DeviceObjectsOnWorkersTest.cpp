// Device objects made, used and released on a worker task while the engine thread runs frames, on
// the Direct3D 11 and the OpenGL options: a mesh, a vertex and pixel shader pair, a constant buffer,
// a render texture and a dynamic texture made and filled on a worker draw as the engine thread's
// own do; what a worker releases is freed by the engine thread; and a call posted to the engine
// thread that fails lets its frame be presented and the next one begun before its error reaches
// the program. On the Direct3D 11 option a worker makes every kind of device object while the
// engine thread waits for it without running frames. ThreadSanitizer runs these
// (scripts/run-sanitized --thread).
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
#include "graphics/d3d11/CShader_D3D11.hpp"
#include "graphics/d3d11/ConstantBufferDetail_D3D11.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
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
#include "support/WithoutFrames.hpp"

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

	// A white rectangle drawn in 2D through a vertex and pixel shader pair, the pixel shader's
	// constant buffer 1 the tint.
	void DrawThroughThePair(const VertexShader& vs, const PixelShader& ps, const ConstantBuffer<Tint>& tint, const Rect& rect)
	{
		IMorvaneRenderer2D& renderer2D = *MORVANE_ENGINE(Renderer2D);
		renderer2D.setCustomVS(vs);
		{
			const ScopedCustomShader2D custom{ ps };
			Graphics2D::SetConstantBuffer(ShaderStage::Pixel, 1, tint);
			rect.draw(ColorF{ 1, 1, 1, 1 });
		}
		renderer2D.setCustomVS(none);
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
		DrawThroughThePair(objects.vs, objects.ps, objects.tint, Rect{ 40, 0, 16, 16 });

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
			size_t vertexShaders = 0, pixelShaders = 0;
			if (OnDirect3D11())
			{
				const auto& shaders = dynamic_cast<CShader_D3D11&>(*MORVANE_ENGINE(Shader));
				vertexShaders = shaders.vertexShaderCount();
				pixelShaders = shaders.pixelShaderCount();
			}
			auto objects = std::make_unique<Objects>(Make());
			ASSERT_TRUE(System::Update());
			GLNames names;
			d3d11::testing::GLObjectCounts made;
			if (OnDirect3D11())
			{
				made = d3d11::testing::GetGLObjectCounts();
				EXPECT_GT(made.buffers, before.buffers);
				EXPECT_GT(made.textures, before.textures);
				EXPECT_GT(made.programs, before.programs);
			}
			else
			{
				names = NamesOf(*objects);
				ASSERT_EQ(Alive(names), 8u);
			}

			// The ids go at once, on the worker; the objects themselves at the engine thread's frame.
			const MeshID mesh = objects->mesh.id();
			const size_t textures = MORVANE_ENGINE(Texture)->getTextureCount();
			std::thread{ [&] { objects.reset(); } }.join();
			EXPECT_EQ(MORVANE_ENGINE(Mesh)->getVertexCount(mesh), 0u);
			if (OnDirect3D11())
			{
				EXPECT_EQ(MORVANE_ENGINE(Texture)->getTextureCount(), (textures - 2));
				const auto& shaders = dynamic_cast<CShader_D3D11&>(*MORVANE_ENGINE(Shader));
				EXPECT_EQ(shaders.vertexShaderCount(), vertexShaders);
				EXPECT_EQ(shaders.pixelShaderCount(), pixelShaders);
				EXPECT_EQ(d3d11::testing::GetGLObjectCounts(), made) << "deleted by the engine thread";
			}
			else
			{
				EXPECT_EQ(Alive(names), 8u);
			}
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

namespace
{
	// A mesh the component made without a handle, held by one (the handle releases it).
	class MeshOfID : public Mesh
	{
	public:
		explicit MeshOfID(const MeshID id) { m_handle = MakeHandle(id); }
	};

	// A square of `side` pixels, its left half red and its right half blue.
	[[nodiscard]] Image Halves(const int32 side)
	{
		Image image{ Point{ side, side }, Color{ 255, 0, 0, 255 } };
		for (int32 y = 0; y < side; ++y)
		{
			for (int32 x = (side / 2); x < side; ++x)
			{
				image(x, y) = Color{ 0, 0, 255, 255 };
			}
		}
		return image;
	}

	// One of every kind of device object, made as a program makes it.
	struct EveryKind
	{
		Texture plain, explicitMips, generatedMips;

		DynamicTexture dynamic, dynamicMips;

		RenderTexture target, content, multisampled;

		Mesh mesh, dynamicMesh, emptyMesh;

		VertexShader vs;

		PixelShader ps;

		ConstantBuffer<Tint> tint;

		bool bufferMade = false;
	};

	[[nodiscard]] EveryKind MakeEveryKind()
	{
		IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
		IMorvaneMesh& meshes = *MORVANE_ENGINE(Mesh);
		EveryKind made;
		const Color green{ 0, 255, 0, 255 };
		made.plain = Texture{ Halves(8) };
		made.explicitMips = Texture{ Halves(8), Array<Image>{ Image{ 4, 4, green }, Image{ 2, 2, green }, Image{ 1, 1, green } }, TextureDesc::Mipped };
		made.generatedMips = Texture{ Halves(64), TextureDesc::Mipped };
		made.dynamic = DynamicTexture{ Point{ 8, 8 }, ColorF{ 1, 0.5, 0, 1 } };
		made.dynamicMips = DynamicTexture{ Halves(64), TextureDesc::Mipped };
		made.target = RenderTexture::Create(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm);
		made.content = RenderTexture::FromID(textures.createRT(Halves(32), false, true));
		made.multisampled = RenderTexture::FromID(textures.createMSRT(Point{ 8, 8 }, TextureFormat::R8G8B8A8_Unorm, false, false));
		made.mesh = Mesh{ MeshData::Box(Float3{ -0.5f, 0, 0.5f }, Float3{ 0.3f, 0.3f, 0.3f }) };
		made.dynamicMesh = MeshOfID{ meshes.createDynamic(MeshData::Box(Float3{ 0, 0, 0.5f }, Float3{ 0.3f, 0.3f, 0.3f })) };
		made.emptyMesh = MeshOfID{ meshes.createDynamicEmpty(24, 12) };
		made.vs = VertexShader::HLSL(Resource(U"engine/shader/d3d11/sprite.vs"));
		made.ps = PixelShader::HLSL(U"/Fixture/block_colour.ps");
		made.bufferMade = (dynamic_cast<ConstantBufferDetail_D3D11&>(*made.tint.base().getDetail()).getBuffer() != nullptr);
		return made;
	}

	// The frame's scene with every object drawn, after the engine thread's own work on them (the
	// immediate context's: clears, a resolve, a mesh fill, a constant buffer's upload).
	[[nodiscard]] std::vector<Color> DrawEveryKind(EveryKind& objects, Point& sceneSize)
	{
		IMorvaneTexture& textures = *MORVANE_ENGINE(Texture);
		objects.target.clear(ColorF{ 0, 0, 1, 1 });
		textures.clearRT(objects.multisampled.id(), ColorF{ 0, 1, 1, 1 });
		textures.resolveMSRT(objects.multisampled.id());
		EXPECT_TRUE(MORVANE_ENGINE(Mesh)->fill(objects.emptyMesh.id(), MeshData::Box(Float3{ 0.5f, 0, 0.5f }, Float3{ 0.3f, 0.3f, 0.3f })));
		objects.tint.get().colour = Float4{ 1, 0.5f, 0, 1 };

		IMorvaneRenderer3D& renderer3D = *MORVANE_ENGINE(Renderer3D);
		renderer3D.setCameraTransform(Mat4x4::Identity(), Float3{ 0, 0, 0 });
		Material3D material;
		material.diffuseColor = ColorF{ 0.8, 0.4, 0.2, 1 };
		for (const Mesh* mesh : { &objects.mesh, &objects.dynamicMesh, &objects.emptyMesh })
		{
			mesh->draw(material);
		}

		objects.plain.draw(0, 0);
		objects.explicitMips.scaled(0.5).draw(10, 0);
		objects.generatedMips.scaled(0.125).draw(20, 0);
		objects.dynamic.draw(30, 0);
		objects.target.draw(40, 0);
		objects.content.scaled(0.25).draw(50, 0);
		objects.multisampled.draw(60, 0);
		objects.dynamicMips.scaled(0.125).draw(80, 0);
		DrawThroughThePair(objects.vs, objects.ps, objects.tint, Rect{ 70, 0, 8, 8 });

		renderer3D.flush();
		return fakes::ReadScene(sceneSize);
	}
}

// A program that loads before its first frame: the engine thread waits for a task (no frames
// meanwhile) that makes one of every kind of device object. Each creation answers at once; the
// engine thread makes their GL part at its next flush, and they draw as its own do.
TEST(Direct3D11DeviceObjectsOnWorkers, EveryKindIsMadeWhileTheEngineThreadWaitsWithoutFrames)
{
	const int exitCode = test::RunEngineWith([]
		{
			Point workerSize, ownSize;
			std::vector<Color> fromTheWorker, fromTheEngineThread;
			{
				EveryKind objects = test::WithoutFrames(MakeEveryKind);
				for (const TextureID id : { objects.plain.id(), objects.explicitMips.id(), objects.generatedMips.id(), objects.dynamic.id(),
					objects.dynamicMips.id(), objects.target.id(), objects.content.id(), objects.multisampled.id() })
				{
					EXPECT_NE(id, 0u);
				}
				for (const Mesh* mesh : { &objects.mesh, &objects.dynamicMesh, &objects.emptyMesh })
				{
					EXPECT_NE(mesh->id(), 0u);
				}
				EXPECT_NE(objects.vs.id(), 0u);
				EXPECT_NE(objects.ps.id(), 0u);
				EXPECT_TRUE(objects.bufferMade);
				EXPECT_EQ(MORVANE_ENGINE(Renderer)->getOwnerThreadQueue()->size(), 0u) << "nothing handed over";
				fromTheWorker = DrawEveryKind(objects, workerSize);
			}
			ASSERT_TRUE(System::Update());
			{
				EveryKind objects = MakeEveryKind();
				fromTheEngineThread = DrawEveryKind(objects, ownSize);
			}
			ASSERT_TRUE(System::Update());

			ASSERT_EQ(workerSize, ownSize);
			ASSERT_GT(workerSize.x, 90);
			const auto at = [&](const int32 x, const int32 y) { return fromTheWorker[static_cast<size_t>(y * workerSize.x + x)]; };
			EXPECT_EQ(at(6, 2), (Color{ 0, 0, 255, 255 })) << "the default texture";
			EXPECT_EQ(at(12, 2), (Color{ 0, 255, 0, 255 })) << "the explicit mipmap";
			EXPECT_EQ(at(26, 1), (Color{ 0, 0, 255, 255 })) << "the generated mipmap (the base's rows give red)";
			EXPECT_EQ(at(34, 4), (Color{ 255, 128, 0, 255 })) << "the dynamic texture";
			EXPECT_EQ(at(44, 4), (Color{ 0, 0, 255, 255 })) << "the render texture, cleared";
			EXPECT_EQ(at(56, 1), (Color{ 0, 0, 255, 255 })) << "the render texture of content, its mipmaps generated";
			EXPECT_EQ(at(64, 4), (Color{ 0, 255, 255, 255 })) << "the multisample render texture, cleared and resolved";
			EXPECT_EQ(at(74, 4), (Color{ 255, 128, 0, 255 })) << "the shader pair with the constant buffer";
			EXPECT_EQ(at(86, 1), (Color{ 0, 0, 255, 255 })) << "the dynamic texture's generated mipmap";
			const Color background = at(workerSize.x - 2, workerSize.y - 2);
			for (const int32 x : { workerSize.x / 4, workerSize.x / 2, workerSize.x * 3 / 4 })
			{
				EXPECT_NE(at(x, workerSize.y / 2), background) << "a mesh at " << x;
			}

			size_t differing = 0;
			for (size_t i = 0; i < fromTheWorker.size(); ++i)
			{
				differing += ((fromTheWorker[i] != fromTheEngineThread[i]) ? 1 : 0);
			}
			EXPECT_EQ(differing, 0u);
		}, EngineOption::Renderer::Default);
	EXPECT_EQ(exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, DeviceObjectsOnWorkers,
	::testing::Values(EngineOption::Renderer::Default, EngineOption::Renderer::OpenGL),
	[](const auto& info) { return std::string{ (info.param == EngineOption::Renderer::OpenGL) ? "OpenGL" : "Direct3D11" }; });
