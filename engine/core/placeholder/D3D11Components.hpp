// The factories of the Direct3D 11 components of the renderer family (renderer options 0 and 3):
// CRenderer_D3D11, CTexture_D3D11, CShader_D3D11 and ConstantBufferDetail_D3D11.
#pragma once
#include "graphics/GraphicsFactories.hpp"
