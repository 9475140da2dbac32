#version 410
// A 13-tap separable Gaussian blur along the direction of g_blurParam.zw, with linear sampling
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
	vec4 color = texture(Texture0, UV) * 0.1964825501511404;
	color += texture(Texture0, UV + step * 1.411764705882353) * 0.2969069646728344;
	color += texture(Texture0, UV - step * 1.411764705882353) * 0.2969069646728344;
	color += texture(Texture0, UV + step * 3.2941176470588234) * 0.09447039785044732;
	color += texture(Texture0, UV - step * 3.2941176470588234) * 0.09447039785044732;
	color += texture(Texture0, UV + step * 5.176470588235294) * 0.010381362401148057;
	color += texture(Texture0, UV - step * 5.176470588235294) * 0.010381362401148057;
	FragColor = color;
}
