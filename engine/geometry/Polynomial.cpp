/*
 * Evaluates real polynomials and finds their real roots by two separate routes. The first,
 * roots(), trims the leading coefficients, solves degrees 1 and 2 on the spot and passes 3 and 4
 * to the cubic and quartic solvers. The quartic solver calls roots() on its own derivative, uses
 * the critical points found to bracket each sign change, and polishes every bracket with
 * refineRoot. Root bounds supply the outermost brackets and the scale below which a value counts
 * as zero. The second route, rootsInInterval, recurses through the derivatives and bisects between
 * critical points.
 */
#include "geometry/Polynomial.hpp"
#include <algorithm>
#include <cmath>
#include "geometry/EquationSolvers.hpp"

namespace qrv
{
	namespace
	{
		// Zero, and NaN too, gives 0, which differs from both signs in the comparisons below.
		[[nodiscard]] int Sign(const double v) noexcept
		{
			return ((0.0 < v) ? 1 : ((v < 0.0) ? -1 : 0));
		}

		// (minX, maxX): the upper bounds, narrowed by the lower ones where one side is 0.
		[[nodiscard]] std::pair<double, double> CombinedBounds(const Polynomial& p)
		{
			const auto upper = p.upperRealBounds();
			double minX = upper.negX;
			double maxX = upper.posX;

			if (minX != 0.0)
			{
				if (maxX == 0.0)
				{
					maxX = p.lowerRealBounds().negX;
				}

				// An inner bound farther out than the outer one, infinity included, leaves no
				// range, which is reported as (0, 0).
				if (maxX < minX)
				{
					minX = maxX = 0.0;
				}
			}
			else if (maxX != 0.0)
			{
				minX = p.lowerRealBounds().posX;

				if (maxX < minX)
				{
					minX = maxX = 0.0;
				}
			}

			return{ minX, maxX };
		}

		[[nodiscard]] Polynomial::RootBounds BoundsOf(const Array<double>& coefficients)
		{
			Polynomial::RootBounds bounds;

			if (coefficients.size() < 2)
			{
				return bounds;
			}

			const size_t n = (coefficients.size() - 1);
			const double leading = coefficients[n];
			Array<double> a = coefficients;

			if (leading != 1.0)
			{
				// The sign tests below assume a leading coefficient of 1; dividing by a negative
				// one flips every sign.
				for (auto& c : a)
				{
					c /= leading;
				}
			}

			const Array<double> b = RootBoundTerms(a, n);
			double pos = 0.0;
			double neg = 0.0;

			for (size_t i = 0; i < n; ++i)
			{
				if (a[i] < 0.0)
				{
					pos = std::max(pos, b[i]);
				}

				// Negative roots of p are positive roots of p(-x), where the coefficients whose
				// parity differs from n's change sign relative to the leading one. For x^2 + 3x +
				// 2 the 3 counts towards neg and nothing counts towards pos.
				const bool sameParity = ((i % 2) == (n % 2));

				if (sameParity ? (a[i] < 0.0) : (0.0 < a[i]))
				{
					neg = std::max(neg, b[i]);
				}
			}

			bounds.posX = (2.0 * pos);
			bounds.negX = (-2.0 * neg);
			return bounds;
		}
	}

	Polynomial::Polynomial(Array<double> highestPowerFirst)
		: coefficients{ std::move(highestPowerFirst) }
	{
		std::reverse(coefficients.begin(), coefficients.end());
	}

	Polynomial Polynomial::FromLowestFirst(Array<double> lowestPowerFirst)
	{
		// Fills the member directly, since the constructor taking an array would reverse it.
		Polynomial p;
		p.coefficients = std::move(lowestPowerFirst);
		return p;
	}

	double Polynomial::evaluate(const double x) const noexcept
	{
		double v = 0.0;

		// Runs from size down to 1 because the index is unsigned. For {2, -3, 1} at x = 3, v goes
		// 1, 0, 2.
		for (size_t i = coefficients.size(); 0 < i; --i)
		{
			v = (v * x + coefficients[i - 1]);
		}

		return v;
	}

	Polynomial Polynomial::derivative() const
	{
		Polynomial d;

		// Starting at 1 drops the constant term: {2, -3, 1} gives {-3, 2}, and a constant gives
		// the empty polynomial.
		for (size_t i = 1; i < coefficients.size(); ++i)
		{
			d.coefficients.push_back(static_cast<double>(i) * coefficients[i]);
		}

		return d;
	}

	Optional<double> Polynomial::bisection(double min, double max) const
	{
		double fmin = evaluate(min);
		const double fmax = evaluate(max);

		if (std::abs(fmin) <= 1e-6)
		{
			return min;
		}

		if (std::abs(fmax) <= 1e-6)
		{
			return max;
		}

		if (0.0 < (fmin * fmax))
		{
			return none;
		}

		// The number of halvings grows with the logarithm of the width: 50 for width 1, 51 for
		// width 2. A reversed interval makes this NaN, so the loop does not run and no root comes
		// back.
		const double n = std::ceil((std::log(max - min) + 34.53877639491069) / 0.6931471805599453);
		Optional<double> root;

		for (double i = 0; i < n; ++i)
		{
			const double m = ((min + max) / 2.0);
			// Stored before the test, so the last midpoint is returned even if the halvings run
			// out above the tolerance.
			root = m;
			const double fm = evaluate(m);

			if (std::abs(fm) <= 1e-6)
			{
				break;
			}

			// Opposite signs at min and m put the root in the left half. Otherwise min moves up
			// and fmin with it, to keep the next comparison right.
			if ((fm * fmin) < 0.0)
			{
				max = m;
			}
			else
			{
				min = m;
				fmin = fm;
			}
		}

		return root;
	}

	Array<double> Polynomial::rootsInInterval(double min, const double max) const
	{
		Array<double> roots;

		// A constant has no isolated roots, and its derivative would never end the recursion.
		if (coefficients.size() < 2)
		{
			return roots;
		}

		if (coefficients.size() == 2)
		{
			if (const auto root = bisection(min, max))
			{
				roots.push_back(*root);
			}
			return roots;
		}

		// Between neighbouring critical points p is monotonic, so each piece holds at most one
		// root. For x^3 - 3x on [-2, 2] the critical points are -1 and 1, and the three pieces
		// give about -1.73, 0 and 1.73.
		const Array<double> critical = derivative().rootsInInterval(min, max);

		if (not critical.empty())
		{
			if (const auto root = bisection(min, critical.front()))
			{
				roots.push_back(*root);
			}

			for (size_t i = 0; (i + 1) < critical.size(); ++i)
			{
				if (const auto root = bisection(critical[i], critical[i + 1]))
				{
					roots.push_back(*root);
				}
			}

			min = critical.back();
		}

		if (const auto root = bisection(min, max))
		{
			roots.push_back(*root);
		}

		return roots;
	}

	Array<double> Polynomial::roots()
	{
		// Changes the object itself. A leading coefficient near zero would otherwise be divided
		// by; {-2, 1, 0} is solved as the line x - 2.
		while ((not coefficients.empty()) && (std::abs(coefficients.back()) <= 1e-15))
		{
			coefficients.pop_back();
		}

		const auto& c = coefficients;

		switch (c.size())
		{
		case 2:
			return{ (-c[0] / c[1]) };
		case 3:
			{
				const double b = (c[1] / c[2]);
				const double k = (c[0] / c[2]);
				const double d = (b * b - 4.0 * k);

				// x^2 - 3x + 2 has b = -3, k = 2, d = 1 and gives {2, 1}, larger root first.
				if (0.0 < d)
				{
					const double s = std::sqrt(d);
					return{ ((-b + s) / 2.0), ((-b - s) / 2.0) };
				}

				if (d == 0.0)
				{
					return{ (-b / 2.0) };
				}

				return{};
			}
		case 4:
			return cubicRoots();
		case 5:
			return quarticRoots();
		default:
			return{};
		}
	}

	Array<double> Polynomial::cubicRoots() const
	{
		if (coefficients.size() != 4)
		{
			return{};
		}

		const double a3 = coefficients[3];
		const double c2 = (coefficients[2] / a3);
		const double c1 = (coefficients[1] / a3);
		const double c0 = (coefficients[0] / a3);

		// Substituting x = t - c2 / 3 removes the square term and leaves t^3 + a t + b = 0; offset
		// undoes the shift at the end.
		const double a = ((3.0 * c1 - c2 * c2) / 3.0);
		const double b = ((2.0 * c2 * c2 * c2 - 9.0 * c1 * c2 + 27.0 * c0) / 27.0);
		const double offset = (c2 / 3.0);
		double discriminant = (a * a * a / 27.0 + b * b / 4.0);
		const double h = (b / 2.0);

		// Rounding can push the discriminant of a repeated root slightly off zero, which would
		// select the wrong case below.
		if (std::abs(discriminant) <= zeroErrorEstimate())
		{
			discriminant = 0.0;
		}

		// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken
		// out first.
		const auto cbrt = [](const double t) { return ((0.0 <= t) ? std::pow(t, 0.3333333333333333) : -std::pow(-t, 0.3333333333333333)); };

		if (0.0 < discriminant)
		{
			const double e = std::sqrt(discriminant);
			return{ ((cbrt(e - h) + cbrt(-h - e)) - offset) };
		}

		if (discriminant < 0.0)
		{
			// A negative discriminant implies a < 0, so the square root is real. x^3 - 6x^2 + 11x
			// - 6 gives 3, 1, 2 in that order, so callers needing order must sort.
			const double r = std::sqrt(-a / 3.0);
			const double phi = (std::atan2(std::sqrt(-discriminant), -h) / 3.0);
			const double cosPhi = std::cos(phi);
			const double sinPhi = std::sin(phi);
			const double sqrt3 = 1.7320508075688772;
			return{ (2.0 * r * cosPhi - offset), (-r * (cosPhi + sqrt3 * sinPhi) - offset), (-r * (cosPhi - sqrt3 * sinPhi) - offset) };
		}

		// The double root comes once: x^3 - 3x + 2 has h = 1, t = -1 and gives -2 and 1. A triple
		// root comes as two equal values.
		const double t = ((0.0 <= h) ? -cbrt(h) : cbrt(-h));
		return{ (2.0 * t - offset), (-t - offset) };
	}

	Array<double> Polynomial::quarticRoots() const
	{
		if (coefficients.size() != 5)
		{
			return{};
		}

		Polynomial q = *this;
		const double leading = coefficients[4];
		for (auto& c : q.coefficients)
		{
			c /= leading;
		}

		if ((std::abs(q.coefficients[0]) < (std::abs(q.coefficients[3]) * (10 * 1e-15))))
		{
			q.coefficients[0] = 0.0;
		}

		const Polynomial dq = q.derivative();
		// roots() may drop coefficients, so it works on a copy and dq stays whole for refineRoot.
		// The sort lets neighbours serve as brackets.
		Array<double> r = Polynomial{ dq }.roots();
		std::sort(r.begin(), r.end());

		const auto [minX, maxX] = CombinedBounds(*this);
		const double epsilon = zeroErrorEstimate(std::max(std::abs(minX), std::abs(maxX)));

		Array<double> doubles;

		struct Guess
		{
			double x;
			double lo;
			double hi;
		};

		Array<Guess> guesses;

		if (not r.empty())
		{
			Array<double> y(r.size());
			for (size_t i = 0; i < r.size(); ++i)
			{
				y[i] = q.evaluate(r[i]);
				if (std::abs(y[i]) < epsilon)
				{
					y[i] = 0.0;
				}
			}

			const size_t nr = (r.size() - 1);
			const double dx = std::max((0.1 * (maxX - minX) / 4.0), 1e-15);
			size_t i = 0;

			if (y[0] != 0.0)
			{
				// The difference tells which way the curve heads to the left of the first critical
				// point. With y[0] = -3 and -1 at the probe it rises towards zero, so a root lies
				// between minX and r[0].
				if (Sign(y[0]) != Sign(q.evaluate(r[0] - dx) - y[0]))
				{
					guesses.push_back(Guess{ (r[0] - dx), minX, r[0] });
				}
			}
			else
			{
				// Touching zero at a turning point means a repeated root, hence two entries.
				// Starting at 1 keeps this zero from being paired with y[1] as a false sign
				// change.
				doubles.push_back(r[0]);
				doubles.push_back(r[0]);
				i = 1;
			}

			for (; i < nr; ++i)
			{
				if (y[i + 1] == 0.0)
				{
					doubles.push_back(r[i + 1]);
					doubles.push_back(r[i + 1]);
					++i;
				}
				else if (Sign(y[i]) != Sign(y[i + 1]))
				{
					// For x^4 - 5x^2 + 4 the critical points are about -1.58, 0 and 1.58 with
					// values -2.25, 4 and -2.25, so both inner gaps and both outer sides get a
					// guess.
					guesses.push_back(Guess{ ((r[i] + r[i + 1]) / 2.0), r[i], r[i + 1] });
				}
			}

			if ((y[nr] != 0.0) && (Sign(y[nr]) != Sign(q.evaluate(r[nr] + dx) - y[nr])))
			{
				guesses.push_back(Guess{ (r[nr] + dx), r[nr], maxX });
			}
		}

		Array<double> result = doubles;

		for (const auto& guess : guesses)
		{
			result.push_back(refineRoot(guess.x, q, dq, 32, guess.lo, guess.hi));
		}

		return result;
	}

	Polynomial::RootBounds Polynomial::upperRealBounds() const
	{
		return BoundsOf(coefficients);
	}

	Polynomial::RootBounds Polynomial::lowerRealBounds() const
	{
		Array<double> reversed = coefficients;
		// The reversed polynomial has the reciprocals of the nonzero roots, so its outer bounds
		// turn into inner ones when inverted. A bound of 0 becomes an infinity.
		std::reverse(reversed.begin(), reversed.end());
		const RootBounds bounds = BoundsOf(reversed);
		return{ (1.0 / bounds.negX), (1.0 / bounds.posX) };
	}

	double Polynomial::zeroErrorEstimate(Optional<double> maxAbsX) const
	{
		if (not maxAbsX)
		{
			const auto [minX, maxX] = CombinedBounds(*this);
			maxAbsX = std::max(std::abs(minX), std::abs(maxX));
		}

		if (*maxAbsX < 0.001)
		{
			return (2.0 * std::abs(evaluate(1e-15)));
		}

		double m = 0.0;

		if (not coefficients.empty())
		{
			const double leading = coefficients.back();

			for (size_t i = 0; i < coefficients.size(); ++i)
			{
				// For x^2 - 3x + 2 and maxAbsX = 10 the terms are 2, -30 and 100, so m is 100 and
				// the estimate 1e-12.
				m = std::max(m, ((coefficients[i] / leading) * std::pow(*maxAbsX, static_cast<double>(i))));
			}
		}

		return (m * (10 * 1e-15));
	}

	double Polynomial::refineRoot(double x, const Polynomial& p, const Polynomial& dp, const int32 maxIterations, double lo, double hi)
	{
		constexpr double tol = 1e-14;

		if (maxIterations < 1)
		{
			return x;
		}

		double fLo = p.evaluate(lo);
		double fHi = p.evaluate(hi);
		double previousDerivative = 0.0;
		double previousStep = 0.0;
		double xNew = x;

		for (int32 iteration = 0; iteration < maxIterations; ++iteration)
		{
			double d = dp.evaluate(x);

			if (d == 0.0)
			{
				if (iteration == 0)
				{
					// No Newton step from a flat start: halve the bracket instead of making up a root.
					if (Sign(fLo) == Sign(fHi))
					{
						return x;
					}

					double a = lo;
					double fa = fLo;
					double b = hi;
					double m = x;

					for (int k = 0; k < 200; ++k)
					{
						m = ((a + b) / 2.0);
						const double fm = p.evaluate(m);

						// Once the midpoint equals an end, no double lies between them and halving
						// further changes nothing.
						if ((fm == 0.0) || (m == a) || (m == b))
						{
							break;
						}

						if (Sign(fm) == Sign(fa))
						{
							a = m;
							fa = fm;
						}
						else
						{
							b = m;
						}
					}

					return m;
				}

				d = previousDerivative;
			}

			const double f = p.evaluate(x);
			const double step = (f / d);
			xNew = (x - step);

			if (std::abs(step) <= (std::abs(x) * tol))
			{
				return x;
			}

			// previousStep holds the last step negated, so equality means Newton has jumped back
			// to the point before and would cycle.
			if ((xNew - x) == previousStep)
			{
				return x;
			}

			if (Sign(f) == Sign(fHi))
			{
				hi = x;
				fHi = f;
			}
			else if (Sign(f) != Sign(fLo))
			{
				// The sign at x matches neither end, so x cannot replace one of them and the
				// bracket cannot shrink.
				return xNew;
			}
			else
			{
				lo = x;
				fLo = f;
			}

			if ((xNew < lo) || (hi < xNew))
			{
				if (Sign(fLo) == Sign(fHi))
				{
					return x;
				}

				const double df = (fHi - fLo);
				const double w = (hi - lo);
				double xTry;

				if (df == 0.0)
				{
					xTry = (lo + w / 2.0);
				}
				else if (std::abs(df / std::min(fLo, fHi)) <= 50.0)
				{
					// The secant through both ends: lo = 0, hi = 4, fLo = -1, fHi = 3 gives 1.
					xTry = (lo - (fLo / df) * w);
				}
				else
				{
					// With very uneven values the secant would barely leave one end, so a quarter
					// point on the side of the smaller value is tried: fLo = -0.01 and fHi = 10
					// give lo + 0.25 * w.
					xTry = ((std::abs(fHi) <= std::abs(fLo)) ? (lo + 0.75 * w) : (lo + 0.25 * w));
				}

				if (std::abs(x - xTry) <= (std::abs(x) * tol))
				{
					return x;
				}

				if ((xTry - x) == previousStep)
				{
					return x;
				}

				xNew = xTry;
			}

			previousStep = (x - xNew);
			previousDerivative = d;
			x = xNew;
		}

		return xNew;
	}
}
