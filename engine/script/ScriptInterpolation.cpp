// Interpolation and smoothing in namespace Math: Lerp over numbers, vectors, colours and shapes,
// InvLerp (the parameter of a value between two), the exponential Damp, LerpAngle, Eerp, and
// SmoothDamp with an optional speed limit. The double and Vec2 forms of SmoothDamp are the engine's
// Math::SmoothDamp; the Vec3 and Vec4 forms take the same steps per component. Every form sets the
// velocity to 0 when it stops at the target, as the engine's do: a time step of 0 would otherwise
// leave it not a number.
#include <angelscript.h>
#include <array>
#include <cmath>
#include <cstring>
#include "geometry/Circle.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Line.hpp"
#include "geometry/Point.hpp"
#include "geometry/Quad.hpp"
#include "geometry/RectF.hpp"
#include "geometry/SmoothDamp.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		/// The script's None_t: one byte that only says "no value".
		struct NoneArgument
		{
			// Takes the place of the fifth SmoothDamp argument in the native call, between
			// smoothTime and deltaTime, so that the arguments line up. Its value is never read.
			uint8 unused;
		};

		// One full turn in radians, the unit LerpAngle therefore expects.
		constexpr double TwoPi = 6.283185307179586;

		/// a + (b - a) * t over every double of a value made of doubles, in field order.
		template <class Value>
		[[nodiscard]]
		Value LerpDoubles(const Value& a, const Value& b, const double t) noexcept
		{
			// The number of doubles comes from the size of the type, and the assertion rejects a
			// size that is not a multiple of a double. A type of four bytes gives N = 0, and 0 is
			// not 4, so it fails to compile; this is why Color has its own function.
			constexpr size_t N = (sizeof(Value) / sizeof(double));
			static_assert((N * sizeof(double)) == sizeof(Value));
			// Copying the bytes into arrays gives indexed access without reinterpreting pointers.
			// It requires a type that may be copied bytewise and holds nothing but doubles, which
			// the assertion alone cannot prove.
			std::array<double, N> from, to;
			std::memcpy(from.data(), &a, sizeof(Value));
			std::memcpy(to.data(), &b, sizeof(Value));

			for (size_t i = 0; i < N; ++i)
			{
				// The array from is overwritten in place, which works because an element depends
				// on its own index only. The parameter t is not clamped: from 2 to 4 with t = 1.5
				// gives 5. Fields are treated as plain numbers, so an HSV hue going from 350 to 10
				// passes through 180 at t = 0.5.
				from[i] = (from[i] + (to[i] - from[i]) * t);
			}

			// Starting from a copy of a avoids the need for a default constructor; the bytes are
			// then replaced completely.
			Value result = a;
			std::memcpy(&result, from.data(), sizeof(Value));
			return result;
		}

		// Computes in double and comes back to a byte. The difference is signed, so falling
		// channels work: 200 to 100 with t = 0.25 gives -25 + 200 = 175.
		[[nodiscard]]
		uint8 LerpChannel(const uint8 a, const uint8 b, const double t) noexcept
		{
			const double value = (static_cast<double>(static_cast<int32>(b) - static_cast<int32>(a)) * t + static_cast<double>(a));
			// Keeps the low eight bits, so a t outside 0 to 1 wraps instead of saturating. From
			// 200 to 250 with t = 2 the value is 300 and the result 44; from 10 to 0 with t = 2 it
			// is -10 and the result 246.
			return static_cast<uint8>(static_cast<uint32>(detail::TruncateToInt32(value)) & 0xFFu);
		}

		[[nodiscard]]
		Color LerpColor(const Color& a, const Color& b, const double t) noexcept
		{
			return Color{ LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t), LerpChannel(a.a, b.a, t) };
		}

		/// (e - s) * u + s with u = (value - a) / (b - a), per component.
		template <class Value>
		[[nodiscard]]
		Value Remap(const double value, const double a, const double b, const Value& s, const Value& e) noexcept
		{
			// The position of value in the range a to b, not clamped, is used as the parameter
			// between s and e. For value 5 in 0 to 10, u is 0.5, which between 100 and 200 gives
			// 150. With a equal to b the division is by zero and no finite result comes out.
			const double u = ((value - a) / (b - a));
			return LerpDoubles(s, e, u);
		}

		/// (b - a) * f + a with f = 1 - exp(-r dt), per component.
		template <class Value>
		[[nodiscard]]
		Value ExponentialDamp(const Value& a, const Value& b, const double r, const double dt) noexcept
		{
			// The share of the way covered depends on elapsed time and not on the number of steps.
			// With r = 2, one step of 0.5 leaves exp(-1), about 0.368, of the distance; two steps
			// of 0.25 leave 0.607 squared, the same. A dt of 0 returns a.
			return LerpDoubles(a, b, (1.0 - std::exp(-r * dt)));
		}

		/// SmoothDamp of a vector of N doubles: the engine's steps per component, the speed limit
		/// applied to the length of the whole change.
		template <class Vector>
		[[nodiscard]]
		Vector SmoothDampVector(const Vector& fromValue, const Vector& toValue, Vector& velocityValue, const double smoothTime, const Optional<double>& maxSpeed, const double deltaTime)
		{
			constexpr size_t N = (sizeof(Vector) / sizeof(double));
			std::array<double, N> from, to, velocity, change, temp, result;
			std::memcpy(from.data(), &fromValue, sizeof(Vector));
			std::memcpy(to.data(), &toValue, sizeof(Vector));
			std::memcpy(velocity.data(), &velocityValue, sizeof(Vector));

			// A shorter smoothTime gives a larger omega and a faster approach. The division
			// requires a smoothTime other than 0.
			const double omega = (2.0 / smoothTime);
			const double x = (omega * deltaTime);
			const double k = (1.0 / (x * 0.48 * x + (x + 1.0) + x * 0.235 * x * x));

			for (size_t i = 0; i < N; ++i)
			{
				// Points from the target back to the start, which is why the target is later
				// recovered as from minus change.
				change[i] = (from[i] - to[i]);
			}

			if (maxSpeed)
			{
				// The speed limit becomes a limit on distance: the longest change that smoothTime
				// allows at maxSpeed.
				const double maxChange = (smoothTime * *maxSpeed);
				double lengthSq = 0.0;

				for (size_t i = 0; i < N; ++i)
				{
					lengthSq += (change[i] * change[i]);
				}

				const double length = std::sqrt(lengthSq);

				// Scaling the whole vector by one factor keeps its direction, where a limit per
				// component would bend the path. A change of (6, 8, 0) has length 10; with
				// maxChange 5 the factor is 0.5 and (3, 4, 0) remains. For limits of 0 or more, a
				// zero length never gets here, so the division below has a nonzero divisor.
				if (length > maxChange)
				{
					const double f = (maxChange / length);

					for (size_t i = 0; i < N; ++i)
					{
						change[i] *= f;
					}
				}
			}

			double overshoot = 0.0;

			for (size_t i = 0; i < N; ++i)
			{
				// The step must use the old velocity, so temp is computed before velocity is
				// replaced. From 10 to 0 at rest, with omega 10, deltaTime 0.02 and k 0.819, temp
				// is 2, the new velocity about -16.4 and the result about 9.83.
				temp[i] = ((velocity[i] + change[i] * omega) * deltaTime);
				velocity[i] = ((velocity[i] - temp[i] * omega) * k);
				// The term from minus change is the target actually steered for. It equals to
				// unless the speed limit shortened the change, in which case it lies nearer to the
				// start.
				result[i] = ((temp[i] + change[i]) * k + (from[i] - change[i]));
			}

			for (size_t i = 0; i < N; ++i)
			{
				// Sums to the dot product of the way to the target and the way from the target to
				// the result. Going from 0 to 10, a result of 11 gives 10 * 1 = 10 and has passed
				// the target; a result of 9 gives -10. The real target is used here, not the
				// shortened one.
				overshoot += ((to[i] - from[i]) * (result[i] - to[i]));
			}

			if (overshoot > 0.0)
			{
				// All components jump to the target together, even those that had not passed it,
				// and the next call starts from rest.
				result = to;
				velocity.fill(0.0);
			}

			Vector out = fromValue;
			std::memcpy(&out, result.data(), sizeof(Vector));
			// The velocity is state between frames: the caller must keep the variable and pass it
			// again next time. It is written last, after the loops have finished with their
			// copies.
			std::memcpy(&velocityValue, velocity.data(), sizeof(Vector));
			return out;
		}
	}

	void RegisterInterpolation(asIScriptEngine* engine)
	{
		// The declarations up to the reset at the end land in the script namespace Math.
		engine->SetDefaultNamespace("Math");
		// Global functions have no object, hence plain asCALL_CDECL. The + before a lambda turns
		// it into an ordinary function pointer, which works only as long as the lambda captures
		// nothing.
		const auto function = [engine](const char* declaration, const asSFuncPtr& pointer)
			{
				engine->RegisterGlobalFunction(declaration, pointer, asCALL_CDECL);
			};

		// With t = 1 the result equals b only up to rounding, because b is rebuilt from a and the
		// difference.
		function("double Lerp(double, double, double)", asFunctionPtr(+[](const double a, const double b, const double t) noexcept { return (a + (b - a) * t); }));
		function("Vec2 Lerp(const Vec2& in, const Vec2& in, double)", asFunctionPtr(+[](const Vec2& a, const Vec2& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Vec3 Lerp(const Vec3& in, const Vec3& in, double)", asFunctionPtr(+[](const Vec3& a, const Vec3& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Vec4 Lerp(const Vec4& in, const Vec4& in, double)", asFunctionPtr(+[](const Vec4& a, const Vec4& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		// Color goes through the byte channels, so its fractions are cut off and values out of
		// range wrap, unlike ColorF in the next registration.
		function("Color Lerp(const Color& in, const Color& in, double)", asFUNCTION(LerpColor));
		function("ColorF Lerp(const ColorF& in, const ColorF& in, double)", asFunctionPtr(+[](const ColorF& a, const ColorF& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("HSV Lerp(const HSV& in, const HSV& in, double)", asFunctionPtr(+[](const HSV& a, const HSV& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Line Lerp(const Line& in, const Line& in, double)", asFunctionPtr(+[](const Line& a, const Line& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("RectF Lerp(const RectF& in, const RectF& in, double)", asFunctionPtr(+[](const RectF& a, const RectF& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Circle Lerp(const Circle& in, const Circle& in, double)", asFunctionPtr(+[](const Circle& a, const Circle& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Ellipse Lerp(const Ellipse& in, const Ellipse& in, double)", asFunctionPtr(+[](const Ellipse& a, const Ellipse& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Triangle Lerp(const Triangle& in, const Triangle& in, double)", asFunctionPtr(+[](const Triangle& a, const Triangle& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		function("Quad Lerp(const Quad& in, const Quad& in, double)", asFunctionPtr(+[](const Quad& a, const Quad& b, const double t) noexcept { return LerpDoubles(a, b, t); }));
		// The value comes last here but first in the five-argument Damp below. InvLerp(10, 20, 15)
		// gives 0.5, values outside the range give results below 0 or above 1, and a must differ
		// from b.
		function("double InvLerp(double, double, double)", asFunctionPtr(+[](const double a, const double b, const double value) noexcept { return ((value - a) / (b - a)); }));
		// The form with five arguments is a linear mapping of value from the range a to b onto s
		// to e, the scalar counterpart of Remap. The number of arguments separates it from the
		// exponential forms with four, registered further down.
		function("double Damp(double value, double a, double b, const double& in, const double& in)", asFunctionPtr(+[](const double value, const double a, const double b, const double& s, const double& e) noexcept
			{
				return ((e - s) * ((value - a) / (b - a)) + s);
			}));
		function("Vec2 Damp(double value, double a, double b, const Vec2& in, const Vec2& in)", asFunctionPtr(+[](const double value, const double a, const double b, const Vec2& s, const Vec2& e) noexcept
			{
				return Remap(value, a, b, s, e);
			}));
		function("Vec3 Damp(double value, double a, double b, const Vec3& in, const Vec3& in)", asFunctionPtr(+[](const double value, const double a, const double b, const Vec3& s, const Vec3& e) noexcept
			{
				return Remap(value, a, b, s, e);
			}));
		function("Vec4 Damp(double value, double a, double b, const Vec4& in, const Vec4& in)", asFunctionPtr(+[](const double value, const double a, const double b, const Vec4& s, const Vec4& e) noexcept
			{
				return Remap(value, a, b, s, e);
			}));
		function("double LerpAngle(double, double, double)", asFunctionPtr(+[](const double from, const double to, const double t) noexcept
			{
				// The remainder d may still be the long way round. Doubling it, taking the
				// remainder again and subtracting d gives the short way: for d = 3 pi / 2 the
				// doubled remainder is pi, and pi - 3 pi / 2 = -pi / 2. A difference of exactly pi
				// turns by -pi. The result is not brought back into one turn.
				const double d = std::fmod((to - from), TwoPi);
				return ((std::fmod((d + d), TwoPi) - d) * t + from);
			}));
		// Interpolates by ratio and not by difference: from 1 to 100 with t = 0.5 gives 10. The
		// value a must not be 0, and for a fractional t both ends need the same sign, since a
		// negative ratio has no real power.
		function("double Eerp(double, double, double)", asFunctionPtr(+[](const double a, const double b, const double t) noexcept { return (std::pow((b / a), t) * a); }));
		function("double Damp(double, double, double, double)", asFunctionPtr(+[](const double a, const double b, const double r, const double dt) noexcept
			{
				return ((b - a) * (1.0 - std::exp(-r * dt)) + a);
			}));
		function("Vec2 Damp(const Vec2& in, const Vec2& in, double, double)", asFunctionPtr(+[](const Vec2& a, const Vec2& b, const double r, const double dt) noexcept { return ExponentialDamp(a, b, r, dt); }));
		function("Vec3 Damp(const Vec3& in, const Vec3& in, double, double)", asFunctionPtr(+[](const Vec3& a, const Vec3& b, const double r, const double dt) noexcept { return ExponentialDamp(a, b, r, dt); }));
		function("Vec4 Damp(const Vec4& in, const Vec4& in, double, double)", asFunctionPtr(+[](const Vec4& a, const Vec4& b, const double r, const double dt) noexcept { return ExponentialDamp(a, b, r, dt); }));

		// The type of the fifth argument selects the overload: None_t means no speed limit, and
		// the lambda passes none on instead of the argument. The default deltaTime is an
		// expression evaluated in the script at the call, so it is the step of the current frame.
		function("double SmoothDamp(double from, double to, double& inout velocity, double smoothTime, None_t = unspecified, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const double from, const double to, double& velocity, const double smoothTime, const NoneArgument, const double deltaTime)
			{
				return Math::SmoothDamp(from, to, velocity, smoothTime, none, deltaTime);
			}));
		// Here maxSpeed has no default, so a call with four arguments always resolves to the
		// None_t form.
		function("double SmoothDamp(double from, double to, double& inout velocity, double smoothTime, double maxSpeed, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const double from, const double to, double& velocity, const double smoothTime, const double maxSpeed, const double deltaTime)
			{
				return Math::SmoothDamp(from, to, velocity, smoothTime, maxSpeed, deltaTime);
			}));
		function("Vec2 SmoothDamp(const Vec2& in from, const Vec2& in to, Vec2& inout velocity, double smoothTime, None_t = unspecified, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const Vec2& from, const Vec2& to, Vec2& velocity, const double smoothTime, const NoneArgument, const double deltaTime)
			{
				return Math::SmoothDamp(from, to, velocity, smoothTime, none, deltaTime);
			}));
		function("Vec2 SmoothDamp(const Vec2& in from, const Vec2& in to, Vec2& inout velocity, double smoothTime, double maxSpeed, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const Vec2& from, const Vec2& to, Vec2& velocity, const double smoothTime, const double maxSpeed, const double deltaTime)
			{
				return Math::SmoothDamp(from, to, velocity, smoothTime, maxSpeed, deltaTime);
			}));
		// The velocity is declared inout, so the function writes through to the script's own
		// variable; SmoothDampVector relies on that to carry it to the next frame.
		function("Vec3 SmoothDamp(const Vec3& in from, const Vec3& in to, Vec3& inout velocity, double smoothTime, None_t = unspecified, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const Vec3& from, const Vec3& to, Vec3& velocity, const double smoothTime, const NoneArgument, const double deltaTime)
			{
				return SmoothDampVector(from, to, velocity, smoothTime, none, deltaTime);
			}));
		function("Vec3 SmoothDamp(const Vec3& in from, const Vec3& in to, Vec3& inout velocity, double smoothTime, double maxSpeed, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const Vec3& from, const Vec3& to, Vec3& velocity, const double smoothTime, const double maxSpeed, const double deltaTime)
			{
				// The plain number becomes a filled Optional, which switches on the length limit
				// over the three components together.
				return SmoothDampVector(from, to, velocity, smoothTime, maxSpeed, deltaTime);
			}));
		function("Vec4 SmoothDamp(const Vec4& in from, const Vec4& in to, Vec4& inout velocity, double smoothTime, None_t = unspecified, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const Vec4& from, const Vec4& to, Vec4& velocity, const double smoothTime, const NoneArgument, const double deltaTime)
			{
				return SmoothDampVector(from, to, velocity, smoothTime, none, deltaTime);
			}));
		function("Vec4 SmoothDamp(const Vec4& in from, const Vec4& in to, Vec4& inout velocity, double smoothTime, double maxSpeed, double deltaTime = Scene::DeltaTime())", asFunctionPtr(+[](const Vec4& from, const Vec4& to, Vec4& velocity, const double smoothTime, const double maxSpeed, const double deltaTime)
			{
				// All four components count toward the limited length, so a large change in one of
				// them also slows the other three.
				return SmoothDampVector(from, to, velocity, smoothTime, maxSpeed, deltaTime);
			}));

		engine->SetDefaultNamespace("");
	}
}
