// The 2D vertex: position through the renderer's transform rows, colour times the colour multiplier.

struct VSInput
{
	float2 position : POSITION;
	float2 uv : TEXCOORD0;
	float4 color : COLOR0;
};

struct PSInput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

cbuffer VSConstants2D : register(b0)
{
	float4 g_transform[2];
	float4 g_colorMul;
};

PSInput VS(VSInput input)
{
	PSInput result;
	result.position.xy = g_transform[0].zw + input.position.x * g_transform[0].xy + input.position.y * g_transform[1].xy;
	result.position.zw = g_transform[1].zw;
	result.color = input.color * g_colorMul;
	result.uv = input.uv;
	return result;
}
