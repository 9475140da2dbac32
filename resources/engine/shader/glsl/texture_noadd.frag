#version 410
// Textured shapes while the colour offset is zero: the texel times the vertex colour.

uniform sampler2D Texture0;

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

void main()
{
	FragColor = texture(Texture0, UV) * Color;
}
