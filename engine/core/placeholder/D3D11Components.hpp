// The Direct3D 11 components of the renderer family (renderer options 0 and 3): CRenderer_D3D11,
// CShader_D3D11 and ConstantBufferDetail_D3D11; the texture component stands in as the headless
// one until CTexture_D3D11 is built (then this file and its .cpp go).
#pragma once
#include "graphics/GraphicsFactories.hpp"
