// The constant blocks of the 3D renderer, byte for byte as the forward3d and line3d shaders read
// them (HLSL registers and GLSL binding indices: vertex 1, 2, 3; pixel 0, 1, 3).
#pragma once
#include <cstddef>
#include "geometry/Vector3D.hpp"
#include "renderer2d/Vertex2D.hpp"
#include "geometry/Vector4D.hpp"
#include "renderer3d/Mat4x4.hpp"

namespace qrv
{
	struct VSPerView
	{
		Mat4x4 g_worldToProjected = Mat4x4::Identity();
	};

	struct VSPerObject
	{
		Mat4x4 g_localToWorld = Mat4x4::Identity();
	};

	struct VSPerMaterial
	{
		/// u scale, v scale, u offset, v offset.
		Float4 g_uvTransform{ 1, 1, 0, 0 };
	};

	struct PSPerFrame
	{
		Float3 g_globalAmbientColor{ 0.5f, 0.5f, 0.5f };
		float unused0 = 0.0f;
		Float3 g_sunColor{ 1, 1, 1 };
		float unused1 = 0.0f;
		Float3 g_sunDirection{ 0.40824830532073975f, 0.40824830532073975f, -0.8164966106414795f };
		float unused2 = 0.0f;
	};

	struct PSPerView
	{
		Float3 g_eyePosition{ 0, 0, 0 };
		float unused = 0.0f;
	};

	struct PSPerMaterial
	{
		Float3 g_ambientColor{ 1, 1, 1 };
		uint32 g_hasTexture = 0;
		Float4 g_diffuseColor{ 1, 1, 1, 1 };
		Float3 g_specularColor{ 0, 0, 0 };
		float g_shininess = 128.0f;
		Float3 g_emissionColor{ 0, 0, 0 };
		uint32 padding = 0;
	};

	static_assert(sizeof(VSPerView) == 64);
	static_assert(sizeof(VSPerObject) == 64);
	static_assert(sizeof(VSPerMaterial) == 16);
	static_assert(sizeof(PSPerFrame) == 48);
	static_assert(sizeof(PSPerView) == 16);
	static_assert(sizeof(PSPerMaterial) == 64);
	static_assert(offsetof(PSPerMaterial, g_hasTexture) == 12);
	static_assert(offsetof(PSPerMaterial, g_shininess) == 44);
	static_assert(offsetof(PSPerMaterial, g_emissionColor) == 48);
}
