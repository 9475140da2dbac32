// Periodic: wave shapes over time for animation. Each maps a time t (seconds) onto a shape that
// repeats with the period (a Duration or seconds): a sine, a square, a triangle, a sawtooth and a
// jump (a thrown ball's arc), each ranging 0 to 1 (names ending 0_1) or -1 to 1 (1_1). Every one
// starts from fmod(t, period), so a negative time gives a negative phase, and a period of 0 gives
// NaN (the square waves give their low value).
#pragma once
#include "base/Duration.hpp"

namespace qrv::Periodic
{
	[[nodiscard]] double Sine0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sine0_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Square0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Square0_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Triangle0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Triangle0_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Sawtooth0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sawtooth0_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Jump0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Jump0_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Sine1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sine1_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Square1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Square1_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Triangle1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Triangle1_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Sawtooth1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sawtooth1_1(double periodSec, double t) noexcept;

	[[nodiscard]] double Jump1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Jump1_1(double periodSec, double t) noexcept;
}
