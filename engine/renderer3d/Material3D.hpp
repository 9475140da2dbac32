// Material3D: how a mesh is lit, by the colours of the light it gives back and its shininess.
#pragma once
#include "geometry/ColorF.hpp"

namespace qrv
{
	/// How a mesh is lit: the colours of the light it gives back and its shininess.
	struct Material3D
	{
		ColorF ambientColor{ 1, 1, 1, 1 }; ///< Colour under the ambient light.
		ColorF diffuseColor{ 1, 1, 1, 1 }; ///< Colour under the directional light.
		ColorF specularColor{ 0, 0, 0, 1 }; ///< Colour of the highlights.
		ColorF emissionColor{ 0, 0, 0, 1 }; ///< Colour the mesh gives off by itself.
		double shininess = 128.0; ///< Specular exponent: higher is a smaller, sharper highlight.
		bool hasTexture = false; ///< True if the mesh is drawn with a texture.
	};
}
