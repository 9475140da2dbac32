// Bounding spheres of vertex positions, computed in single precision.
#include <cmath>

#include "geometry/Sphere3D.hpp"

namespace qrv
{
	namespace
	{
		// The radius from `center` that reaches every position, computed in double and rounded up to
		// float, so the widened sphere contains every position exactly and not only within rounding.
		[[nodiscard]] float EnclosingRadius(const Float3& center, const Vertex3D* vertices, const size_t count, float radius) noexcept
		{
			// The inputs are widened to double first, so the distances do not carry the
			// single-precision rounding of the loops in FromVertices.
			const Vec3 c{ center };
			double maxDistance = 0.0;
			for (size_t i = 0; i < count; ++i)
			{
				maxDistance = std::fmax(maxDistance, c.distanceFrom(Vec3{ vertices[i].pos }));
			}

			float r = static_cast<float>(maxDistance);
			// The cast rounds to the nearest float, which can lie below maxDistance; one step up
			// is then enough to reach it.
			if (static_cast<double>(r) < maxDistance)
			{
				r = std::nextafter(r, HUGE_VALF);
			}
			return std::fmax(radius, r);
		}
	}

	BoundingSphere ToDirectXSphere(const Sphere3D& sphere) noexcept
	{
		return{ Float3{ sphere.center }, static_cast<float>(sphere.r) };
	}

	Sphere3D FromDirectXSphere(const BoundingSphere& sphere) noexcept
	{
		return{ Vec3{ sphere.Center }, static_cast<double>(sphere.Radius) };
	}

	Sphere3D Sphere3D::FromVertices(const Array<Vertex3D>& vertices) noexcept
	{
		return FromVertices(vertices.data(), vertices.size());
	}

	// Ritter's construction: start from the widest of the three pairs of axis extremes, then grow
	// the sphere towards every position still outside it.
	Sphere3D Sphere3D::FromVertices(const Vertex3D* vertices, const size_t count) noexcept
	{
		if ((vertices == nullptr) || (count == 0))
		{
			// The scan below reads vertices[0] without a test, so an empty input has to leave
			// here.
			return{ Vec3::Zero(), 0.0 };
		}

		size_t minIndex[3] = { 0, 0, 0 };
		size_t maxIndex[3] = { 0, 0, 0 };
		for (size_t i = 1; i < count; ++i)
		{
			const Float3& p = vertices[i].pos;
			for (size_t axis = 0; axis < 3; ++axis)
			{
				if (p.elem(axis) < vertices[minIndex[axis]].pos.elem(axis)) { minIndex[axis] = i; }
				if (p.elem(axis) > vertices[maxIndex[axis]].pos.elem(axis)) { maxIndex[axis] = i; }
			}
		}

		size_t widest = 0;
		// Starting below zero lets axis 0 win even when all distances are 0, as for a single
		// vertex, which gives radius 0.
		float widestSq = -1.0f;
		for (size_t axis = 0; axis < 3; ++axis)
		{
			const float d = vertices[maxIndex[axis]].pos.distanceFromSq(vertices[minIndex[axis]].pos);
			if (d > widestSq)
			{
				widestSq = d;
				widest = axis;
			}
		}

		const Float3& a = vertices[minIndex[widest]].pos;
		const Float3& b = vertices[maxIndex[widest]].pos;
		Float3 center = a.getMidpoint(b);
		float radius = std::sqrt(widestSq) * 0.5f;

		for (size_t i = 0; i < count; ++i)
		{
			const Float3 d = vertices[i].pos - center;
			const float distanceSq = d.lengthSq();
			if (distanceSq > radius * radius)
			{
				const float distance = std::sqrt(distanceSq);
				// The far side of the old sphere stays on the new surface. With radius 2 and a
				// position at distance 4, the radius becomes 3 and the centre moves 1 towards the
				// position.
				const float newRadius = (radius + distance) * 0.5f;
				center += d * ((newRadius - radius) / distance);
				radius = newRadius;
			}
		}

		// Later growth steps round in float, so the reach is measured again from the final centre.
		radius = EnclosingRadius(center, vertices, count, radius);
		return FromDirectXSphere(BoundingSphere{ center, radius });
	}

	Sphere3D Sphere3D::Merged(const Sphere3D& first, const Sphere3D& second) noexcept
	{
		const BoundingSphere s1 = ToDirectXSphere(first);
		const BoundingSphere s2 = ToDirectXSphere(second);
		const Float3 c1 = s1.Center;
		const Float3 c2 = s2.Center;
		const float r1 = s1.Radius;
		const float r2 = s2.Radius;

		const Float3 v = c2 - c1;
		const float d = v.length();

		// One sphere can contain the other only when they meet. Coinciding centres always return
		// in here, which keeps the division by d below away from 0.
		if (r1 + r2 >= d)
		{
			if (d <= r1 - r2)
			{
				return FromDirectXSphere(s1);
			}
			if (d <= r2 - r1)
			{
				return FromDirectXSphere(s2);
			}
		}

		const Float3 n = v * (1.0f / d);
		// Both spheres are measured along n from c1. For r1 = 1, r2 = 2, d = 5 the span is -1 to
		// 7, so the radius is 4 and the centre lies 3 from c1.
		const float t1 = std::fmin(-r1, d - r2);
		const float t2 = std::fmax(r1, d + r2);
		const float r = (t2 - t1) * 0.5f;
		return FromDirectXSphere(BoundingSphere{ c1 + n * (r + t1), r });
	}
}
