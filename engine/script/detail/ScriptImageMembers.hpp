// The runs of RegisterImage that live beside it: the processing methods of Image, its painting into
// another image, the outline polygons with the values of the option enumerations, and the painting
// members of the shapes and of DrawableText. RegisterImage calls them in this order.
#pragma once

namespace AngelScript
{
	class asIScriptEngine;
}

namespace qrv
{
	/// negate() to warpPerspective(): each in-place form and its copying form.
	void RegisterImageProcessing(AngelScript::asIScriptEngine* engine);

	/// paint, stamp and overwrite of one image into another, at a top-left corner or centred.
	void RegisterImagePainting(AngelScript::asIScriptEngine* engine);

	/// The four alpha and gray outlines, then the values of AdaptiveThresholdMethod, BorderType,
	/// FloodFillConnectivity and InterpolationAlgorithm.
	void RegisterImageOutlinesAndOptions(AngelScript::asIScriptEngine* engine);

	/// paint and overwrite of Point, Line, Rect, RectF, Circle, Ellipse, Triangle, Quad, RoundRect,
	/// Polygon, LineString and DrawableText into an image.
	void RegisterShapePainting(AngelScript::asIScriptEngine* engine);
}
