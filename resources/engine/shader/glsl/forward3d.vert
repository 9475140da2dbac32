#version 410
// The 3D mesh vertex: local to world to clip space (row vectors on the left of the matrices), the
// texture coordinate through the UV transform, the normal through the local transform's 3x3.

layout(location = 0) in vec4 VertexPosition;
layout(location = 1) in vec3 VertexNormal;
layout(location = 2) in vec2 VertexUV;

layout(location = 0) out vec3 WorldPosition;
layout(location = 1) out vec2 UV;
layout(location = 2) out vec3 Normal;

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

layout(std140) uniform VSPerMaterial
{
	vec4 g_uvTransform;
};

void main()
{
	vec4 world = VertexPosition * g_localToWorld;
	gl_Position = world * g_worldToProjected;
	WorldPosition = world.xyz;
	UV = VertexUV * g_uvTransform.xy + g_uvTransform.zw;
	Normal = VertexNormal * mat3x3(g_localToWorld);
}
