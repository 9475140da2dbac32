// The fixture of the value family tests: tables of script bodies that must give exactly a value.
#pragma once
#include <bit>
#include <initializer_list>
#include <type_traits>
#include "ScriptFixture.hpp"
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Color.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/HSV.hpp"
#include "geometry/Line.hpp"
#include "geometry/Point.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"
#include "geometry/Vector2D.hpp"
#include "geometry/Vector3D.hpp"
#include "geometry/Vector4D.hpp"

namespace qrv::test
{
	// Pairs a C++ type with the name it has in scripts. Being inline, the specialisations may be
	// included by several test files without clashing definitions.
	template <> inline constexpr const char* ScriptTypeName<Color> = "Color";
	template <> inline constexpr const char* ScriptTypeName<ColorF> = "ColorF";
	template <> inline constexpr const char* ScriptTypeName<HSV> = "HSV";
	template <> inline constexpr const char* ScriptTypeName<Point> = "Point";
	template <> inline constexpr const char* ScriptTypeName<Vec2> = "Vec2";
	template <> inline constexpr const char* ScriptTypeName<Float2> = "Float2";
	template <> inline constexpr const char* ScriptTypeName<Vec3> = "Vec3";
	template <> inline constexpr const char* ScriptTypeName<Float3> = "Float3";
	template <> inline constexpr const char* ScriptTypeName<Vec4> = "Vec4";
	template <> inline constexpr const char* ScriptTypeName<Float4> = "Float4";
	template <> inline constexpr const char* ScriptTypeName<Bezier2> = "Bezier2";
	template <> inline constexpr const char* ScriptTypeName<Bezier3> = "Bezier3";
	template <> inline constexpr const char* ScriptTypeName<Line> = "Line";
	template <> inline constexpr const char* ScriptTypeName<Rect> = "Rect";
	template <> inline constexpr const char* ScriptTypeName<RectF> = "RectF";
	template <> inline constexpr const char* ScriptTypeName<Circle> = "Circle";
	template <> inline constexpr const char* ScriptTypeName<Ellipse> = "Ellipse";
	template <> inline constexpr const char* ScriptTypeName<Triangle> = "Triangle";
	template <> inline constexpr const char* ScriptTypeName<Quad> = "Quad";

	// One row of a table. The body is a bare pointer that the row does not own; a string literal
	// outlives any table.
	template <class Type>
	struct ScriptCase
	{
		const char32* body;

		Type expected;
	};

	// Offers one helper for bodies that must give a value and one for bodies that must not build.
	// Both evaluate through eval, so a test only lists its rows.
	class ScriptValueTest : public ScriptTest
	{
	protected:
		/// Every body gives exactly its value: floating values bit for bit (-0.0 is not 0.0, a
		/// NaN must have the expected bits), others by ==.
		template <class Type>
		void expectExactly(std::initializer_list<ScriptCase<Type>> cases)
		{
			for (const ScriptCase<Type>& c : cases)
			{
				const Evaluated<Type> result = eval<Type>(c.body);
				// Without a value, ASSERT returns from this helper before the dereference below.
				// The remaining rows are skipped, but the calling test goes on to its next table.
				ASSERT_TRUE(result.value.has_value()) << String{ c.body } << " " << result.error;

				// 0.0 and -0.0 compare equal but differ in the sign bit, while a NaN is unequal
				// even to itself; comparing integers of the same size settles both. A compound
				// type such as Vec2 takes the other branch.
				if constexpr (std::is_floating_point_v<Type>)
				{
					using Bits = std::conditional_t<(sizeof(Type) == 4), uint32, uint64>;
					EXPECT_EQ(std::bit_cast<Bits>(*result.value), std::bit_cast<Bits>(c.expected))
						<< String{ c.body } << " gave " << *result.value << ", not " << c.expected;
				}
				else
				{
					EXPECT_EQ(*result.value, c.expected) << String{ c.body };
				}
			}
		}

		/// Each body fails to build.
		void expectRefused(std::initializer_list<const char32*> bodies)
		{
			for (const char32* body : bodies)
			{
				// The added return keeps a missing return value from being the reason for the
				// failure, and the line break keeps a trailing // comment in the body from
				// swallowing it.
				const Evaluated<int32> result = eval<int32>(String{ body } + U"\nreturn 0;");
				EXPECT_FALSE(result.value.has_value()) << String{ body };
				EXPECT_TRUE(result.error.includes(U"build failed:")) << String{ body } << " " << result.error;
			}
		}
	};
}
