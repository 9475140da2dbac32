#include "geometry/SmoothDamp.hpp"
#include <algorithm>
#include <cmath>

namespace qrv::Math
{
	namespace
	{
		// A polynomial stand-in for exp(−x), exact enough for the time steps of a frame.
		[[nodiscard]] double Decay(const double x) noexcept
		{
			return (1.0 / (x * 0.48 * x + (x + 1.0) + x * 0.235 * x * x));
		}
	}

	double SmoothDamp(const double from, const double to, double& velocity, const double smoothTime,
		const Optional<double>& maxSpeed, const double deltaTime)
	{
		const double omega = (2.0 / smoothTime);
		const double k = Decay(omega * deltaTime);
		double change = (from - to);

		if (maxSpeed)
		{
			const double maxChange = (smoothTime * *maxSpeed);
			change = ((change > maxChange) ? maxChange : std::max(-maxChange, change));
		}

		const double temp = ((velocity + change * omega) * deltaTime);
		velocity = ((velocity - temp * omega) * k);
		double result = ((temp + change) * k + (from - change));

		// Both tests false (from equal to to, result not above it) also takes this branch, which
		// a resting value does every frame: the velocity is set to 0 outright, since dividing by a
		// time step of 0 would leave it not a number and the next step would carry that on.
		if (((to - from) > 0.0) == (result > to))
		{
			result = to;
			velocity = 0.0;
		}

		return result;
	}

	Vec2 SmoothDamp(const Vec2& from, const Vec2& to, Vec2& velocity, const double smoothTime,
		const Optional<double>& maxSpeed, const double deltaTime)
	{
		const double omega = (2.0 / smoothTime);
		const double k = Decay(omega * deltaTime);
		Vec2 change{ (from.x - to.x), (from.y - to.y) };

		if (maxSpeed)
		{
			const double maxChange = (smoothTime * *maxSpeed);
			const double length = std::sqrt(change.x * change.x + change.y * change.y);

			if (length > maxChange)
			{
				const double f = (maxChange / length);
				change.x *= f;
				change.y *= f;
			}
		}

		const Vec2 temp{ ((velocity.x + change.x * omega) * deltaTime), ((velocity.y + change.y * omega) * deltaTime) };
		velocity.x = ((velocity.x - temp.x * omega) * k);
		velocity.y = ((velocity.y - temp.y * omega) * k);
		Vec2 result{ ((temp.x + change.x) * k + (from.x - change.x)), ((temp.y + change.y) * k + (from.y - change.y)) };

		const double overshoot = ((to.x - from.x) * (result.x - to.x) + (to.y - from.y) * (result.y - to.y));

		if (overshoot > 0.0)
		{
			result = to;
			velocity = Vec2{ 0.0, 0.0 };
		}

		return result;
	}
}
