// What a loaded model is: named objects made of one GPU mesh per material used, the materials of
// its MTL libraries, and the bounding volumes of every object and of the whole model.
#pragma once
#include "base/Array.hpp"
#include "base/FileSystem.hpp"
#include "base/Optional.hpp"
#include "base/String.hpp"
#include "geometry/Box3D.hpp"
#include "geometry/ColorF.hpp"
#include "geometry/Sphere3D.hpp"
#include "renderer3d/Mesh.hpp"
#include "renderer3d/MeshData.hpp"

namespace qrv
{
	using ModelID = uint64;

	/// How a load treats the material colours.
	enum class ColorOption : uint32
	{
		/// As read.
		Default = 0,

		/// Ambient, diffuse, specular and emission through the sRGB curve; transmittance as read.
		ApplySRGBCurve = 1,
	};

	struct Material
	{
		String name;
		ColorF ambient{ 1, 1, 1, 1 };
		ColorF diffuse{ 1, 1, 1, 1 };
		ColorF specular{ 0, 0, 0, 1 };
		ColorF transmittance{ 0, 0, 0, 1 };
		ColorF emission{ 0, 0, 0, 1 };
		float shininess = 128.0f;
		float ior = 0.0f;
		float dissolve = 0.0f;
		int32 illum = 0;
		String ambientTextureName;
		String diffuseTextureName;
		String specularTextureName;
		String normalTextureName;
	};

	struct ModelPart
	{
		Mesh mesh;

		/// Empty for faces without a material.
		Optional<size_t> materialIndex;
	};

	struct ModelObject
	{
		String name;

		/// One per material used, in material order, then at most one without a material.
		Array<ModelPart> parts;

		/// All zero when there are no parts.
		Sphere3D boundingSphere{ Vec3::Zero(), 0.0 };

		Box3D boundingBox{ Vec3::Zero(), Vec3::Zero() };
	};

	struct ModelData
	{
		Array<ModelObject> objects;

		Array<Material> materials;

		Sphere3D boundingSphere{ Vec3::Zero(), 0.0 };

		Box3D boundingBox{ Vec3::Zero(), Vec3::Zero() };

		bool initialized = false;
	};

	namespace detail
	{
		/// An OBJ file as read, before its parts become GPU meshes.
		struct OBJContents
		{
			struct Part
			{
				MeshData meshData;

				Optional<size_t> materialIndex;
			};

			struct Object
			{
				String name;

				Array<Part> parts;
			};

			Array<Material> materials;

			Array<Object> objects;
		};

		/// Reads an OBJ file with its MTL libraries; on failure it logs one Fail line beginning
		/// "TinyObjReader: " and gives none.
		[[nodiscard]] Optional<OBJContents> ReadOBJFile(FilePathView path, ColorOption colorOption);

		/// ReadOBJFile with every part made a Mesh, into a zeroed model; on failure the model stays
		/// uninitialized.
		void LoadOBJModel(ModelData& model, FilePathView path, ColorOption colorOption);
	}
}
