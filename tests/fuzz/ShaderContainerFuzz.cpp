// The layer's shader container: what the compiler writes and the device reads back.
#include "FuzzSupport.hpp"
#include "platform/d3d11/ShaderContainer.hpp"

namespace qrv::fuzz
{
	// The vertex seed lists inputs and the pixel seed leaves them empty, so mutation starts from
	// both a filled and an empty list.
	void FuzzSeeds(Seeds& seeds)
	{
		d3d11::ShaderContainer vertex;
		vertex.stage = d3d11::ShaderStageKind::Vertex;
		vertex.glsl = "#version 410\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
		vertex.inputs = { { "POSITION", 0, 0 }, { "TEXCOORD", 1, 2 } };
		seeds.add("vertex.dxbc", vertex.serialize());
		d3d11::ShaderContainer pixel;
		pixel.stage = d3d11::ShaderStageKind::Pixel;
		pixel.glsl = "#version 410\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
		seeds.add("pixel.dxbc", pixel.serialize());
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		// Bytes that Parse refuses end the run here. What it accepts is written out again, so
		// serialize() meets each container Parse lets through.
		if (const auto container = d3d11::ShaderContainer::Parse(data, size))
		{
			(void)container->serialize();
		}
	}
}
