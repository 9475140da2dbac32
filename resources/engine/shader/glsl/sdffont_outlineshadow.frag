#version 410
// Outlined text of a single-channel distance-field (SDF) font with a shadow of the outlined shape.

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
	vec4 textColor = vec4(mix(g_sdfOutlineColor.rgb, Color.rgb, textAlpha),
		(outlineAlpha - textAlpha) * g_sdfOutlineColor.a + textAlpha * Color.a);

	// The shadow has the outlined shape.
	float d2 = sampleDistance(UV - g_sdfParam.zw / vec2(textureSize(Texture0, 0)));
	float shadowAlpha = aa(d2 - g_sdfParam.y);
	float s = shadowAlpha * (1.0 - textColor.a);
	vec3 rgb = (textColor.a == 0.0) ? g_sdfShadowColor.rgb : mix(textColor.rgb, g_sdfShadowColor.rgb, s);
	float a = s * g_sdfShadowColor.a + textColor.a;
	FragColor = vec4(rgb, a) + g_colorAdd;
}
