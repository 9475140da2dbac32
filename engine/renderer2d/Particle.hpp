// Particle: one particle as the particle drawing reads it, and the two callbacks that age its size
// and colour.
#pragma once
#include <functional>
#include "geometry/Vector2D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv
{
	/// One particle as the particle drawing reads it.
	struct Particle
	{
		/// The centre of the particle's square.
		Float2 position{ 0.0f, 0.0f };

		Float2 velocity{ 0.0f, 0.0f }; ///< Velocity in pixels per second.

		Float4 color{ 1.0f, 1.0f, 1.0f, 1.0f }; ///< Colour.

		float size = 1.0f; ///< Side of the particle's square.

		/// Rotation in radians, clockwise.
		float rotation = 0.0f;

		float angularVelocity = 0.0f; ///< Radians per second.

		float lifeParam0 = 0.0f; ///< First life parameter, passed to the size and colour callbacks.

		float lifeParam1 = 0.0f; ///< Second life parameter, passed to the size and colour callbacks.
	};

	/// Gives the size a particle is drawn at from (size, lifeParam0, lifeParam1).
	using ParticleSizeOverLife = std::function<float(float, float, float)>;

	/// Gives the colour a particle is drawn in from (colour, lifeParam0, lifeParam1).
	using ParticleColorOverLife = std::function<Float4(const Float4&, float, float)>;
}
