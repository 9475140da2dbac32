#include "core/input/detail/CPentablet.hpp"
#include <algorithm>
#include <cmath>
#include <numbers>
#include "base/Format.hpp"
#include "base/Log.hpp"
#include "base/Unicode.hpp"

namespace qrv
{
	namespace
	{
		using platform::input::TabletAxis;
		using platform::input::TabletEvent;

		// The pen reports tilt; the state carries azimuth and altitude, in tenths of a degree on
		// these fixed ranges.
		constexpr int32 AzimuthMax = 3600;

		constexpr int32 AltitudeMax = 900;

		// raw / max of the axis. An axis whose max equals its min carries nothing, and one whose
		// max is 0 would divide by zero: both read 0.
		[[nodiscard]]
		double Normalize(const double raw, const int32 min, const int32 max) noexcept
		{
			if ((max == min) || (max == 0))
			{
				return 0.0;
			}

			return (raw / max);
		}

		[[nodiscard]]
		double Normalize(const double raw, const TabletAxis& axis) noexcept
		{
			return Normalize(raw, axis.min, axis.max);
		}

		struct Orientation
		{
			int32 azimuth = 0;

			int32 altitude = 0;
		};

		// Tilt x and y are the pen's angles from upright in degrees (as the X server's tablet
		// drivers report them), x positive to the right, y positive toward the user. With tx = tan(tilt x) and ty = tan(tilt y):
		//   azimuth  = atan2(tx, -ty), clockwise from the tablet's top edge, 0 to 360 degrees;
		//   altitude = atan2(1, hypot(tx, ty)), 90 degrees for an upright pen.
		// An upright pen has azimuth 0.
		[[nodiscard]]
		Orientation FromTilt(const double tiltXDegrees, const double tiltYDegrees) noexcept
		{
			constexpr double Radians = (std::numbers::pi / 180.0);
			const double tx = std::tan(std::clamp(tiltXDegrees, -90.0, 90.0) * Radians);
			const double ty = std::tan(std::clamp(tiltYDegrees, -90.0, 90.0) * Radians);

			double azimuth = 0.0;

			if ((tx != 0.0) || (ty != 0.0))
			{
				azimuth = (std::atan2(tx, -ty) / Radians);

				if (azimuth < 0.0)
				{
					azimuth += 360.0;
				}
			}

			const double altitude = (std::atan2(1.0, std::hypot(tx, ty)) / Radians);
			auto azimuthTenths = static_cast<int32>(std::lround(azimuth * 10.0));

			if (AzimuthMax <= azimuthTenths)
			{
				azimuthTenths -= AzimuthMax;
			}

			return{ azimuthTenths, static_cast<int32>(std::lround(altitude * 10.0)) };
		}

		void TakeValue(const TabletEvent& event, const TabletAxis& axis, double& raw) noexcept
		{
			if (axis.exists())
			{
				(void)platform::input::GetTabletValue(event, static_cast<uint32>(axis.valuator), raw);
			}
		}

		void LogRange(const StringView name, const int32 min, const int32 max)
		{
			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ {}: min = {}, max = {}", name, min, max));
		}
	}

	std::unique_ptr<IMorvanePentablet> IMorvanePentablet::Create()
	{
		return std::make_unique<CPentablet>();
	}

	CPentablet::CPentablet()
		: CPentablet{ platform::input::CreateXInput2TabletBackend() } {}

	CPentablet::CPentablet(std::unique_ptr<platform::input::ITabletBackend> backend)
		: m_backend{ std::move(backend) } {}

	CPentablet::~CPentablet() = default;

	void CPentablet::update()
	{
		if (not m_available)
		{
			return;
		}

		m_backend->takeEvents(m_events);

		if (m_events.empty())
		{
			return;
		}

		// An event carries only the axes that changed: each axis keeps its newest value.
		for (const TabletEvent& event : m_events)
		{
			TakeValue(event, m_device.pressure, m_raw.pressure);
			TakeValue(event, m_device.tangentPressure, m_raw.tangentPressure);
			TakeValue(event, m_device.tiltX, m_raw.tiltX);
			TakeValue(event, m_device.tiltY, m_raw.tiltY);
			TakeValue(event, m_device.twist, m_raw.twist);
		}

		if (m_state.pressureSupported)
		{
			m_state.pressure = Normalize(m_raw.pressure, m_device.pressure);
		}

		if (m_state.tangentPressureSupported)
		{
			m_state.tangentPressure = Normalize(m_raw.tangentPressure, m_device.tangentPressure);
		}

		if (m_state.orientationSupported)
		{
			const Orientation orientation = FromTilt(m_raw.tiltX, m_raw.tiltY);
			m_state.azimuth = Normalize(orientation.azimuth, 0, AzimuthMax);
			m_state.altitude = Normalize(orientation.altitude, 0, AltitudeMax);
			m_state.twist = (m_device.twist.exists() ? Normalize(m_raw.twist, m_device.twist) : 0.0);
		}
	}

	bool CPentablet::isAvailable()
	{
		setUp();
		return m_available;
	}

	const PentabletState& CPentablet::getState()
	{
		setUp();
		return m_state;
	}

	void CPentablet::setUp()
	{
		if (m_tried)
		{
			return;
		}

		m_tried = true;
		using platform::input::TabletLoad;
		const TabletLoad load = (m_backend ? m_backend->load() : TabletLoad::NotAvailable);

		if (load == TabletLoad::FunctionsMissing)
		{
			LogToEngine(LogLevel::Info, U"ℹ️ Failed to load Wintab functions");
			return;
		}

		// No tablet at all reads as no tablet interface: there is nothing the program could use.
		if ((load != TabletLoad::Loaded) || (not m_backend->findDevice(m_device)))
		{
			LogToEngine(LogLevel::Info, U"ℹ️ Wintab is not available");
			return;
		}

		LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Pentablet: `{}`", Unicode::FromUTF8(m_device.name)));

		if (m_device.pressure.exists())
		{
			m_state.pressureSupported = true;
			LogRange(U"Pressure", m_device.pressure.min, m_device.pressure.max);
		}

		if (m_device.tangentPressure.exists())
		{
			m_state.tangentPressureSupported = true;
			LogRange(U"TangentPressure", m_device.tangentPressure.min, m_device.tangentPressure.max);
		}

		if (m_device.tiltX.exists() && m_device.tiltY.exists())
		{
			m_state.orientationSupported = true;
			LogRange(U"Azimuth", 0, AzimuthMax);
			LogRange(U"Altitude", 0, AltitudeMax);

			if (m_device.twist.exists())
			{
				LogRange(U"Twist", m_device.twist.min, m_device.twist.max);
			}
		}

		if (not m_backend->open())
		{
			LogToEngine(LogLevel::Info, U"✖ WTOpenW() failed");
			return;
		}

		LogToEngine(LogLevel::Info, Fmt(U"ℹ️ Wintab is available (Queue size: {})", m_backend->queueCapacity()));
		m_available = true;
	}

	namespace Pentablet
	{
		bool IsAvailable()
		{
			return MORVANE_ENGINE(Pentablet)->isAvailable();
		}

		const PentabletState& GetState()
		{
			return MORVANE_ENGINE(Pentablet)->getState();
		}
	}
}
