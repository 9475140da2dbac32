// OBJ files as read into parts: axis and winding flips, texture-coordinate flip, parts per
// material, flat normals where the file gives none, material colours and texture paths, and
// the files the reader refuses.
#include <gtest/gtest.h>
#include <fstream>
#include "base/TextEncoding.hpp"
#include "base/Unicode.hpp"
#include "renderer3d/ModelData.hpp"
#include "support/LogCapture.hpp"
#include "support/TemporaryDirectory.hpp"

using namespace qrv;

namespace
{
	// Tests the OBJ reader without an engine: small OBJ and MTL texts go into a temporary
	// directory, are read back, and the resulting objects, parts and materials are compared with
	// values worked out by hand. Reading mirrors z, so the winding and the normals have to change
	// with it. The refusal tests depend on the log as well as on the empty result, so their
	// capture must be alive before the read starts.
	void WriteFile(const FilePath& path, const std::string& text)
	{
		std::ofstream file{ Unicode::Narrow(path), std::ios::binary };
		file << text;
	}

	// Holds positions and texture coordinates but no face; each test appends its own, with the
	// indices counted from 1 as OBJ does.
	const std::string OneTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n";
}

TEST(OBJModel, OneTriangleWithoutNormalsOrMaterial)
{
	test::TemporaryDirectory dir;
	WriteFile(dir / U"tri.obj", OneTriangle + "o tri\nf 1/1 2/2 3/3\n");

	const auto contents = detail::ReadOBJFile(dir / U"tri.obj", ColorOption::Default);
	ASSERT_TRUE(contents);
	ASSERT_EQ(contents->objects.size(), 1u);
	EXPECT_EQ(contents->objects[0].name, U"tri");
	ASSERT_EQ(contents->objects[0].parts.size(), 1u);

	const auto& part = contents->objects[0].parts[0];
	EXPECT_FALSE(part.materialIndex.has_value());
	ASSERT_EQ(part.meshData.vertices.size(), 3u);
	EXPECT_EQ(part.meshData.vertices[0].pos, (Float3{ 0, 0, 0 }));
	EXPECT_EQ(part.meshData.vertices[1].pos, (Float3{ 1, 0, 0 }));
	EXPECT_EQ(part.meshData.vertices[2].pos, (Float3{ 0, 1, 0 }));
	// v is turned over as 1 - v, so the file's (0, 0) becomes (0, 1) and its (0, 1) becomes (0,
	// 0).
	EXPECT_EQ(part.meshData.vertices[0].tex, (Float2{ 0, 1 }));
	EXPECT_EQ(part.meshData.vertices[1].tex, (Float2{ 1, 1 }));
	EXPECT_EQ(part.meshData.vertices[2].tex, (Float2{ 0, 0 }));
	ASSERT_EQ(part.meshData.indices.size(), 1u);
	// Mirroring z would turn the face inside out, so the last two corners are swapped. The
	// computed normal follows this order: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
	EXPECT_EQ(part.meshData.indices[0], (TriangleIndex32{ 0, 2, 1 }));

	for (const auto& v : part.meshData.vertices)
	{
		EXPECT_EQ(v.normal, (Float3{ 0, 0, -1 }));
	}
}

TEST(OBJModel, GivenNormalsAreFlippedNotRecomputed)
{
	test::TemporaryDirectory dir;
	// The normal given points along +z in the file, away from the face's own (0, 0, 1) side there.
	WriteFile(dir / U"tri.obj", OneTriangle + "vn 0 0 1\nf 1/1/1 2/2/1 3/3/1\nv 0 0 2\n");

	const auto contents = detail::ReadOBJFile(dir / U"tri.obj", ColorOption::Default);
	ASSERT_TRUE(contents);
	for (const auto& v : contents->objects.at(0).parts.at(0).meshData.vertices)
	{
		// The file's (0, 0, 1) with its z negated, just as the positions are.
		EXPECT_EQ(v.normal, (Float3{ 0, 0, -1 }));
	}
}

TEST(OBJModel, PartsFollowMaterialOrderThenFacesWithoutMaterial)
{
	test::TemporaryDirectory dir;
	WriteFile(dir / U"m.mtl",
		"newmtl first\nKd 0.5 0.5 0.5\nKa 0.5 0.5 0.5\nTf 0.5 0.5 0.5\nNs 10\nillum 2\nmap_Kd wood.png\n"
		"newmtl second\nKd 1 0 0\n");
	// Object a uses the materials in the opposite order to the library, which tells material order
	// from order of use. Object b names an undefined material, and object c has no faces.
	WriteFile(dir / U"m.obj", "mtllib m.mtl\n" + OneTriangle +
		"o a\nusemtl second\nf 1 2 3\nusemtl first\nf 1 3 2\nf 2 3 1\n"
		"o b\nusemtl none_such\nf 1 2 3\n"
		"o c\n");

	test::LogCapture log;
	const auto contents = detail::ReadOBJFile(dir / U"m.obj", ColorOption::ApplySRGBCurve);
	ASSERT_TRUE(contents);

	ASSERT_EQ(contents->materials.size(), 2u);
	const Material& first = contents->materials[0];
	EXPECT_EQ(first.name, U"first");
	// The sRGB curve takes 0.5 to 1.055 x 0.5^(1/2.4) - 0.055, about 0.7354. Diffuse and ambient
	// go through it; the transmittance below stays at 0.5.
	EXPECT_NEAR(first.diffuse.r, 0.73536, 1e-4);
	EXPECT_NEAR(first.ambient.g, 0.73536, 1e-4);
	EXPECT_EQ(first.diffuse.a, 1.0);
	EXPECT_NEAR(first.transmittance.r, 0.5, 1e-7);
	EXPECT_EQ(first.shininess, 10.0f);
	EXPECT_EQ(first.illum, 2);
	// The texture name is resolved against the model's directory, not the working directory.
	EXPECT_EQ(first.diffuseTextureName, (dir.path() + U"wood.png"));
	EXPECT_TRUE(first.ambientTextureName.isEmpty());

	const auto& a = contents->objects.at(0);
	ASSERT_EQ(a.parts.size(), 2u);
	EXPECT_EQ(a.parts[0].materialIndex, Optional<size_t>{ 0 });
	// Two faces with three corners each: vertices are not shared between faces, although both use
	// the same positions.
	EXPECT_EQ(a.parts[0].meshData.vertices.size(), 6u);
	// The second face is the swapped order (0, 2, 1) moved up by the three vertices before it.
	EXPECT_EQ(a.parts[0].meshData.indices[1], (TriangleIndex32{ 3, 5, 4 }));
	EXPECT_EQ(a.parts[1].materialIndex, Optional<size_t>{ 1 });

	// A material the library lacks: the reader warns, the faces have no material.
	const auto& b = contents->objects.at(1);
	ASSERT_EQ(b.parts.size(), 1u);
	EXPECT_FALSE(b.parts[0].materialIndex.has_value());
	// An object without faces may be dropped or kept without parts; either result is accepted.
	EXPECT_TRUE(contents->objects.size() < 3 || contents->objects[2].parts.isEmpty());

	bool warned = false;
	for (const auto& line : log.lines())
	{
		warned = warned || ((line.level == LogLevel::Warning) && line.text.starts_with(U"TinyObjReader: "));
	}
	EXPECT_TRUE(warned);
}

TEST(OBJModel, RefusedFilesLogAFailLine)
{
	test::TemporaryDirectory dir;

	struct Case
	{
		const char* name;
		std::string text;
		const char32* logStart;
	};

	// Each index is beyond what its text defines: position 9 of 2, texture coordinate 7 of 3,
	// normal 2 of 1.
	const Case cases[] = {
		{ "missing", "", U"TinyObjReader: Cannot open file [" },
		{ "position out of range", "v 0 0 0\nv 1 0 0\nf 1 2 9\n", U"TinyObjReader: " },
		{ "texcoord out of range", OneTriangle + "f 1/1 2/2 3/7\n", U"TinyObjReader: " },
		{ "normal out of range", OneTriangle + "vn 0 0 1\nf 1//1 2//1 3//2\n", U"TinyObjReader: " },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		const FilePath path = dir / Unicode::Widen(std::string{ c.name } + ".obj");

		// The "missing" case has no text, so no file is written and the open itself fails.
		if (not c.text.empty())
		{
			WriteFile(path, c.text);
		}

		test::LogCapture log;
		EXPECT_FALSE(detail::ReadOBJFile(path, ColorOption::Default));

		bool failed = false;
		for (const auto& line : log.lines())
		{
			// Looks through all captured lines, since the failure need not be the first one
			// logged.
			failed = failed || ((line.level == LogLevel::Fail) && line.text.starts_with(c.logStart));
		}
		EXPECT_TRUE(failed);
	}
}
