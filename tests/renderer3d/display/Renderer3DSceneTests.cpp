// One 3D scene (a lit box behind a 2D rectangle) drawn on the Direct3D 11 and the OpenGL 4
// options, read back from the scene: the two agree pixel for pixel within rounding.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include "core/EngineComponents.hpp"
#include "core/scene/Scene.hpp"
#include "fakes/SceneReadBack.hpp"
#include "geometry/Rect.hpp"
#include "support/EngineRunner.hpp"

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
