#version 410
// A pixel shader that draws the colour of its own constant block times the shape's colour.

layout(location = 0) in vec4 Color;
layout(location = 1) in vec2 UV;

layout(location = 0) out vec4 FragColor;

layout(std140) uniform Colour
{
	vec4 g_colour;
};

void main()
{
	FragColor = (g_colour * Color);
}
