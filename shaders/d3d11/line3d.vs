// The 3D line vertex: the position (w included) local to world to clip space; the colour as given.

struct VSInput
{
	float4 position : POSITION;
	float4 color : COLOR0;
};

struct PSInput
{
	float4 position : SV_POSITION;
	float3 worldPosition : TEXCOORD0;
	float4 color : TEXCOORD1;
};

cbuffer VSPerView : register(b1)
{
	row_major float4x4 g_worldToProjected;
};

cbuffer VSPerObject : register(b2)
{
	row_major float4x4 g_localToWorld;
};

PSInput VS(VSInput input)
{
	PSInput result;
	const float4 world = mul(input.position, g_localToWorld);
	result.position = mul(world, g_worldToProjected);
	result.worldPosition = world.xyz;
	result.color = input.color;
	return result;
}
