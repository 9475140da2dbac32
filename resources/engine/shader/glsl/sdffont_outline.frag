#version 410
// Outlined text of a single-channel distance-field (SDF) font: g_sdfParam.x is the body threshold, .y the outline edge.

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
	float d = sampleDistance(UV);
	float outlineAlpha = aa(d - g_sdfParam.y);
	float textAlpha = aa(d - g_sdfParam.x);
	float base = outlineAlpha - textAlpha;
	vec3 rgb = mix(g_sdfOutlineColor.rgb, Color.rgb, textAlpha);
	float a = base * g_sdfOutlineColor.a + textAlpha * Color.a;
	FragColor = vec4(rgb, a) + g_colorAdd;
}
