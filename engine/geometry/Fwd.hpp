// Forward declarations and aliases of the geometry value types, for headers that only pass them by
// reference.
#pragma once

#include "base/Common.hpp"

namespace qrv
{
	class Image;

	/// Asks the image painter for anti-aliased edges (the default of the shapes' overwrite members).
	using Antialiased = YesNo<struct Antialiased_tag>;

	struct FormatData;

	struct Point;
	template <class Type> struct Vector2D;
	template <class Type> struct Vector3D;
	template <class Type> struct Vector4D;

	using Float2 = Vector2D<float>; ///< A 2D vector of floats.
	using Vec2 = Vector2D<double>; ///< A 2D vector of doubles.
	using Float3 = Vector3D<float>; ///< A 3D vector of floats.
	using Vec3 = Vector3D<double>; ///< A 3D vector of doubles.
	using Float4 = Vector4D<float>; ///< A 4D vector of floats.
	using Vec4 = Vector4D<double>; ///< A 4D vector of doubles.

	struct Color;
	struct ColorF;
	struct HSV;
	struct Mat3x2;
	struct Box3D;
	struct Sphere3D;
	struct Vertex3D;

	struct Rect;
	struct RectF;
	struct Line;
	struct Circle;
	struct Triangle;
	struct Quad;
	struct RoundRect;
}
