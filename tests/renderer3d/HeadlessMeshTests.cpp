// The mesh, primitive-mesh and model components on the headless back end.
#include <gtest/gtest.h>
#include <fstream>
#include "base/Unicode.hpp"
#include "composition/detail/EngineComponents.hpp"
#include "renderer3d/Mesh.hpp"
#include "renderer3d/null/CMesh_Null.hpp"
#include "support/EngineRunner.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

// Pins down the headless back end, where no mesh data is held: creates answer id 0, fills are
// refused, and id 0 reports zero counts and a zero box. The second test starts the engine on it
// and goes through the components above the meshes. Primitive lookups answer id 0, while a model
// is still parsed into objects and parts, so its own id is real although its part's mesh is not.
TEST(HeadlessMesh, EveryCreateGivesTheNullMeshAndEveryFillFails)
{
	CMesh_Null meshes;
	meshes.init();
	const MeshData box = MeshData::Box(Float3{ 0, 0, 0 }, Float3{ 1, 1, 1 });
	EXPECT_EQ(meshes.create(box), 0u);
	EXPECT_EQ(meshes.createDynamic(box), 0u);
	EXPECT_EQ(meshes.createDynamicEmpty(8, 12), 0u);
	EXPECT_FALSE(meshes.fill(0, box));
	EXPECT_FALSE(meshes.fillIndices(0, box.indices));
	EXPECT_FALSE(meshes.fillVertices(0, 0, box.vertices.data(), 1));
	EXPECT_EQ(meshes.getVertexCount(0), 0u);
	EXPECT_EQ(meshes.getIndexCount(0), 0u);
	EXPECT_EQ(meshes.getBoundingBox(0), (Box3D{ Vec3::Zero(), Vec3::Zero() }));
}

TEST(HeadlessMesh, ComponentsStartAndAnswerAsNullMeshesAndModels)
{
	test::TemporaryDirectory dir;
	{
		// The inner block closes the stream, so the text is on disk before the engine opens the
		// file.
		std::ofstream file{ dir.native(U"tri.obj") };
		file << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
	}

	const int exitCode = test::RunEngineWith([&]
		{
			const auto* primitives = MORVANE_ENGINE(PrimitiveMesh);

			for (int32 type = 0; type < 8; ++type)
			{
				EXPECT_EQ(primitives->getMesh(static_cast<PrimitiveMeshType>(type)).id(), 0u);
			}

			// One past the eight types looped over above: an unknown type must answer with the
			// null mesh too.
			EXPECT_EQ(primitives->getMesh(static_cast<PrimitiveMeshType>(8)).id(), 0u);

			IMorvaneModel* models = MORVANE_ENGINE(Model);
			EXPECT_TRUE(models->getObjects(0).isEmpty());
			EXPECT_EQ(models->getBoundingBox(0), (Box3D{ Vec3::Zero(), Vec3::Zero() }));
			models->release(0);
			EXPECT_TRUE(models->getMaterials(0).isEmpty());

			// The model loads; its part holds the null mesh here.
			const ModelID id = models->create(dir / U"tri.obj", ColorOption::Default);
			// An ASSERT leaves only this lambda; the exit code below is checked either way.
			ASSERT_NE(id, 0u);
			ASSERT_EQ(models->getObjects(id).size(), 1u);
			EXPECT_EQ(models->getObjects(id)[0].parts.size(), 1u);
			models->release(id);

			test::LogCapture log;
			EXPECT_EQ(models->create(dir / U"absent.obj", ColorOption::Default), 0u);
			ASSERT_FALSE(log.lines().empty());
			EXPECT_EQ(log.lines()[0].level, LogLevel::Fail);
			EXPECT_TRUE(log.lines()[0].text.starts_with(U"TinyObjReader: Cannot open file ["));
		});
	EXPECT_EQ(exitCode, 0);
}
