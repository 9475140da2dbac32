// Material3D: how a mesh is lit, by the colours of the light it gives back and its shininess.
#pragma once
#include "geometry/ColorF.hpp"

namespace qrv
{
	struct Material3D
	{
		ColorF ambientColor{ 1, 1, 1, 1 };
		ColorF diffuseColor{ 1, 1, 1, 1 };
		ColorF specularColor{ 0, 0, 0, 1 };
		ColorF emissionColor{ 0, 0, 0, 1 };
		double shininess = 128.0;
		bool hasTexture = false;
	};
}
