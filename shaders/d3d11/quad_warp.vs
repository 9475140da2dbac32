// Quad warp: each position through the homography H (with perspective division), then through the
// 2D transform; the warped position goes on as the texture coordinate.
cbuffer VSConstants2D : register(b0)
{
	float4 g_transform[2];
	float4 g_colorMul;
};

cbuffer VSQuadWarp : register(b1)
{
	float4 g_homography[3];
};

struct VSInput
{
	float2 position : POSITION;
	float2 uv : TEXCOORD0;
	float4 color : COLOR0;
};

struct VSOutput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

VSOutput VS(VSInput input)
{
	const float x = input.position.x;
	const float y = input.position.y;
	const float s = g_homography[0].z * x + g_homography[1].z * y + g_homography[2].z;
	const float2 p = float2(g_homography[0].x * x + g_homography[1].x * y + g_homography[2].x,
		g_homography[0].y * x + g_homography[1].y * y + g_homography[2].y) / s;
	VSOutput output;
	output.position = float4(g_transform[0].zw + p.x * g_transform[0].xy + p.y * g_transform[1].xy, g_transform[1].zw);
	output.color = input.color * g_colorMul;
	output.uv = p;
	return output;
}
