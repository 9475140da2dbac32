#version 410
// Maps each vertex through the homography H (with perspective division), then through the 2D
// transform. The 2D transform is an affine map packed in two rows: clip.xy = g_transform[0].zw
// + position.x * g_transform[0].xy + position.y * g_transform[1].xy.

layout(location = 0) in vec2 VertexPosition;
layout(location = 1) in vec2 VertexUV;
layout(location = 2) in vec4 VertexColor;

layout(std140) uniform VSConstants2D
{
	vec4 g_transform[2];
	vec4 g_colorMul;
};

layout(std140) uniform VSQuadWarp
{
	vec4 g_homography[3];
};

out gl_PerVertex
{
	vec4 gl_Position;
};

layout(location = 0) out vec4 Color;
layout(location = 1) out vec2 UV;

void main()
{
	vec2 p = VertexPosition;
	float s = (g_homography[0].z * p.x + g_homography[1].z * p.y + g_homography[2].z);
	vec2 warped = vec2((g_homography[0].x * p.x + g_homography[1].x * p.y + g_homography[2].x) / s,
		(g_homography[0].y * p.x + g_homography[1].y * p.y + g_homography[2].y) / s);

	vec2 clip = (g_transform[0].zw + warped.x * g_transform[0].xy + warped.y * g_transform[1].xy);
	gl_Position = vec4(clip, 0.0, 1.0);
	Color = (VertexColor * g_colorMul);
	UV = warped;
}
