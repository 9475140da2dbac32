#version 410
// Texture coordinate = the inverse homography applied to the interpolated position (with
// division), times uvTransform.xy plus uvTransform.zw; output = texel times colour plus the
// colour-add vector.

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

layout(std140) uniform PSQuadWarp
{
	vec4 g_invHomography[3];
	vec4 g_uvTransform;
};

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

void main()
{
	vec2 p = UV;
	float s = (g_invHomography[0].z * p.x + g_invHomography[1].z * p.y + g_invHomography[2].z);
	vec2 uv = vec2((g_invHomography[0].x * p.x + g_invHomography[1].x * p.y + g_invHomography[2].x) / s,
		(g_invHomography[0].y * p.x + g_invHomography[1].y * p.y + g_invHomography[2].y) / s);
	uv = (uv * g_uvTransform.xy + g_uvTransform.zw);
	FragColor = (texture(Texture0, uv) * Color + g_colorAdd);
}
