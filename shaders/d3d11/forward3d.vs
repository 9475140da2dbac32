// The 3D mesh vertex: local to world to clip space (row vectors on the left of the matrices), the
// texture coordinate through the UV transform, the normal through the local transform's 3x3.

struct VSInput
{
	float4 position : POSITION;
	float3 normal : NORMAL;
	float2 uv : TEXCOORD0;
};

struct PSInput
{
	float4 position : SV_POSITION;
	float3 worldPosition : TEXCOORD0;
	float2 uv : TEXCOORD1;
	float3 normal : TEXCOORD2;
};

cbuffer VSPerView : register(b1)
{
	row_major float4x4 g_worldToProjected;
};

cbuffer VSPerObject : register(b2)
{
	row_major float4x4 g_localToWorld;
};

cbuffer VSPerMaterial : register(b3)
{
	float4 g_uvTransform;
};

PSInput VS(VSInput input)
{
	PSInput result;
	const float4 world = mul(input.position, g_localToWorld);
	result.position = mul(world, g_worldToProjected);
	result.worldPosition = world.xyz;
	result.uv = input.uv * g_uvTransform.xy + g_uvTransform.zw;
	result.normal = mul(input.normal, (float3x3)g_localToWorld);
	return result;
}
