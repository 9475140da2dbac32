// Frame and fill drawing shared by Rect and RectF. Each caller forms its edges in its own arithmetic
// (32-bit integer sums for Rect, double for RectF); everything after that is common.
#pragma once
#include "geometry/ColorF.hpp"

namespace qrv::detail
{
	struct RectEdges
	{
		double left;
		double top;
		double right;
		double bottom;
		double w;
		double h;
	};

	// The filled rectangle.
	void DrawRect(const RectEdges& edges, const ColorF& color);

	// The frame outside the rectangle shrunk by `inner`, inner + outer thick, without checks.
	void DrawRectFrame(const RectEdges& edges, double inner, double outer, const ColorF& innerColor, const ColorF& outerColor);

	// As DrawRectFrame in one colour, after the checks of the one-colour two-thickness frame: nothing
	// for an empty or inverted size, a negative thickness or two zero thicknesses; the rectangle grown
	// by `outer` filled when the inner band would cover the whole inside.
	void DrawRectFrameChecked(const RectEdges& edges, double inner, double outer, const ColorF& color);
}
