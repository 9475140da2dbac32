// The shapes' conversions to Polygon: each shape cuts itself into triangles (ShapeTriangulation) and
// hands ring, triangles and bounds over without validation.
#include "geometry/Polygon.hpp"
#include "geometry/Circle.hpp"
#include "geometry/Quad.hpp"
#include "geometry/Rect.hpp"
#include "geometry/RectF.hpp"
#include "geometry/RoundRect.hpp"
#include "geometry/ShapeTriangulation.hpp"
#include "geometry/Triangle.hpp"

namespace qrv
{
	namespace
	{
		[[nodiscard]] Polygon ToPolygon(const ShapeTriangulation& shape)
		{
			if (shape.isEmpty())
			{
				return{};
			}

			return{ shape.outer, shape.indices, shape.boundingRect, SkipValidation::Yes };
		}
	}

	Polygon Rect::asPolygon() const { return ToPolygon(detail::TriangulateRect(*this)); }

	Polygon RectF::asPolygon() const { return ToPolygon(detail::TriangulateRect(*this)); }

	Polygon Triangle::asPolygon() const { return ToPolygon(detail::TriangulateTriangle(*this)); }

	Polygon Quad::asPolygon() const { return ToPolygon(detail::TriangulateQuad(*this)); }

	Polygon Circle::asPolygon(const uint32 quality) const { return ToPolygon(detail::TriangulateCircle(*this, quality)); }

	Polygon Circle::pieAsPolygon(const double startAngle, const double angle, const uint32 quality) const
	{
		return ToPolygon(detail::TriangulateCirclePie(*this, startAngle, angle, quality));
	}

	Polygon Circle::arcAsPolygon(const double startAngle, const double angle, const double innerThickness, const double outerThickness, const uint32 quality) const
	{
		return ToPolygon(detail::TriangulateCircleArc(*this, startAngle, angle, innerThickness, outerThickness, quality));
	}

	Polygon RoundRect::asPolygon(const uint32 quality) const { return ToPolygon(detail::TriangulateRoundRect(*this, quality)); }

	// A general ring: validated and triangulated like any polygon, so degenerate radii that fold the
	// outline give the empty polygon.
	Polygon RectF::rounded(const double tl, const double tr, const double br, const double bl) const
	{
		return Polygon{ detail::RoundedRectRing(*this, tl, tr, br, bl) };
	}

	Polygon Rect::rounded(const double tl, const double tr, const double br, const double bl) const
	{
		return RectF{ static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h) }.rounded(tl, tr, br, bl);
	}
}
