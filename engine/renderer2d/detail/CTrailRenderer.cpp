/*
 * Turns a trail's points into a strip two vertices wide and draws it, textured or plain. Both draw
 * entries meet in drawTextured, which has build fill the shared buffer and then draws just the
 * leading triangles this trail needs. build calls grow when the buffer is too short; it never
 * shrinks, so data of a longer trail may remain past the drawn range.
 */
#include "renderer2d/detail/CTrailRenderer.hpp"
#include "renderer2d/Trail.hpp"

namespace qrv
{
	std::unique_ptr<IMorvaneTrailRenderer> IMorvaneTrailRenderer::Create()
	{
		return std::make_unique<CTrailRenderer>();
	}

	void CTrailRenderer::draw(const Trail& trail)
	{
		drawTextured(trail, nullptr);
	}

	void CTrailRenderer::drawTextured(const Trail& trail, const Texture* texture)
	{
		// A single point has no direction, and build reads points 0 and 1 unconditionally.
		if (trail.count < 2)
		{
			return;
		}

		build(trail);

		const size_t triangles = (trail.count * 2 - 2);

		if (texture)
		{
			m_buffer.draw(0, triangles, *texture);
		}
		else
		{
			m_buffer.draw(0, triangles);
		}
	}

	void CTrailRenderer::grow(const size_t vertexCount)
	{
		Array<Vertex2D>& vertices = m_buffer.vertices;
		Array<TriangleIndex>& indices = m_buffer.indices;
		size_t length = ((vertices.size() < 256) ? 512 : (vertices.size() * 2));

		// Starting empty, a request for 600 vertices goes from 512 to 1024.
		while (length < vertexCount)
		{
			length *= 2;
		}

		vertices.resize(length);
		indices.resize(length - 2);

		// build later overwrites tex.x but never tex.y, so the edge values set here must persist.
		for (size_t i = 0; (i * 2 + 1) < length; ++i)
		{
			vertices[i * 2].tex = { 0.0f, 0.0f };
			vertices[i * 2 + 1].tex = { 0.0f, 1.0f };
		}

		for (size_t i = 0; i < ((length - 2) / 2); ++i)
		{
			const uint16 k = static_cast<uint16>(i * 2);
			// Segment 0 becomes (0, 2, 1) and (1, 2, 3), sharing the edge 1-2.
			indices[i * 2] = TriangleIndex{ k, static_cast<uint16>(k + 2), static_cast<uint16>(k + 1) };
			indices[i * 2 + 1] = TriangleIndex{ static_cast<uint16>(k + 1), static_cast<uint16>(k + 2), static_cast<uint16>(k + 3) };
		}
	}

	void CTrailRenderer::build(const Trail& trail)
	{
		const uint32 n = trail.count;

		Array<Vertex2D>& vertices = m_buffer.vertices;

		if (vertices.size() < (n * 2))
		{
			grow(n * 2);
		}

		const float inverseLife = (1.0f / trail.lifeTime);

		const auto write = [&](const uint32 k, const Float2& d, const float u)
			{
				const Trail::Point& p = trail.point(k);
				const float age = (p.time * inverseLife);
				const float w = (static_cast<float>(trail.scaleFunction(age)) * p.size);
				const float alpha = static_cast<float>(trail.alphaFunction(age));
				// The direction turned a quarter and scaled; applied both ways, it makes the strip
				// 2w across.
				const Float2 o{ (-d.y * w), (d.x * w) };
				const Float4 color{ p.color.x, p.color.y, p.color.z, (p.color.w * alpha) };
				vertices[k * 2].pos = (p.pos - o);
				vertices[k * 2 + 1].pos = (p.pos + o);
				vertices[k * 2].tex.x = u;
				vertices[k * 2 + 1].tex.x = u;
				vertices[k * 2].color = color;
				vertices[k * 2 + 1].color = color;
			};

		const auto direction = [](const Float2& s)
			{
				const float lsq = s.lengthSq();
				// Coincident points give a zero direction instead of dividing by zero, so the
				// joint follows its other segment.
				return (lsq == 0.0f) ? Float2{ 0.0f, 0.0f } : (s / std::sqrt(lsq));
			};

		const Float2 first = (trail.point(1).pos - trail.point(0).pos).normalized();
		write(0, first, 0.0f);
		Float2 previous = first;

		for (uint32 k = 1; (k + 1) < n; ++k)
		{
			const Float2 e = direction(trail.point(k + 1).pos - trail.point(k).pos);
			// Five points get 0, 0.25, 0.5, 0.75, 1; with three, the first test wins and the
			// middle gets 0.25.
			const float u = ((k == 1) ? 0.25f : ((k == (n - 2)) ? 0.75f : 0.5f));
			write(k, (previous + e).normalized(), u);
			previous = e;
		}

		write((n - 1), previous, 1.0f);
	}
}
