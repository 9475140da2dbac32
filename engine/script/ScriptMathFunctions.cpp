// The Math constants, the angle multipliers (_pi, _deg, ...) and the scalar functions of the
// namespace Math. Each constant is stored with its exact bits, the two NaN constants with their
// payloads, so that scripts read the same values as the engine.
#include <angelscript.h>
#include <bit>
#include <cmath>
#include "script/detail/ScriptMath.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		namespace Constants
		{
			// std::bit_cast turns the bit pattern into the value at compile time, with no decimal
			// conversion in between. The multiples of pi by powers of two share the mantissa and
			// differ in the exponent alone: 0x3F490FDB, 0x3FC90FDB, 0x40490FDB and 0x40C90FDB are
			// a quarter, a half, one and two pi.
			constexpr float PiF = std::bit_cast<float>(0x40490FDBu);
			constexpr double Pi = std::bit_cast<double>(0x400921FB54442D18ull);
			constexpr float QuarterPiF = std::bit_cast<float>(0x3F490FDBu);
			constexpr double QuarterPi = std::bit_cast<double>(0x3FE921FB54442D18ull);
			constexpr float OneThirdPiF = std::bit_cast<float>(0x3F860A92u);
			constexpr double OneThirdPi = std::bit_cast<double>(0x3FF0C152382D7366ull);
			constexpr float HalfPiF = std::bit_cast<float>(0x3FC90FDBu);
			constexpr double HalfPi = std::bit_cast<double>(0x3FF921FB54442D18ull);
			constexpr float TwoPiF = std::bit_cast<float>(0x40C90FDBu);
			constexpr double TwoPi = std::bit_cast<double>(0x401921FB54442D18ull);
			constexpr float TauF = TwoPiF;
			constexpr double Tau = TwoPi;
			constexpr float InvTwoPiF = std::bit_cast<float>(0x3E22F983u);
			constexpr double InvTwoPi = std::bit_cast<double>(0x3FC45F306DC9C883ull);
			constexpr float InvPiF = std::bit_cast<float>(0x3EA2F983u);
			constexpr double InvPi = std::bit_cast<double>(0x3FD45F306DC9C883ull);
			constexpr float InvSqrtPiF = std::bit_cast<float>(0x3F106EBBu);
			constexpr double InvSqrtPi = std::bit_cast<double>(0x3FE20DD750429B6Dull);
			constexpr double E = std::bit_cast<double>(0x4005BF0A8B145769ull);
			constexpr double Log2E = std::bit_cast<double>(0x3FF71547652B82FEull);
			constexpr double Log10E = std::bit_cast<double>(0x3FDBCB7B1526E50Eull);
			constexpr double Ln2 = std::bit_cast<double>(0x3FE62E42FEFA39EFull);
			constexpr double Ln10 = std::bit_cast<double>(0x40026BB1BBB55516ull);
			constexpr double Sqrt2 = std::bit_cast<double>(0x3FF6A09E667F3BCDull);
			constexpr double Sqrt3 = std::bit_cast<double>(0x3FFBB67AE8584CAAull);
			constexpr double InvSqrt2 = std::bit_cast<double>(0x3FE6A09E667F3BCDull);
			constexpr double InvSqrt3 = std::bit_cast<double>(0x3FE279A74590331Cull);
			constexpr double EGamma = std::bit_cast<double>(0x3FE2788CFC6FB619ull);
			constexpr double Phi = std::bit_cast<double>(0x3FF9E3779B97F4A8ull);
			// A quiet NaN without payload: the exponent is all ones and the top mantissa bit is
			// set. NaNF keeps that bit and adds a payload of 1. As a NaN it compares unequal even
			// to itself.
			constexpr float QNaNF = std::bit_cast<float>(0x7FC00000u);
			constexpr double QNaN = std::bit_cast<double>(0x7FF8000000000000ull);
			constexpr float NaNF = std::bit_cast<float>(0x7FC00001u);
			// Unlike in NaNF, the top mantissa bit is clear here, which marks a signalling NaN on
			// the usual platforms; arithmetic on it yields a quiet NaN with different bits.
			constexpr double NaN = std::bit_cast<double>(0x7FF0000000000001ull);
			constexpr float InfF = std::bit_cast<float>(0x7F800000u);
			constexpr double Inf = std::bit_cast<double>(0x7FF0000000000000ull);
		}

		// ---- Multipliers ------------------------------------------------------------------------

		double TimesPi(const double x) noexcept { return (x * 3.141592653589793); }

		double TimesTau(const double x) noexcept { return (x * 6.283185307179586); }

		double TimesDegree(const double x) noexcept { return (x * 0.017453292519943295); }

		// The product is formed in float and widened on return, so the result differs from that of
		// TimesPi: _piF(1) gives 3.1415927410125732, _pi(1) gives 3.141592653589793. Multiplying
		// in double here would change what scripts get.
		double TimesPiF(const double x) noexcept { return (static_cast<float>(x) * Constants::PiF); }

		double TimesTauF(const double x) noexcept { return (static_cast<float>(x) * Constants::TwoPiF); }

		double TimesDegreeF(const double x) noexcept { return (static_cast<float>(x) * std::bit_cast<float>(0x3C8EFA35u)); }

		// ---- Math ---------------------------------------------------------------------------------

		double Fmod(const double x, const double y) noexcept { return std::fmod(x, y); }

		// Measures from the integer at or below x, so a negative number gives a positive fraction:
		// -1.25 gives -1.25 - (-2) = 0.75, where Modf gives -0.25. An infinity gives NaN.
		double Fraction(const double x) noexcept { return (x - std::floor(x)); }

		// std::frexp writes an int but scripts pass a double, so the exponent goes through a
		// local. 8 gives 0.5 and exponent 4, as 0.5 * 2^4 = 8; 0 gives 0 and 0.
		double Frexp(const double x, double& exponent) noexcept
		{
			int e = 0;
			const double mantissa = std::frexp(x, &e);
			exponent = e;
			return mantissa;
		}

		// The exponent is a double, so fractions count too: Ldexp(3, 0.5) is about 4.243. The
		// power is formed before x is applied, and from 1024 on it is infinite.
		double Ldexp(const double x, const double exponent) noexcept { return (x * std::pow(2.0, exponent)); }

		double Log(const double x) noexcept { return std::log(x); }

		double Log2(const double x) noexcept { return std::log2(x); }

		double Log10(const double x) noexcept { return std::log10(x); }

		// Both parts take the sign of x: -1.25 gives -0.25 and stores -1 in integral.
		double Modf(const double x, double& integral) noexcept { return std::modf(x, &integral); }

		double Pow(const double x, const double y) noexcept { return std::pow(x, y); }

		// Zero, negative zero and NaN fail both comparisons and give 0.
		int32 Sign(const double x) noexcept { return (x < 0.0) ? -1 : (0.0 < x) ? 1 : 0; }

		double ToDegrees(const double x) noexcept { return (x * 57.29577951308232); }

		// A narrow integer is taken as the whole register and narrowed here: the script engine
		// leaves the register's upper bits as they are, and some compilers' callees trust them.
		int32 AbsInt8(const int32 raw) noexcept { const int8 x = static_cast<int8>(raw); return (x < 0) ? -int32{ x } : int32{ x }; }

		// The result is wider than the input, so -32768 gives 32768 without overflow. A raw value
		// of 0x0001FFFF narrows to -1 and gives 1.
		int32 AbsInt16(const int32 raw) noexcept { const int16 x = static_cast<int16>(raw); return (x < 0) ? -int32{ x } : int32{ x }; }

		// The smallest value maps to itself.
		int32 AbsInt32(const int32 x) noexcept { return (x < 0) ? static_cast<int32>(0u - static_cast<uint32>(x)) : x; }

		// The negation runs in unsigned arithmetic, where it wraps; negating the smallest int64 as
		// a signed value would be undefined.
		int64 AbsInt64(const int64 x) noexcept { return (x < 0) ? static_cast<int64>(0ull - static_cast<uint64>(x)) : x; }

		double Exp(const double x) noexcept { return std::exp(x); }

		double Exp2(const double x) noexcept { return std::exp2(x); }

		// 4 gives 0.5, a zero gives infinity with the sign of that zero, and a negative number
		// gives NaN.
		double Rsqrt(const double x) noexcept { return (1.0 / std::sqrt(x)); }

		double Sqrt(const double x) noexcept { return std::sqrt(x); }

		double Ceil(const double x) noexcept { return std::ceil(x); }

		double Floor(const double x) noexcept { return std::floor(x); }

		double Round(const double x) noexcept { return std::round(x); }

		// The upper bound is tested first, unlike the global Clamp.
		double Clamp(const double v, const double lo, const double hi) noexcept
		{
			// The order shows when the bounds are crossed: Clamp(5, 10, 0) stops here with 0,
			// while testing lo first would give 10. A NaN in v fails both tests and is returned.
			if (hi < v)
			{
				return hi;
			}

			return (v < lo) ? lo : v;
		}

		// NaN fails both comparisons and is returned as it is.
		double Saturate(const double x) noexcept { return (x < 0.0) ? 0.0 : (1.0 < x) ? 1.0 : x; }

		double Acos(const double x) noexcept { return std::acos(x); }

		double Asin(const double x) noexcept { return std::asin(x); }

		double Atan(const double x) noexcept { return std::atan(x); }

		double Atan2(const double y, const double x) noexcept { return std::atan2(y, x); }

		double Cos(const double x) noexcept { return std::cos(x); }

		double Cosh(const double x) noexcept { return std::cosh(x); }

		double Sin(const double x) noexcept { return std::sin(x); }

		double Sinh(const double x) noexcept { return std::sinh(x); }

		double Tan(const double x) noexcept { return std::tan(x); }

		double Tanh(const double x) noexcept { return std::tanh(x); }

		double Normalize(const double x) noexcept { return (x == 0.0) ? 0.0 : 1.0; }

		double Smoothstep(const double t) noexcept
		{
			if (t <= 0.0)
			{
				return 0.0;
			}

			if (1.0 <= t)
			{
				return 1.0;
			}

			// The cubic 3t^2 - 2t^3, which meets the two constant branches with zero slope. t =
			// 0.25 gives 2.5 * 0.0625 = 0.15625.
			return ((3.0 - 2.0 * t) * (t * t));
		}

		// For ordinary numbers the two tests leave just lo < x < hi for the division, so hi - lo
		// is positive there. With lo equal to hi the result is a hard step: 0 up to lo, 1 above
		// it. Between 10 and 20, x = 12.5 becomes t = 0.25 and gives 0.15625.
		double SmoothstepBetween(const double lo, const double hi, const double x) noexcept
		{
			if (x <= lo)
			{
				return 0.0;
			}

			if (hi <= x)
			{
				return 1.0;
			}

			return Smoothstep((x - lo) / (hi - lo));
		}

		// Unsigned, because the magnitude of the smallest int64 is 2^63, one more than int64 can
		// hold.
		[[nodiscard]]
		uint64 Magnitude(const int64 x) noexcept
		{
			return (x < 0) ? (0ull - static_cast<uint64>(x)) : static_cast<uint64>(x);
		}

		/// Stein's binary method on the magnitudes.
		[[nodiscard]]
		uint64 BinaryGCD(uint64 a, uint64 b) noexcept
		{
			// The zero cases must leave before the shifts: std::countr_zero of 0 is 64, and
			// shifting a 64-bit value by 64 is undefined. They also give n for 0 and n, and 0 for
			// two zeros.
			if (a == 0)
			{
				return b;
			}

			if (b == 0)
			{
				return a;
			}

			// Counts the factors of two common to both, since the lowest set bit of a | b is the
			// lower of the two lowest bits. For 12 and 18 the OR is 30, so shift is 1, and a
			// becomes 12 >> 2 = 3.
			const int shift = std::countr_zero(a | b);
			a >>= std::countr_zero(a);

			do
			{
				// a is odd, so factors of two in b cannot belong to the remaining gcd and are
				// dropped. b is not zero here: the check above covers the first pass and the loop
				// condition the later ones.
				b >>= std::countr_zero(b);

				// Keeps a the smaller one, so the unsigned subtraction below cannot wrap.
				if (a > b)
				{
					const uint64 t = a;
					a = b;
					b = t;
				}

				// Both are odd here, so the difference is even and the next pass can halve it,
				// unless it is 0. From a = 3 and b = 18, b goes 9, 6, 3, 0 and a stays 3.
				b -= a;
			} while (b != 0);

			// Puts the common factors of two back: 3 << 1 is 6, the gcd of 12 and 18.
			return (a << shift);
		}

		// Signs do not matter: GCD(-12, 18) is 6. A gcd of 2^63, which needs the smallest int64
		// paired with itself or zero, converts back to that negative value.
		int64 GCD(const int64 a, const int64 b) noexcept
		{
			return static_cast<int64>(BinaryGCD(Magnitude(a), Magnitude(b)));
		}

		int64 LCM(const int64 a, const int64 b) noexcept
		{
			// Two zeros would have a gcd of 0 and make the division below divide by zero.
			if ((a == 0) || (b == 0))
			{
				return 0;
			}

			const uint64 ma = Magnitude(a);
			const uint64 mb = Magnitude(b);
			// Dividing first is exact, as the gcd divides ma, and keeps the intermediate value no
			// larger than the result: 12 / 6 * 18 = 36 instead of 216 / 6. A product past 64 bits
			// wraps.
			return static_cast<int64>((ma / BinaryGCD(ma, mb)) * mb);
		}

		// AngelScript keeps the address and reads through it, so the value has to live as long as
		// the engine uses it; the constants above have static storage. The void* parameter drops
		// the type, so the declaration must name the real one: a float property on a double would
		// read four of its eight bytes.
		void RegisterConstant(asIScriptEngine* engine, const char* declaration, const void* value)
		{
			engine->RegisterGlobalProperty(declaration, const_cast<void*>(value));
		}
	}

	void RegisterMathConstants(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Math");
		RegisterConstant(engine, "const float PiF", &Constants::PiF);
		RegisterConstant(engine, "const double Pi", &Constants::Pi);
		RegisterConstant(engine, "const float QuarterPiF", &Constants::QuarterPiF);
		RegisterConstant(engine, "const double QuarterPi", &Constants::QuarterPi);
		RegisterConstant(engine, "const float OneThirdPiF", &Constants::OneThirdPiF);
		RegisterConstant(engine, "const double OneThirdPi", &Constants::OneThirdPi);
		RegisterConstant(engine, "const float HalfPiF", &Constants::HalfPiF);
		RegisterConstant(engine, "const double HalfPi", &Constants::HalfPi);
		RegisterConstant(engine, "const float TwoPiF", &Constants::TwoPiF);
		RegisterConstant(engine, "const double TwoPi", &Constants::TwoPi);
		RegisterConstant(engine, "const float TauF", &Constants::TauF);
		RegisterConstant(engine, "const double Tau", &Constants::Tau);
		RegisterConstant(engine, "const float InvTwoPiF", &Constants::InvTwoPiF);
		RegisterConstant(engine, "const double InvTwoPi", &Constants::InvTwoPi);
		RegisterConstant(engine, "const float InvPiF", &Constants::InvPiF);
		RegisterConstant(engine, "const double InvPi", &Constants::InvPi);
		RegisterConstant(engine, "const float InvSqrtPiF", &Constants::InvSqrtPiF);
		RegisterConstant(engine, "const double InvSqrtPi", &Constants::InvSqrtPi);
		RegisterConstant(engine, "const double E", &Constants::E);
		RegisterConstant(engine, "const double Log2E", &Constants::Log2E);
		RegisterConstant(engine, "const double Log10E", &Constants::Log10E);
		RegisterConstant(engine, "const double Ln2", &Constants::Ln2);
		RegisterConstant(engine, "const double Ln10", &Constants::Ln10);
		RegisterConstant(engine, "const double Sqrt2", &Constants::Sqrt2);
		RegisterConstant(engine, "const double Sqrt3", &Constants::Sqrt3);
		RegisterConstant(engine, "const double InvSqrt2", &Constants::InvSqrt2);
		RegisterConstant(engine, "const double InvSqrt3", &Constants::InvSqrt3);
		RegisterConstant(engine, "const double EGamma", &Constants::EGamma);
		RegisterConstant(engine, "const double Phi", &Constants::Phi);
		RegisterConstant(engine, "const float QNaNF", &Constants::QNaNF);
		RegisterConstant(engine, "const double QNaN", &Constants::QNaN);
		RegisterConstant(engine, "const float NaNF", &Constants::NaNF);
		RegisterConstant(engine, "const double NaN", &Constants::NaN);
		RegisterConstant(engine, "const float InfF", &Constants::InfF);
		RegisterConstant(engine, "const double Inf", &Constants::Inf);
		engine->SetDefaultNamespace("");

		// The multipliers are registered after the Math namespace has ended, so they do not become
		// Math::_pi and the like.
		engine->RegisterGlobalFunction("double _pi(double)", asFUNCTION(TimesPi), asCALL_CDECL);
		engine->RegisterGlobalFunction("double _piF(double)", asFUNCTION(TimesPiF), asCALL_CDECL);
		engine->RegisterGlobalFunction("double _tau(double)", asFUNCTION(TimesTau), asCALL_CDECL);
		engine->RegisterGlobalFunction("double _tauF(double)", asFUNCTION(TimesTauF), asCALL_CDECL);
		engine->RegisterGlobalFunction("double _deg(double)", asFUNCTION(TimesDegree), asCALL_CDECL);
		engine->RegisterGlobalFunction("double _degF(double)", asFUNCTION(TimesDegreeF), asCALL_CDECL);
	}

	// asFUNCTION takes the address of a plain name and cannot choose between C++ overloads, so
	// functions that share a script name have different names here, such as AbsInt8 and AbsInt64
	// for Abs.
	void RegisterMath(asIScriptEngine* engine)
	{
		engine->SetDefaultNamespace("Math");
		engine->RegisterGlobalFunction("double Fmod(double, double)", asFUNCTION(Fmod), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Fraction(double)", asFUNCTION(Fraction), asCALL_CDECL);
		// AngelScript accepts an inout reference to a primitive only with
		// asEP_ALLOW_UNSAFE_REFERENCES enabled, so this line and Modf depend on that engine
		// property being set first.
		engine->RegisterGlobalFunction("double Frexp(double, double& inout)", asFUNCTION(Frexp), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Ldexp(double, double)", asFUNCTION(Ldexp), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Log(double)", asFUNCTION(Log), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Log2(double)", asFUNCTION(Log2), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Log10(double)", asFUNCTION(Log10), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Modf(double, double& inout)", asFUNCTION(Modf), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Pow(double, double)", asFUNCTION(Pow), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 Sign(double)", asFUNCTION(Sign), asCALL_CDECL);
		engine->RegisterGlobalFunction("double ToRadians(double)", asFUNCTION(TimesDegree), asCALL_CDECL);
		engine->RegisterGlobalFunction("double ToDegrees(double)", asFUNCTION(ToDegrees), asCALL_CDECL);
		// The script passes an int8, but the native parameter is an int32, as AbsInt8 narrows the
		// register itself. The int32 result leaves room for 128, the magnitude of -128.
		engine->RegisterGlobalFunction("int32 Abs(int8)", asFUNCTION(AbsInt8), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 Abs(int16)", asFUNCTION(AbsInt16), asCALL_CDECL);
		engine->RegisterGlobalFunction("int32 Abs(int32)", asFUNCTION(AbsInt32), asCALL_CDECL);
		engine->RegisterGlobalFunction("int64 Abs(int64)", asFUNCTION(AbsInt64), asCALL_CDECL);
		engine->RegisterGlobalFunction("float Abs(float)", asFUNCTION(detail::ScriptAbsFloat<float>), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Abs(double)", asFUNCTION(detail::ScriptAbsFloat<double>), asCALL_CDECL);
		engine->RegisterGlobalFunction("double AbsDiff(double, double)", asFUNCTION(detail::ScriptAbsDiffFloat<double>), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Square(double)", asFUNCTION(detail::ScriptSquare), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Exp(double)", asFUNCTION(Exp), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Exp2(double)", asFUNCTION(Exp2), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Rsqrt(double)", asFUNCTION(Rsqrt), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Sqrt(double)", asFUNCTION(Sqrt), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Ceil(double)", asFUNCTION(Ceil), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Floor(double)", asFUNCTION(Floor), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Round(double)", asFUNCTION(Round), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Clamp(double, double, double)", asFUNCTION(Clamp), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Saturate(double)", asFUNCTION(Saturate), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Acos(double)", asFUNCTION(Acos), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Asin(double)", asFUNCTION(Asin), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Atan(double)", asFUNCTION(Atan), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Atan2(double, double)", asFUNCTION(Atan2), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Cos(double)", asFUNCTION(Cos), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Cosh(double)", asFUNCTION(Cosh), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Sin(double)", asFUNCTION(Sin), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Sinh(double)", asFUNCTION(Sinh), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Tan(double)", asFUNCTION(Tan), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Tanh(double)", asFUNCTION(Tanh), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Normalize(double)", asFUNCTION(Normalize), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Smoothstep(double)", asFUNCTION(Smoothstep), asCALL_CDECL);
		engine->RegisterGlobalFunction("double Smoothstep(double, double, double)", asFUNCTION(SmoothstepBetween), asCALL_CDECL);
		engine->RegisterGlobalFunction("int64 GCD(int64, int64)", asFUNCTION(GCD), asCALL_CDECL);
		engine->RegisterGlobalFunction("int64 LCM(int64, int64)", asFUNCTION(LCM), asCALL_CDECL);
		engine->SetDefaultNamespace("");
	}
}
