// The mesh component on the OpenGL 4 and Direct3D 11 back ends under Xvfb: the null mesh, the
// create refusals, the fill rules and bounds, the primitive meshes and a model's bounds.
#include <gtest/gtest.h>
#include <fstream>
#include "composition/detail/EngineComponents.hpp"
#include "renderer3d/Mesh.hpp"
#include "support/EngineRunner.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	// Runs the mesh component on real back ends, starting an engine for each run and working
	// through ids inside its callback. The first test covers the null mesh, the refused creates
	// and the difference between fixed and dynamic meshes, once per back end listed here. The
	// second compares the primitive meshes with the generators' counts and checks a loaded model's
	// bounds, on OpenGL only. Boxes are stored as centre and size, so helpers turn them into low
	// and high ends per axis.
	constexpr EngineOption::Renderer Backends[] = { EngineOption::Renderer::OpenGL, EngineOption::Renderer::Direct3D11 };

	[[nodiscard]] double Low(const Box3D& box, const int axis) { return (box.center.elem(axis) - box.size.elem(axis) / 2); }

	[[nodiscard]] double High(const Box3D& box, const int axis) { return (box.center.elem(axis) + box.size.elem(axis) / 2); }

	// The faces count as inside, with a slack of 1e-6 for rounding.
	[[nodiscard]] bool Contains(const Box3D& box, const Vec3& p)
	{
		for (int axis = 0; axis < 3; ++axis)
		{
			if ((p.elem(axis) < Low(box, axis) - 1e-6) || (High(box, axis) + 1e-6 < p.elem(axis)))
			{
				return false;
			}
		}

		return true;
	}
}

TEST(MeshComponent, NullMeshCreateRefusalsAndFillRules)
{
	for (const auto backend : Backends)
	{
		SCOPED_TRACE(static_cast<int>(backend));
		const int exitCode = test::RunEngineWith([]
			{
				IMorvaneMesh* meshes = MORVANE_ENGINE(Mesh);

				// Unlike the headless one, this null mesh has geometry: 8 vertices and 12 indices,
				// flat in y and 16 wide in x and z.
				EXPECT_EQ(meshes->getVertexCount(0), 8u);
				EXPECT_EQ(meshes->getIndexCount(0), 12u);
				EXPECT_EQ(meshes->getBoundingBox(0), (Box3D{ Vec3::Zero(), Vec3{ 16, 0, 16 } }));
				// Releasing id 0 must have no effect, as the count after it shows.
				meshes->release(0);
				EXPECT_EQ(meshes->getVertexCount(0), 8u);

				const MeshData box = MeshData::Box(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 });
				// Vertices without triangles, and below triangles without vertices, give no mesh.
				EXPECT_EQ(meshes->create(MeshData{ box.vertices, {} }), 0u);
				EXPECT_EQ(meshes->create(MeshData{ {}, box.indices }), 0u);
				EXPECT_EQ(meshes->createDynamicEmpty(0, 4), 0u);
				EXPECT_EQ(meshes->createDynamicEmpty(4, 0), 0u);
				// Byte sizes past 32 bits are refused before any buffer is made.
				EXPECT_EQ(meshes->createDynamicEmpty(size_t{ 1 } << 27, 1), 0u);
				// The second argument counts triangles: 2^30 of them at 12 bytes each is three
				// times what 32 bits can hold.
				EXPECT_EQ(meshes->createDynamicEmpty(3, size_t{ 1 } << 30), 0u);

				const MeshID fixed = meshes->create(box);
				ASSERT_NE(fixed, 0u);
				// Counted in single indices, not triangles: 12 x 3 = 36.
				EXPECT_EQ(meshes->getIndexCount(fixed), 36u);
				// The data fits exactly, so the refusal comes from the mesh having been created as
				// fixed.
				EXPECT_FALSE(meshes->fill(fixed, box));
				EXPECT_FALSE(meshes->fillIndices(fixed, box.indices));
				EXPECT_FALSE(meshes->fillVertices(fixed, 0, box.vertices.data(), 1));

				const MeshID dynamic = meshes->createDynamic(box);
				ASSERT_NE(dynamic, 0u);
				EXPECT_TRUE(meshes->fill(dynamic, box));
				EXPECT_FALSE(meshes->fill(dynamic, MeshData{ Array<Vertex3D>(25), box.indices }));
				// Eleven triangles would fit into twelve and are still refused: a whole fill must
				// match the mesh's size.
				EXPECT_FALSE(meshes->fill(dynamic, MeshData{ box.vertices, Array<TriangleIndex32>(11) }));
				EXPECT_TRUE(meshes->fillIndices(dynamic, box.indices));
				EXPECT_FALSE(meshes->fillIndices(dynamic, Array<TriangleIndex32>(13)));
				// A count of zero succeeds even with a null pointer; with a count of one the null
				// pointer is refused.
				EXPECT_TRUE(meshes->fillVertices(dynamic, 0, nullptr, 0));
				EXPECT_FALSE(meshes->fillVertices(dynamic, 0, nullptr, 1));
				// 20 + 4 = 24 ends exactly at the last vertex, while 21 + 4 = 25 below runs one
				// past it.
				EXPECT_TRUE(meshes->fillVertices(dynamic, 20, box.vertices.data(), 4));
				EXPECT_FALSE(meshes->fillVertices(dynamic, 21, box.vertices.data(), 4));

				// An empty mesh's bounds grow from the origin; a whole fill makes them tight.
				const MeshID empty = meshes->createDynamicEmpty(24, 12);
				ASSERT_NE(empty, 0u);
				const MeshData far = MeshData::Box(Float3{ 10, 10, 10 }, Float3{ 1, 1, 1 });
				EXPECT_TRUE(meshes->fillVertices(empty, 0, far.vertices.data(), far.vertices.size()));
				// A partial fill only extends the box, so it still holds the origin as well as the
				// new far corner, 10 + 0.5 on each axis.
				EXPECT_TRUE(Contains(meshes->getBoundingBox(empty), Vec3::Zero()));
				EXPECT_TRUE(Contains(meshes->getBoundingBox(empty), Vec3{ 10.5, 10.5, 10.5 }));
				EXPECT_TRUE(meshes->fill(empty, far));
				EXPECT_EQ(meshes->getBoundingBox(empty), (Box3D{ Vec3{ 10, 10, 10 }, Vec3{ 1, 1, 1 } }));

				meshes->release(fixed);
				meshes->release(dynamic);
				meshes->release(empty);
			}, backend);
		EXPECT_EQ(exitCode, 0);
	}
}

TEST(MeshComponent, PrimitiveMeshesAndModelBounds)
{
	test::TemporaryDirectory dir;
	{
		std::ofstream file{ dir.native(U"far.obj") };
		// The second object has no faces; it must not pull the model's bounds towards the origin.
		file << "o far\nv 10 10 -1\nv 11 10 -1\nv 10 11 -1\nf 1 2 3\no nothing\n";
	}

	const int exitCode = test::RunEngineWith([&]
		{
			const auto* primitives = MORVANE_ENGINE(PrimitiveMesh);
			// Pairs of vertices and triangles in the order of the type values; the triangles are
			// multiplied by 3 below because the component counts indices.
			const uint32 counts[8][2] = { { 4, 2 }, { 8, 4 }, { 24, 12 }, { 859, 1520 }, { 42, 40 }, { 166, 160 }, { 196, 128 }, { 861, 1600 } };

			for (int32 type = 0; type < 8; ++type)
			{
				const Mesh& mesh = primitives->getMesh(static_cast<PrimitiveMeshType>(type));
				EXPECT_EQ(MORVANE_ENGINE(Mesh)->getVertexCount(mesh.id()), counts[type][0]) << type;
				EXPECT_EQ(MORVANE_ENGINE(Mesh)->getIndexCount(mesh.id()), (counts[type][1] * 3)) << type;
			}

			const Box3D sphere = primitives->getMesh(PrimitiveMeshType::Sphere).boundingBox();
			for (int axis = 0; axis < 3; ++axis)
			{
				EXPECT_NEAR(sphere.center.elem(axis), 0.0, 1e-6);
				EXPECT_NEAR(sphere.size.elem(axis), 2.0, 1e-6);
			}

			const Box3D cone = primitives->getMesh(PrimitiveMeshType::Cone).boundingBox();
			// Axis 1 is y: the cone stands on y = 0 with its apex at 1, so it is not centred on
			// the origin like the sphere.
			EXPECT_NEAR(Low(cone, 1), 0.0, 1e-6);
			EXPECT_NEAR(High(cone, 1), 1.0, 1e-6);

			// The model's box is its one triangle's (z flipped), not stretched to the origin.
			IMorvaneModel* models = MORVANE_ENGINE(Model);
			const ModelID id = models->create(dir / U"far.obj", ColorOption::Default);
			ASSERT_NE(id, 0u);
			// x and y run from 10 to 11, giving centre 10.5 and size 1; the file's z of -1 becomes
			// 1, with no depth.
			EXPECT_EQ(models->getBoundingBox(id), (Box3D{ Vec3{ 10.5, 10.5, 1 }, Vec3{ 1, 1, 0 } }));
			EXPECT_GT(models->getBoundingSphere(id).center.x, 9.0);
			models->release(id);
		}, EngineOption::Renderer::OpenGL);
	EXPECT_EQ(exitCode, 0);
}
