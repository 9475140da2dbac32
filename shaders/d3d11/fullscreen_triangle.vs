// One triangle over the whole viewport, made from the vertex number alone.
struct VSOutput
{
	float4 position : SV_POSITION;
	float4 color : COLOR0;
	float2 uv : TEXCOORD0;
};

VSOutput VS(uint id : SV_VERTEXID)
{
	VSOutput output;
	const float x = -1.0 + 4.0 * float(id & 1u);
	const float y = -1.0 + 2.0 * float(id & 2u);
	output.position = float4(x, y, 0.0, 1.0);
	output.color = float4(1.0, 1.0, 1.0, 1.0);
	output.uv = float2((x + 1.0) * 0.5, (1.0 - y) * 0.5);
	return output;
}
