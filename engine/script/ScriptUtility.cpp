// Max, Min, Clamp and their kin over every primitive number type, std::swap, the float tests and
// the bit casts. Integer results wrap in the declared width: the arithmetic runs in the unsigned
// type of that width, where wrapping is defined.
#include <angelscript.h>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include "script/detail/ScriptMath.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		template <class Type>
		[[nodiscard]]
		Type Max(const Type a, const Type b) noexcept { return (a < b) ? b : a; }

		template <class Type>
		[[nodiscard]]
		Type Min(const Type a, const Type b) noexcept { return (b < a) ? b : a; }

		// The lower bound is tested first, so with lo > hi every value below lo gives lo and every
		// other value hi.
		template <class Type>
		[[nodiscard]]
		Type Clamp(const Type v, const Type lo, const Type hi) noexcept
		{
			if (v < lo)
			{
				return lo;
			}

			return (hi < v) ? hi : v;
		}

		template <class Type>
		[[nodiscard]]
		bool InRange(const Type v, const Type lo, const Type hi) noexcept { return ((lo <= v) && (v <= hi)); }

		template <class Type>
		[[nodiscard]]
		bool InOpenRange(const Type v, const Type lo, const Type hi) noexcept { return ((lo < v) && (v < hi)); }

		template <class Type>
		[[nodiscard]]
		Type Wrap(const std::make_unsigned_t<Type> value) noexcept { return static_cast<Type>(value); }

		// The smallest value of a signed type maps to itself.
		template <class Type>
		[[nodiscard]]
		Type Abs(const Type x) noexcept
		{
			using Unsigned = std::make_unsigned_t<Type>;
			return (x < 0) ? Wrap<Type>(static_cast<Unsigned>(Unsigned{ 0 } - static_cast<Unsigned>(x))) : x;
		}

		// b - a when a <= b, else a - b, wrapping in the declared width.
		template <class Type>
		[[nodiscard]]
		Type AbsDiff(const Type a, const Type b) noexcept
		{
			using Unsigned = std::make_unsigned_t<Type>;
			const Unsigned ua = static_cast<Unsigned>(a);
			const Unsigned ub = static_cast<Unsigned>(b);
			return (a <= b) ? Wrap<Type>(static_cast<Unsigned>(ub - ua)) : Wrap<Type>(static_cast<Unsigned>(ua - ub));
		}

		template <class Type>
		[[nodiscard]]
		bool IsOdd(const Type x) noexcept { return ((static_cast<std::make_unsigned_t<Type>>(x) & 1u) != 0); }

		template <class Type>
		[[nodiscard]]
		bool IsEven(const Type x) noexcept { return ((static_cast<std::make_unsigned_t<Type>>(x) & 1u) == 0); }

		template <class Type>
		void Swap(Type& a, Type& b) noexcept { std::swap(a, b); }

		template <class Type>
		[[nodiscard]]
		bool IsNaN(const Type x) noexcept { return (x != x); }

		template <class Type>
		[[nodiscard]]
		bool IsFinite(const Type x) noexcept { return std::isfinite(x); }

		template <class Type>
		[[nodiscard]]
		bool IsInfinity(const Type x) noexcept { return (std::abs(x) >= std::numeric_limits<Type>::infinity()); }

		[[nodiscard]]
		uint32 AsUint32(const float x) noexcept { return std::bit_cast<uint32>(x); }

		[[nodiscard]]
		uint64 AsUint64(const double x) noexcept { return std::bit_cast<uint64>(x); }

		template <class Type> inline constexpr const char* ScriptName = nullptr;
		template <> inline constexpr const char* ScriptName<uint8> = "uint8";
		template <> inline constexpr const char* ScriptName<uint16> = "uint16";
		template <> inline constexpr const char* ScriptName<uint32> = "uint32";
		template <> inline constexpr const char* ScriptName<uint64> = "uint64";
		template <> inline constexpr const char* ScriptName<int8> = "int8";
		template <> inline constexpr const char* ScriptName<int16> = "int16";
		template <> inline constexpr const char* ScriptName<int32> = "int32";
		template <> inline constexpr const char* ScriptName<int64> = "int64";
		template <> inline constexpr const char* ScriptName<float> = "float";
		template <> inline constexpr const char* ScriptName<double> = "double";

		/// Registers pattern once for each of Types, in their order, with every 'T' of it replaced
		/// by the script name of the type and bound to what pick gives for that type. Each type
		/// has a function of its own: the script engine hands a narrow integer over in a register
		/// whose upper bits are not defined.
		template <class... Types, class Pick>
		void RegisterEach(asIScriptEngine* engine, const char* pattern, Pick pick)
		{
			const auto registerOne = [&]<class Type>()
			{
				std::string declaration;

				for (const char* p = pattern; *p; ++p)
				{
					if (*p == 'T')
					{
						declaration += ScriptName<Type>;
					}
					else
					{
						declaration += *p;
					}
				}

				engine->RegisterGlobalFunction(declaration.c_str(), asFUNCTION((pick.template operator()<Type>())), asCALL_CDECL);
			};

			(registerOne.template operator()<Types>(), ...);
		}

		template <class Pick>
		void RegisterOverTen(asIScriptEngine* engine, const char* pattern, Pick pick)
		{
			RegisterEach<uint8, uint16, uint32, uint64, int8, int16, int32, int64, float, double>(engine, pattern, pick);
		}

		template <class Pick>
		void RegisterOverIntegers(asIScriptEngine* engine, const char* pattern, Pick pick)
		{
			RegisterEach<uint8, uint16, uint32, uint64, int8, int16, int32, int64>(engine, pattern, pick);
		}
	}

	void RegisterUtility(asIScriptEngine* engine)
	{
		RegisterOverTen(engine, "T Max(T, T)", []<class Type>() { return &Max<Type>; });
		RegisterOverTen(engine, "T Min(T, T)", []<class Type>() { return &Min<Type>; });
		RegisterOverTen(engine, "T Clamp(T, T, T)", []<class Type>() { return &Clamp<Type>; });
		RegisterOverTen(engine, "bool InRange(T, T, T)", []<class Type>() { return &InRange<Type>; });
		RegisterOverTen(engine, "bool InOpenRange(T, T, T)", []<class Type>() { return &InOpenRange<Type>; });
		RegisterEach<int8, int16, int32, int64, float, double>(engine, "T Abs(T)", []<class Type>()
		{
			if constexpr (std::is_floating_point_v<Type>)
			{
				return &detail::ScriptAbsFloat<Type>;
			}
			else
			{
				return &Abs<Type>;
			}
		});
		RegisterOverTen(engine, "T AbsDiff(T, T)", []<class Type>()
		{
			if constexpr (std::is_floating_point_v<Type>)
			{
				return &detail::ScriptAbsDiffFloat<Type>;
			}
			else
			{
				return &AbsDiff<Type>;
			}
		});
		RegisterOverIntegers(engine, "bool IsOdd(T)", []<class Type>() { return &IsOdd<Type>; });
		RegisterOverIntegers(engine, "bool IsEven(T)", []<class Type>() { return &IsEven<Type>; });

		engine->SetDefaultNamespace("std");
		RegisterOverTen(engine, "void swap(T&, T&)", []<class Type>() { return &Swap<Type>; });
		engine->SetDefaultNamespace("");
	}

	void RegisterFloatTests(asIScriptEngine* engine)
	{
		engine->RegisterGlobalFunction("bool IsNaN(float)", asFUNCTION(IsNaN<float>), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsNaN(double)", asFUNCTION(IsNaN<double>), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsFinite(float)", asFUNCTION(IsFinite<float>), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsFinite(double)", asFUNCTION(IsFinite<double>), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsInfinity(float)", asFUNCTION(IsInfinity<float>), asCALL_CDECL);
		engine->RegisterGlobalFunction("bool IsInfinity(double)", asFUNCTION(IsInfinity<double>), asCALL_CDECL);
	}

	void RegisterBitCast(asIScriptEngine* engine)
	{
		engine->RegisterGlobalFunction("uint32 AsUint32(float)", asFUNCTION(AsUint32), asCALL_CDECL);
		engine->RegisterGlobalFunction("uint64 AsUint64(double)", asFUNCTION(AsUint64), asCALL_CDECL);
	}
}
