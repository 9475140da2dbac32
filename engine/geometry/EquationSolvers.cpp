/*
 * Solves each degree by reducing it to a lower one. Quartics and cubics are shifted to lose their
 * second-highest term, solved in that form and shifted back; even quartics become quadratics in
 * the square, and a quadratic without its leading term becomes linear. Callers dereference the
 * cubic solvers' results unchecked, so those must go on returning at least one root.
 */
#include "geometry/EquationSolvers.hpp"
#include <algorithm>
#include <cmath>

namespace qrv
{
	namespace
	{
		constexpr double Epsilon = 1e-12;

		[[nodiscard]] Optional<Array<double>> Sorted(Array<double> roots)
		{
			std::sort(roots.begin(), roots.end());
			return roots;
		}
	}

	Optional<Array<double>> SolveLinear(const double a, const double b)
	{
		if (a != 0.0)
		{
			return Array<double>{ (-b / a) };
		}

		if (b != 0.0)
		{
			return none;
		}

		// 0 = 0 holds for every x, so there is a solution but no particular root to list.
		return Array<double>{};
	}

	Optional<Array<double>> SolveQuadratic(const double a, const double b, const double c)
	{
		if (a == 0.0)
		{
			return SolveLinear(b, c);
		}

		if (c == 0.0)
		{
			return Array<double>{ 0.0, (-b / a) };
		}

		const double disc = (b * b - 4.0 * a * c);

		if (std::abs(disc) <= Epsilon)
		{
			return Array<double>{ (-0.5 * b / a) };
		}

		if (Epsilon < disc)
		{
			const double s = std::sqrt(disc);
			// Adds two numbers of the same sign, so no digits cancel and q cannot be 0; the other
			// root follows from the product of the roots, c / a. For x^2 - 3x + 2, s = 1 and q =
			// 4, giving 4 / 4 = 1 and 4 / 2 = 2.
			const double q = ((0.0 < b) ? (-b - s) : (s - b));
			const double r1 = (2.0 * c / q);
			const double r2 = (q / (2.0 * a));
			return Array<double>{ std::min(r1, r2), std::max(r1, r2) };
		}

		// Complex roots: callers want real ones only.
		return none;
	}

	Optional<Array<double>> SolveDepressedCubic(const double p, const double q)
	{
		Array<double> roots;

		// Without q the equation is y (y^2 + p) = 0, so 0 is a root and the other two exist only
		// for p <= 0.
		if (std::abs(q) < Epsilon)
		{
			roots.push_back(0.0);

			if (0.0 <= -p)
			{
				const double s = std::sqrt(-p);
				roots.push_back(s);
				roots.push_back(-s);
			}
		}
		else if (p != 0.0)
		{
			const double a = (p / 3.0);
			const double c = (q / 2.0);
			const double d = (a * a * a + c * c);

			// The sign of d picks the case: near 0 a double root, above 0 one real root, below 0
			// three. For y^3 - 3y + 2, a = -1 and c = 1 give d = 0 and e = 1, so the roots are -2
			// and 1.
			if (std::abs(d) < Epsilon)
			{
				const double e = std::cbrt(c);
				roots.push_back(-2.0 * e);
				roots.push_back(e);
			}
			else if (0.0 < d)
			{
				const double s = std::sqrt(d);
				roots.push_back(std::cbrt(s - c) + std::cbrt(-c - s));
			}
			else
			{
				// d < 0 forces a < 0, so both square roots are real. The second angle is a third
				// of a turn on, and the third root follows from the product of all three being -q.
				const double e = (2.0 * std::sqrt(-a));
				const double phi = (std::atan2((2.0 * std::sqrt(-d)), -q) / 3.0);
				const double r1 = (e * std::cos(phi));
				const double r2 = (e * std::cos(phi + 2.0943951023931957));
				const double r3 = (((r1 != 0.0) && (r2 != 0.0)) ? (-q / (r1 * r2)) : (-r1 - r2));
				roots.push_back(r1);
				roots.push_back(r2);
				roots.push_back(r3);
			}
		}
		else
		{
			roots.push_back(std::cbrt(-q));
		}

		return Sorted(std::move(roots));
	}

	Optional<Array<double>> SolveCubic(const double a, const double b, const double c)
	{
		// With no constant term x factors out, leaving a quadratic that may have no real roots.
		if (std::abs(c) < Epsilon)
		{
			Array<double> roots{ 0.0 };

			if (const auto quadratic = SolveQuadratic(1.0, a, b))
			{
				roots.append(*quadratic);
			}

			return Sorted(std::move(roots));
		}

		// Substitutes x = y - a / 3. For x^3 - 6x^2 + 11x - 6 this gives p = -1 and q = 0, so y is
		// -1, 0 or 1 and x is 1, 2 or 3.
		const double p = std::fma((-a / 3.0), a, b);
		const double q = std::fma(std::fma((a / 13.5), a, (-b / 3.0)), a, c);
		Array<double> roots = *SolveDepressedCubic(p, q);

		for (auto& root : roots)
		{
			root = std::fma(-a, 0.3333333333333333, root);
		}

		return Sorted(std::move(roots));
	}

	Optional<Array<double>> SolveBiquadratic(const double a, const double b, const double c)
	{
		const auto squares = SolveQuadratic(a, b, c);

		if (not squares)
		{
			return none;
		}

		Array<double> roots;

		for (const double y : *squares)
		{
			// A negative square has no real root, but one within the tolerance of 0 is taken as 0.
			// x^4 - 3x^2 - 4 has squares -1 and 4, so only -2 and 2 remain.
			if (-Epsilon < y)
			{
				const double s = std::sqrt(std::max(y, 0.0));
				roots.push_back(s);
				roots.push_back(-s);
			}
		}

		if (roots.empty())
		{
			return none;
		}

		return Sorted(std::move(roots));
	}

	Optional<Array<double>> SolveDepressedQuartic(const double p, const double q, const double r)
	{
		if (q == 0.0)
		{
			return SolveBiquadratic(1.0, p, r);
		}

		Array<double> roots;

		// y factors out and leaves y^3 + p y + q.
		if (r == 0.0)
		{
			roots.push_back(0.0);
			roots.append(*SolveDepressedCubic(p, q));
		}
		else
		{
			const double z = SolveCubic(-p, (-4.0 * r), (4.0 * p * r - q * q))->front();

			if (-Epsilon < (z - p))
			{
				const double s = std::sqrt(std::max((z - p), 0.0));

				if (const auto first = SolveQuadratic(1.0, s, std::fma(0.5, z, (-q / (2.0 * s)))))
				{
					roots.append(*first);
				}

				if (const auto second = SolveQuadratic(1.0, -s, std::fma(0.5, z, (q / (2.0 * s)))))
				{
					roots.append(*second);
				}
			}
		}

		if (roots.empty())
		{
			return none;
		}

		return Sorted(std::move(roots));
	}

	Optional<Array<double>> SolveQuartic(const double a, const double b, const double c, const double d)
	{
		// Substitutes x = y - a / 4. For x^4 - 4x^3 + x^2 + 6x this gives p = -5, q = 0 and r = 4,
		// so y is -2, -1, 1 or 2 and x is -1, 0, 2 or 3. The equal shift keeps the ascending
		// order.
		const double p = std::fma((-0.375 * a), a, b);
		const double q = std::fma(std::fma((0.125 * a), a, (-0.5 * b)), a, c);
		const double r = std::fma(std::fma(std::fma((-0.01171875 * a), a, (0.0625 * b)), a, (-0.25 * c)), a, d);
		auto roots = SolveDepressedQuartic(p, q, r);

		if (not roots)
		{
			return none;
		}

		for (auto& root : *roots)
		{
			root = std::fma(-0.25, a, root);
		}

		return roots;
	}

	// Needs at least n + 1 coefficients. For x^2 - 3x + 2, c is {2, -3, 1} and the terms are 1, 3
	// and 1.
	Array<double> RootBoundTerms(const Array<double>& c, const size_t n)
	{
		Array<double> terms;
		terms.reserve(n + 1);

		for (size_t i = 0; i < n; ++i)
		{
			const double value = ((i == 0) ? (c[0] / 2.0) : c[i]);
			terms.push_back(std::pow(std::abs(value), (1.0 / static_cast<double>(n - i))));
		}

		terms.push_back(c[n]);
		return terms;
	}
}
