#version 410
// Dashed lines: dashes 2 units long with gaps of 1 along u, their ends softened over v.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	vec4 g_internal;
};

void main()
{
	float t = UV.y;
	float d = abs(mod(UV.x, 3.0) - 1.0);
	float coverage = (d < (1.0 - t)) ? 1.0 : ((d < 1.0) ? ((1.0 - d) / t) : 0.0);
	FragColor = vec4(Color.rgb, Color.a * coverage) + g_colorAdd;
}
