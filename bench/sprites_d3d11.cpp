// The sprite benchmark on the Direct3D 11 back end (renderer option 0, the Direct3D 11 layer over
// OpenGL): the same program as bench_sprites (N moving 16x16 sprites from one 256x256 sheet through
// TextureRegion::draw, alpha blending, point sampling, an 864x480 window and scene, vsync off).
// Prints the median wall time per frame over 300 frames (BENCH_FRAMES) after 30 warm-up frames, the
// frames per second and the median time inside System::Update(). Run under xvfb-run with Mesa's
// llvmpipe.
//
// usage: bench_sprites_d3d11 [N...]
#include <malloc.h>
#include <Morvane.hpp>
#include "SpriteWorkload.hpp"

MORVANE_SET(EngineOption::Renderer::Default)

void Main()
{
	mallopt(M_TRIM_THRESHOLD, (256 << 20));
	bench::RunEngineProgram();
}
