// The constant blocks every 2D shader reads: "VSConstants2D" (vertex slot 0) and "PSConstants2D"
// (pixel slot 0), laid out as the HLSL and GLSL sources declare them. The replay fills them; each
// back end uploads them its own way.
#pragma once
#include "geometry/Vector4D.hpp"

namespace qrv::detail
{
	struct VSConstants2D
	{
		Float4 transform[2]{ { 0, 0, 0, 0 }, { 0, 0, 0, 0 } };
		Float4 colorMul{ 1, 1, 1, 1 };
	};

	struct PSConstants2D
	{
		Float4 colorAdd{ 0, 0, 0, 0 };
		Float4 sdfParam{ 0.5f, 0.5f, 0, 0 };
		Float4 sdfOutlineColor{ 0, 0, 0, 1 };
		Float4 sdfShadowColor{ 0, 0, 0, 0.5f };
		Float4 internal{ 0, 0, 0, 0 };
	};

	static_assert(sizeof(VSConstants2D) == 48);
	static_assert(sizeof(PSConstants2D) == 80);
}
