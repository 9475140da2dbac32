// One 3D scene (a lit box behind a 2D rectangle) drawn on the Direct3D 11 and the OpenGL 4
// options, read back from the scene: the two agree pixel for pixel within rounding.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include "composition/detail/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "core/system/System.hpp"
#include "fakes/SceneReadBack.hpp"
#include "geometry/Rect.hpp"
#include "graphics/ConstantBuffer.hpp"
#include "graphics/ShaderDesc.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	[[nodiscard]] Float3 Normalize(const Float3& v) { return v * (1.0f / std::sqrt(v.lengthSq())); }

	// Left-handed look-at and perspective, row vectors on the left.
	[[nodiscard]] Mat4x4 LookAt(const Float3& eye, const Float3& at)
	{
		const Float3 z = Normalize(at - eye);
		const Float3 x = Normalize(Float3{ 0, 1, 0 }.cross(z));
		const Float3 y = z.cross(x);
		return{ { Float4{ x.x, y.x, z.x, 0 }, Float4{ x.y, y.y, z.y, 0 }, Float4{ x.z, y.z, z.z, 0 },
			Float4{ -x.dot(eye), -y.dot(eye), -z.dot(eye), 1 } } };
	}

	[[nodiscard]] Mat4x4 Perspective(const float fovY, const float aspect, const float nearZ, const float farZ)
	{
		const float ys = (1.0f / std::tan(fovY / 2));
		const float range = (farZ / (farZ - nearZ));
		return{ { Float4{ ys / aspect, 0, 0, 0 }, Float4{ 0, ys, 0, 0 }, Float4{ 0, 0, range, 1 }, Float4{ 0, 0, -nearZ * range, 0 } } };
	}

	[[nodiscard]] Mat4x4 RotationY(const float angle)
	{
		const float s = std::sin(angle), c = std::cos(angle);
		return{ { Float4{ c, 0, -s, 0 }, Float4{ 0, 1, 0, 0 }, Float4{ s, 0, c, 0 }, Float4{ 0, 0, 0, 1 } } };
	}

	[[nodiscard]] std::vector<Color> DrawScene(const EngineOption::Renderer option, Point& size)
	{
		std::vector<Color> pixels;
		const int exitCode = test::RunEngineWith([&]
			{
				IMorvaneRenderer3D* renderer = MORVANE_ENGINE(Renderer3D);
				const Point scene = Scene::Size();
				const Float3 eye{ 0, 3, -6 };
				renderer->setCameraTransform(LookAt(eye, Float3{ 0, 0, 0 }) * Perspective(1.0f, (static_cast<float>(scene.x) / scene.y), 0.1f, 100.0f), eye);
				renderer->setLocalTransform(RotationY(0.5f));

				Material3D material;
				material.diffuseColor = ColorF{ 0.8, 0.4, 0.2, 1 };
				renderer->addMesh(0, 36, MORVANE_ENGINE(PrimitiveMesh)->getMesh(PrimitiveMeshType::Box), material);
				Rect{ 0, 0, 200, 150 }.draw(ColorF{ 0.1, 0.6, 0.9 });

				renderer->flush();
				pixels = fakes::ReadScene(size);
			}, option);
		EXPECT_EQ(exitCode, 0);
		return pixels;
	}
}

TEST(Renderer3DScene, Direct3D11AndOpenGLDrawTheSameLitBoxBehindA2DRect)
{
	Point d3d11Size{}, gl4Size{};
	const std::vector<Color> d3d11 = DrawScene(EngineOption::Renderer::Default, d3d11Size);
	const std::vector<Color> gl4 = DrawScene(EngineOption::Renderer::OpenGL, gl4Size);
	ASSERT_EQ(d3d11Size, gl4Size);
	ASSERT_EQ(d3d11.size(), gl4.size());
	ASSERT_FALSE(d3d11.empty());

	const auto at = [&](const std::vector<Color>& image, const int32 x, const int32 y) { return image[static_cast<size_t>(y) * d3d11Size.x + x]; };
	const Color background = at(gl4, d3d11Size.x - 2, d3d11Size.y - 2);

	// The box covers the middle of the scene in a colour of its own; the rectangle covers its corner.
	const Point centre{ d3d11Size.x / 2, d3d11Size.y / 2 };
	EXPECT_NE(at(gl4, centre.x, centre.y), background);

	// The centre shows the sunlit face towards the camera ((0.5 + n.l) x 0.8 in red), not the
	// unlit far face seen from inside (0.5 x 0.8): back faces are the ones culled.
	EXPECT_GT(at(gl4, centre.x, centre.y).r, 180);
	EXPECT_GT(at(d3d11, centre.x, centre.y).r, 180);
	EXPECT_EQ(at(gl4, 10, 10), (Color{ ColorF{ 0.1, 0.6, 0.9 } }));

	size_t differing = 0;
	size_t boxPixels = 0;
	for (int32 y = 0; y < d3d11Size.y; y += 3)
	{
		for (int32 x = 0; x < d3d11Size.x; x += 3)
		{
			const Color a = at(d3d11, x, y), b = at(gl4, x, y);
			boxPixels += ((b != background) ? 1 : 0);

			if ((std::abs(a.r - b.r) > 2) || (std::abs(a.g - b.g) > 2) || (std::abs(a.b - b.b) > 2))
			{
				++differing;
			}
		}
	}

	// Edge pixels may round to either side of a triangle; the faces must match.
	EXPECT_LT(differing, 40u) << "of " << boxPixels << " drawn pixels";
	EXPECT_GT(boxPixels, 1000u);
}

namespace
{
	// Runs `frames` on one option and reads the scene of the frame it leaves open, after its 3D flush.
	[[nodiscard]] std::vector<Color> DrawFrames(const EngineOption::Renderer option, Point& size, const std::function<void()>& frames)
	{
		std::vector<Color> pixels;
		const int exitCode = test::RunEngineWith([&]
			{
				frames();
				MORVANE_ENGINE(Renderer3D)->flush();
				pixels = fakes::ReadScene(size);
			}, option);
		EXPECT_EQ(exitCode, 0);
		return pixels;
	}
}

TEST(Renderer3DScene, AViewportAndAScissorRectSetOnceHoldForThreeFramesOnBothOptions)
{
	// With the identity camera the lines run across the whole clip space: the viewport squeezes
	// them into the left half of the scene, the scissor rectangle keeps only its top 300 rows.
	const auto frames = []
		{
			IMorvaneRenderer3D* renderer = MORVANE_ENGINE(Renderer3D);
			renderer->setCameraTransform(Mat4x4::Identity(), Float3{ 0, 0, 0 });
			const Point scene = Scene::Size();
			renderer->setViewport(Rect{ 0, 0, (scene.x / 2), scene.y });
			renderer->setScissorRect(Rect{ 0, 0, scene.x, 300 });
			renderer->setRasterizerState(RasterizerState::SolidCullNoneScissor);

			for (int32 frame = 0; frame < 3; ++frame)
			{
				// None on a pixel boundary, where the two rasterisers may pick different rows.
				for (int32 i = 0; i < 200; ++i)
				{
					const float y = (-0.9987f + i * 0.01f);
					renderer->addLine3D(Float3{ -1, y, 0.5f }, Float3{ 1, y, 0.5f }, { Float4{ 1, 1, 1, 1 }, Float4{ 1, 1, 1, 1 } });
				}

				if (frame < 2)
				{
					(void)System::Update();
				}
			}
		};

	Point d3d11Size{}, gl4Size{};
	const std::vector<Color> d3d11 = DrawFrames(EngineOption::Renderer::Default, d3d11Size, frames);
	const std::vector<Color> gl4 = DrawFrames(EngineOption::Renderer::OpenGL, gl4Size, frames);
	ASSERT_EQ(d3d11Size, gl4Size);
	ASSERT_EQ(d3d11.size(), gl4.size());
	ASSERT_GT(d3d11Size.y, 320);

	const auto lit = [&](const std::vector<Color>& image, const int32 x0, const int32 x1, const int32 y0, const int32 y1)
		{
			size_t count = 0;
			for (int32 y = y0; y < y1; ++y)
			{
				for (int32 x = x0; x < x1; ++x)
				{
					const Color c = image[static_cast<size_t>(y) * d3d11Size.x + x];
					// A line may be spread over two rows by the scene's multisampling: anything well above
					// the background counts.
					count += (((c.r > 80) && (c.g > 80) && (c.b > 80)) ? 1 : 0);
				}
			}
			return count;
		};
	const int32 half = (d3d11Size.x / 2);

	for (const std::vector<Color>* image : { &d3d11, &gl4 })
	{
		EXPECT_GT(lit(*image, 0, half, 0, 300), static_cast<size_t>(half * 50)) << ((image == &gl4) ? "OpenGL" : "Direct3D 11");
		EXPECT_EQ(lit(*image, half, d3d11Size.x, 0, d3d11Size.y), 0u) << ((image == &gl4) ? "OpenGL" : "Direct3D 11");
		EXPECT_EQ(lit(*image, 0, half, 300, d3d11Size.y), 0u) << ((image == &gl4) ? "OpenGL" : "Direct3D 11");
	}

	size_t differing = 0;
	for (size_t i = 0; i < d3d11.size(); ++i)
	{
		differing += ((std::abs(d3d11[i].r - gl4[i].r) > 2) ? 1 : 0);
	}
	EXPECT_EQ(differing, 0u);
}

namespace
{
	// Two vectors, so a replay that uploads only the first would lose the added colour.
	struct TintBlock
	{
		Float4 base;

		Float4 add;
	};

	constexpr const char* TintHLSL = R"(
struct PSInput
{
	float4 position : SV_POSITION;
	float3 worldPosition : TEXCOORD0;
	float2 uv : TEXCOORD1;
	float3 normal : TEXCOORD2;
};

cbuffer PSTint : register(b4)
{
	float4 g_base;
	float4 g_add;
};

float4 PS(PSInput input) : SV_TARGET
{
	return float4(g_base.rgb + g_add.rgb, 1.0);
}
)";

	constexpr const char* TintGLSL = R"(#version 410
layout(location = 0) in vec3 WorldPosition;
layout(location = 1) in vec2 UV;
layout(location = 2) in vec3 Normal;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform PSTint
{
	vec4 g_base;
	vec4 g_add;
};

void main()
{
	FragColor = vec4(g_base.rgb + g_add.rgb, 1.0);
}
)";

	[[nodiscard]] Mat4x4 Translation(const float x, const float y, const float z)
	{
		return{ { Float4{ 1, 0, 0, 0 }, Float4{ 0, 1, 0, 0 }, Float4{ 0, 0, 1, 0 }, Float4{ x, y, z, 1 } } };
	}
}

TEST(Renderer3DScene, ACustomConstantBufferReachesItsShaderForEachDrawOnBothOptions)
{
	const test::TemporaryDirectory folder;
	test::WriteBytes(folder / U"tint.hlsl", TintHLSL);
	test::WriteBytes(folder / U"tint.frag", TintGLSL);

	// One buffer, two values in one frame: each draw must see the value set just before it, and a
	// third frame without a new value keeps the last one.
	const auto frames = [&]
		{
			IMorvaneRenderer3D* renderer = MORVANE_ENGINE(Renderer3D);
			const PixelShader tint = (HLSL{ folder / U"tint.hlsl" } | GLSL{ folder / U"tint.frag", { { U"PSTint", 4 } } }).createPS();
			ASSERT_FALSE(tint.isEmpty());
			ConstantBuffer<TintBlock> block;
			const Mesh& box = MORVANE_ENGINE(PrimitiveMesh)->getMesh(PrimitiveMeshType::Box);
			const Point scene = Scene::Size();
			const Float3 eye{ 0, 0, -6 };

			for (int32 frame = 0; frame < 2; ++frame)
			{
				renderer->setCameraTransform(LookAt(eye, Float3{ 0, 0, 0 }) * Perspective(1.0f, (static_cast<float>(scene.x) / scene.y), 0.1f, 100.0f), eye);
				renderer->setCustomPS(tint);

				block->base = Float4{ 0.8f, 0, 0, 0 };
				block->add = Float4{ 0, 0.2f, 0, 0 };
				renderer->setConstantBuffer(ShaderStage::Pixel, 4, block.base(), block.data(), 2);
				renderer->setLocalTransform(Translation(-1.5f, 0, 0));
				renderer->addMesh(0, 36, box, Material3D{});

				block->base = Float4{ 0, 0, 0.6f, 0 };
				block->add = Float4{ 0.2f, 0, 0, 0 };
				renderer->setConstantBuffer(ShaderStage::Pixel, 4, block.base(), block.data(), 2);
				renderer->setLocalTransform(Translation(1.5f, 0, 0));
				renderer->addMesh(0, 36, box, Material3D{});

				if (frame == 0)
				{
					(void)System::Update();
				}
			}
		};

	Point d3d11Size{}, gl4Size{};
	const std::vector<Color> d3d11 = DrawFrames(EngineOption::Renderer::Default, d3d11Size, frames);
	const std::vector<Color> gl4 = DrawFrames(EngineOption::Renderer::OpenGL, gl4Size, frames);
	ASSERT_EQ(d3d11Size, gl4Size);
	ASSERT_EQ(d3d11.size(), gl4.size());
	ASSERT_FALSE(d3d11.empty());

	const auto at = [&](const std::vector<Color>& image, const int32 x, const int32 y) { return image[static_cast<size_t>(y) * d3d11Size.x + x]; };
	// 1.5 units either side of the centre at a distance of 6, with a vertical field of view of 1 radian.
	const int32 offset = static_cast<int32>(1.5 / 6.0 / std::tan(0.5) * (d3d11Size.y / 2.0));
	const Point centre{ d3d11Size.x / 2, d3d11Size.y / 2 };

	for (const std::vector<Color>* image : { &d3d11, &gl4 })
	{
		const char* name = ((image == &gl4) ? "OpenGL" : "Direct3D 11");
		EXPECT_EQ(at(*image, (centre.x - offset), centre.y), (Color{ ColorF{ 0.8, 0.2, 0 } })) << name;
		EXPECT_EQ(at(*image, (centre.x + offset), centre.y), (Color{ ColorF{ 0.2, 0, 0.6 } })) << name;
		EXPECT_NE(at(*image, centre.x, centre.y), (Color{ ColorF{ 0.8, 0.2, 0 } })) << name;
	}

	size_t differing = 0;
	for (size_t i = 0; i < d3d11.size(); ++i)
	{
		const Color a = d3d11[i], b = gl4[i];
		differing += (((std::abs(a.r - b.r) > 2) || (std::abs(a.g - b.g) > 2) || (std::abs(a.b - b.b) > 2)) ? 1 : 0);
	}
	// Edge pixels may round to either side of a triangle; the faces must match.
	EXPECT_LT(differing, 40u);
}
