#version 410
// One triangle that covers the viewport; texture coordinates run from (0, 0) at the bottom left
// to (1, 1) at the top right of the viewport.

out gl_PerVertex
{
	vec4 gl_Position;
};

layout(location = 1) out vec2 UV;

void main()
{
	const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
	vec2 position = corners[gl_VertexID];
	gl_Position = vec4(position, 0.0, 1.0);
	UV = (position * 0.5 + 0.5);
}
