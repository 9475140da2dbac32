// Math::SmoothDamp: exact steps, the speed limit, the overshoot guard and a time step of 0.
#include <gtest/gtest.h>
#include <cmath>
#include "geometry/SmoothDamp.hpp"

using namespace qrv;

namespace
{
	struct ScalarStep
	{
		double from, to, velocity, smoothTime;
		Optional<double> maxSpeed;
		double deltaTime;
		double result, velocityAfter;
	};
}

TEST(SmoothDamp, ScalarStepsGiveTheExactResultAndVelocity)
{
	const ScalarStep steps[] = {
		{ 0.0, 10.0, 0.0, 0.3, none, (1.0 / 60.0), 0.05592010361485755, 6.629386597590097 },
		{ 0.0, 10.0, 0.0, 0.3, 5.0, (1.0 / 60.0), 0.008388015542228455, 0.9944079896385144 },
		{ 0.0, 10.0, 0.0, 0.3, 5.0, 0.1, 0.2177051671732526, 3.4194528875379935 },
		{ 10.0, 0.0, -3.0, 0.2, none, 0.05, 9.003410382720729, -31.22394846532778 },
		{ 1.0, 1.125, 0.0, 0.2, none, (1.0 / 60.0), 1.0015262724653589, 0.17639103933520173 },
		// Would pass the target: the target, at rest.
		{ 9.99, 10.0, 5.0, 0.3, none, 0.5, 10.0, 0.0 },
	};

	for (const ScalarStep& s : steps)
	{
		double velocity = s.velocity;
		EXPECT_EQ(Math::SmoothDamp(s.from, s.to, velocity, s.smoothTime, s.maxSpeed, s.deltaTime), s.result) << s.from << " -> " << s.to;
		EXPECT_EQ(velocity, s.velocityAfter) << s.from << " -> " << s.to;
	}
}

TEST(SmoothDamp, ApproachesTheTargetWithoutPassingItAndLimitsTheChange)
{
	double value = 0.0, velocity = 0.0;
	double limitedValue = 0.0, limitedVelocity = 0.0;

	for (int frame = 0; frame < 600; ++frame)
	{
		const double before = value;
		value = Math::SmoothDamp(value, 10.0, velocity, 0.3, none, (1.0 / 60.0));
		ASSERT_LE(value, 10.0);
		ASSERT_GE(value, before);

		// The change used is at most 1.5, so the first step cannot go beyond what 1.5 allows.
		const double limitedBefore = limitedValue;
		limitedValue = Math::SmoothDamp(limitedValue, 10.0, limitedVelocity, 0.3, 5.0, (1.0 / 60.0));
		ASSERT_LE(limitedValue, 10.0);
		ASSERT_GE(limitedValue, limitedBefore);
	}

	EXPECT_NEAR(value, 10.0, 1e-9);
	EXPECT_NEAR(limitedValue, 10.0, 1e-9);
}

TEST(SmoothDamp, ATimeStepOfZeroMovesNothingAndLeavesTheVelocityUsable)
{
	double velocity = 2.5;
	EXPECT_DOUBLE_EQ(Math::SmoothDamp(3.0, 10.0, velocity, 0.2, none, 0.0), 3.0);
	EXPECT_EQ(velocity, 2.5);

	// A value at rest on its target takes the overshoot branch; with no time passed its velocity
	// must stay a number, or the next real step would turn the value into not a number.
	double resting = 0.0;
	EXPECT_EQ(Math::SmoothDamp(1.0, 1.0, resting, 0.2, none, 0.0), 1.0);
	EXPECT_EQ(resting, 0.0);
	const double next = Math::SmoothDamp(1.0, 2.0, resting, 0.2, none, (1.0 / 60.0));
	EXPECT_FALSE(std::isnan(next));
	EXPECT_GT(next, 1.0);

	Vec2 velocity2{ 0.0, 0.0 };
	const Vec2 still = Math::SmoothDamp(Vec2{ 4.0, 5.0 }, Vec2{ 4.0, 5.0 }, velocity2, 0.2, none, 0.0);
	EXPECT_EQ(still, (Vec2{ 4.0, 5.0 }));
	EXPECT_EQ(velocity2, (Vec2{ 0.0, 0.0 }));
}

TEST(SmoothDamp, VectorFormFollowsTheScalarPerAxisAndLimitsTheWholeChange)
{
	// Along one axis the vector form is the scalar form.
	for (const Optional<double> maxSpeed : { Optional<double>{}, Optional<double>{ 5.0 } })
	{
		double scalarVelocity = 0.0;
		Vec2 velocity{ 0.0, 0.0 };
		const double scalar = Math::SmoothDamp(0.0, 10.0, scalarVelocity, 0.3, maxSpeed, 0.1);
		const Vec2 vector = Math::SmoothDamp(Vec2{ 0.0, 0.0 }, Vec2{ 10.0, 0.0 }, velocity, 0.3, maxSpeed, 0.1);
		EXPECT_EQ(vector.x, scalar);
		EXPECT_EQ(vector.y, 0.0);
		EXPECT_EQ(velocity.x, scalarVelocity);
	}

	// On the diagonal the limit bounds the length: each axis moves less than a per-axis limit allows.
	double axisVelocity = 0.0;
	const double perAxis = Math::SmoothDamp(0.0, 10.0, axisVelocity, 0.3, 5.0, 0.1);
	Vec2 velocity{ 0.0, 0.0 };
	const Vec2 diagonal = Math::SmoothDamp(Vec2{ 0.0, 0.0 }, Vec2{ 10.0, 10.0 }, velocity, 0.3, 5.0, 0.1);
	EXPECT_DOUBLE_EQ(diagonal.x, diagonal.y);
	EXPECT_LT(diagonal.x, perAxis);
	EXPECT_NEAR(std::hypot(diagonal.x, diagonal.y), perAxis, 1e-12);

	// Passing the target: the target, at rest.
	Vec2 fast{ 100.0, 0.0 };
	EXPECT_EQ(Math::SmoothDamp(Vec2{ 9.9, 0.0 }, Vec2{ 10.0, 0.0 }, fast, 0.3, none, 0.5), (Vec2{ 10.0, 0.0 }));
	EXPECT_EQ(fast, (Vec2{ 0.0, 0.0 }));
}
