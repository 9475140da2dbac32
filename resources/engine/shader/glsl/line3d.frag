#version 410
// The 3D line colour, interpolated.

layout(location = 0) in vec3 WorldPosition;
layout(location = 1) in vec4 Color;

layout(location = 0) out vec4 FragColor;

void main()
{
	FragColor = Color;
}
