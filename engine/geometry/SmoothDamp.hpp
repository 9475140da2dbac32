// Math::SmoothDamp: a critically damped follower. Each call moves `from` toward `to` over one time
// step and carries the motion on in `velocity`, so that calling it once a frame with the frame's
// delta time approaches the target in about `smoothTime` seconds without passing it.
#pragma once
#include "base/Optional.hpp"
#include "geometry/Vector2D.hpp"

/// Mathematical helpers: primality and smooth following.
namespace qrv::Math
{
	/// Moves `from` toward `to` over one time step as a critically damped follower, carrying the motion
	/// in `velocity`. An engaged `maxSpeed` limits the change taken into account to maxSpeed × smoothTime.
	[[nodiscard]] double SmoothDamp(double from, double to, double& velocity, double smoothTime,
		const Optional<double>& maxSpeed, double deltaTime);

	/// The same per component; the speed limit bounds the length of the whole change vector.
	[[nodiscard]] Vec2 SmoothDamp(const Vec2& from, const Vec2& to, Vec2& velocity, double smoothTime,
		const Optional<double>& maxSpeed, double deltaTime);
}
