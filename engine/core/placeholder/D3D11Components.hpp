// Stand-ins for the Direct3D 11 components of the renderer family (renderer options 0 and 3),
// until the Direct3D 11 back end builds them (and deletes this file and its .cpp). They answer
// like the headless components, with the Direct3D 11 renderer's type and name.
#pragma once
#include "graphics/GraphicsFactories.hpp"
