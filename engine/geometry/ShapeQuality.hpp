// The number of points that approximate curved outlines. The shapes' polygons and the 2D renderer's
// vertex builders share these two counts, so a shape converted to a polygon has the outline it is
// drawn with.
#pragma once
#include "base/Common.hpp"

namespace qrv
{
	/// The number of points of one rounded corner (both ends included) for a radius in pixels: 3 to 64.
	[[nodiscard]] uint16 CornerQuality(double radius) noexcept;

	/// The number of points along an arc of the given radius in pixels and sweep in radians: 3 to 255. Half a circle
	/// or more gets the full count of the radius, shorter arcs a proportional share.
	[[nodiscard]] uint16 ArcQuality(float radius, float angle) noexcept;

	namespace detail
	{
		// Where the scale that outlines are made for comes from: the 2D renderer installs its maximum
		// scaling while it draws the shapes (nullptr removes it). Engine main thread only.
		using QualityScaleSource = float (*)() noexcept;

		void SetQualityScaleSource(QualityScaleSource source) noexcept;

		// The installed source's scale, or 1 when none is installed.
		[[nodiscard]] float CurrentQualityScale() noexcept;
	}
}
