#version 410
// A custom pixel shader: the colour of its own constant block, whatever the shape's colour.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform Tint
{
	vec4 g_tint;
};

void main()
{
	FragColor = g_tint;
}
