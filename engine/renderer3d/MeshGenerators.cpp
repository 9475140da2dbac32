// The eight primitive-shape generators of MeshData. The order of vertices and triangles is fixed:
// index ranges and texture seams depend on it.
#include <algorithm>
#include <cmath>
#include "renderer3d/MeshData.hpp"

namespace qrv
{
	namespace
	{
		constexpr float Pi = 3.1415927f;
		constexpr float HalfPi = 1.5707964f;
		constexpr float TwoPi = 6.2831855f;

		struct SinCos
		{
			float s;
			float c;
		};

		// (sin, cos) of i * (2 pi / q) for i = 0 .. q; entry q closes the ring (its seam).
		[[nodiscard]] Array<SinCos> RingTable(const uint32 q)
		{
			// There are q + 1 entries because the last repeats the first direction; a textured
			// ring needs both, with different texture coordinates. For q = 4 the entries point to
			// +z, +x, -z, -x and +z again.
			Array<SinCos> table(q + 1);
			const float step = (TwoPi / static_cast<float>(q));

			for (uint32 i = 0; i <= q; ++i)
			{
				// Multiplying by i, rather than adding step each time, keeps rounding errors from
				// piling up around the ring.
				const float theta = (static_cast<float>(i) * step);
				table[i] = { std::sin(theta), std::cos(theta) };
			}

			return table;
		}

		// The texture coordinate of a rim point of a flat circular face.
		[[nodiscard]] Float2 FlatRimUV(const SinCos& a) noexcept
		{
			// Maps the unit circle into the unit square, u growing with x and v falling as z
			// grows: +z (s 0, c 1) gives (0.5, 0) and +x (s 1, c 0) gives (1, 0.5).
			return{ (a.s * 0.5f + 0.5f), (0.5f - a.c * 0.5f) };
		}

		// Moves positions only; normals are directions and stay as they are.
		void Offset(Array<Vertex3D>& vertices, const Float3& center) noexcept
		{
			for (auto& vertex : vertices)
			{
				vertex.pos += center;
			}
		}
	}

	MeshData MeshData::OneSidedPlane(const Float3& center, const Float2& size, const Float2& uvScale, const Float2& uvOffset)
	{
		const float hx = (size.x * 0.5f);
		// The plane lies in x and z, so size.y is its depth along z: a size of (4, 2) spans x from
		// -2 to 2 and z from -1 to 1.
		const float hz = (size.y * 0.5f);
		const Float2 u0 = uvOffset;
		// uvScale is the extent of the texture range, not its end: scale 2 with offset 0.5 runs
		// from 0.5 to 2.5.
		const Float2 u1 = (uvOffset + uvScale);
		const Float3 up{ 0, 1, 0 };

		Array<Vertex3D> vertices = {
			{ Float3{ -hx, 0, hz }, up, Float2{ u0.x, u0.y } },
			{ Float3{ hx, 0, hz }, up, Float2{ u1.x, u0.y } },
			{ Float3{ -hx, 0, -hz }, up, Float2{ u0.x, u1.y } },
			{ Float3{ hx, 0, -hz }, up, Float2{ u1.x, u1.y } },
		};
		Offset(vertices, center);

		// Both triangles share the diagonal 1-2 and list their corners so that the cross product
		// points to +y.
		return{ std::move(vertices), Array<TriangleIndex32>{ { 0, 1, 2 }, { 2, 1, 3 } } };
	}

	MeshData MeshData::TwoSidedPlane(const Float3& center, const Float2& size)
	{
		const float hx = (size.x * 0.5f);
		const float hz = (size.y * 0.5f);
		const Float3 up{ 0, 1, 0 };
		const Float3 down{ 0, -1, 0 };

		// The lower face needs four vertices of its own because its normals differ. They start
		// from the +x side, so the same index pattern, shifted by 4, faces down and the texture is
		// not mirrored when seen from below.
		Array<Vertex3D> vertices = {
			{ Float3{ -hx, 0, hz }, up, Float2{ 0, 0 } },
			{ Float3{ hx, 0, hz }, up, Float2{ 1, 0 } },
			{ Float3{ -hx, 0, -hz }, up, Float2{ 0, 1 } },
			{ Float3{ hx, 0, -hz }, up, Float2{ 1, 1 } },
			{ Float3{ hx, 0, hz }, down, Float2{ 0, 0 } },
			{ Float3{ -hx, 0, hz }, down, Float2{ 1, 0 } },
			{ Float3{ hx, 0, -hz }, down, Float2{ 0, 1 } },
			{ Float3{ -hx, 0, -hz }, down, Float2{ 1, 1 } },
		};
		Offset(vertices, center);

		return{ std::move(vertices), Array<TriangleIndex32>{ { 0, 1, 2 }, { 2, 1, 3 }, { 4, 5, 6 }, { 6, 5, 7 } } };
	}

	MeshData MeshData::Box(const Float3& center, const Float3& size)
	{
		const Float3 h = (size * 0.5f);

		// The corners are listed as upper left, upper right, lower left, lower right as seen from
		// outside the face, which lets all six faces share one index pattern and one set of
		// texture coordinates.
		struct Face
		{
			Float3 normal;
			Float3 corners[4];
		};

		// Corner signs applied to the half sizes.
		static constexpr Face Faces[6] = {
			{ { 0, 0, -1 }, { { -1, 1, -1 }, { 1, 1, -1 }, { -1, -1, -1 }, { 1, -1, -1 } } },
			{ { 1, 0, 0 }, { { 1, 1, -1 }, { 1, 1, 1 }, { 1, -1, -1 }, { 1, -1, 1 } } },
			{ { 0, 0, 1 }, { { 1, 1, 1 }, { -1, 1, 1 }, { 1, -1, 1 }, { -1, -1, 1 } } },
			{ { 0, 1, 0 }, { { -1, 1, 1 }, { 1, 1, 1 }, { -1, 1, -1 }, { 1, 1, -1 } } },
			{ { -1, 0, 0 }, { { -1, 1, 1 }, { -1, 1, -1 }, { -1, -1, 1 }, { -1, -1, -1 } } },
			{ { 0, -1, 0 }, { { -1, -1, -1 }, { 1, -1, -1 }, { -1, -1, 1 }, { 1, -1, 1 } } },
		};
		static constexpr Float2 UVs[4] = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };

		Array<Vertex3D> vertices;
		// Six faces with four vertices each: a box corner is stored three times, once for each
		// face normal that meets there.
		vertices.reserve(24);
		Array<TriangleIndex32> indices;
		indices.reserve(12);

		for (uint32 k = 0; k < 6; ++k)
		{
			for (uint32 c = 0; c < 4; ++c)
			{
				// The signs are multiplied by the half sizes component by component, so the corner
				// (-1, 1, -1) of a (2, 4, 6) box becomes (-1, 2, -3).
				vertices.push_back({ (Faces[k].corners[c] * h), Faces[k].normal, UVs[c] });
			}

			// Face k owns vertices 4k to 4k + 3; face 2 gives (8, 9, 10) and (10, 9, 11).
			indices.push_back({ 4 * k, 4 * k + 1, 4 * k + 2 });
			indices.push_back({ 4 * k + 2, 4 * k + 1, 4 * k + 3 });
		}

		Offset(vertices, center);
		return{ std::move(vertices), std::move(indices) };
	}

	MeshData MeshData::Disc(const Float3& center, const double r, const uint32 quality)
	{
		const uint32 q = std::max<uint32>(quality, 3);
		const float radius = static_cast<float>(r);
		const float step = (TwoPi / static_cast<float>(q));
		const Float3 up{ 0, 1, 0 };

		Array<Vertex3D> vertices;
		// One centre plus q + 1 rim points, the last closing the ring.
		vertices.reserve(q + 2);
		vertices.push_back({ Float3{ 0, 0, 0 }, up, Float2{ 0.5f, 0.5f } });

		for (uint32 i = 0; i <= q; ++i)
		{
			const float theta = (static_cast<float>(i) * step);
			const SinCos a{ std::sin(theta), std::cos(theta) };
			vertices.push_back({ Float3{ radius * a.s, 0, radius * a.c }, up, FlatRimUV(a) });
		}

		Array<TriangleIndex32> indices;
		indices.reserve(q);

		for (uint32 j = 1; j <= q; ++j)
		{
			// The centre is vertex 0 and the rim starts at 1, so j + 1 reaches at most q + 1, the
			// closing point. Rising angles make the fan face up.
			indices.push_back({ 0, j, j + 1 });
		}

		Offset(vertices, center);
		return{ std::move(vertices), std::move(indices) };
	}

	MeshData MeshData::Cylinder(const Float3& center, const double r, const double h, const uint32 quality)
	{
		const uint32 q = std::max<uint32>(quality, 3);
		const float radius = static_cast<float>(r);
		const float top = static_cast<float>(h * 0.5);
		const float bottom = static_cast<float>((-h) * 0.5);
		const Array<SinCos> ring = RingTable(q);
		const float invQ = (1.0f / static_cast<float>(q));
		const Float3 up{ 0, 1, 0 };
		const Float3 down{ 0, -1, 0 };

		Array<Vertex3D> vertices;
		// Top cap q + 2, side 2(q + 1) and bottom cap q + 2 vertices. The index offsets below rely
		// on this order; for q = 3 the side starts at 5, the bottom centre is 13 and the total is
		// 18.
		vertices.reserve(4 * q + 6);

		vertices.push_back({ Float3{ 0, top, 0 }, up, Float2{ 0.5f, 0.5f } });

		for (uint32 i = 0; i <= q; ++i)
		{
			vertices.push_back({ Float3{ radius * ring[i].s, top, radius * ring[i].c }, up, FlatRimUV(ring[i]) });
		}

		// The side runs against the angle direction.
		for (uint32 t = 0; t <= q; ++t)
		{
			// Reading the ring backwards makes u grow from left to right as seen from outside. The
			// rim points are stored again here because the side's normals point outwards while the
			// caps' point up or down.
			const SinCos& a = ring[q - t];
			const Float3 normal{ a.s, 0, a.c };
			const float u = (static_cast<float>(t) * invQ);
			vertices.push_back({ Float3{ radius * a.s, top, radius * a.c }, normal, Float2{ u, 0 } });
			vertices.push_back({ Float3{ radius * a.s, bottom, radius * a.c }, normal, Float2{ u, 1 } });
		}

		vertices.push_back({ Float3{ 0, bottom, 0 }, down, Float2{ 0.5f, 0.5f } });

		for (uint32 i = 0; i <= q; ++i)
		{
			vertices.push_back({ Float3{ radius * ring[i].s, bottom, radius * ring[i].c }, down, FlatRimUV(ring[i]) });
		}

		Array<TriangleIndex32> indices;
		indices.reserve(4 * q);

		for (uint32 j = 1; j <= q; ++j)
		{
			indices.push_back({ 0, j, j + 1 });
		}

		for (uint32 t = 0; t < q; ++t)
		{
			// Each step holds a top and a bottom vertex, so s is the top one of step t, s + 1 the
			// one below it, and s + 2 and s + 3 the next pair.
			const uint32 s = (q + 2 + 2 * t);
			indices.push_back({ s, s + 2, s + 1 });
			indices.push_back({ s + 1, s + 2, s + 3 });
		}

		for (uint32 j = 0; j < q; ++j)
		{
			// The centre is 3q + 4 and its rim starts at 3q + 5. The two rim corners are swapped
			// compared with the top cap, so the fan faces down.
			indices.push_back({ 3 * q + 4, 3 * q + 6 + j, 3 * q + 5 + j });
		}

		Offset(vertices, center);
		return{ std::move(vertices), std::move(indices) };
	}

	MeshData MeshData::Cone(const Float3& center, const double r, const double h, const uint32 quality)
	{
		const uint32 q = std::max<uint32>(quality, 3);
		const float radius = static_cast<float>(r);
		const float height = static_cast<float>(h);
		const Array<SinCos> ring = RingTable(q);
		const Float3 down{ 0, -1, 0 };
		// A placeholder for the side: computeNormals at the end overwrites every normal, the
		// base's included.
		const Float3 none{ 0, 0, 0 };

		Array<Vertex3D> vertices;
		vertices.reserve(3 * q + 4);
		vertices.push_back({ Float3{ 0, 0, 0 }, down, Float2{ 0.5f, 0.5f } });

		for (uint32 i = 0; i <= q; ++i)
		{
			vertices.push_back({ Float3{ radius * ring[i].s, 0, radius * ring[i].c }, down, FlatRimUV(ring[i]) });
		}

		for (uint32 t = 0; t <= q; ++t)
		{
			const SinCos& a = ring[q - t];
			// The apex is stored once per step, so each side triangle has its own apex normal
			// instead of one averaged over the whole cone.
			vertices.push_back({ Float3{ 0, height, 0 }, none, Float2{ 0.5f, 0.5f } });
			vertices.push_back({ Float3{ radius * a.s, 0, radius * a.c }, none, FlatRimUV(a) });
		}

		Array<TriangleIndex32> indices;
		indices.reserve(2 * q);

		for (uint32 j = 1; j <= q; ++j)
		{
			indices.push_back({ 0, j + 1, j });
		}

		for (uint32 t = 0; t < q; ++t)
		{
			const uint32 s = (q + 2 + 2 * t);
			// Rim, apex and next rim point, in the order that faces outwards. Neighbouring
			// triangles share a rim vertex, which smooths the side, except at the seam, where the
			// first and last rim vertices are separate.
			indices.push_back({ s + 1, s, s + 3 });
		}

		Offset(vertices, center);
		MeshData meshData{ std::move(vertices), std::move(indices) };
		// Moving the vertices first does no harm, since the normals depend only on differences
		// between positions.
		meshData.computeNormals(NormalComputation::Default);
		return meshData;
	}

	MeshData MeshData::Sphere(const Float3& center, const double r, const uint32 quality)
	{
		const uint32 q = std::max<uint32>(quality, 2);
		const uint32 columns = (2 * q);
		// Vertices per latitude row: one more than the columns, because the seam is stored at both
		// ends with u 0 and u 1.
		const uint32 W = (columns + 1);
		const float radius = static_cast<float>(r);
		const float latitudeStep = (Pi / static_cast<float>(q));
		const float longitudeStep = (TwoPi / static_cast<float>(columns));
		const float invColumns = (1.0f / static_cast<float>(columns));
		const float invQ = (1.0f / static_cast<float>(q));

		Array<Vertex3D> vertices;
		vertices.reserve((q + 1) * W - 2);

		for (uint32 i = 0; i <= q; ++i)
		{
			const float phi = (static_cast<float>(i) * latitudeStep);
			const float sinPhi = std::sin(phi);
			const float cosPhi = std::cos(phi);

			for (uint32 j = 0; j <= columns; ++j)
			{
				// The two pole points at the seam ends are left out.
				if (((i == 0) && (j == 0)) || ((i == q) && (j == columns)))
				{
					continue;
				}

				// The quarter turn puts the seam (j = 0) at +z.
				const float lambda = (static_cast<float>(j) * longitudeStep + HalfPi);
				const Float3 n{ sinPhi * std::cos(lambda), cosPhi, sinPhi * std::sin(lambda) };
				vertices.push_back({ n * radius, n, Float2{ static_cast<float>(j) * invColumns, static_cast<float>(i) * invQ } });
			}
		}

		// The minus 1 makes up for the missing first vertex, so idx(0, 0) must not be used; the
		// other omitted point is the very last and shifts nothing. For q = 2, W is 5, idx(0, 1) is
		// 0 and idx(2, 3) is 12, the last of 13 vertices.
		const auto idx = [W](const uint32 i, const uint32 j) { return (i * W + j - 1); };

		Array<TriangleIndex32> indices;
		// The two polar rows have one triangle per column and the q - 2 rows between them two: 2q
		// * (2 + 2(q - 2)) = 4q(q - 1), or 8 for q = 2.
		indices.reserve(4 * q * (q - 1));

		for (uint32 k = 0; k < q; ++k)
		{
			for (uint32 j = 0; j < columns; ++j)
			{
				if (k == 0)
				{
					// At a pole a whole row shares one position, so a second triangle per column
					// would have no area. Using j + 1 here and j at the lower pole also avoids the
					// two omitted points.
					indices.push_back({ idx(1, j), idx(0, j + 1), idx(1, j + 1) });
				}
				else if (k == (q - 1))
				{
					indices.push_back({ idx(q - 1, j), idx(q - 1, j + 1), idx(q, j) });
				}
				else
				{
					indices.push_back({ idx(k, j), idx(k, j + 1), idx(k + 1, j) });
					indices.push_back({ idx(k + 1, j), idx(k, j + 1), idx(k + 1, j + 1) });
				}
			}
		}

		Offset(vertices, center);
		return{ std::move(vertices), std::move(indices) };
	}

	MeshData MeshData::Hemisphere(const Float3& center, const double r, const uint32 _segments, const uint32 _rings)
	{
		const uint32 segments = std::max<uint32>(_segments, 1);
		const uint32 rings = std::max<uint32>(_rings, 1);
		const float radius = static_cast<float>(r);
		// Latitude covers only a quarter turn, from the pole at y = r down to the rim at y = 0; no
		// disc closes the underside.
		const float latitudeStep = (HalfPi / static_cast<float>(rings));
		const float longitudeStep = (TwoPi / static_cast<float>(segments));
		const float invSegments = (1.0f / static_cast<float>(segments));
		const float invRings = (1.0f / static_cast<float>(rings));

		Array<Vertex3D> vertices;
		vertices.reserve((rings + 1) * (segments + 1));

		for (uint32 i = 0; i <= rings; ++i)
		{
			const float phi = (static_cast<float>(i) * latitudeStep);
			const float sinPhi = std::sin(phi);
			const float cosPhi = std::cos(phi);

			for (uint32 j = 0; j <= segments; ++j)
			{
				const float lambda = (static_cast<float>(j) * longitudeStep + HalfPi);
				const Float3 n{ sinPhi * std::cos(lambda), cosPhi, sinPhi * std::sin(lambda) };
				vertices.push_back({ n * radius, n, Float2{ static_cast<float>(j) * invSegments, static_cast<float>(i) * invRings } });
			}
		}

		Array<TriangleIndex32> indices;
		indices.reserve(2 * segments * rings);

		for (uint32 k = 0; k < rings; ++k)
		{
			for (uint32 j = 0; j < segments; ++j)
			{
				// The grid is complete, pole row included, so no offset is needed as in Sphere.
				// With 4 segments, k = 1 and j = 2 give a = 7 and the triangles (7, 8, 12) and
				// (12, 8, 13). In row 0 the first triangle has no area, as a and a + 1 both lie at
				// the pole.
				const uint32 a = (k * (segments + 1) + j);
				indices.push_back({ a, a + 1, a + segments + 1 });
				indices.push_back({ a + segments + 1, a + 1, a + segments + 2 });
			}
		}

		Offset(vertices, center);
		return{ std::move(vertices), std::move(indices) };
	}
}
