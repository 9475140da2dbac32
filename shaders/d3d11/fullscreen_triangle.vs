// One triangle that covers the viewport, made from the vertex number alone.

struct PSInput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

PSInput VS(uint id : SV_VERTEXID)
{
	PSInput result;
	const float x = -1.0 + 4.0 * float(id & 1);
	const float y = -1.0 + 2.0 * float(id & 2);
	result.position = float4(x, y, 0.0, 1.0);
	result.color = float4(1.0, 1.0, 1.0, 1.0);
	result.uv = float2((x + 1.0) / 2.0, (1.0 - y) / 2.0);
	return result;
}
