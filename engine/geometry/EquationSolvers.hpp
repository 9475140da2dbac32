// Closed-form real roots of polynomial equations of degree 1 to 4.
//
// No value means no real root; a value holds the roots found, possibly repeated. Only SolveLinear
// gives a value with no roots (for 0 = 0). Tolerances are absolute: 1e-12 on discriminants,
// constant terms and square-root arguments. Nothing throws.
#pragma once
#include "base/Array.hpp"
#include "base/Optional.hpp"

namespace qrv
{
	/// Solves a x + b = 0.
	[[nodiscard]] Optional<Array<double>> SolveLinear(double a, double b);

	/// Solves a x^2 + b x + c = 0; the smaller root first, except [0, -b/a] for c = 0. No value for a
	/// discriminant below -1e-12.
	[[nodiscard]] Optional<Array<double>> SolveQuadratic(double a, double b, double c);

	/// Solves y^3 + p y + q = 0; always a value, ascending.
	[[nodiscard]] Optional<Array<double>> SolveDepressedCubic(double p, double q);

	/// Solves x^3 + a x^2 + b x + c = 0; always a value, ascending.
	[[nodiscard]] Optional<Array<double>> SolveCubic(double a, double b, double c);

	/// Solves a x^4 + b x^2 + c = 0; ascending.
	[[nodiscard]] Optional<Array<double>> SolveBiquadratic(double a, double b, double c);

	/// Solves y^4 + p y^2 + q y + r = 0; ascending.
	[[nodiscard]] Optional<Array<double>> SolveDepressedQuartic(double p, double q, double r);

	/// Solves x^4 + a x^3 + b x^2 + c x + d = 0; ascending.
	[[nodiscard]] Optional<Array<double>> SolveQuartic(double a, double b, double c, double d);

	/// The terms of a root bound of the monic polynomial c0 + c1 x + ... + cn x^n (cn = 1), lowest
	/// power first: |c_i|^(1 / (n - i)) for i < n, c0 halved first, and cn itself.
	[[nodiscard]] Array<double> RootBoundTerms(const Array<double>& monicCoefficients, size_t degree);
}
