// Spline2D, a Catmull-Rom curve through points kept as cubic segments: construction from script
// arrays or line strings (open or closed), the per-segment geometry, line strings, buffers and
// drawing. A segment number past the curve raises a script exception (the engine checks it).
#include <angelscript.h>
#include <new>
#include "geometry/LineString.hpp"
#include "geometry/LineStyle.hpp"
#include "geometry/Polygon.hpp"
#include "geometry/RectF.hpp"
#include "geometry/Spline2D.hpp"
#include "script/detail/ScriptRegistration.hpp"
#include "script/detail/ScriptArrayCopy.hpp"

using namespace AngelScript;

namespace qrv
{
	// Registers behaviours and methods on a type that must already exist, as must the types named
	// in the declarations. Spline2D is a value type here: the script engine owns the storage, and
	// these functions only construct and destroy the object inside it.
	void RegisterSpline2D(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "Spline2D";
		// The constructors receive the storage address as their last argument, behind the script's
		// own arguments.
		constexpr auto Construct = asCALL_CDECL_OBJLAST;
		// Methods share that order: each lambda below takes its script arguments first and the
		// spline last. A lambda with the spline in front would read the wrong arguments.
		const auto method = [engine](const char* declaration, const asSFuncPtr& function)
			{
				engine->RegisterObjectMethod(TypeName, declaration, function, asCALL_CDECL_OBJLAST);
			};

		// Placement new builds the object in raw storage. Assigning to *self instead would use an
		// object that does not exist yet.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFunctionPtr(+[](Spline2D* self) noexcept { new (self) Spline2D{}; }), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Spline2D& in)", asFunctionPtr(+[](const Spline2D& other, Spline2D* self) { new (self) Spline2D{ other }; }), Construct);
		// The script array is first turned into a native array of Vec2. The word explicit keeps an
		// array from silently becoming a curve where a Spline2D is expected.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Array<Vec2>& in, double tension = 0.0) explicit", asFunctionPtr(+[](const CScriptArray& points, const double tension, Spline2D* self)
			{
				new (self) Spline2D{ detail::FromScriptArray<Vec2>(points), tension };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const LineString& in, double tension = 0.0) explicit", asFunctionPtr(+[](const LineString& points, const double tension, Spline2D* self)
			{
				new (self) Spline2D{ points, tension };
			}), Construct);
		// The type of the second argument selects the overload: Spline2D(points, 0.5) is the form
		// above with tension 0.5, while Spline2D(points, true) is this one with tension 0.0.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Array<Vec2>& in, bool closeRing, double tension = 0.0) explicit", asFunctionPtr(+[](const CScriptArray& points, const bool closeRing, const double tension, Spline2D* self)
			{
				new (self) Spline2D{ detail::FromScriptArray<Vec2>(points), closeRing, tension };
			}), Construct);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const LineString& in, bool closeRing, double tension = 0.0) explicit", asFunctionPtr(+[](const LineString& points, const bool closeRing, const double tension, Spline2D* self)
			{
				new (self) Spline2D{ points, closeRing, tension };
			}), Construct);
		// Runs the destructor but frees no storage, since the script engine allocated it.
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_DESTRUCT, "void f()", asFunctionPtr(+[](Spline2D* self) noexcept { self->~Spline2D(); }), Construct);

		// Returns the assigned spline itself, so assignments can be chained.
		method("Spline2D& opAssign(const Spline2D& in)", asFunctionPtr(+[](const Spline2D& other, Spline2D& s) -> Spline2D& { return (s = other); }));
		// Where a declaration says size_t, the native side uses uint64, so the width stays fixed.
		method("size_t size() const", asFunctionPtr(+[](const Spline2D& s) noexcept { return static_cast<uint64>(s.size()); }));
		method("bool isEmpty() const", asFunctionPtr(+[](const Spline2D& s) noexcept { return s.isEmpty(); }));
		// Lets a script write "if (spline)", which is true when the curve is not empty.
		method("bool opImplConv() const", asFunctionPtr(+[](const Spline2D& s) noexcept { return (not s.isEmpty()); }));
		method("bool isRing() const", asFunctionPtr(+[](const Spline2D& s) noexcept { return s.isRing(); }));
		method("void clear()", asFunctionPtr(+[](Spline2D& s) noexcept { s.clear(); }));
		// The index goes to the engine unchanged, here and in the methods below; there is no check
		// at this level.
		method("RectF fastBoundingRect(size_t) const", asFunctionPtr(+[](const uint64 i, const Spline2D& s) { return s.fastBoundingRect(i); }));
		method("RectF boundingRect(size_t) const", asFunctionPtr(+[](const uint64 i, const Spline2D& s) { return s.boundingRect(i); }));
		// The second argument is the error bound and not a curve parameter: length(1, 0.5)
		// measures segment 1 as a whole with maxError 0.5.
		method("double length(size_t i, double maxError = 0.01) const", asFunctionPtr(+[](const uint64 i, const double maxError, const Spline2D& s) { return s.length(i, maxError); }));
		// Three or more arguments select a part of the segment: length(1, 0.2, 0.8) measures from
		// t 0.2 to t 0.8 with maxError 0.01.
		method("double length(size_t i, double t0, double t1, double maxError = 0.01) const", asFunctionPtr(+[](const uint64 i, const double t0, const double t1, const double maxError, const Spline2D& s)
			{
				return s.length(i, t0, t1, maxError);
			}));
		method("Vec2 position(size_t, double) const", asFunctionPtr(+[](const uint64 i, const double t, const Spline2D& s) { return s.position(i, t); }));
		method("Vec2 velocity(size_t, double) const", asFunctionPtr(+[](const uint64 i, const double t, const Spline2D& s) { return s.velocity(i, t); }));
		method("Vec2 acceleration(size_t, double) const", asFunctionPtr(+[](const uint64 i, const double t, const Spline2D& s) { return s.acceleration(i, t); }));
		method("double curvature(size_t, double) const", asFunctionPtr(+[](const uint64 i, const double t, const Spline2D& s) { return s.curvature(i, t); }));
		method("LineString asLineString(int32 quality = 24) const", asFunctionPtr(+[](const int32 quality, const Spline2D& s) { return s.asLineString(quality); }));
		// Defaults fill from the right, so a script that wants its own bufferQuality has to give
		// quality as well.
		method("Polygon calculateRoundBuffer(double distance, int32 quality = 24, int32 bufferQuality = 24) const", asFunctionPtr(+[](const double distance, const int32 quality, const int32 bufferQuality, const Spline2D& s)
			{
				return s.calculateRoundBuffer(distance, quality, bufferQuality);
			}));
		// Returns the spline that was drawn, so further const calls can be chained on it.
		// Palette::White is script code, evaluated when a call leaves the colour out.
		method("const Spline2D& draw(const ColorF& in = Palette::White, int32 quality = 24) const", asFunctionPtr(+[](const ColorF& color, const int32 quality, const Spline2D& s) -> const Spline2D&
			{
				return s.draw(color, quality);
			}));
		// A leading number is the thickness: draw(3.0) draws in white with thickness 3.0 and
		// quality 24.
		method("const Spline2D& draw(double, const ColorF& in = Palette::White, int32 quality = 24) const", asFunctionPtr(+[](const double thickness, const ColorF& color, const int32 quality, const Spline2D& s) -> const Spline2D&
			{
				return s.draw(thickness, color, quality);
			}));
		method("const Spline2D& draw(const LineStyle& in, double, const ColorF& in = Palette::White, int32 quality = 24) const", asFunctionPtr(+[](const LineStyle& style, const double thickness, const ColorF& color, const int32 quality, const Spline2D& s) -> const Spline2D&
			{
				return s.draw(style, thickness, color, quality);
			}));
		// The reference is inout because both curves change. AngelScript accepts inout on a value
		// type only with asEP_ALLOW_UNSAFE_REFERENCES set, so that property must be on before this
		// registration.
		method("void swap(Spline2D& inout)", asFunctionPtr(+[](Spline2D& other, Spline2D& s) noexcept { s.swap(other); }));
	}
}
