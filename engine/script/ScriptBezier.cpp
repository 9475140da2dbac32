// Bezier2 and Bezier3, the quadratic and cubic curves: their control points, evaluation, tangents,
// line strings, bounds, the shape tests and drawing. The two share one registration; Bezier3 tests
// only lines, circles and ellipses. p(i) checks its index as point(i) does.
#include <angelscript.h>
#include <cstddef>
#include <type_traits>
#include "geometry/Bezier2.hpp"
#include "geometry/Bezier3.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Ellipse.hpp"
#include "geometry/Line.hpp"
#include "geometry/LineString.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Triangle.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptShapeBinding.hpp"

using namespace AngelScript;

namespace qrv
{
	// The two messages are explicit specialisations, which C++ requires to be declared before the
	// first use that would instantiate the template for these types. They must therefore stay
	// above RegisterCurve.
	template <> inline constexpr const char* detail::PointReferenceError<Bezier2> = "Bezier2::p() index out of range";
	template <> inline constexpr const char* detail::PointReferenceError<Bezier3> = "Bezier3::p() index out of range";

	namespace
	{
		// One body serves both curves: Curve selects the native code, typeName the script type it
		// is attached to, and the two must belong together. That script type must already be
		// registered. Whatever differs between the curves is chosen at compile time.
		template <class Curve>
		void RegisterCurve(asIScriptEngine* engine, const char* typeName)
		{
			// A compile-time constant, as the if constexpr branches below need one; declared uses
			// it too.
			constexpr bool IsQuadratic = std::is_same_v<Curve, Bezier2>;
			const auto method = [&](const char* declaration, const asSFuncPtr& function)
				{
					engine->RegisterObjectMethod(typeName, declaration, function, asCALL_CDECL_OBJLAST);
				};
			// Needed only where a declaration names the curve's own type, as the draw functions do
			// with their return type. The other declarations are the same text for both curves.
			const auto declared = [&](const char* quadratic, const char* cubic) { return (IsQuadratic ? quadratic : cubic); };

			// Scripts read and write the control points directly in the native object. Taking the
			// offsets from the compiler keeps them right if the layout of the curve changes.
			engine->RegisterObjectProperty(typeName, "Vec2 p0", offsetof(Curve, p0));
			engine->RegisterObjectProperty(typeName, "Vec2 p1", offsetof(Curve, p1));
			engine->RegisterObjectProperty(typeName, "Vec2 p2", offsetof(Curve, p2));

			if constexpr (IsQuadratic)
			{
				// The copy is made by size: three points of 16 bytes are 48 bytes, and the cubic
				// curve with its four points uses the 64-byte version. A field added to a curve
				// would need another size here.
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Bezier2 &in)", asFUNCTION(CopyConstructBytes48), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, const Vec2& in, const Vec2& in)", asFUNCTION(ConstructVec2Triple), asCALL_CDECL_OBJLAST);
			}
			else
			{
				// Only the cubic curve has this point. The branch has to be if constexpr, because
				// a plain if would also compile this line for Bezier2.
				engine->RegisterObjectProperty(typeName, "Vec2 p3", offsetof(Curve, p3));
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Bezier3 &in)", asFUNCTION(CopyConstructBytes64), asCALL_CDECL_OBJLAST);
				engine->RegisterObjectBehaviour(typeName, asBEHAVE_CONSTRUCT, "void f(const Vec2& in, const Vec2& in, const Vec2& in, const Vec2& in)", asFUNCTION(ConstructVec2Quad), asCALL_CDECL_OBJLAST);
			}

			// Both overloads use the same native function. Only the script's const differs: it
			// decides whether p(1) may be assigned to.
			method("Vec2& p(size_t)", asFUNCTION(detail::Vec2ElementRef<Curve>));
			method("const Vec2& p(size_t) const", asFUNCTION(detail::Vec2ElementRef<Curve>));
			// Returns a copy of the point, while p(i) refers into the curve itself. Changing the
			// result of point(1) thus leaves the curve as it was; writing through p(1) moves its
			// control point.
			method("Vec2 point(size_t) const", asFunctionPtr(+[](const size_t i, const Curve& s) { return s.point(i); }));
			method("Vec2 getPos(double) const", asFunctionPtr(+[](const double t, const Curve& s) noexcept { return s.getPos(t); }));
			method("Vec2 getTangent(double) const", asFunctionPtr(+[](const double t, const Curve& s) noexcept { return s.getTangent(t); }));
			// The default quality exists only in the declaration. The script compiler fills it in
			// at the call, so the native function always receives a number.
			method("LineString getLineString(int32 quality = 24) const", asFunctionPtr(+[](const int32 quality, const Curve& s) { return s.getLineString(quality); }));
			method("LineString getLineString(double start, double end, int32 quality = 24) const", asFunctionPtr(+[](const double start, const double end, const int32 quality, const Curve& s)
				{
					return s.getLineString(start, end, quality);
				}));
			method("RectF boundingRect() const", asFunctionPtr(+[](const Curve& s) { return s.boundingRect(); }));
			method("size_t hash() const", asFunctionPtr(+[](const Curve& s) noexcept { return HashBytes(s); }));

			if constexpr (IsQuadratic)
			{
				// The extra parentheses are required: asFUNCTION is a macro, and without them the
				// comma between the template arguments would split this into two macro arguments.
				method("bool intersects(const Point& in) const", asFUNCTION((detail::ShapeIntersectedBy<Bezier2, Point>)));
				method("bool intersects(const Vec2& in) const", asFUNCTION((detail::ShapeIntersectedBy<Bezier2, Vec2>)));
				method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Bezier2, Line>)));
				method("bool intersects(const Rect& in) const", asFUNCTION((detail::ShapeIntersects<Bezier2, Rect>)));
				method("bool intersects(const RectF& in) const", asFUNCTION((detail::ShapeIntersects<Bezier2, RectF>)));
				method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<Bezier2, Circle>)));
				method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Bezier2, Ellipse>)));
				method("bool intersects(const Triangle& in) const", asFUNCTION((detail::ShapeIntersects<Bezier2, Triangle>)));
				method("bool intersects(const Quad& in) const", asFUNCTION((detail::ShapeIntersects<Bezier2, Quad>)));
			}
			else
			{
				method("bool intersects(const Line& in) const", asFUNCTION((detail::ShapeIntersectedBy<Bezier3, Line>)));
				method("bool intersects(const Circle& in) const", asFUNCTION((detail::ShapeIntersects<Bezier3, Circle>)));
				method("bool intersects(const Ellipse& in) const", asFUNCTION((detail::ShapeIntersects<Bezier3, Ellipse>)));
			}

			// Returns a curve reference, so that a script can go on calling methods after drawing.
			// The declared return type has to name the right curve, hence the two texts.
			method(declared("const Bezier2& draw(const ColorF& in = Palette::White, int32 quality = 24) const", "const Bezier3& draw(const ColorF& in = Palette::White, int32 quality = 24) const"),
				asFunctionPtr(+[](const ColorF& color, const int32 quality, const Curve& s) -> const Curve& { return s.draw(color, quality); }));
			method(declared("const Bezier2& draw(double, const ColorF& in = Palette::White, int32 quality = 24) const", "const Bezier3& draw(double, const ColorF& in = Palette::White, int32 quality = 24) const"),
				asFunctionPtr(+[](const double thickness, const ColorF& color, const int32 quality, const Curve& s) -> const Curve& { return s.draw(thickness, color, quality); }));
			method(declared("const Bezier2& draw(const LineStyle& in, double, const ColorF& in = Palette::White, int32 quality = 24) const", "const Bezier3& draw(const LineStyle& in, double, const ColorF& in = Palette::White, int32 quality = 24) const"),
				asFunctionPtr(+[](const LineStyle& style, const double thickness, const ColorF& color, const int32 quality, const Curve& s) -> const Curve& { return s.draw(style, thickness, color, quality); }));
		}
	}

	void RegisterBezier2(asIScriptEngine* engine)
	{
		// The template argument and the name must change together: the offsets and native
		// functions come from the first, the script type they are attached to from the second.
		RegisterCurve<Bezier2>(engine, "Bezier2");
	}

	void RegisterBezier3(asIScriptEngine* engine)
	{
		RegisterCurve<Bezier3>(engine, "Bezier3");
	}
}
