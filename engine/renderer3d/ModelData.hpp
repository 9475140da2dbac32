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
	using ModelID = uint64; ///< Identifies a model inside the model component; 0 is the null model.

	/// How a load treats the material colours.
	enum class ColorOption : uint32
	{
		/// As read.
		Default = 0,

		/// Ambient, diffuse, specular and emission through the sRGB curve; transmittance as read.
		ApplySRGBCurve = 1,
	};

	/// A material of a model's MTL library.
	struct Material
	{
		String name; ///< Name of the material.
		ColorF ambient{ 1, 1, 1, 1 }; ///< Ambient colour.
		ColorF diffuse{ 1, 1, 1, 1 }; ///< Diffuse colour.
		ColorF specular{ 0, 0, 0, 1 }; ///< Specular colour.
		ColorF transmittance{ 0, 0, 0, 1 }; ///< Transmittance colour.
		ColorF emission{ 0, 0, 0, 1 }; ///< Emitted colour.
		float shininess = 128.0f; ///< Specular exponent.
		float ior = 0.0f; ///< Index of refraction.
		float dissolve = 0.0f; ///< Dissolve (opacity).
		int32 illum = 0; ///< Illumination model number.
		String ambientTextureName; ///< Ambient texture file.
		String diffuseTextureName; ///< Diffuse texture file.
		String specularTextureName; ///< Specular texture file.
		String normalTextureName; ///< Normal map file.
	};

	/// The part of an object drawn with one material.
	struct ModelPart
	{
		Mesh mesh; ///< The part's GPU mesh.

		/// Empty for faces without a material.
		Optional<size_t> materialIndex;
	};

	/// One named object of a model.
	struct ModelObject
	{
		String name; ///< The object's name.

		/// One per material used, in material order, then at most one without a material.
		Array<ModelPart> parts;

		/// All zero when there are no parts.
		Sphere3D boundingSphere{ Vec3::Zero(), 0.0 };

		Box3D boundingBox{ Vec3::Zero(), Vec3::Zero() }; ///< The box that bounds the object (all zero when there are no parts).
	};

	/// A loaded model: its objects, its materials and its bounds.
	struct ModelData
	{
		Array<ModelObject> objects; ///< The objects.

		Array<Material> materials; ///< The materials.

		Sphere3D boundingSphere{ Vec3::Zero(), 0.0 }; ///< The sphere that bounds the whole model.

		Box3D boundingBox{ Vec3::Zero(), Vec3::Zero() }; ///< The box that bounds the whole model.

		bool initialized = false; ///< True once the model was loaded.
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
