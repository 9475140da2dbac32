#version 410
// The print overlay: white MSDF glyphs with a black shadow 0.875 texels right and down. It ignores
// the vertex colour and the constants.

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

float median(vec3 v)
{
	return max(min(v.r, v.g), min(max(v.r, v.g), v.b));
}

void main()
{
	vec2 size = vec2(textureSize(Texture0, 0));
	vec2 unit = 4.0 / size;
	float k = dot(unit, 0.5 / max(fwidth(UV), vec2(1e-9)));
	float d = median(texture(Texture0, UV).rgb);
	float textAlpha = sqrt(clamp((d - 0.5) * k + 0.5, 0.0, 1.0));
	float d2 = median(texture(Texture0, UV - vec2(0.875) / size).rgb);
	float shadowAlpha = sqrt(clamp((d2 - 0.5) * k + 0.5, 0.0, 1.0));
	FragColor = vec4(textAlpha, textAlpha, textAlpha, max(textAlpha, shadowAlpha));
}
