// Mesh data: the generators' sizes and fixed vertex order, bounding volumes, vertex normals.
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include "renderer3d/MeshData.hpp"

using namespace qrv;

namespace
{
	// Checks mesh data on the CPU alone, with no engine running. A table of generator calls drives
	// the size and normal tests, while other tests look at winding, single vertices, bounding
	// volumes and recomputed normals. Shapes are mostly built around the shared origin, which lets
	// a face's direction be judged from its position. Several expectations depend on the exact
	// vertex order, so reordering a generator's output breaks them even if the shape looks the
	// same.
	constexpr Float3 Origin{ 0, 0, 0 };

	// The mesh is made by a call rather than stored, so each test builds it under its own trace
	// name.
	struct GeneratorCase
	{
		const char* name;
		std::function<MeshData()> make;
		size_t vertexCount;
		size_t triangleCount;
	};

	// The counts follow from the quality q. A sphere has (2q + 1)(q + 1) - 2 vertices and 4q(q -
	// 1) triangles: 41 x 21 - 2 = 859 and 1520 for q = 20. A disc has q + 2 and q, a cylinder 4q +
	// 6 and 4q, a cone 3q + 4 and 2q. Discs, cylinders and cones raise q to at least 3, so Disc0
	// to Disc3 all give 5 and 3, and Cylinder1 gives 18 and 12.
	const GeneratorCase GeneratorCases[] = {
		{ "OneSidedPlane", [] { return MeshData::OneSidedPlane(Origin, Float2{ 1, 1 }, Float2{ 1, 1 }, Float2{ 0, 0 }); }, 4, 2 },
		{ "TwoSidedPlane", [] { return MeshData::TwoSidedPlane(Origin, Float2{ 1, 1 }); }, 8, 4 },
		{ "Box", [] { return MeshData::Box(Origin, Float3{ 1, 1, 1 }); }, 24, 12 },
		{ "Sphere20", [] { return MeshData::Sphere(Origin, 1.0, 20); }, 859, 1520 },
		{ "Sphere2", [] { return MeshData::Sphere(Origin, 1.0, 2); }, 13, 8 },
		{ "Disc40", [] { return MeshData::Disc(Origin, 1.0, 40); }, 42, 40 },
		{ "Disc0", [] { return MeshData::Disc(Origin, 1.0, 0); }, 5, 3 },
		{ "Disc1", [] { return MeshData::Disc(Origin, 1.0, 1); }, 5, 3 },
		{ "Disc2", [] { return MeshData::Disc(Origin, 1.0, 2); }, 5, 3 },
		{ "Disc3", [] { return MeshData::Disc(Origin, 1.0, 3); }, 5, 3 },
		{ "Cylinder40", [] { return MeshData::Cylinder(Origin, 1.0, 1.0, 40); }, 166, 160 },
		{ "Cylinder1", [] { return MeshData::Cylinder(Origin, 1.0, 1.0, 1); }, 18, 12 },
		{ "Cone64", [] { return MeshData::Cone(Origin, 1.0, 1.0, 64); }, 196, 128 },
		{ "Cone2", [] { return MeshData::Cone(Origin, 1.0, 1.0, 2); }, 13, 6 },
		{ "Hemisphere40x20", [] { return MeshData::Hemisphere(Origin, 1.0, 40, 20); }, 861, 1600 },
	};

	// The cross product is left unnormalised: its direction follows the index order i0, i1, i2,
	// and its length is twice the triangle's area, so a collapsed triangle gives about zero.
	[[nodiscard]] Float3 FaceNormal(const MeshData& m, const TriangleIndex32& t)
	{
		const Float3 a = m.vertices[t.i0].pos, b = m.vertices[t.i1].pos, c = m.vertices[t.i2].pos;
		return (b - a).cross(c - a);
	}

	[[nodiscard]] Float3 Centroid(const MeshData& m, const TriangleIndex32& t)
	{
		return (m.vertices[t.i0].pos + m.vertices[t.i1].pos + m.vertices[t.i2].pos) * (1.0f / 3.0f);
	}
}

TEST(MeshGenerators, SizesFollowTheQualityAndItsClamps)
{
	for (const auto& c : GeneratorCases)
	{
		SCOPED_TRACE(c.name);
		const MeshData m = c.make();
		EXPECT_EQ(m.vertices.size(), c.vertexCount);
		EXPECT_EQ(m.indices.size(), c.triangleCount);

		for (const auto& t : m.indices)
		{
			// ASSERT rather than EXPECT, so one bad generator stops at its first bad index instead
			// of reporting each triangle.
			ASSERT_LT(t.i0, m.vertices.size());
			ASSERT_LT(t.i1, m.vertices.size());
			ASSERT_LT(t.i2, m.vertices.size());
		}
	}
}

// Outward means that the face normal and the centroid, taken as a vector from the origin, have a
// positive dot product. That needs the origin strictly inside the shape, hence the cone lowered by
// half its height: with its base at y = 0 the base triangles would give 0 and fail.
TEST(MeshGenerators, ClosedShapesFaceOutwards)
{
	// Every non-degenerate triangle of a shape around the origin faces away from it (the disc and
	// the planes face up; the cone's centre lies inside at y = 0.5).
	const std::pair<const char*, MeshData> shapes[] = {
		{ "Box", MeshData::Box(Origin, Float3{ 2, 2, 2 }) },
		{ "Sphere", MeshData::Sphere(Origin, 1.0, 8) },
		{ "Cylinder", MeshData::Cylinder(Origin, 1.0, 2.0, 12) },
		{ "Cone", MeshData::Cone(Float3{ 0, -0.5f, 0 }, 1.0, 1.0, 12) },
	};

	for (const auto& [name, m] : shapes)
	{
		SCOPED_TRACE(name);

		for (const auto& t : m.indices)
		{
			const Float3 n = FaceNormal(m, t);

			// A collapsed triangle has no direction and would fail the strict comparison below.
			// The squared length is four times the squared area, so the limit skips areas under
			// about 5e-6.
			if (n.lengthSq() < 1e-10f)
			{
				continue;
			}

			EXPECT_GT(n.dot(Centroid(m, t)), 0.0f);
		}
	}

	// These flat shapes contain the origin, so the centroid test would give 0; the sign of the
	// normal's y is checked instead.
	for (const MeshData& m : { MeshData::Disc(Origin, 1.0, 16), MeshData::OneSidedPlane(Origin, Float2{ 1, 1 }, Float2{ 1, 1 }, Float2{ 0, 0 }) })
	{
		for (const auto& t : m.indices)
		{
			EXPECT_GT(FaceNormal(m, t).y, 0.0f);
		}
	}

	// Hemisphere: outwards from its centre, the pole band's zero-area triangles aside.
	const MeshData hemisphere = MeshData::Hemisphere(Origin, 1.0, 8, 4);
	for (const auto& t : hemisphere.indices)
	{
		const Float3 n = FaceNormal(hemisphere, t);
		if (n.lengthSq() > 1e-10f)
		{
			EXPECT_GT(n.dot(Centroid(hemisphere, t)), 0.0f);
		}
	}
}

TEST(MeshGenerators, FixedVerticesAndTextureCoordinates)
{
	const MeshData box = MeshData::Box(Float3{ 1, 1, 1 }, Float3{ 2, 4, 6 });
	// Centre minus or plus half the size: x = 1 - 1, y = 1 + 2, z = 1 - 3.
	EXPECT_EQ(box.vertices[0].pos, (Float3{ 0, 3, -2 }));
	const Box3D bounds = box.computeBoundingBox();
	EXPECT_EQ(bounds.center, (Vec3{ 1, 1, 1 }));
	EXPECT_EQ(bounds.size, (Vec3{ 2, 4, 6 }));
	// Each face has four vertices and two triangles, so triangles 2 and 3 are the second face, on
	// vertices 4 to 7 with the edge 5-6 shared.
	EXPECT_EQ(box.indices[2], (TriangleIndex32{ 4, 5, 6 }));
	EXPECT_EQ(box.indices[3], (TriangleIndex32{ 6, 5, 7 }));

	const MeshData plane = MeshData::OneSidedPlane(Origin, Float2{ 1, 1 }, Float2{ 2, 3 }, Float2{ 0.5f, 0.25f });
	EXPECT_EQ(plane.vertices[0].tex, (Float2{ 0.5f, 0.25f }));
	// Coordinates are scaled first and then offset: 1 x 2 + 0.5 = 2.5, and below 1 x 3 + 0.25 =
	// 3.25.
	EXPECT_EQ(plane.vertices[1].tex, (Float2{ 2.5f, 0.25f }));
	EXPECT_EQ(plane.vertices[2].tex, (Float2{ 0.5f, 3.25f }));
	EXPECT_EQ(plane.vertices[3].tex, (Float2{ 2.5f, 3.25f }));

	const MeshData sphere = MeshData::Sphere(Origin, 1.0, 2);
	EXPECT_EQ(sphere.vertices[0].tex, (Float2{ 0.25f, 0.0f }));
	EXPECT_NEAR(sphere.vertices[0].pos.y, 1.0f, 1e-6f);
	EXPECT_NEAR(sphere.vertices.back().pos.y, -1.0f, 1e-6f);

	// The disc starts its rim on +z and turns towards +x.
	const MeshData disc = MeshData::Disc(Float3{ 0, 2, 0 }, 2.0, 4);
	EXPECT_EQ(disc.vertices[0].pos, (Float3{ 0, 2, 0 }));
	EXPECT_EQ(disc.vertices[0].tex, (Float2{ 0.5f, 0.5f }));
	// With quality 4 the rim vertices are a quarter turn apart, so vertex 1 is at z = 2 and vertex
	// 2 at x = 2.
	EXPECT_NEAR(disc.vertices[1].pos.z, 2.0f, 1e-6f);
	EXPECT_NEAR(disc.vertices[2].pos.x, 2.0f, 1e-6f);
	EXPECT_NEAR(disc.vertices[1].tex.y, 0.0f, 1e-6f);

	// The cylinder's side runs against the angle: its first pair lies on the seam's far end.
	const MeshData cylinder = MeshData::Cylinder(Origin, 1.0, 2.0, 4);
	// The side starts at vertex 6, after one cap's 4 + 2 vertices, and is stored as pairs of top
	// then bottom.
	EXPECT_EQ(cylinder.vertices[6].tex, (Float2{ 0, 0 }));
	EXPECT_EQ(cylinder.vertices[7].tex, (Float2{ 0, 1 }));
	EXPECT_FLOAT_EQ(cylinder.vertices[6].pos.y, 1.0f);
	EXPECT_FLOAT_EQ(cylinder.vertices[7].pos.y, -1.0f);
	// Vertex 8 is the top of the second pair, a quarter turn on, towards -x.
	EXPECT_NEAR(cylinder.vertices[8].pos.x, -1.0f, 1e-6f);

	// The cone's base lies at center, its apex h above.
	const MeshData cone = MeshData::Cone(Float3{ 0, 1, 0 }, 1.0, 3.0, 8);
	const Box3D coneBounds = cone.computeBoundingBox();
	EXPECT_FLOAT_EQ(static_cast<float>(coneBounds.center.y - coneBounds.size.y / 2), 1.0f);
	EXPECT_FLOAT_EQ(static_cast<float>(coneBounds.center.y + coneBounds.size.y / 2), 4.0f);
}

TEST(MeshGenerators, NormalsAreUnitExceptTheConesUnusedApex)
{
	for (const auto& c : GeneratorCases)
	{
		SCOPED_TRACE(c.name);
		const MeshData m = c.make();
		size_t zeroNormals = 0;

		for (const auto& v : m.vertices)
		{
			const float length = std::sqrt(v.normal.lengthSq());

			// Exact zero is counted apart, so that a normal which is merely too short still fails
			// the length check.
			if (length == 0.0f)
			{
				++zeroNormals;
				continue;
			}

			EXPECT_NEAR(length, 1.0f, 1e-5f);
		}

		const bool isCone = (std::string_view{ c.name }.starts_with("Cone"));
		EXPECT_EQ(zeroNormals, (isCone ? 1u : 0u));
	}

	// With quality 8 the base takes vertices 0 to 9 and nine side pairs follow, apex first. The
	// ninth pair therefore starts at 10 + 8 x 2 = 26, which is 3 x 8 + 2; it only closes the seam.
	const MeshData cone = MeshData::Cone(Origin, 1.0, 1.0, 8);
	// The apex of the last side pair, which no triangle uses.
	EXPECT_TRUE(cone.vertices[3 * 8 + 2].normal.isZero());
	EXPECT_EQ(cone.vertices[1].normal, (Float3{ 0, -1, 0 }));
}

TEST(MeshData, BoundingVolumes)
{
	const MeshData none;
	EXPECT_EQ(none.computeBoundingBox(), (Box3D{ Vec3::Zero(), Vec3::Zero() }));
	EXPECT_EQ(none.computeBoundingSphere(), (Sphere3D{ Vec3::Zero(), 0.0 }));

	// Bounds are taken from the vertices alone, so these meshes need no triangles.
	const MeshData one{ { Vertex3D{ Float3{ 1, 2, 3 }, {}, {} } }, {} };
	EXPECT_EQ(one.computeBoundingBox(), (Box3D{ Vec3{ 1, 2, 3 }, Vec3::Zero() }));
	EXPECT_EQ(one.computeBoundingSphere(), (Sphere3D{ Vec3{ 1, 2, 3 }, 0.0 }));

	const MeshData two{ { Vertex3D{ Float3{ -1, 0, 0 }, {}, {} }, Vertex3D{ Float3{ 3, 2, 0 }, {}, {} } }, {} };
	// x runs from -1 to 3 and y from 0 to 2: centre (1, 1), size (4, 2).
	EXPECT_EQ(two.computeBoundingBox(), (Box3D{ Vec3{ 1, 1, 0 }, Vec3{ 4, 2, 0 } }));

	// The sphere holds every vertex of a shape.
	const MeshData sphere = MeshData::Sphere(Float3{ 5, 0, 0 }, 2.0, 10);
	const Sphere3D s = sphere.computeBoundingSphere();
	for (const auto& v : sphere.vertices)
	{
		EXPECT_LE(Vec3{ v.pos }.distanceFrom(s.center), (s.r + 1e-5));
	}
	// The radius may be slightly off the ideal 2; holding every vertex is the stricter demand.
	EXPECT_NEAR(s.r, 2.0, 0.05);
}

TEST(MeshData, ComputeNormals)
{
	const auto plane = [] { return MeshData::OneSidedPlane(Origin, Float2{ 1, 1 }, Float2{ 1, 1 }, Float2{ 0, 0 }); };

	struct Case
	{
		NormalComputation flags;
		Float3 expected;
	};

	// Both triangles of the plane face the same way, so the weighting cannot change the result;
	// only the clockwise flag turns it round.
	for (const Case& c : { Case{ NormalComputation::Default, { 0, 1, 0 } }, Case{ NormalComputation::WeightByArea, { 0, 1, 0 } },
		Case{ NormalComputation::WeightEqual, { 0, 1, 0 } }, Case{ NormalComputation::Clockwise, { 0, -1, 0 } },
		Case{ NormalComputation::WeightByArea | NormalComputation::Clockwise, { 0, -1, 0 } } })
	{
		MeshData m = plane();
		// The plane already comes with (0, 1, 0), so a value no computation would give shows that
		// the normals were really written.
		for (auto& v : m.vertices) { v.normal = Float3{ 7, 7, 7 }; }
		m.computeNormals(c.flags);

		for (const auto& v : m.vertices)
		{
			EXPECT_EQ(v.normal, c.expected) << static_cast<uint32>(c.flags);
		}
	}

	// Refused data keeps its normals: an index equal to the vertex count, or no triangles.
	MeshData outOfRange = plane();
	// The plane has vertices 0 to 3. One bad index refuses the whole mesh, so the two good
	// triangles before it must not change any normal either.
	outOfRange.indices.push_back({ 0, 1, 4 });
	for (auto& v : outOfRange.vertices) { v.normal = Float3{ 7, 7, 7 }; }
	outOfRange.computeNormals();
	for (const auto& v : outOfRange.vertices) { EXPECT_EQ(v.normal, (Float3{ 7, 7, 7 })); }

	MeshData noTriangles = plane();
	noTriangles.indices.clear();
	noTriangles.computeNormals();
	for (const auto& v : noTriangles.vertices) { EXPECT_EQ(v.normal, (Float3{ 0, 1, 0 })); }

	// A triangle with the skip index adds nothing; a vertex no triangle uses gets zero.
	MeshData skipped = plane();
	// Vertex 3 appears only in the skipped triangle and so ends up with zero, while vertices 0 to
	// 2 still get the first triangle's normal.
	skipped.indices = { { 0, 1, 2 }, { 3, 0xFFFF'FFFFu, 1 } };
	skipped.computeNormals();
	EXPECT_EQ(skipped.vertices[0].normal, (Float3{ 0, 1, 0 }));
	EXPECT_TRUE(skipped.vertices[3].normal.isZero());

	// Shared vertices are smoothed by angle: a vertex of a 90-degree corner between an upward
	// face and a +x face.
	MeshData corner{ { Vertex3D{ { 0, 0, 0 }, {}, {} }, Vertex3D{ { 0, 0, -1 }, {}, {} }, Vertex3D{ { -1, 0, 0 }, {}, {} }, Vertex3D{ { 0, -1, 0 }, {}, {} } },
		{ { 0, 1, 2 }, { 0, 3, 1 } } };
	// Both faces meet vertex 0 at 90 degrees and so weigh the same: (0, 1, 0) + (1, 0, 0)
	// normalised is 0.7071 in x and y. Vertex 2 belongs to the upward face only and keeps its
	// normal.
	corner.computeNormals();
	EXPECT_NEAR(corner.vertices[0].normal.x, std::sqrt(0.5f), 1e-6f);
	EXPECT_NEAR(corner.vertices[0].normal.y, std::sqrt(0.5f), 1e-6f);
	EXPECT_EQ(corner.vertices[2].normal, (Float3{ 0, 1, 0 }));
}
