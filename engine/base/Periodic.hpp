// Periodic: wave shapes over time for animation. Each maps a time t (seconds) onto a shape that
// repeats with the period (a Duration or seconds): a sine, a square, a triangle, a sawtooth and a
// jump (a thrown ball's arc), each ranging 0 to 1 (names ending 0_1) or -1 to 1 (1_1). Every one
// starts from fmod(t, period), so a negative time gives a negative phase, and a period of 0 gives
// NaN (the square waves give their low value).
#pragma once
#include "base/Duration.hpp"

namespace qrv::Periodic
{
	/// A sine from 0.5 up to 1, down to 0 and back to 0.5 within each period.
	///@{
	[[nodiscard]] double Sine0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sine0_1(double periodSec, double t) noexcept;
	///@}

	/// 1 in the first half of each period, 0 in the second.
	///@{
	[[nodiscard]] double Square0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Square0_1(double periodSec, double t) noexcept;
	///@}

	/// From 0 up to 1 at half the period and straight back down to 0.
	///@{
	[[nodiscard]] double Triangle0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Triangle0_1(double periodSec, double t) noexcept;
	///@}

	/// From 0 straight up to 1 over each period, then back to 0 at once.
	///@{
	[[nodiscard]] double Sawtooth0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sawtooth0_1(double periodSec, double t) noexcept;
	///@}

	/// A thrown ball's height: from 0 up to 1 at half the period, slowing, and down again.
	///@{
	[[nodiscard]] double Jump0_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Jump0_1(double periodSec, double t) noexcept;
	///@}

	/// A sine from 0 up to 1, down to -1 and back to 0 within each period.
	///@{
	[[nodiscard]] double Sine1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sine1_1(double periodSec, double t) noexcept;
	///@}

	/// 1 in the first half of each period, -1 in the second.
	///@{
	[[nodiscard]] double Square1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Square1_1(double periodSec, double t) noexcept;
	///@}

	/// From -1 up to 1 at half the period and straight back down to -1.
	///@{
	[[nodiscard]] double Triangle1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Triangle1_1(double periodSec, double t) noexcept;
	///@}

	/// From -1 straight up to 1 over each period, then back to -1 at once.
	///@{
	[[nodiscard]] double Sawtooth1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Sawtooth1_1(double periodSec, double t) noexcept;
	///@}

	/// A thrown ball's height from -1 up to 1 at half the period and down again.
	///@{
	[[nodiscard]] double Jump1_1(const Duration& period, double t) noexcept;
	[[nodiscard]] double Jump1_1(double periodSec, double t) noexcept;
	///@}
}
