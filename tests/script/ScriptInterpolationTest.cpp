// Interpolation and smoothing in namespace Math: each form's value against the same arithmetic in
// C++, the colour channels truncated, and SmoothDamp against the engine's, its velocity read back
// through the reference and never left not a number.
#include <angelscript.h>
#include <cmath>
#include "ScriptValueTest.hpp"
#include "geometry/SmoothDamp.hpp"

using namespace AngelScript;

namespace qrv::test
{
	namespace
	{
		using ScriptInterpolation = ScriptValueTest;

		// Written out in full so that the helper below starts from the same double as the script's
		// Math::Pi, as its result is compared exactly.
		constexpr double Pi = 3.141592653589793;

		// LerpAngle(0, 3π/2, 0.5): the short way, -π/4 up to the remainders' rounding.
		double LerpAngleOfThreeQuarterTurn()
		{
			// The turn from 0 to 3π/2 is already below 2π, so d stays 3π/2.
			const double d = std::fmod((3 * Pi / 2), (2 * Pi));
			// Doubling d gives 3π, whose remainder is π; taking away d leaves -π/2, and half of
			// that is -π/4. The order of operations matters, because another arrangement could
			// round differently.
			return ((std::fmod((d + d), (2 * Pi)) - d) * 0.5);
		}

		TEST_F(ScriptInterpolation, EveryFunctionIsRegistered)
		{
			// A declaration the engine rejects is reported as a message, so an empty list means
			// that registration went through without complaint.
			EXPECT_EQ(host.retrieveMessages(), Array<String>{});
			asIScriptEngine* engine = host.getEngine();
			int32 count = 0;

			// The engine lists each overload as a global function of its own, and GetName leaves
			// out the parameters, so overloads of one name are counted separately.
			for (asUINT i = 0; i < engine->GetGlobalFunctionCount(); ++i)
			{
				const asIScriptFunction* function = engine->GetGlobalFunctionByIndex(i);
				const String name = Unicode::Widen(function->GetName());

				if ((String{ Unicode::Widen(function->GetNamespace()) } == U"Math")
					&& ((name == U"Lerp") || (name == U"InvLerp") || (name == U"Damp") || (name == U"LerpAngle") || (name == U"Eerp") || (name == U"SmoothDamp")))
				{
					++count;
				}
			}

			// The total of overloads over the six names; adding or removing one means changing
			// this number.
			EXPECT_EQ(count, 32);
		}

		TEST_F(ScriptInterpolation, LerpAndItsRelatives)
		{
			// The weight is not clamped: Lerp from 10 to 20 at 2.0 gives 30. Damp has two forms.
			// With five arguments it maps a value from one range to another, so 5 in 0 to 10
			// becomes 150 in 100 to 200. With four it covers 1 - exp(-rate * time) of the way:
			// nothing at time 0, and exactly 10 at rate 1000, where the exponential underflows to
			// 0. Eerp interpolates by ratio, so halfway from 1 to 100 is 10.
			expectExactly<double>({
				{ U"return Math::Lerp(10.0, 20.0, 1.0 / 4);", 12.5 },
				{ U"return Math::Lerp(10.0, 20.0, 2.0);", 30.0 },
				{ U"return Math::InvLerp(10, 20, 15);", 0.5 },
				{ U"return Math::Damp(5, 0, 10, 100, 200);", 150.0 },
				{ U"return Math::LerpAngle(0, 3 * Math::Pi / 2, 0.5);", LerpAngleOfThreeQuarterTurn() },
				{ U"return Math::Eerp(1, 100, 0.5);", 10.0 },
				{ U"return Math::Damp(0.0, 10.0, 3.0, 0.0);", 0.0 },
				{ U"return Math::Damp(0.0, 10.0, 1000.0, 1.0);", 10.0 },
				{ U"return Math::Damp(0.0, 10.0, 2.0, 0.5);", (10.0 * (1.0 - std::exp(-1.0))) },
			});

			// An empty range divides 5 by 0, and the bits are those of positive infinity.
			expectExactly<uint64>({
				{ U"return AsUint64(Math::InvLerp(10, 10, 15));", 0x7FF0000000000000u },
			});

			// Channels are truncated, so 127.5 becomes 127, and they wrap beyond a byte: 255 at
			// weight 2.0 is 510, which is stored as 510 - 256 = 254.
			expectExactly<Color>({
				{ U"return Math::Lerp(Color(0, 0, 0, 255), Color(255, 255, 255, 255), 0.5);", Color{ 127, 127, 127, 255 } },
				{ U"return Math::Lerp(Color(0, 0, 0, 0), Color(255, 100, 10, 0), 2.0);", Color{ 254, 200, 20, 0 } },
			});

			expectExactly<Vec2>({
				{ U"return Math::Lerp(Vec2(0, 10), Vec2(10, 20), 0.5);", Vec2{ 5, 15 } },
				{ U"return Math::Damp(5, 0, 10, Vec2(0, 0), Vec2(10, 20));", Vec2{ 5, 10 } },
				{ U"return Math::Damp(Vec2(0, 0), Vec2(10, 20), 1000.0, 1.0);", Vec2{ 10, 20 } },
			});

			expectExactly<Vec3>({
				{ U"return Math::Lerp(Vec3(0, 10, 20), Vec3(10, 20, 30), 0.5);", Vec3{ 5, 15, 25 } },
				{ U"return Math::Damp(5, 0, 10, Vec3(0, 0, 0), Vec3(10, 20, 30));", Vec3{ 5, 10, 15 } },
			});

			// Rate 2.0 over time 0.5 gives the exponent -1, and the same factor scales every
			// component.
			expectExactly<Vec4>({
				{ U"return Math::Lerp(Vec4(0, 0, 0, 0), Vec4(2, 4, 6, 8), 0.5);", Vec4{ 1, 2, 3, 4 } },
				{ U"return Math::Damp(Vec4(0, 0, 0, 0), Vec4(2, 4, 6, 8), 2.0, 0.5);", Vec4{ 2, 4, 6, 8 } * (1.0 - std::exp(-1.0)) },
			});

			expectExactly<ColorF>({
				{ U"return Math::Lerp(ColorF(0, 0, 0, 0), ColorF(1, 1, 1, 1), 0.5);", ColorF{ 0.5, 0.5, 0.5, 0.5 } },
			});

			// The hue is interpolated as a plain number, neither taking the short way round nor
			// wrapping at 360, and the other components may pass 1.
			expectExactly<HSV>({
				{ U"return Math::Lerp(HSV(0, 0, 0, 0), HSV(360, 1, 1, 1), 2);", HSV{ 720, 2, 2, 2 } },
			});

			expectExactly<qrv::Line>({
				{ U"return Math::Lerp(Line(0, 0, 10, 10), Line(10, 10, 20, 20), 0.5);", qrv::Line{ 5, 5, 15, 15 } },
			});

			expectExactly<RectF>({
				{ U"return Math::Lerp(RectF(0, 0, 10, 10), RectF(10, 10, 20, 20), 0.5);", RectF{ 5, 5, 15, 15 } },
			});

			expectExactly<Circle>({
				{ U"return Math::Lerp(Circle(0, 0, 1), Circle(10, 10, 3), 0.5);", Circle{ 5, 5, 2 } },
			});

			expectExactly<Ellipse>({
				{ U"return Math::Lerp(Ellipse(0, 0, 1, 2), Ellipse(10, 10, 3, 4), 0.5);", Ellipse{ 5, 5, 2, 3 } },
			});

			expectExactly<Triangle>({
				{ U"return Math::Lerp(Triangle(0, 0, 2, 0, 0, 2), Triangle(2, 2, 4, 2, 2, 4), 0.5);", Triangle{ 1, 1, 3, 1, 1, 3 } },
			});

			// Both quads are 2 by 2 and only the position differs, so halfway the corners are
			// those of the same square moved to (1, 1).
			expectExactly<Quad>({
				{ U"return Math::Lerp(Quad(RectF(0, 0, 2, 2)), Quad(RectF(2, 2, 2, 2)), 0.5);", Quad{ RectF{ 1, 1, 2, 2 } } },
			});
		}

		// The script writes 0.3 and 0.1 as quotients: its scanner reads some decimal literals apart
		// from C++'s.
		TEST_F(ScriptInterpolation, SmoothDamp)
		{
			// The velocity is both input and output: it must start at 0, as in the scripts, and
			// holds the new velocity after the call.
			double velocity = 0.0;
			const double position = Math::SmoothDamp(0.0, 10.0, velocity, 0.3, none, 0.1);
			double limitedVelocity = 0.0;
			// The fifth argument limits the speed; none in C++ and unspecified in the script leave
			// it unlimited. The quotients 3.0 / 10 and 1.0 / 10 round to the same doubles as 0.3
			// and 0.1 in C++.
			const double limited = Math::SmoothDamp(0.0, 10.0, limitedVelocity, (3.0 / 10), 5.0, (1.0 / 10));
			Vec2 velocity2{ 0, 0 };
			const Vec2 position2 = Math::SmoothDamp(Vec2{ 0, 0 }, Vec2{ 10, 5 }, velocity2, (3.0 / 10), 5.0, (1.0 / 10));

			// A body returns one value, so each call appears twice, once for the position and once
			// for the velocity left in v.
			expectExactly<double>({
				{ U"double v = 0; return Math::SmoothDamp(0.0, 10.0, v, (3.0 / 10), unspecified, (1.0 / 10));", position },
				{ U"double v = 0; Math::SmoothDamp(0.0, 10.0, v, (3.0 / 10), unspecified, (1.0 / 10)); return v;", velocity },
				{ U"double v = 0; return Math::SmoothDamp(0.0, 10.0, v, (3.0 / 10), 5.0, (1.0 / 10));", limited },
				{ U"double v = 0; Math::SmoothDamp(0.0, 10.0, v, (3.0 / 10), 5.0, (1.0 / 10)); return v;", limitedVelocity },
				// At rest on the target with a time step of 0 the velocity is 0, not a number.
				{ U"double v = 0; Math::SmoothDamp(3.0, 3.0, v, (3.0 / 10), unspecified, 0.0); return v;", 0.0 },
				{ U"double v = 0; double x = Math::SmoothDamp(3.0, 3.0, v, (3.0 / 10), unspecified, 0.0); return Math::SmoothDamp(x, 4.0, v, (3.0 / 10), unspecified, (1.0 / 10));", [] {
					// The expected step starts from rest at 3. Had the script's first call left a
					// velocity that is not a number, its second position would not be a number
					// either and could not match.
					double v = 0.0;
					return Math::SmoothDamp(3.0, 4.0, v, 0.3, none, 0.1);
				}() },
			});

			// Fixed numbers pin the engine's own function, since the comparisons above would still
			// pass if script and engine changed together. After 0.1 of time the position is only
			// about 1.45 of 10, because the motion starts from rest.
			EXPECT_NEAR(position, 1.45137, 1e-5);
			EXPECT_NEAR(velocity, 22.79635, 1e-5);

			// The vector scripts return position and velocity in separate runs too, each with a
			// fresh v.
			expectExactly<Vec2>({
				{ U"Vec2 v(0, 0); return Math::SmoothDamp(Vec2(0, 0), Vec2(10, 5), v, (3.0 / 10), 5.0, (1.0 / 10));", position2 },
				{ U"Vec2 v(0, 0); Math::SmoothDamp(Vec2(0, 0), Vec2(10, 5), v, (3.0 / 10), 5.0, (1.0 / 10)); return v;", velocity2 },
			});

			// The Vec3 and Vec4 forms take the Vec2 form's steps per component: with z (and w) at rest
			// they give its x and y.
			expectExactly<bool>({
				{ U"Vec3 v(0, 0, 0); Vec2 u(0, 0); Vec3 p = Math::SmoothDamp(Vec3(0, 0, 0), Vec3(10, 5, 0), v, (3.0 / 10), 5.0, (1.0 / 10)); Vec2 q = Math::SmoothDamp(Vec2(0, 0), Vec2(10, 5), u, (3.0 / 10), 5.0, (1.0 / 10));"
					U" return p.xy() == q && v.xy() == u && p.z == 0 && v.z == 0;", true },
				{ U"Vec4 v(0, 0, 0, 0); Vec2 u(0, 0); Vec4 p = Math::SmoothDamp(Vec4(0, 0, 0, 0), Vec4(10, 5, 0, 0), v, (3.0 / 10), unspecified, (1.0 / 10)); Vec2 q = Math::SmoothDamp(Vec2(0, 0), Vec2(10, 5), u, (3.0 / 10), unspecified, (1.0 / 10));"
					U" return p.xy() == q && v.xy() == u && p.w == 0;", true },
				// Overshooting the target stops on it with the velocity 0.
				{ U"Vec3 v(1000, 0, 0); Vec3 p = Math::SmoothDamp(Vec3(0, 0, 0), Vec3(1, 0, 0), v, (3.0 / 10), unspecified, (1.0 / 10)); return p == Vec3(1, 0, 0) && v == Vec3(0, 0, 0);", true },
			});
		}
	}
}
