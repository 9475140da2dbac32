// The physics benchmark: 1,000 dynamic circles (radius 8) dropped in a 50 x 20 grid onto a floor of
// 200 static 16x16 boxes, gravity 980, stepped 600 times with (0.016, 6, 2), once through P2World
// and once as the same scene written straight against Box2D in its own units (lengths / 16). The
// counter "step" is the time of one step; the difference between the two is the wrapper's cost:
// the contact record kept by its listener and the per-step clearing of it. Times are the thread's
// CPU time of the 600 steps, the scene built outside them; WrapperCost runs both scenes in turn
// ten times and compares the fastest run of each.
//
// usage: bench_physics [Google Benchmark options], e.g. --benchmark_filter=WrapperCost
#include <algorithm>
#include <ctime>
#include <vector>
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <Morvane.hpp>

using namespace qrv;

namespace
{
	constexpr int32 FloorBoxes = 200;

	constexpr int32 Columns = 50;

	constexpr int32 Rows = 20;

	constexpr int32 Steps = 600;

	constexpr P2Material Material{ 1.0, 0.1, 0.2, 1.0 };

	// Box centres along y = 400, circles from y = 380 upwards, 64 units apart, every other row offset.
	[[nodiscard]] Vec2 BoxCenter(const int32 i)
	{
		return{ (8.0 + i * 16.0), 400.0 };
	}

	[[nodiscard]] Vec2 CircleCenter(const int32 i)
	{
		const int32 row = (i / Columns);
		const int32 column = (i % Columns);
		return{ (32.0 + column * 64.0 + (row % 2) * 24.0), (380.0 - row * 20.0) };
	}

	// The engine thread's CPU time in seconds: other processes of a loaded machine do not count.
	[[nodiscard]] double ThreadSeconds()
	{
		timespec time{};
		::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
		return (static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9);
	}

	// The CPU time of the 600 steps (the scene is built and destroyed outside it).
	[[nodiscard]] double RunP2World()
	{
		P2World world{ 980.0 };
		std::vector<P2Body> bodies;
		bodies.reserve(FloorBoxes + Columns * Rows);

		for (int32 i = 0; i < FloorBoxes; ++i)
		{
			bodies.push_back(world.createRect(P2BodyType::Static, BoxCenter(i), 16, Material));
		}

		for (int32 i = 0; i < (Columns * Rows); ++i)
		{
			bodies.push_back(world.createCircle(P2BodyType::Dynamic, CircleCenter(i), 8, Material));
		}

		const double start = ThreadSeconds();

		for (int32 step = 0; step < Steps; ++step)
		{
			world.update(0.016, 6, 2);
		}

		const double seconds = (ThreadSeconds() - start);
		benchmark::DoNotOptimize(bodies.back().getPos());
		return seconds;
	}

	[[nodiscard]] double RunBox2D()
	{
		constexpr float Scale = (1.0f / 16.0f);
		b2World world{ b2Vec2{ 0.0f, (980.0f * Scale) } };

		const auto addBody = [&](const b2BodyType type, const Vec2& center, const b2Shape& shape)
		{
			b2BodyDef bodyDef;
			bodyDef.type = type;
			bodyDef.position.Set((static_cast<float>(center.x) * Scale), (static_cast<float>(center.y) * Scale));
			b2Body* body = world.CreateBody(&bodyDef);

			b2FixtureDef fixtureDef;
			fixtureDef.shape = &shape;
			fixtureDef.density = 0.0001f;
			fixtureDef.friction = 0.2f;
			fixtureDef.restitution = 0.1f;
			fixtureDef.restitutionThreshold = (100.0f * Scale);
			body->CreateFixture(&fixtureDef);
			return body;
		};

		b2PolygonShape box;
		box.SetAsBox((8.0f * Scale), (8.0f * Scale));
		b2CircleShape circle;
		circle.m_radius = (8.0f * Scale);
		b2Body* last = nullptr;

		for (int32 i = 0; i < FloorBoxes; ++i)
		{
			addBody(b2_staticBody, BoxCenter(i), box);
		}

		for (int32 i = 0; i < (Columns * Rows); ++i)
		{
			last = addBody(b2_dynamicBody, CircleCenter(i), circle);
		}

		const double start = ThreadSeconds();

		for (int32 step = 0; step < Steps; ++step)
		{
			world.Step(0.016f, 6, 2);
		}

		const double seconds = (ThreadSeconds() - start);
		benchmark::DoNotOptimize(last->GetPosition());
		return seconds;
	}

	template <double Run()>
	void BM_Scene(benchmark::State& state)
	{
		for (auto _ : state)
		{
			state.SetIterationTime(Run());
		}

		state.counters["step"] = benchmark::Counter(static_cast<double>(state.iterations() * Steps),
			(benchmark::Counter::kIsRate | benchmark::Counter::kInvert));
	}

	// Both scenes in turn, so that both see the same load; the fastest run of each counts.
	void BM_WrapperCost(benchmark::State& state)
	{
		double wrapper = 1e300;
		double direct = 1e300;

		for (auto _ : state)
		{
			wrapper = std::min(wrapper, RunP2World());
			direct = std::min(direct, RunBox2D());
		}

		state.counters["P2World_step_us"] = (wrapper / Steps * 1e6);
		state.counters["Box2D_step_us"] = (direct / Steps * 1e6);
		state.counters["cost_percent"] = ((wrapper / direct - 1.0) * 100.0);
	}
}

BENCHMARK(BM_Scene<RunP2World>)->Name("P2World")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Scene<RunBox2D>)->Name("Box2D")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WrapperCost)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
