/*
 * Computes repeating wave shapes as pure functions of a time, with no state between calls. The
 * overloads taking seconds do the arithmetic: fmod reduces the time to its place within the
 * period, and a formula per shape works on that remainder. The triangles and jumps share a
 * half-period phase, so their rise and fall mirror each other. The Duration overloads only pass
 * count() on, which keeps each formula in one place.
 */
#include "base/Periodic.hpp"
#include <cmath>

namespace qrv::Periodic
{
	namespace
	{
		/// The phase within half a period: 0 to 1 over the first half, 1 to 2 over the second.
		[[nodiscard]]
		double HalfPeriods(const double p, const double t) noexcept
		{
			// With p = 4, t = 5 gives 1 / 2 = 0.5 and t = 7 gives 3 / 2 = 1.5.
			return (std::fmod(t, p) / (p * 0.5));
		}

		/// The half-period phase folded back after the middle: 0 up to 1 and down to 0 again.
		[[nodiscard]]
		double Folded(const double p, const double t) noexcept
		{
			const double x = HalfPeriods(p, t);
			// A phase of 1.5 folds to 0.5. A negative phase is never above 1, so it passes through
			// unfolded.
			return (x > 1.0) ? (2.0 - x) : x;
		}
	}

	double Sine0_1(const double periodSec, const double t) noexcept
	{
		// The constant is 1 / (2 pi), so the division turns the place in the period into an angle
		// in radians.
		return (std::sin(std::fmod(t, periodSec) / (periodSec * 0.15915494309189535)) * 0.5 + 0.5);
	}

	double Square0_1(const double periodSec, const double t) noexcept
	{
		// The comparison is strict, so exactly half the period already gives the low value.
		return ((periodSec * 0.5) > std::fmod(t, periodSec)) ? 1.0 : 0.0;
	}

	double Triangle0_1(const double periodSec, const double t) noexcept
	{
		return Folded(periodSec, t);
	}

	double Sawtooth0_1(const double periodSec, const double t) noexcept
	{
		return (std::fmod(t, periodSec) / periodSec);
	}

	double Jump0_1(const double periodSec, const double t) noexcept
	{
		const double x = Folded(periodSec, t);
		// Equal to 1 - (1 - x)^2, which flattens towards the top: x = 0.5 is already at 0.75.
		return ((x + x) - x * x);
	}

	double Sine1_1(const double periodSec, const double t) noexcept
	{
		return std::sin(std::fmod(t, periodSec) / (periodSec * 0.15915494309189535));
	}

	double Square1_1(const double periodSec, const double t) noexcept
	{
		return ((periodSec * 0.5) > std::fmod(t, periodSec)) ? 1.0 : -1.0;
	}

	double Triangle1_1(const double periodSec, const double t) noexcept
	{
		const double x = HalfPeriods(periodSec, t);
		// Both branches give 1 at x = 1, so the peak has no step; x = 0.5 and x = 1.5 both give 0.
		return (x <= 1.0) ? ((x + x) - 1.0) : (3.0 - (x + x));
	}

	double Sawtooth1_1(const double periodSec, const double t) noexcept
	{
		const double x = (std::fmod(t, periodSec) / periodSec);
		return ((x + x) - 1.0);
	}

	double Jump1_1(const double periodSec, const double t) noexcept
	{
		const double y = Jump0_1(periodSec, t);
		return ((y + y) - 1.0);
	}

	double Sine0_1(const Duration& period, const double t) noexcept { return Sine0_1(period.count(), t); }

	double Square0_1(const Duration& period, const double t) noexcept { return Square0_1(period.count(), t); }

	double Triangle0_1(const Duration& period, const double t) noexcept { return Triangle0_1(period.count(), t); }

	double Sawtooth0_1(const Duration& period, const double t) noexcept { return Sawtooth0_1(period.count(), t); }

	double Jump0_1(const Duration& period, const double t) noexcept { return Jump0_1(period.count(), t); }

	double Sine1_1(const Duration& period, const double t) noexcept { return Sine1_1(period.count(), t); }

	double Square1_1(const Duration& period, const double t) noexcept { return Square1_1(period.count(), t); }

	double Triangle1_1(const Duration& period, const double t) noexcept { return Triangle1_1(period.count(), t); }

	double Sawtooth1_1(const Duration& period, const double t) noexcept { return Sawtooth1_1(period.count(), t); }

	double Jump1_1(const Duration& period, const double t) noexcept { return Jump1_1(period.count(), t); }
}
