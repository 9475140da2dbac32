/*
 * Runs free solver functions and the Polynomial class on equations whose real roots are known in
 * advance. Results go through ExpectRoots, which compares by index, so the order of the roots is
 * part of what is checked, not only their values. The solvers take the highest coefficient first,
 * while Polynomial stores the lowest first and can be built from either order. An empty optional
 * and an empty array mean different things here.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "geometry/EquationSolvers.hpp"
#include "geometry/Polynomial.hpp"

namespace qrv
{
	namespace
	{
		void ExpectRoots(const Optional<Array<double>>& actual, const Array<double>& expected, const double tolerance = 1e-9)
		{
			// A failed ASSERT leaves only this helper, so the calling test goes on. Here it keeps
			// the dereference below from reaching an empty optional, and the size check keeps the
			// index in range.
			ASSERT_TRUE(actual.has_value());
			ASSERT_EQ(actual->size(), expected.size());
			for (size_t i = 0; i < expected.size(); ++i)
			{
				EXPECT_NEAR((*actual)[i], expected[i], tolerance) << "root " << i;
			}
		}

		void ExpectRoots(const Array<double>& actual, const Array<double>& expected, const double tolerance = 1e-9)
		{
			// The explicit Optional selects the other overload; passing the array on as it is
			// would call this one again without end.
			ExpectRoots(Optional<Array<double>>{ actual }, expected, tolerance);
		}
	}

	TEST(EquationSolvers, Quadratic)
	{
		ExpectRoots(SolveQuadratic(2, 4, 0), { 0, -2 });
		ExpectRoots(SolveQuadratic(1, -3, 2), { 1, 2 });
		ExpectRoots(SolveQuadratic(1, 2, 1), { -1 });
		ExpectRoots(SolveQuadratic(0, 2, -4), { 2 });
		// 5 = 0 has no solution and gives no value; 0 = 0 below gives a value that holds an empty
		// array.
		EXPECT_FALSE(SolveQuadratic(0, 0, 5).has_value());
		ExpectRoots(SolveQuadratic(0, 0, 0), {});
	}

	TEST(EquationSolvers, QuadraticWithNegativeDiscriminantHasNoRoots)
	{
		// x^2 + 1: no real root, however far the discriminant lies from -1e12.
		EXPECT_FALSE(SolveQuadratic(1, 0, 1).has_value());
		// Here b^2 - 4ac is -4e-12 and still counts as negative; the 1e-13 case below gives -4e-13
		// and counts as zero.
		EXPECT_FALSE(SolveQuadratic(1, 0, 1e-12).has_value());
		EXPECT_FALSE(SolveQuadratic(1, 2, 1.0 + 1e-9).has_value());

		// Within the tolerance it is a double root.
		ExpectRoots(SolveQuadratic(1, 0, 1e-13), { 0 });
	}

	TEST(EquationSolvers, Cubic)
	{
		// The leading 1 is implied: this is x^3 - 6x^2 + 11x - 6.
		ExpectRoots(SolveCubic(-6, 11, -6), { 1, 2, 3 });
		ExpectRoots(SolveCubic(-3, 2, 0), { 0, 1, 2 });
		ExpectRoots(SolveDepressedCubic(-1, 0), { -1, 0, 1 });
		ExpectRoots(SolveDepressedCubic(0, -8), { 2 });
		// x^3 - 3x + 2 is (x - 1)^2 (x + 2); the double root 1 is listed once.
		ExpectRoots(SolveDepressedCubic(-3, 2), { -2, 1 });
	}

	TEST(EquationSolvers, QuarticAndBiquadratic)
	{
		ExpectRoots(SolveQuartic(-10, 35, -50, 24), { 1, 2, 3, 4 });
		ExpectRoots(SolveQuartic(0, -5, 0, 4), { -2, -1, 1, 2 });
		ExpectRoots(SolveBiquadratic(1, -5, 4), { -2, -1, 1, 2 });
		EXPECT_FALSE(SolveBiquadratic(1, 1, 1).has_value());
		EXPECT_FALSE(SolveQuartic(0, 0, 0, 1).has_value());
	}

	TEST(EquationSolvers, RootBoundTerms)
	{
		ExpectRoots(RootBoundTerms({ -8, 0, 1 }, 2), { 2, 0, 1 });
	}

	TEST(Polynomial, EvaluateAndDerivative)
	{
		const Polynomial p{ { 1, -3, 2 } };
		// The constructor's highest-first list is stored reversed, so evaluate(3) is 2 - 9 + 9 =
		// 2.
		EXPECT_EQ(p.coefficients, (Array<double>{ 2, -3, 1 }));
		EXPECT_DOUBLE_EQ(p.evaluate(3), 2.0);
		EXPECT_EQ(p.derivative().coefficients, (Array<double>{ -3, 2 }));
		EXPECT_TRUE(Polynomial::FromLowestFirst({ 5 }).derivative().coefficients.empty());
		EXPECT_EQ(Polynomial{}.evaluate(4), 0.0);
	}

	TEST(Polynomial, RootsByDegree)
	{
		ExpectRoots(Polynomial::FromLowestFirst({ -1, 0, 1 }).roots(), { 1, -1 });
		ExpectRoots(Polynomial::FromLowestFirst({ 1, -2, 1 }).roots(), { 1 });
		EXPECT_TRUE(Polynomial::FromLowestFirst({ 1, 0, 1 }).roots().empty());
		EXPECT_TRUE(Polynomial::FromLowestFirst({ 3 }).roots().empty());
		// x^5 + 1 has the real root -1, yet the result is empty, so an empty array from roots()
		// does not prove that no real root exists.
		EXPECT_TRUE(Polynomial::FromLowestFirst({ 1, 0, 0, 0, 0, 1 }).roots().empty());

		// A vanishing leading coefficient is trimmed; the rest is solved.
		Polynomial nearlyQuadratic = Polynomial::FromLowestFirst({ -1, 0, 1, 1e-16 });
		ExpectRoots(nearlyQuadratic.roots(), { 1, -1 });
		EXPECT_EQ(nearlyQuadratic.coefficients.size(), 3u);

		ExpectRoots(Polynomial::FromLowestFirst({ 4, 0, -5, 0, 1 }).roots(), { -2, -1, 1, 2 }, 1e-7);
		// (x^2 - 1)^2: at this degree double roots appear twice, unlike (x - 1)^2 above.
		ExpectRoots(Polynomial::FromLowestFirst({ 1, 0, -2, 0, 1 }).roots(), { -1, -1, 1, 1 }, 1e-7);
		ExpectRoots(Polynomial::FromLowestFirst({ 0, -1, 0, 1 }).cubicRoots(), { 1, -1, 0 });
	}

	TEST(Polynomial, RootsInIntervalAndBisection)
	{
		ExpectRoots(Polynomial::FromLowestFirst({ -0.5, 1 }).rootsInInterval(0, 1), { 0.5 });
		ExpectRoots(Polynomial::FromLowestFirst({ 0, 0, 1 }).rootsInInterval(-1, 1), { 0, 0 });
		ExpectRoots(Polynomial::FromLowestFirst({ 6, -11, 6, -1 }).rootsInInterval(0, 10), { 1, 2, 3 }, 1e-6);

		const Polynomial nearZero = Polynomial::FromLowestFirst({ 1e-7, 1e-7 });
		// The true root, -1, lies outside the interval; the value 1e-7 at the left end already
		// counts as zero.
		EXPECT_EQ(nearZero.bisection(0, 0.5), 0.0);
		// 4x^2 - 1 is 3 at both ends. Without a change of sign there is no result, although -0.5
		// and 0.5 lie inside.
		EXPECT_FALSE(Polynomial::FromLowestFirst({ -1, 0, 4 }).bisection(-1, 1).has_value());
		EXPECT_NEAR(Polynomial::FromLowestFirst({ 5, 2 }).zeroErrorEstimate(0.0005), 10.0, 1e-9);
	}

	TEST(Polynomial, RootsInIntervalOfAConstantIsEmpty)
	{
		EXPECT_TRUE(Polynomial::FromLowestFirst({ 3 }).rootsInInterval(0, 1).empty());
		EXPECT_TRUE(Polynomial{}.rootsInInterval(0, 1).empty());
	}

	TEST(Polynomial, RefineRootFromAFlatStartBisectsItsBracket)
	{
		// x^2 - 4 is flat at 0; the bracket [0, 3] holds the root 2, not 0.
		const Polynomial p = Polynomial::FromLowestFirst({ -4, 0, 1 });
		EXPECT_NEAR(Polynomial::refineRoot(0, p, p.derivative(), 32, 0, 3), 2.0, 1e-12);
		EXPECT_NEAR(Polynomial::refineRoot(2.5, p, p.derivative(), 32, 0, 3), 2.0, 1e-12);
		// With no iterations allowed the start value comes back untouched.
		EXPECT_EQ(Polynomial::refineRoot(2.5, p, p.derivative(), 0, 0, 3), 2.5);
	}
}
