// Polynomial: a real polynomial in one variable by its coefficients, lowest power first.
//
// Evaluation, the derivative, and real roots: every root of a polynomial of degree 1 to 4 (closed
// forms up to degree 3, bracketed Newton steps for degree 4) and the roots inside an interval for
// any degree (isolated between the derivative's roots, then bisected). Nothing throws; no root is an
// empty array or an empty Optional.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"

namespace qrv
{
	/// A real polynomial in one variable, by its coefficients lowest power first.
	struct Polynomial
	{
		/// coefficients[i] multiplies x^i; empty is the zero polynomial.
		Array<double> coefficients;

		/// Bounds of the negative and of the positive real roots.
		struct RootBounds
		{
			double negX = 0.0; ///< Bound of the negative real roots.
			double posX = 0.0; ///< Bound of the positive real roots.
		};

		/// The zero polynomial.
		Polynomial() = default;

		/// From coefficients given highest power first (the way equations are written down).
		explicit Polynomial(Array<double> highestPowerFirst);

		/// From coefficients given lowest power first.
		[[nodiscard]] static Polynomial FromLowestFirst(Array<double> lowestPowerFirst);

		/// p(x) by Horner's rule; 0 for the zero polynomial.
		[[nodiscard]] double evaluate(double x) const noexcept;

		/// The derivative polynomial.
		[[nodiscard]] Polynomial derivative() const;

		/// One root in [min, max]: an end where |p| <= 1e-6, else halving while p changes sign. No
		/// value without a sign change, even when the interval holds two roots.
		[[nodiscard]] Optional<double> bisection(double min, double max) const;

		/// The real roots in [min, max], ascending; a root on a critical point comes twice. Empty for
		/// a polynomial of fewer than two coefficients.
		[[nodiscard]] Array<double> rootsInInterval(double min, double max) const;

		/// Every real root of a polynomial of degree 1 to 4, none for any other degree. Drops leading
		/// coefficients within 1e-15 of 0 first.
		[[nodiscard]] Array<double> roots();

		/// Every real root of a cubic: exactly four coefficients, else none.
		[[nodiscard]] Array<double> cubicRoots() const;

		/// Every real root of a quartic: exactly five coefficients, else none.
		[[nodiscard]] Array<double> quarticRoots() const;

		/// The outer bounds of the real roots: no negative root lies below negX, no positive root above posX.
		[[nodiscard]] RootBounds upperRealBounds() const;

		/// The inner bounds of the real roots (the outer bounds of the reversed polynomial, inverted):
		/// no root lies between them and 0.
		[[nodiscard]] RootBounds lowerRealBounds() const;

		/// The magnitude below which a value of p counts as zero, for |x| up to maxAbsX (by default the
		/// root bounds).
		[[nodiscard]] double zeroErrorEstimate(Optional<double> maxAbsX = none) const;

		/// Newton's method kept inside the bracket [lo, hi] over which p changes sign. A zero derivative
		/// at the start bisects the bracket.
		[[nodiscard]] static double refineRoot(double x, const Polynomial& polynomial, const Polynomial& derivative, int32 maxIterations, double lo, double hi);
	};
}
