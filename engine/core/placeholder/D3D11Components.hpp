// The Direct3D 11 components of the renderer family (renderer options 0 and 3): the renderer is
// CRenderer_D3D11; the texture and shader components and constant buffers stand in as headless
// ones until their Direct3D 11 classes are built (then this file and its .cpp go).
#pragma once
#include "graphics/GraphicsFactories.hpp"
