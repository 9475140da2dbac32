#version 410
// Dotted lines: a disc one unit across every 2 units along u; v runs from -1 to 1 across the line.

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
	float s = mod(UV.x, 2.0);
	vec2 q = vec2(abs(1.0 - s) * 2.0, UV.y);
	float dist = dot(q, q) * 0.5;
	float delta = fwidth(dist);
	float coverage = 1.0 - smoothstep(0.5 - delta, 0.5, dist);
	FragColor = vec4(Color.rgb, Color.a * coverage) + g_colorAdd;
}
