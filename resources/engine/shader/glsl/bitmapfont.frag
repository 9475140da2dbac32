#version 410
// Bitmap font glyphs: the atlas alpha is the coverage.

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

void main()
{
	float alpha = texture(Texture0, UV).a;
	FragColor = vec4(Color.rgb, Color.a * alpha) + g_colorAdd;
}
