#version 410
// Untextured shapes while the colour offset is zero: the vertex colour.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

void main()
{
	FragColor = Color;
}
