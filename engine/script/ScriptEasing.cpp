// The easing curves, the periodic waves (the time defaults to Scene::Time() at each call) and
// Math::IsPrime. Every Out curve is its In curve mirrored, every InOut curve its In curve on each
// half of the time, so InOutBack and InOutElastic keep the constants of their In curves.
#include <angelscript.h>
#include <cmath>
#include <string>
#include "base/Periodic.hpp"
#include "geometry/Prime.hpp"
#include "script/detail/ScriptMath.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		using Curve = double (*)(double);

		// The factor is half of pi, so t = 1 gives 1 - cos(pi/2) = 1 and t = 0.5 gives about
		// 0.293.
		double EaseInSine(const double t) noexcept { return (1.0 - std::cos(t * 1.5707963267948966)); }

		double EaseInCubic(const double t) noexcept { return (t * t * t); }

		// Squares twice in place of three multiplications: 0.5 becomes 0.25 and then 0.0625.
		double EaseInQuart(const double t) noexcept
		{
			const double t2 = (t * t);
			return (t2 * t2);
		}

		double EaseInQuint(const double t) noexcept
		{
			const double t2 = (t * t);
			return ((t2 * t2) * t);
		}

		// Zero is a case of its own because the formula would give 2^-10, about 0.001, and the
		// curve would not start at 0. At t = 1 it gives 2^0 = 1.
		double EaseInExpo(const double t) noexcept { return (t == 0.0) ? 0.0 : std::exp2((t - 1.0) * 10.0); }

		// Holds for t from -1 to 1, as beyond that the root is of a negative number and the result
		// is NaN. For example, 0.6 gives 1 - 0.8 = 0.2.
		double EaseInCirc(const double t) noexcept { return (1.0 - std::sqrt(1.0 - t * t)); }

		// Falls below zero before it rises: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about
		// -0.088. The two constants differ by 1, so the curve ends at 1.
		double EaseInBack(const double t) noexcept { return ((t * t) * (2.70158 * t - 1.70158)); }

		// Both ends are returned exactly; at t = 0 the formula would leave about -0.0005.
		double EaseInElastic(const double t) noexcept
		{
			if (t == 0.0)
			{
				return 0.0;
			}

			if (t == 1.0)
			{
				return 1.0;
			}

			// A period of 0.3 with the phase shift 0.3 / 2pi * asin(1).
			const double s = (std::asin(1.0) * 0.047746482927568605);
			// The shift s is 0.075, a quarter of the period, so at t = 1 the sine is -1 and the
			// leading minus brings the curve up to 1.
			return (-std::exp2((t - 1.0) * 10.0) * std::sin(((t - 1.0) - s) * 6.283185307179586 / 0.3));
		}

		/// The bounce of the Out curve, in four bands.
		[[nodiscard]]
		double Bounce(const double u) noexcept
		{
			// This is 2.75 squared, so the first band, which ends at 1 / 2.75, reaches exactly 1
			// there apart from rounding.
			constexpr double k = 7.5625;

			if (u < 0.36363636363636365)
			{
				return (k * (u * u));
			}

			// The parabola is centred on 6/11 with its low point at 0.75. At either edge d is
			// 2/11, which adds 0.25, so neighbouring bands meet at 1.
			if (u < 0.7272727272727273)
			{
				const double d = (u - 0.5454545454545454);
				return (k * (d * d) + 0.75);
			}

			// Centred on 9/11 with edges 1/11 away: 0.9375 + 0.0625 is 1 again.
			if (u < 0.9090909090909091)
			{
				const double d = (u - 0.8181818181818182);
				return (k * (d * d) + 0.9375);
			}

			// The last band also takes u = 1, where d is 0.5/11 and the sum is 0.984375 + 0.015625
			// = 1.
			const double d = (u - 0.9545454545454546);
			return (k * (d * d) + 0.984375);
		}

		double EaseInBounce(const double t) noexcept { return (1.0 - Bounce(1.0 - t)); }

		// The curve is a template argument, so each instance is a plain function without captured
		// state, whose address can be registered.
		template <Curve In>
		double EaseOut(const double t) noexcept
		{
			return (1.0 - In(1.0 - t));
		}

		// The second half also takes t = 0.5 and NaN.
		template <Curve In>
		double EaseInOut(const double t) noexcept
		{
			// For the cubic curve, t = 0.25 gives 0.5 * In(0.5) = 0.0625.
			if (t < 0.5)
			{
				return (0.5 * In(t * 2.0));
			}

			// Here u runs from 1 down to 0 as t goes from 0.5 to 1. For the cubic curve, t = 0.75
			// gives u = 0.5 and (1 - 0.125) * 0.5 + 0.5 = 0.9375.
			const double u = (1.0 - (t * 2.0 - 1.0));
			return ((1.0 - In(u)) * 0.5 + 0.5);
		}

		struct NamedCurve
		{
			const char* name;

			Curve in;

			Curve out;

			Curve inOut;
		};

		// Derives the Out and InOut functions from the In curve, so a new family needs just one
		// function and one table row.
		template <Curve In>
		constexpr NamedCurve Family(const char* name) noexcept
		{
			return{ name, In, &EaseOut<In>, &EaseInOut<In> };
		}

		constexpr NamedCurve Curves[] =
		{
			Family<&detail::ScriptIdentity>("Linear"),
			Family<&EaseInSine>("Sine"),
			Family<&detail::ScriptSquare>("Quad"),
			Family<&EaseInCubic>("Cubic"),
			Family<&EaseInQuart>("Quart"),
			Family<&EaseInQuint>("Quint"),
			Family<&EaseInExpo>("Expo"),
			Family<&EaseInCirc>("Circ"),
			Family<&EaseInBack>("Back"),
			Family<&EaseInElastic>("Elastic"),
			Family<&EaseInBounce>("Bounce"),
		};

		// Builds the declaration from its parts: "EaseIn" and "Sine" give "double
		// EaseInSine(double)". The pointer's type must keep matching that text, because the script
		// engine calls it as declared.
		void RegisterCurve(asIScriptEngine* engine, const char* prefix, const char* name, const Curve curve)
		{
			const std::string declaration = (std::string{ "double " } + prefix + name + "(double)");
			engine->RegisterGlobalFunction(declaration.c_str(), asFUNCTION(curve), asCALL_CDECL);
		}
	}

	// Goes through the table once per prefix, giving 33 functions from its 11 rows, in whichever
	// namespace is current.
	void RegisterEasing(asIScriptEngine* engine)
	{
		for (const NamedCurve& curve : Curves)
		{
			RegisterCurve(engine, "EaseIn", curve.name, curve.in);
		}

		for (const NamedCurve& curve : Curves)
		{
			RegisterCurve(engine, "EaseOut", curve.name, curve.out);
		}

		for (const NamedCurve& curve : Curves)
		{
			RegisterCurve(engine, "EaseInOut", curve.name, curve.inOut);
		}
	}

	void RegisterPeriodic(asIScriptEngine* engine)
	{
		using ByDuration = double (*)(const Duration&, double);
		using BySeconds = double (*)(double, double);

		// Each row names the same function twice; the field types pick the Duration overload for
		// one and the double overload for the other.
		struct Wave
		{
			const char* name;

			ByDuration byDuration;

			BySeconds bySeconds;
		};

		static constexpr Wave Waves[] =
		{
			{ "Sine0_1", &Periodic::Sine0_1, &Periodic::Sine0_1 },
			{ "Square0_1", &Periodic::Square0_1, &Periodic::Square0_1 },
			{ "Triangle0_1", &Periodic::Triangle0_1, &Periodic::Triangle0_1 },
			{ "Sawtooth0_1", &Periodic::Sawtooth0_1, &Periodic::Sawtooth0_1 },
			{ "Jump0_1", &Periodic::Jump0_1, &Periodic::Jump0_1 },
			{ "Sine1_1", &Periodic::Sine1_1, &Periodic::Sine1_1 },
			{ "Square1_1", &Periodic::Square1_1, &Periodic::Square1_1 },
			{ "Triangle1_1", &Periodic::Triangle1_1, &Periodic::Triangle1_1 },
			{ "Sawtooth1_1", &Periodic::Sawtooth1_1, &Periodic::Sawtooth1_1 },
			{ "Jump1_1", &Periodic::Jump1_1, &Periodic::Jump1_1 },
		};

		engine->SetDefaultNamespace("Periodic");

		for (const Wave& wave : Waves)
		{
			// The default time is an expression inside the declaration, so Scene::Time must be
			// known to the script engine when a script relies on it. The native function receives
			// both arguments either way.
			const std::string byDuration = (std::string{ "double " } + wave.name + "(const Duration& in, double = Scene::Time())");
			const std::string bySeconds = (std::string{ "double " } + wave.name + "(double, double = Scene::Time())");
			engine->RegisterGlobalFunction(byDuration.c_str(), asFUNCTION(wave.byDuration), asCALL_CDECL);
			engine->RegisterGlobalFunction(bySeconds.c_str(), asFUNCTION(wave.bySeconds), asCALL_CDECL);
		}

		// Without this reset, later registrations would land in the Periodic namespace.
		engine->SetDefaultNamespace("");
	}

	void RegisterIsPrime(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Math");
		engine->RegisterGlobalFunction("bool IsPrime(uint64)", asFUNCTION(Math::IsPrime), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}
