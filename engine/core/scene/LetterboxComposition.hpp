// LetterboxComposition: where the scene lies inside the back buffer, as the renderer composes it
// and the cursor maps the pointer back through it.
#pragma once
#include "geometry/RectF.hpp"

namespace qrv
{
	/// Where the scene lies inside the back buffer when it is shown letterboxed.
	struct LetterboxComposition
	{
		float scale = 1.0f; ///< The scene's scale in the back buffer.

		/// The rectangle the scene covers in the back buffer.
		RectF rect{ 0, 0, 0, 0 };
	};
}
