#version 410
// The 3D line vertex: the position (w included) local to world to clip space; the colour as given.

layout(location = 0) in vec4 VertexPosition;
layout(location = 1) in vec4 VertexColor;

layout(location = 0) out vec3 WorldPosition;
layout(location = 1) out vec4 Color;

out gl_PerVertex
{
	vec4 gl_Position;
};

layout(std140) uniform VSPerView
{
	mat4x4 g_worldToProjected;
};

layout(std140) uniform VSPerObject
{
	mat4x4 g_localToWorld;
};

void main()
{
	vec4 world = VertexPosition * g_localToWorld;
	gl_Position = world * g_worldToProjected;
	WorldPosition = world.xyz;
	Color = VertexColor;
}
