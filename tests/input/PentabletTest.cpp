// The pen-tablet component over a fake tablet device.
#include <gmock/gmock.h>
#include <Morvane.hpp>
#include "core/input/detail/CPentablet.hpp"
#include "fakes/FakeTabletBackend.hpp"
#include "support/LogCapture.hpp"

using namespace qrv;
using platform::input::TabletAxis;
using platform::input::TabletEvent;
using platform::input::TabletLoad;

namespace
{
	// The valuators of the fake pen, as a tablet driver numbers them after x and y.
	constexpr int32 Pressure = 2;
	constexpr int32 TiltX = 3;
	constexpr int32 TiltY = 4;
	constexpr int32 Wheel = 5;
	constexpr int32 Throttle = 6;

	platform::input::TabletDevice PenStylus()
	{
		platform::input::TabletDevice device;
		device.name = "Fake Pen stylus";
		device.pressure = TabletAxis{ Pressure, 0, 1023 };
		device.tiltX = TabletAxis{ TiltX, -64, 63 };
		device.tiltY = TabletAxis{ TiltY, -64, 63 };
		return device;
	}

	struct TabletRig
	{
		fakes::FakeTabletCalls calls;

		platform::input::TabletEventQueue queue{ 8 };

		fakes::FakeTabletBackend* fake = nullptr;

		std::unique_ptr<CPentablet> tablet;

		explicit TabletRig(const platform::input::TabletDevice& device = PenStylus())
		{
			auto backend = std::make_unique<fakes::FakeTabletBackend>(calls, queue);
			backend->device = device;
			fake = backend.get();
			tablet = std::make_unique<CPentablet>(std::move(backend));
		}

		// One motion event carrying the given valuators.
		void move(std::initializer_list<std::pair<int32, double>> values)
		{
			TabletEvent event;

			for (const auto& [valuator, value] : values)
			{
				platform::input::SetTabletValue(event, static_cast<uint32>(valuator), value);
			}

			queue.push(event);
		}
	};

	void ExpectAllZero(const PentabletState& state)
	{
		EXPECT_EQ(state.pressure, 0.0);
		EXPECT_EQ(state.tangentPressure, 0.0);
		EXPECT_EQ(state.azimuth, 0.0);
		EXPECT_EQ(state.altitude, 0.0);
		EXPECT_EQ(state.twist, 0.0);
	}
}

TEST(Pentablet, GetStateBeforeAnyUpdateSetsUpOnceAndAnswersZero)
{
	test::LogCapture log;
	platform::input::TabletDevice device = PenStylus();
	device.tangentPressure = TabletAxis{ Throttle, -1023, 1023 };
	device.twist = TabletAxis{ Wheel, 0, 1023 };
	TabletRig rig{ device };

	rig.move({ { Pressure, 512.0 } });
	rig.tablet->update();
	EXPECT_EQ(rig.calls.load, 0) << "nothing is loaded before a program asks";
	EXPECT_TRUE(log.texts().empty());

	const PentabletState& state = rig.tablet->getState();
	ExpectAllZero(state);
	EXPECT_TRUE(state.pressureSupported);
	EXPECT_TRUE(state.tangentPressureSupported);
	EXPECT_TRUE(state.orientationSupported);
	EXPECT_TRUE(rig.tablet->isAvailable());
	EXPECT_EQ(rig.calls.load, 1);
	EXPECT_EQ(rig.calls.open, 1);
	EXPECT_EQ(log.texts(), (std::vector<String>{
		U"ℹ️ Pentablet: `Fake Pen stylus`",
		U"ℹ️ Pressure: min = 0, max = 1023",
		U"ℹ️ TangentPressure: min = -1023, max = 1023",
		U"ℹ️ Azimuth: min = 0, max = 3600",
		U"ℹ️ Altitude: min = 0, max = 900",
		U"ℹ️ Twist: min = 0, max = 1023",
		U"ℹ️ Wintab is available (Queue size: 8)",
	}));

	for (const test::LogLine& line : log.lines())
	{
		EXPECT_EQ(line.level, LogLevel::Info) << line.text;
	}
}

TEST(Pentablet, PressureIsRawOverMaxAndAFrameWithoutEventsKeepsIt)
{
	TabletRig rig;
	ASSERT_TRUE(rig.tablet->isAvailable());

	rig.move({ { Pressure, 512.0 } });
	rig.tablet->update();
	EXPECT_DOUBLE_EQ(rig.tablet->getState().pressure, 512.0 / 1023.0);
	EXPECT_NEAR(rig.tablet->getState().pressure, 0.5005, 0.0001);

	rig.tablet->update();
	rig.tablet->update();
	EXPECT_DOUBLE_EQ(rig.tablet->getState().pressure, 512.0 / 1023.0);

	rig.move({ { Pressure, 1023.0 } });
	rig.move({ { Pressure, 0.0 } });
	rig.tablet->update();
	EXPECT_EQ(rig.tablet->getState().pressure, 0.0) << "the newest event wins";
}

TEST(Pentablet, EachAxisKeepsItsNewestValueAcrossEventsThatCarryOnlySome)
{
	TabletRig rig;
	ASSERT_TRUE(rig.tablet->isAvailable());

	rig.move({ { 0, 100.0 }, { Pressure, 100.0 }, { TiltX, 45.0 }, { TiltY, 0.0 } });
	rig.move({ { Pressure, 200.0 } });
	rig.tablet->update();
	const PentabletState& state = rig.tablet->getState();
	EXPECT_DOUBLE_EQ(state.pressure, 200.0 / 1023.0);
	EXPECT_DOUBLE_EQ(state.azimuth, 900.0 / 3600.0) << "tilt from the earlier event";
	EXPECT_DOUBLE_EQ(state.altitude, 450.0 / 900.0);

	rig.move({ { TiltY, 45.0 }, { TiltX, 0.0 } });
	rig.tablet->update();
	EXPECT_DOUBLE_EQ(state.pressure, 200.0 / 1023.0) << "pressure from the frame before";
	EXPECT_DOUBLE_EQ(state.azimuth, 1800.0 / 3600.0);
}

TEST(Pentablet, AnAxisWithoutARangeReadsZero)
{
	struct Case
	{
		int32 min;
		int32 max;
		double raw;
	};

	// A range with max 0 below a negative min would divide by zero.
	for (const Case c : { Case{ 0, 0, 0.0 }, Case{ 300, 300, 300.0 }, Case{ -100, 0, -50.0 } })
	{
		SCOPED_TRACE(testing::Message() << c.min << " to " << c.max);
		platform::input::TabletDevice device = PenStylus();
		device.pressure = TabletAxis{ Pressure, c.min, c.max };
		device.twist = TabletAxis{ Wheel, c.min, c.max };
		TabletRig rig{ device };
		ASSERT_TRUE(rig.tablet->isAvailable());

		rig.move({ { Pressure, c.raw }, { Wheel, c.raw } });
		rig.tablet->update();
		EXPECT_EQ(rig.tablet->getState().pressure, 0.0);
		EXPECT_EQ(rig.tablet->getState().twist, 0.0);
		EXPECT_TRUE(rig.tablet->getState().pressureSupported);
	}
}

TEST(Pentablet, TiltGivesAzimuthAndAltitude)
{
	struct Case
	{
		double tiltX;
		double tiltY;
		// Tenths of a degree.
		int32 azimuth;
		int32 altitude;
	};

	// Tilt y is positive toward the user: a pen leaning to the tablet's top edge has azimuth 0.
	const Case cases[] = {
		{ 0.0, 0.0, 0, 900 },
		{ 0.0, -45.0, 0, 450 },
		{ 45.0, 0.0, 900, 450 },
		{ 0.0, 45.0, 1800, 450 },
		{ -45.0, 0.0, 2700, 450 },
		{ 30.0, 30.0, 1350, 508 },   // atan2(1, hypot(tan 30, tan 30)) = 50.77
		{ 60.0, -60.0, 450, 222 },   // atan2(1, hypot(tan 60, tan 60)) = 22.21
		{ -20.0, -10.0, 2958, 680 }, // atan2(-tan 20, tan 10) = -64.15, so 295.85; altitude 67.98
		{ -0.01, -60.0, 0, 300 },    // 359.997 degrees rounds to the full turn, which is 0
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "tilt " << c.tiltX << ", " << c.tiltY);
		TabletRig rig;
		ASSERT_TRUE(rig.tablet->isAvailable());

		rig.move({ { TiltX, c.tiltX }, { TiltY, c.tiltY } });
		rig.tablet->update();
		EXPECT_DOUBLE_EQ(rig.tablet->getState().azimuth, c.azimuth / 3600.0);
		EXPECT_DOUBLE_EQ(rig.tablet->getState().altitude, c.altitude / 900.0);
		EXPECT_EQ(rig.tablet->getState().twist, 0.0) << "no wheel";
	}
}

TEST(Pentablet, TwistAndTangentPressureComeFromTheirOwnAxes)
{
	platform::input::TabletDevice device = PenStylus();
	device.tangentPressure = TabletAxis{ Throttle, -1023, 1023 };
	device.twist = TabletAxis{ Wheel, 0, 1023 };
	TabletRig rig{ device };
	ASSERT_TRUE(rig.tablet->isAvailable());

	rig.move({ { Wheel, 256.0 }, { Throttle, -512.0 } });
	rig.tablet->update();
	EXPECT_DOUBLE_EQ(rig.tablet->getState().twist, 256.0 / 1023.0);
	EXPECT_DOUBLE_EQ(rig.tablet->getState().tangentPressure, -512.0 / 1023.0);

	// A pen without tilt has no orientation: its wheel is not read either.
	platform::input::TabletDevice flat = PenStylus();
	flat.tiltX = TabletAxis{};
	flat.tiltY = TabletAxis{};
	flat.twist = TabletAxis{ Wheel, 0, 1023 };
	test::LogCapture log;
	TabletRig plain{ flat };
	ASSERT_TRUE(plain.tablet->isAvailable());
	plain.move({ { Wheel, 256.0 }, { Pressure, 1023.0 } });
	plain.tablet->update();
	EXPECT_FALSE(plain.tablet->getState().orientationSupported);
	EXPECT_FALSE(plain.tablet->getState().tangentPressureSupported);
	EXPECT_EQ(plain.tablet->getState().twist, 0.0);
	EXPECT_EQ(plain.tablet->getState().altitude, 0.0);
	EXPECT_EQ(plain.tablet->getState().pressure, 1.0);
	EXPECT_EQ(log.texts(), (std::vector<String>{
		U"ℹ️ Pentablet: `Fake Pen stylus`",
		U"ℹ️ Pressure: min = 0, max = 1023",
		U"ℹ️ Wintab is available (Queue size: 8)",
	}));
}

TEST(Pentablet, EachFailedSetUpLeavesItUnavailableWithOneLineAndIsNotRetried)
{
	struct Case
	{
		const char* name;
		TabletLoad load;
		bool hasDevice;
		bool opens;
		std::vector<String> log;
	};

	const Case cases[] = {
		{ "no library or display", TabletLoad::NotAvailable, true, true, { U"ℹ️ Wintab is not available" } },
		{ "functions missing", TabletLoad::FunctionsMissing, true, true, { U"ℹ️ Failed to load Wintab functions" } },
		{ "no tablet", TabletLoad::Loaded, false, true, { U"ℹ️ Wintab is not available" } },
		{ "events not selected", TabletLoad::Loaded, true, false,
			{ U"ℹ️ Pentablet: `Fake Pen stylus`", U"ℹ️ Pressure: min = 0, max = 1023", U"ℹ️ Azimuth: min = 0, max = 3600",
				U"ℹ️ Altitude: min = 0, max = 900", U"✖ WTOpenW() failed" } },
	};

	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		test::LogCapture log;
		TabletRig rig;
		rig.fake->loadResult = c.load;
		rig.fake->hasDevice = c.hasDevice;
		rig.fake->openResult = c.opens;
		rig.move({ { Pressure, 512.0 } });

		EXPECT_FALSE(rig.tablet->isAvailable());
		EXPECT_FALSE(rig.tablet->isAvailable());
		rig.tablet->update();
		ExpectAllZero(rig.tablet->getState());
		EXPECT_EQ(rig.calls.load, 1);
		EXPECT_EQ(rig.calls.takeEvents, 0) << "an unavailable tablet is not read";
		EXPECT_EQ(log.texts(), c.log);
	}

	test::LogCapture log;
	CPentablet none{ nullptr };
	EXPECT_FALSE(none.isAvailable());
	none.update();
	ExpectAllZero(none.getState());
	EXPECT_EQ(log.texts(), (std::vector<String>{ U"ℹ️ Wintab is not available" }));
}
