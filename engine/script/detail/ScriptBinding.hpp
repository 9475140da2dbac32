// What every registration family shares. Constructors are free functions taking the declared
// arguments and then the uninitialised storage (asCALL_CDECL_OBJLAST); they write every byte of the
// storage they are given and nothing else. Each construction function depends only on the layout of
// the value, so one serves every type of that layout.
//
// On x86-64 Linux a value of at most 16 bytes travels in integer or in SSE registers by its field
// types: a native function must have exactly the C++ signature of its declaration, and one function
// is never shared between an all-integer and an all-float type. That is why the byte copies of
// 8-byte values exist twice (CopyConstructBytes8 for integers, CopyConstructFloats8 for floats),
// although only pointers reach them.
#pragma once
#include <cstring>
#include "base/Common.hpp"
#include "base/Unicode.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	namespace detail
	{
		template <size_t Size>
		void CopyBytes(const void* source, void* storage) noexcept
		{
			std::memcpy(storage, source, Size);
		}
	}

	// ---- Byte copies (copy constructors of plain values) ----------------------------------------

	inline void CopyConstructBytes4(const void* value, void* storage) noexcept { detail::CopyBytes<4>(value, storage); }
	inline void CopyConstructBytes8(const void* value, void* storage) noexcept { detail::CopyBytes<8>(value, storage); }
	inline void CopyConstructFloats8(const void* value, void* storage) noexcept { detail::CopyBytes<8>(value, storage); }
	inline void CopyConstructBytes12(const void* value, void* storage) noexcept { detail::CopyBytes<12>(value, storage); }
	inline void CopyConstructBytes16(const void* value, void* storage) noexcept { detail::CopyBytes<16>(value, storage); }
	inline void CopyConstructBytes24(const void* value, void* storage) noexcept { detail::CopyBytes<24>(value, storage); }
	inline void CopyConstructBytes32(const void* value, void* storage) noexcept { detail::CopyBytes<32>(value, storage); }
	inline void CopyConstructBytes48(const void* value, void* storage) noexcept { detail::CopyBytes<48>(value, storage); }
	inline void CopyConstructBytes64(const void* value, void* storage) noexcept { detail::CopyBytes<64>(value, storage); }

	// ---- Zero fills (default constructors whose value is all zero bytes) ----------------------

	inline void ZeroConstructBytes1(void* storage) noexcept { std::memset(storage, 0, 1); }
	inline void ZeroConstructBytes4(void* storage) noexcept { std::memset(storage, 0, 4); }
	inline void ZeroConstructBytes12(void* storage) noexcept { std::memset(storage, 0, 12); }
	inline void ZeroConstructBytes16(void* storage) noexcept { std::memset(storage, 0, 16); }

	// ---- Element-wise construction ---------------------------------------------------------------

	inline void ConstructFloatPair(const float a, const float b, void* storage) noexcept
	{
		const float values[2] = { a, b };
		std::memcpy(storage, values, sizeof(values));
	}

	inline void ConstructDoublePair(const double a, const double b, void* storage) noexcept
	{
		const double values[2] = { a, b };
		std::memcpy(storage, values, sizeof(values));
	}

	inline void ConstructDoubleTriple(const double a, const double b, const double c, void* storage) noexcept
	{
		const double values[3] = { a, b, c };
		std::memcpy(storage, values, sizeof(values));
	}

	inline void ConstructDoubleQuad(const double a, const double b, const double c, const double d, void* storage) noexcept
	{
		const double values[4] = { a, b, c, d };
		std::memcpy(storage, values, sizeof(values));
	}

	/// Copies the three leading doubles of value and stores fourth after them.
	inline void ConstructTripleWithDouble(const void* value, const double fourth, void* storage) noexcept
	{
		std::memcpy(storage, value, (3 * sizeof(double)));
		std::memcpy((static_cast<char*>(storage) + 3 * sizeof(double)), &fourth, sizeof(double));
	}

	inline void ConstructVec2Triple(const Vec2& a, const Vec2& b, const Vec2& c, void* storage) noexcept
	{
		const Vec2 values[3] = { a, b, c };
		std::memcpy(storage, values, sizeof(values));
	}

	inline void ConstructVec2Quad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, void* storage) noexcept
	{
		const Vec2 values[4] = { a, b, c, d };
		std::memcpy(storage, values, sizeof(values));
	}

	// ---- The values of four doubles read as two Vec2 (Line: begin, end; RectF: pos, size) ---------

	inline void ConstructVec2DoublePair(const Vec2& a, const double c, const double d, void* storage) noexcept
	{
		ConstructDoubleQuad(a.x, a.y, c, d, storage);
	}

	inline void ConstructDoublePairVec2(const double a, const double b, const Vec2& c, void* storage) noexcept
	{
		ConstructDoubleQuad(a, b, c.x, c.y, storage);
	}

	inline void ConstructVec2Pair(const Vec2& a, const Vec2& b, void* storage) noexcept
	{
		ConstructDoubleQuad(a.x, a.y, b.x, b.y, storage);
	}

	/// Each of the four doubles as (b - a) * t + a, t not clamped. Typed per value (Line, RectF,
	/// Ellipse) since the result is returned by value.
	template <class Value>
	[[nodiscard]]
	Value LerpFourDoubles(const Value& other, const double t, const Value& self) noexcept
	{
		static_assert(sizeof(Value) == (4 * sizeof(double)));
		double a[4];
		double b[4];
		std::memcpy(a, &self, sizeof(a));
		std::memcpy(b, &other, sizeof(b));
		Value result;
		const double values[4] = { ((b[0] - a[0]) * t + a[0]), ((b[1] - a[1]) * t + a[1]), ((b[2] - a[2]) * t + a[2]), ((b[3] - a[3]) * t + a[3]) };
		std::memcpy(&result, values, sizeof(values));
		return result;
	}

	// ---- Members shared by the values of four doubles -------------------------------------------

	/// Stores value as the first 8-byte field of self and returns self (ColorF setR, HSV setH).
	inline void* StoreFirstDouble(void* self, const double value) noexcept
	{
		std::memcpy(self, &value, sizeof(double));
		return self;
	}

	/// Copies 32 bytes over self and returns self (assignment and set of the four-double values).
	inline void* AssignBytes32(const void* value, void* self) noexcept
	{
		std::memmove(self, value, 32);
		return self;
	}

	/// Equality of four doubles, field by field: a NaN equals nothing, +0.0 equals -0.0.
	[[nodiscard]]
	inline bool EqualsDoubleQuad(const void* other, const void* self) noexcept
	{
		double a[4];
		double b[4];
		std::memcpy(a, self, sizeof(a));
		std::memcpy(b, other, sizeof(b));
		return ((a[0] == b[0]) && (a[1] == b[1]) && (a[2] == b[2]) && (a[3] == b[3]));
	}

	/// opMul_r of Float2: both float fields times the scalar.
	[[nodiscard]]
	inline Float2 ScaleFloatPair(const float s, const Float2& value) noexcept
	{
		return Float2{ (value.x * s), (value.y * s) };
	}

	/// hash() of a plain value: the FNV-1a hash of all its bytes as stored.
	template <class Type>
	[[nodiscard]]
	uint64 HashBytes(const Type& value) noexcept
	{
		return FNV1a64(&value, sizeof(Type));
	}
}
