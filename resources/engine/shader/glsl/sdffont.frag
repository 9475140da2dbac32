#version 410
// Text of a single-channel distance-field (SDF) font: the field at 0.5 is the glyph edge.

uniform sampler2D Texture0;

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

float aa(float t)
{
	return clamp(t / max(fwidth(t), 1e-6) + 0.5, 0.0, 1.0);
}

float sampleDistance(vec2 uv)
{
	return texture(Texture0, uv).a;
}

void main()
{
	float textAlpha = aa(sampleDistance(UV) - 0.5);
	FragColor = vec4(Color.rgb, Color.a * textAlpha) + g_colorAdd;
}
