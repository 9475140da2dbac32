// Particle: one particle as the particle drawing reads it, and the two callbacks that age its size
// and colour.
#pragma once
#include <functional>
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	struct Particle
	{
		// The centre of the particle's square.
		Float2 position{ 0.0f, 0.0f };

		Float2 velocity{ 0.0f, 0.0f };

		Float4 color{ 1.0f, 1.0f, 1.0f, 1.0f };

		float size = 1.0f;

		// Radians, clockwise.
		float rotation = 0.0f;

		float angularVelocity = 0.0f;

		float lifeParam0 = 0.0f;

		float lifeParam1 = 0.0f;
	};

	// (size, lifeParam0, lifeParam1) -> size drawn.
	using ParticleSizeOverLife = std::function<float(float, float, float)>;

	// (colour, lifeParam0, lifeParam1) -> colour drawn.
	using ParticleColorOverLife = std::function<Float4(const Float4&, float, float)>;
}
