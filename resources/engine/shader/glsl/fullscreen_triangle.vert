#version 410
// One triangle that covers the viewport, made from the vertex number alone.

layout(location = 0) out vec4 Color;
layout(location = 1) out vec2 UV;

out gl_PerVertex
{
	vec4 gl_Position;
};

void main()
{
	float x = -1.0 + 4.0 * float(gl_VertexID & 1);
	float y = -1.0 + 2.0 * float(gl_VertexID & 2);
	gl_Position = vec4(x, y, 0.0, 1.0);
	Color = vec4(1.0);
	UV = vec2((x + 1.0) / 2.0, (1.0 - y) / 2.0);
}
