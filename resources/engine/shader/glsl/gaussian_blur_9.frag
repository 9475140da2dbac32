#version 410
// A 9-tap separable Gaussian blur along the direction of g_blurParam.zw, with linear sampling
// between texel pairs.

uniform sampler2D Texture0;

layout(std140) uniform PSConstants2D
{
	vec4 g_colorAdd;
	vec4 g_sdfParam;
	vec4 g_sdfOutlineColor;
	vec4 g_sdfShadowColor;
	// (pixel width, pixel height, direction x, direction y)
	vec4 g_blurParam;
};

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

void main()
{
	vec2 step = (g_blurParam.xy * g_blurParam.zw);
	vec4 color = texture(Texture0, UV) * 0.22702702702702704;
	color += texture(Texture0, UV + step * 1.3846153846153846) * 0.3162162162162162;
	color += texture(Texture0, UV - step * 1.3846153846153846) * 0.3162162162162162;
	color += texture(Texture0, UV + step * 3.230769230769231) * 0.07027027027027027;
	color += texture(Texture0, UV - step * 3.230769230769231) * 0.07027027027027027;
	FragColor = color;
}
