#version 410
// The sampled colour encoded with the sRGB curve, alpha 1.

uniform sampler2D Texture0;

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

vec3 ApplySRGBCurve(vec3 c)
{
	vec3 low = (c * 12.92);
	vec3 high = (1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055);
	return mix(high, low, vec3(lessThan(c, vec3(0.0031308))));
}

void main()
{
	FragColor = vec4(ApplySRGBCurve(texture(Texture0, UV).rgb), 1.0);
}
