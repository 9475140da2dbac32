// Bounding boxes and spheres of mesh vertices, and their merges.
#include <random>

#include <gtest/gtest.h>

#include "geometry/Box3D.hpp"
#include "geometry/Sphere3D.hpp"

using namespace qrv;

namespace
{
	// The two members after the position get values unlike the positions used here, so a bounding
	// routine that read the wrong member would give a visibly wrong result.
	Array<Vertex3D> VerticesAt(std::initializer_list<Float3> positions)
	{
		Array<Vertex3D> vertices;
		for (const Float3& p : positions)
		{
			vertices.push_back(Vertex3D{ p, Float3{ 9, 9, 9 }, Float2{ 7, 7 } });
		}
		return vertices;
	}
}

TEST(Box3D, FromVertices)
{
	const Box3D none = Box3D::FromVertices(Array<Vertex3D>{});
	EXPECT_EQ(none, (Box3D{ Vec3::Zero(), Vec3::Zero() }));
	// A null pointer gives the same zero box as an empty array, even with a count of 3.
	EXPECT_EQ(Box3D::FromVertices(nullptr, 3), (Box3D{ Vec3::Zero(), Vec3::Zero() }));

	EXPECT_EQ(Box3D::FromVertices(VerticesAt({ { 1, 2, 3 } })), (Box3D{ { 1, 2, 3 }, { 0, 0, 0 } }));
	// A box is a centre and a full size: x from -1 to 3 gives centre 1 and size 4, and the shared
	// z = 2 gives size 0.
	EXPECT_EQ(Box3D::FromVertices(VerticesAt({ { -1, 0, 2 }, { 3, 4, 2 } })), (Box3D{ { 1, 2, 2 }, { 4, 4, 0 } }));

	const auto vertices = VerticesAt({ { 0, 0, 0 }, { 5, -1, 2 }, { -3, 4, 1 } });
	// A count of 2 leaves out the third vertex, so x runs from 0 to 5 only. Including it would
	// stretch the box to x = -3 and y = 4.
	EXPECT_EQ(Box3D::FromVertices(vertices.data(), 2), (Box3D{ { 2.5, -0.5, 1 }, { 5, 1, 2 } }));
}

TEST(Box3D, MergedContainsBoth)
{
	const Box3D a{ { 0, 0, 0 }, { 2, 2, 2 } };
	const Box3D b{ { 10, 0, 0 }, { 2, 2, 2 } };
	// The boxes span x from -1 to 1 and from 9 to 11, so the merged one spans -1 to 11: centre 5,
	// size 12.
	EXPECT_EQ(Box3D::Merged(a, b), (Box3D{ { 5, 0, 0 }, { 12, 2, 2 } }));
	EXPECT_EQ(Box3D::Merged(a, a), a);
	// A box inside the other adds nothing, and the larger one comes back exactly.
	EXPECT_EQ(Box3D::Merged(Box3D{ { 0, 0, 0 }, { 10, 10, 10 } }, a), (Box3D{ { 0, 0, 0 }, { 10, 10, 10 } }));
}

TEST(Box3D, SinglePrecisionForms)
{
	const Box3D box{ { 1, 2, 3 }, { 4, 6, 8 } };
	const BoundingBox f = ToDirectXBox(box);
	EXPECT_EQ(f.Center, Float3(1, 2, 3));
	// DirectX boxes store half sizes, so 4, 6, 8 becomes 2, 3, 4 and is doubled on the way back.
	EXPECT_EQ(f.Extents, Float3(2, 3, 4));
	EXPECT_EQ(FromDirectXBox(f), box);
}

TEST(Sphere3D, FromVerticesContainsEveryPosition)
{
	EXPECT_EQ(Sphere3D::FromVertices(Array<Vertex3D>{}), (Sphere3D{ Vec3::Zero(), 0.0 }));
	EXPECT_EQ(Sphere3D::FromVertices(nullptr, 5), (Sphere3D{ Vec3::Zero(), 0.0 }));

	const Sphere3D one = Sphere3D::FromVertices(VerticesAt({ { 1, 2, 3 } }));
	EXPECT_EQ(one.center, Vec3(1, 2, 3));
	EXPECT_EQ(one.r, 0.0);

	const Sphere3D two = Sphere3D::FromVertices(VerticesAt({ { -1, 0, 0 }, { 1, 0, 0 } }));
	EXPECT_EQ(two.center, Vec3(0, 0, 0));
	EXPECT_EQ(two.r, 1.0);

	// A fixed seed repeats the same clouds from run to run, so a failing round can be reproduced.
	std::mt19937 random{ 5 };
	std::uniform_real_distribution<float> coordinate{ -100.0f, 100.0f };
	for (int round = 0; round < 20; ++round)
	{
		Array<Vertex3D> cloud;
		for (int i = 0; i < 200; ++i)
		{
			// y is scaled to a tenth, which makes the clouds flat rather than cubic.
			cloud.push_back(Vertex3D{ { coordinate(random), coordinate(random) * 0.1f, coordinate(random) }, {}, {} });
		}
		const Sphere3D s = Sphere3D::FromVertices(cloud);
		for (const Vertex3D& v : cloud)
		{
			// No tolerance is allowed: rounding must not leave even the outermost vertex outside.
			// The assertion ends the test at the first miss.
			ASSERT_LE(s.center.distanceFrom(Vec3{ v.pos }), s.r) << "round " << round;
		}
		// Not wildly larger than needed: the box's half diagonal bounds the smallest sphere from above.
		const Box3D box = Box3D::FromVertices(cloud);
		// The limit is the full diagonal, twice the half diagonal, which leaves a loose fit plenty
		// of room.
		EXPECT_LE(s.r, box.size.length());
	}
}

TEST(Sphere3D, Merged)
{
	// Containment is tried in both orders. In the third case the spheres span x from -1 to 5,
	// giving centre 2 and radius 3. The fourth has coinciding centres, so there is no direction to
	// grow along, and the fifth has spheres that just touch.
	const struct { Sphere3D first, second, merged; } cases[] = {
		{ { { 0, 0, 0 }, 5 }, { { 1, 0, 0 }, 1 }, { { 0, 0, 0 }, 5 } },
		{ { { 1, 0, 0 }, 1 }, { { 0, 0, 0 }, 5 }, { { 0, 0, 0 }, 5 } },
		{ { { 0, 0, 0 }, 1 }, { { 4, 0, 0 }, 1 }, { { 2, 0, 0 }, 3 } },
		{ { { 2, 2, 2 }, 1 }, { { 2, 2, 2 }, 1 }, { { 2, 2, 2 }, 1 } },
		{ { { 0, 0, 0 }, 1 }, { { 0, 3, 0 }, 2 }, { { 0, 2, 0 }, 3 } },
	};
	for (const auto& c : cases)
	{
		const Sphere3D m = Sphere3D::Merged(c.first, c.second);
		EXPECT_EQ(m, c.merged) << m.center.x << ", " << m.center.y << ", " << m.center.z << "; " << m.r;
	}

	// Overlapping spheres where neither contains the other.
	const Sphere3D overlap = Sphere3D::Merged({ { 0, 0, 0 }, 2 }, { { 2, 0, 0 }, 2 });
	// Together they span x from -2 to 4, hence centre 1 and radius 3.
	EXPECT_EQ(overlap, (Sphere3D{ { 1, 0, 0 }, 3 }));
}

TEST(Sphere3D, SinglePrecisionForms)
{
	const Sphere3D sphere{ { 1, 2, 3 }, 4 };
	const BoundingSphere f = ToDirectXSphere(sphere);
	EXPECT_EQ(f.Center, Float3(1, 2, 3));
	// The radius carries over as it is, unlike a box's size, which is halved.
	EXPECT_EQ(f.Radius, 4.0f);
	EXPECT_EQ(FromDirectXSphere(f), sphere);
}
