#version 410
// Text of a single-channel distance-field (SDF) font with a shadow g_sdfParam.zw atlas texels right and down.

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
	float d2 = sampleDistance(UV - g_sdfParam.zw / vec2(textureSize(Texture0, 0)));
	float shadowAlpha = aa(d2 - 0.5);
	float s = shadowAlpha * (1.0 - textAlpha);
	vec3 rgb = (textAlpha == 0.0) ? g_sdfShadowColor.rgb : mix(Color.rgb, g_sdfShadowColor.rgb, s);
	float a = s * g_sdfShadowColor.a + textAlpha * Color.a;
	FragColor = vec4(rgb, a) + g_colorAdd;
}
