// A lit box and sphere above a grid of 3D lines, seen by a camera that circles them, with a 2D
// caption on top. Escape or the close button ends the program.
#include <Morvane.hpp>
#include <cmath>

#ifdef MORVANE_EXAMPLE_RENDERER
MORVANE_SET(EngineOption::Renderer::MORVANE_EXAMPLE_RENDERER)
#endif

namespace
{
	using namespace qrv;

	Float3 Normalize(const Float3& v) { return v * (1.0f / std::sqrt(v.lengthSq())); }

	// Left-handed look-at and perspective, row vectors on the left of the matrices.
	Mat4x4 LookAt(const Float3& eye, const Float3& at)
	{
		const Float3 z = Normalize(at - eye);
		const Float3 x = Normalize(Float3{ 0, 1, 0 }.cross(z));
		const Float3 y = z.cross(x);
		return{ { Float4{ x.x, y.x, z.x, 0 }, Float4{ x.y, y.y, z.y, 0 }, Float4{ x.z, y.z, z.z, 0 },
			Float4{ -x.dot(eye), -y.dot(eye), -z.dot(eye), 1 } } };
	}

	Mat4x4 Perspective(const float fovY, const float aspect, const float nearZ, const float farZ)
	{
		const float ys = (1.0f / std::tan(fovY / 2));
		const float range = (farZ / (farZ - nearZ));
		return{ { Float4{ ys / aspect, 0, 0, 0 }, Float4{ 0, ys, 0, 0 }, Float4{ 0, 0, range, 1 }, Float4{ 0, 0, -nearZ * range, 0 } } };
	}

	Mat4x4 Translation(const Float3& t)
	{
		Mat4x4 m = Mat4x4::Identity();
		m.r[3] = Float4{ t.x, t.y, t.z, 1 };
		return m;
	}
}

void Main()
{
	Window::SetTitle(U"Morvane example: scene3d");

	const Mesh& box = PrimitiveMesh::Get(PrimitiveMeshType::Box);
	const Mesh sphere{ MeshData::Sphere(Float3{ 0, 0, 0 }, 0.6, 24) };

	Material3D boxMaterial;
	boxMaterial.diffuseColor = ColorF{ 0.9, 0.5, 0.2, 1 };
	Material3D sphereMaterial;
	sphereMaterial.diffuseColor = ColorF{ 0.3, 0.6, 0.9, 1 };
	sphereMaterial.specularColor = ColorF{ 1, 1, 1, 1 };
	sphereMaterial.shininess = 32;

	while (System::Update())
	{
		// From the frame count, not the clock, so that a given frame is the same picture on every run.
		const double angle = Scene::FrameCount() / 120.0;
		const Point scene = Scene::Size();
		const Float3 eye{ static_cast<float>(std::sin(angle) * 6), 3, static_cast<float>(-std::cos(angle) * 6) };
		Graphics3D::SetCameraTransform(LookAt(eye, Float3{ 0, 0.5f, 0 }) * Perspective(1.0f, (static_cast<float>(scene.x) / scene.y), 0.1f, 100.0f), eye);

		for (int32 i = -5; i <= 5; ++i)
		{
			const float f = static_cast<float>(i);
			const Float4 colors[2] = { { 0.6f, 0.6f, 0.6f, 1 }, { 0.6f, 0.6f, 0.6f, 1 } };
			Graphics3D::DrawLine(Float3{ f, 0, -5 }, Float3{ f, 0, 5 }, colors);
			Graphics3D::DrawLine(Float3{ -5, 0, f }, Float3{ 5, 0, f }, colors);
		}

		Graphics3D::SetLocalTransform(Translation(Float3{ -1, 0.5f, 0 }));
		box.draw(boxMaterial);
		Graphics3D::SetLocalTransform(Translation(Float3{ 1.2f, 0.6f, 0 }));
		sphere.draw(sphereMaterial);
		Graphics3D::SetLocalTransform(Mat4x4::Identity());

		Rect{ 20, 20, 260, 40 }.draw(ColorF{ 0.1, 0.1, 0.1 });
		Rect{ 24, 24, 252, 32 }.draw(ColorF{ 0.2, 0.7, 0.3 });
	}
}
