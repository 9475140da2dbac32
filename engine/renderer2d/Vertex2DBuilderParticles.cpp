// Textured particles: one rotated square a particle.
#include "geometry/FastSinCos.hpp"
#include "renderer2d/detail/BuilderCommon.hpp"

namespace qrv::Vertex2DBuilder
{
	IndexType BuildTexturedParticles(const BufferCreator& bufferCreator, const Array<Particle>& particles, const ParticleSizeOverLife& sizeOverLife, const ParticleColorOverLife& colorOverLife)
	{
		// Counts above 16 bits are refused here, before the request could narrow them.
		const size_t count = particles.size();

		// Dividing the limit instead of multiplying the count keeps the test itself from
		// overflowing for a huge array.
		if ((count == 0) || ((detail::MaxRequest / 6) < count))
		{
			return 0;
		}

		detail::Writer w;

		if (not detail::Request(bufferCreator, static_cast<uint32>(count * 4), static_cast<uint32>(count * 6), w))
		{
			return 0;
		}

		for (uint32 k = 0; k < count; ++k)
		{
			const Particle& p = particles[k];
			const float size = sizeOverLife(p.size, p.lifeParam0, p.lifeParam1);
			const Float4 color = colorOverLife(p.color, p.lifeParam0, p.lifeParam1);
			const float h = (size / 2.0f);
			const Float2 sc = FastSinCos(p.rotation);
			// s and c carry the half size, so the four sums below are the corners (±h, ±h) already
			// rotated. At rotation 0, s is 0 and c is h, which gives (-h, -h), (h, -h), (-h, h)
			// and (h, h), matching the texture corners beside them.
			const float s = (h * sc.x), c = (h * sc.y);
			Vertex2D* v = (w.v + k * 4);
			v[0] = { p.position + Float2{ (s - c), (-s - c) }, { 0.0f, 0.0f }, color };
			v[1] = { p.position + Float2{ (s + c), (s - c) }, { 1.0f, 0.0f }, color };
			v[2] = { p.position + Float2{ (-s - c), (c - s) }, { 0.0f, 1.0f }, color };
			v[3] = { p.position + Float2{ (c - s), (s + c) }, { 1.0f, 1.0f }, color };
			// Particle 2 starts at index 12 and vertex 8.
			detail::WriteCell(w, (k * 6), (k * 4));
		}

		return static_cast<IndexType>(count * 6);
	}
}
