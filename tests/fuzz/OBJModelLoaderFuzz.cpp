// The OBJ model reader with its MTL libraries. An input is an OBJ file, then, after the first zero
// byte, the MTL library "input.mtl" beside it (which an OBJ part may name with mtllib).
#include <algorithm>
#include <string>
#include "FuzzSupport.hpp"
#include "renderer3d/ModelData.hpp"

namespace qrv::fuzz
{
	namespace
	{
		// The first zero byte of the result is the split FuzzOne looks for, so the OBJ text must
		// hold none itself.
		[[nodiscard]] Bytes WithLibrary(const std::string& obj, const std::string& mtl)
		{
			Bytes bytes(obj.begin(), obj.end());
			bytes.push_back(0);
			bytes.insert(bytes.end(), mtl.begin(), mtl.end());
			return bytes;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("triangle.obj", std::string{ "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n" });
		seeds.add("quad-uv-normal.obj", std::string{ "o quad\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n"
			"vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1 4/4/1\n" });
		// Negative indices count back from the newest vertex: seven are known at the second
		// group's first face, so -4 is vertex 4. That face's normals (-1) come before the vn line.
		seeds.add("relative-and-groups.obj", std::string{ "g first\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n"
			"g second\nv 0 0 1\nv 1 0 1\nv 0 1 1\nv 1 1 1\nf -4//-1 -3//-1 -2//-1\nvn 0 1 0\nf 5//1 6//1 7//1 4//1 2//1\n"
			"l 1 2\np 3\ns 1\n" });
		// Covers a face under a material name that the library does not define ("missing").
		seeds.add("materials.obj", WithLibrary(
			"mtllib input.mtl\no box\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\n"
			"vt 0.5 0.5\nusemtl red\nf 1/1 2/1 3/1\nusemtl blue\nf 1 3 4\nusemtl missing\nf 4 5 6\n"
			"o loose\nf 2 5 6\n",
			"newmtl red\nKa 0.1 0.1 0.1\nKd 1 0 0\nKs 0.5 0.5 0.5\nNs 32\nNi 1.5\nd 0.9\nillum 2\n"
			"map_Kd -s 1 1 1 -o 0 0 0 -clamp on red.png\nmap_Bump -bm 0.5 normal.png\n"
			"newmtl blue\nKd 0 0 1\nTf 0.2 0.2 0.2\nKe 0.1 0 0\nTr 0.5\nmap_Ka ambient.jpg\nmap_Ks spec.tga\n"));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const uint8* end = (data + size);
		const uint8* zero = std::find(data, end, uint8{ 0 });
		// With no zero byte the whole input is the OBJ part and the library is empty; zero + 1
		// would then lie past the end. With 10 bytes and a zero at index 6, the OBJ part gets 6
		// bytes and the library 3.
		const uint8* library = ((zero == end) ? end : (zero + 1));
		(void)ScratchFile(library, static_cast<size_t>(end - library), ".mtl");
		// Written after the library, so that both files are there when the reader follows mtllib.
		const String path = ScratchFile(data, static_cast<size_t>(zero - data), ".obj");
		(void)detail::ReadOBJFile(path, ColorOption::ApplySRGBCurve);
	}
}
