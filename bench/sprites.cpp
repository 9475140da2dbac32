// The sprite benchmark: N textured 16x16 sprites from one 256x256 sheet per frame, every sprite
// moving, alpha blending, point sampling, an 864x480 window, vsync off, drawn through the public
// 2D API (TextureRegion::draw) on the engine's OpenGL 4 renderer. Prints the median wall time per
// frame over 300 frames (BENCH_FRAMES) after 30 warm-up frames, the frames per second and the
// median time inside System::Update(), for N = 1,000, 10,000 and 100,000 (or the counts given as
// arguments). Run under xvfb-run with Mesa's llvmpipe.
#include <malloc.h>
#include <Morvane.hpp>
#include "SpriteWorkload.hpp"

MORVANE_SET(EngineOption::Renderer::OpenGL)

void Main()
{
	// llvmpipe's large per-frame allocations would otherwise go back to the system and fault in
	// again every frame.
	mallopt(M_TRIM_THRESHOLD, (256 << 20));
	bench::RunEngineProgram();
}
