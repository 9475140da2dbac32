// Mat3x2, the 2D affine transform of row vectors in float, and TriangleIndex. A double argument
// is rounded to float first; the scalings with a double factor use (1 - s) * c for the centre
// term, as their scripts expect, which rounds differently from c - s * c.
#include <angelscript.h>
#include <cstddef>
#include <new>
#include "geometry/Mat3x2.hpp"
#include "geometry/TriangleIndex.hpp"
#include "script/detail/ScriptBinding.hpp"
#include "script/detail/ScriptRegistration.hpp"

using namespace AngelScript;

namespace qrv
{
	namespace
	{
		// AngelScript passes raw memory for the object as the last argument, so the matrix is
		// built there with placement new; assigning to *self would write to an object that does
		// not exist yet. The six numbers run row by row, the translation row (m31, m32) last.
		void ConstructMat3x2(const float m11, const float m12, const float m21, const float m22, const float m31, const float m32, Mat3x2* self) noexcept
		{
			new (self) Mat3x2{ m11, m12, m21, m22, m31, m32 };
		}

		// Builds x' = sx * x + (1 - sx) * c.x, and likewise for y, so that the point c stays where
		// it is. With sx = 2 and c.x = 10 the translation is (1 - 2) * 10 = -10, and x = 10 maps
		// to 20 - 10 = 10 again.
		[[nodiscard]]
		Mat3x2 ScaleAbout(const float sx, const float sy, const Float2 c) noexcept
		{
			return{ sx, 0.0f, 0.0f, sy, ((1.0f - sx) * c.x), ((1.0f - sy) * c.y) };
		}

		// Gives m followed by the scaling about c, written out instead of multiplying by
		// ScaleAbout. With row vectors the later transform scales the columns, so sx goes into
		// _11, _21 and _31, and sy into the other three. If m moves x by 3, sx is 2 and c.x is 10,
		// _31 becomes -10 + 2 * 3 = -4: x = 0 goes to 3 and then to 2 * 3 - 10 = -4.
		[[nodiscard]]
		Mat3x2 ScaledAbout(const Mat3x2& m, const float sx, const float sy, const Float2 c) noexcept
		{
			return{ (sx * m._11), (sy * m._12), (sx * m._21), (sy * m._22), ((1.0f - sx) * c.x + sx * m._31), ((1.0f - sy) * c.y + sy * m._32) };
		}

		// Sets the indices explicitly, so a triangle declared in a script without arguments starts
		// as (0, 0, 0) and not with whatever the memory held.
		void ConstructTriangleIndex(TriangleIndex* self) noexcept { new (self) TriangleIndex{ 0, 0, 0 }; }

		void CopyTriangleIndex(const TriangleIndex& other, TriangleIndex* self) noexcept { new (self) TriangleIndex{ other }; }
	}

	// Adds members to a type that the engine must already know as Mat3x2. Float2, Vec2, Point and
	// size_t have to be registered before it too, because AngelScript resolves each name in a
	// declaration during the call.
	void RegisterMat3x2(asIScriptEngine* engine)
	{
		using M = Mat3x2;
		constexpr const char* TypeName = "Mat3x2";
		// With this convention the object comes after the script's arguments, which is why each
		// lambda takes the matrix as its last parameter. The unary + turns a lambda without
		// captures into a plain function pointer.
		constexpr auto Method = asCALL_CDECL_OBJLAST;
		// Scripts read and write the floats in place at these offsets, so each declared type has
		// to match the field's own type.
		engine->RegisterObjectProperty(TypeName, "float _11", offsetof(M, _11));
		engine->RegisterObjectProperty(TypeName, "float _12", offsetof(M, _12));
		engine->RegisterObjectProperty(TypeName, "float _21", offsetof(M, _21));
		engine->RegisterObjectProperty(TypeName, "float _22", offsetof(M, _22));
		engine->RegisterObjectProperty(TypeName, "float _31", offsetof(M, _31));
		engine->RegisterObjectProperty(TypeName, "float _32", offsetof(M, _32));

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const Mat3x2 &in)", asFUNCTION(CopyConstructBytes24), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(float, float, float, float, float, float)", asFUNCTION(ConstructMat3x2), asCALL_CDECL_OBJLAST);

		engine->RegisterObjectMethod(TypeName, "bool opEquals(const Mat3x2& in) const", asFunctionPtr(+[](const M& other, const M& s) noexcept { return (s == other); }), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 translated(Float2) const", asFunctionPtr(+[](const Float2 t, const M& s) noexcept { return s.translated(t); }), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 translated(double, double) const", asFunctionPtr(+[](const double x, const double y, const M& s) noexcept
			{
				return s.translated(static_cast<float>(x), static_cast<float>(y));
			}), Method);
		// The default centre is script text that the script compiler fills in at the call, so the
		// native function receives both arguments each time. At (0, 0) the centre terms vanish and
		// the old translation is just scaled.
		engine->RegisterObjectMethod(TypeName, "Mat3x2 scaled(double, Float2 center = Float2(0, 0)) const", asFunctionPtr(+[](const double k, const Float2 c, const M& s) noexcept
			{
				// Rounded once, so both axes get the same float and 1 - f is computed from the
				// rounded factor.
				const float f = static_cast<float>(k);
				return ScaledAbout(s, f, f, c);
			}), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 scaled(Float2, Float2 center = Float2(0, 0)) const", asFunctionPtr(+[](const Float2 k, const Float2 c, const M& s) noexcept { return ScaledAbout(s, k.x, k.y, c); }), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 scaled(double, double, Float2 center = Float2(0, 0)) const", asFunctionPtr(+[](const double sx, const double sy, const Float2 c, const M& s) noexcept
			{
				return ScaledAbout(s, static_cast<float>(sx), static_cast<float>(sy), c);
			}), Method);
		// The angle is passed on as a double, without the cast to float that the scale and shear
		// factors get.
		engine->RegisterObjectMethod(TypeName, "Mat3x2 rotated(double, Float2 center = Float2(0, 0)) const", asFunctionPtr(+[](const double angle, const Float2 c, const M& s) noexcept { return s.rotated(angle, c); }), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 shearedX(double) const", asFunctionPtr(+[](const double k, const M& s) noexcept { return s.shearedX(static_cast<float>(k)); }), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 shearedY(double) const", asFunctionPtr(+[](const double k, const M& s) noexcept { return s.shearedY(static_cast<float>(k)); }), Method);
		engine->RegisterObjectMethod(TypeName, "float determinant() const", asFunctionPtr(+[](const M& s) noexcept { return s.determinant(); }), Method);
		engine->RegisterObjectMethod(TypeName, "Mat3x2 inverse() const", asFunctionPtr(+[](const M& s) noexcept { return s.inverse(); }), Method);
		// The product is formed before it is stored, so either argument may be this matrix itself.
		engine->RegisterObjectMethod(TypeName, "void setProduct(const Mat3x2& in, const Mat3x2& in)", asFunctionPtr(+[](const M& a, const M& b, M& s) noexcept { s.setProduct(M{ a }, M{ b }); }), Method);
		// In a script a * b calls this with a as s and b as the argument; with row vectors the
		// product applies a first, then b.
		engine->RegisterObjectMethod(TypeName, "Mat3x2 opMul(const Mat3x2& in) const", asFunctionPtr(+[](const M& b, const M& s) noexcept { return (s * b); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 transformPoint(Point) const", asFunctionPtr(+[](const Point p, const M& s) noexcept { return s.transformPoint(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "Float2 transformPoint(Float2) const", asFunctionPtr(+[](const Float2 p, const M& s) noexcept { return s.transformPoint(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "Vec2 transformPoint(Vec2) const", asFunctionPtr(+[](const Vec2 p, const M& s) noexcept { return s.transformPoint(p); }), Method);
		engine->RegisterObjectMethod(TypeName, "size_t hash() const", asFunctionPtr(+[](const M& s) noexcept { return s.hash(); }), Method);

		// From here the functions go into a namespace with the type's name, so a script writes
		// Mat3x2::Identity() as if calling a static member. The setting belongs to the engine and
		// lasts until it is changed.
		engine->SetDefaultNamespace(TypeName);
		engine->RegisterGlobalFunction("Mat3x2 Identity()", asFunctionPtr(+[]() noexcept { return M::Identity(); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Translate(Float2)", asFunctionPtr(+[](const Float2 t) noexcept { return M::Translate(t); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Translate(double, double)", asFunctionPtr(+[](const double x, const double y) noexcept
			{
				return M::Translate(static_cast<float>(x), static_cast<float>(y));
			}), asCALL_CDECL);
		// Float2 factors take the arithmetic of M::Scale, while the overloads with double factors
		// below go through ScaleAbout; routing one through the other can change the last bits of
		// the translation.
		engine->RegisterGlobalFunction("Mat3x2 Scale(Float2, Float2 center = Float2(0, 0))", asFunctionPtr(+[](const Float2 k, const Float2 c) noexcept { return M::Scale(k, c); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Scale(double, Float2 center = Float2(0, 0))", asFunctionPtr(+[](const double k, const Float2 c) noexcept
			{
				const float f = static_cast<float>(k);
				return ScaleAbout(f, f, c);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Scale(double, double, Float2 center = Float2(0, 0))", asFunctionPtr(+[](const double sx, const double sy, const Float2 c) noexcept
			{
				return ScaleAbout(static_cast<float>(sx), static_cast<float>(sy), c);
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Rotate(double, Float2 center = Float2(0, 0))", asFunctionPtr(+[](const double angle, const Float2 c) noexcept { return M::Rotate(angle, c); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 ShearX(double)", asFunctionPtr(+[](const double k) noexcept { return M::ShearX(static_cast<float>(k)); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 ShearY(double)", asFunctionPtr(+[](const double k) noexcept { return M::ShearY(static_cast<float>(k)); }), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Screen(double, double)", asFunctionPtr(+[](const double w, const double h) noexcept
			{
				return M::Screen(static_cast<float>(w), static_cast<float>(h));
			}), asCALL_CDECL);
		engine->RegisterGlobalFunction("Mat3x2 Screen(Float2)", asFunctionPtr(+[](const Float2 size) noexcept { return M::Screen(size); }), asCALL_CDECL);
		// Ends the namespace, so that whatever is registered later does not land in Mat3x2.
		engine->SetDefaultNamespace("");
	}

	// Like the matrix, TriangleIndex must already be a registered type. The fields are uint16, so
	// a script's triangle can hold indices from 0 to 65535.
	void RegisterTriangleIndex(asIScriptEngine* engine)
	{
		constexpr const char* TypeName = "TriangleIndex";
		engine->RegisterObjectProperty(TypeName, "uint16 i0", offsetof(TriangleIndex, i0));
		engine->RegisterObjectProperty(TypeName, "uint16 i1", offsetof(TriangleIndex, i1));
		engine->RegisterObjectProperty(TypeName, "uint16 i2", offsetof(TriangleIndex, i2));

		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f()", asFUNCTION(ConstructTriangleIndex), asCALL_CDECL_OBJLAST);
		engine->RegisterObjectBehaviour(TypeName, asBEHAVE_CONSTRUCT, "void f(const TriangleIndex &in)", asFUNCTION(CopyTriangleIndex), asCALL_CDECL_OBJLAST);
	}
}
