// IMorvaneTrailRenderer: draws a Trail as a triangle strip through the 2D renderer, with or
// without a texture.
#pragma once
#include "kernel/EngineInstance.hpp"

namespace qrv
{
	class Texture;
	struct Trail;

	class IMorvaneTrailRenderer : public IMorvaneComponent
	{
	public:

		[[nodiscard]] static std::unique_ptr<IMorvaneTrailRenderer> Create();

		virtual ~IMorvaneTrailRenderer() = default;

		// A null texture pointer draws as `draw`.
		virtual void drawTextured(const Trail& trail, const Texture* texture) = 0;

		virtual void draw(const Trail& trail) = 0;
	};
}
