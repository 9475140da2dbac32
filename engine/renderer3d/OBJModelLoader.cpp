// LoadOBJModel: an OBJ file with its MTL libraries, read by tinyobjloader's ObjReader and turned
// into one mesh per material used in each shape. z is flipped (the file's right-handed space into
// the engine's left-handed one), v is flipped, and every triangle turns the other way round so it
// keeps facing outwards. Every triangle keeps three vertices of its own.
//
// The reader does not check that a face's indices exist; every index is checked here, and a file
// that refers to data it does not hold is refused as a whole.
#include <tiny_obj_loader.h>
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "renderer3d/ModelData.hpp"

namespace qrv
{
	namespace
	{
		void LogReader(const LogLevel level, const std::string& text)
		{
			LogToEngine(level, (U"TinyObjReader: " + Unicode::Widen(text)));
		}

		[[nodiscard]] ColorF ToColorF(const tinyobj::real_t (&rgb)[3]) noexcept
		{
			return{ static_cast<double>(rgb[0]), static_cast<double>(rgb[1]), static_cast<double>(rgb[2]), 1.0 };
		}

		[[nodiscard]] String TexturePath(const String& directory, const std::string& name)
		{
			return name.empty() ? String{} : (directory + Unicode::FromUTF8(name));
		}

		[[nodiscard]] Material ToMaterial(const tinyobj::material_t& source, const String& directory, const ColorOption colorOption)
		{
			Material material;
			material.name = Unicode::Widen(source.name);
			material.ambient = ToColorF(source.ambient);
			material.diffuse = ToColorF(source.diffuse);
			material.specular = ToColorF(source.specular);
			material.transmittance = ToColorF(source.transmittance);
			material.emission = ToColorF(source.emission);
			material.shininess = source.shininess;
			material.ior = source.ior;
			material.dissolve = source.dissolve;
			material.illum = source.illum;

			if (colorOption == ColorOption::ApplySRGBCurve)
			{
				material.ambient = material.ambient.applySRGBCurve();
				material.diffuse = material.diffuse.applySRGBCurve();
				material.specular = material.specular.applySRGBCurve();
				material.emission = material.emission.applySRGBCurve();
			}

			material.ambientTextureName = TexturePath(directory, source.ambient_texname);
			material.diffuseTextureName = TexturePath(directory, source.diffuse_texname);
			material.specularTextureName = TexturePath(directory, source.specular_texname);
			material.normalTextureName = TexturePath(directory, source.normal_texname);
			return material;
		}

		// An index the attribute array of `width` floats per element holds.
		[[nodiscard]] bool Holds(const std::vector<tinyobj::real_t>& values, const int index, const size_t width) noexcept
		{
			return (0 <= index) && (static_cast<size_t>(index) < (values.size() / width));
		}

		// Fills one mesh data per material (the last one for faces without a material); false when a
		// face refers to data the file does not hold.
		[[nodiscard]] bool SplitShape(const tinyobj::mesh_t& mesh, const tinyobj::attrib_t& attrib, Array<MeshData>& meshes)
		{
			const size_t withoutMaterial = (meshes.size() - 1);
			size_t offset = 0;

			for (size_t face = 0; face < mesh.num_face_vertices.size(); ++face)
			{
				const size_t faceVertexCount = mesh.num_face_vertices[face];

				if (mesh.indices.size() < (offset + faceVertexCount))
				{
					return false;
				}

				// The reader triangulates: anything else is a face it could not use.
				if (faceVertexCount != 3)
				{
					offset += faceVertexCount;
					continue;
				}

				const int materialID = ((face < mesh.material_ids.size()) ? mesh.material_ids[face] : -1);
				MeshData& target = (((0 <= materialID) && (static_cast<size_t>(materialID) < withoutMaterial))
					? meshes[static_cast<size_t>(materialID)] : meshes[withoutMaterial]);

				const size_t base = target.vertices.size();

				if ((0xFFFF'FFFFu - 3) < base)
				{
					return false;
				}

				for (size_t k = 0; k < 3; ++k)
				{
					const tinyobj::index_t& index = mesh.indices[offset + k];

					if (not Holds(attrib.vertices, index.vertex_index, 3))
					{
						return false;
					}

					Vertex3D vertex{};
					const size_t p = (static_cast<size_t>(index.vertex_index) * 3);
					vertex.pos = Float3{ attrib.vertices[p], attrib.vertices[p + 1], -attrib.vertices[p + 2] };

					if (0 <= index.normal_index)
					{
						if (not Holds(attrib.normals, index.normal_index, 3))
						{
							return false;
						}

						const size_t n = (static_cast<size_t>(index.normal_index) * 3);
						vertex.normal = Float3{ attrib.normals[n], attrib.normals[n + 1], -attrib.normals[n + 2] };
					}

					if (0 <= index.texcoord_index)
					{
						if (not Holds(attrib.texcoords, index.texcoord_index, 2))
						{
							return false;
						}

						const size_t t = (static_cast<size_t>(index.texcoord_index) * 2);
						vertex.tex = Float2{ attrib.texcoords[t], (1.0f - attrib.texcoords[t + 1]) };
					}

					target.vertices.push_back(vertex);
				}

				const uint32 o = static_cast<uint32>(base);
				target.indices.push_back({ o, o + 2, o + 1 });
				offset += 3;
			}

			return true;
		}

		[[nodiscard]] bool HasMissingNormal(const MeshData& meshData) noexcept
		{
			for (const auto& vertex : meshData.vertices)
			{
				if (vertex.normal.isZero())
				{
					return true;
				}
			}

			return false;
		}

		void AddPart(detail::OBJContents::Object& object, MeshData& meshData, const Optional<size_t> materialIndex)
		{
			if (meshData.vertices.isEmpty())
			{
				return;
			}

			if (HasMissingNormal(meshData))
			{
				meshData.computeNormals(NormalComputation::Default);
			}

			object.parts.push_back({ std::move(meshData), materialIndex });
		}

		void ComputeObjectBounds(ModelObject& object)
		{
			if (object.parts.isEmpty())
			{
				return;
			}

			Sphere3D sphere = object.parts.front().mesh.boundingSphere();
			Box3D box = object.parts.front().mesh.boundingBox();

			for (size_t i = 1; i < object.parts.size(); ++i)
			{
				sphere = Sphere3D::Merged(sphere, object.parts[i].mesh.boundingSphere());
				box = Box3D::Merged(box, object.parts[i].mesh.boundingBox());
			}

			object.boundingSphere = sphere;
			object.boundingBox = box;
		}

		// Objects without parts hold no geometry: their all-zero bounds would pull the model's
		// bounds to the origin, so they stay out of the merge.
		void ComputeModelBounds(ModelData& model)
		{
			bool first = true;

			for (const auto& object : model.objects)
			{
				if (object.parts.isEmpty())
				{
					continue;
				}

				if (first)
				{
					model.boundingSphere = object.boundingSphere;
					model.boundingBox = object.boundingBox;
					first = false;
					continue;
				}

				model.boundingSphere = Sphere3D::Merged(model.boundingSphere, object.boundingSphere);
				model.boundingBox = Box3D::Merged(model.boundingBox, object.boundingBox);
			}
		}
	}

	namespace detail
	{
		Optional<OBJContents> ReadOBJFile(const FilePathView path, const ColorOption colorOption)
		{
			const String directory = FileSystem::ParentPath(path);

			tinyobj::ObjReaderConfig config;
			config.triangulate = true;
			config.vertex_color = false;
			config.mtl_search_path = directory.narrow();

			tinyobj::ObjReader reader;

			// A failure is a failure even when the reader gives no reason.
			if (not reader.ParseFromFile(Unicode::Narrow(path), config))
			{
				LogReader(LogLevel::Fail, (reader.Error().empty() ? std::string{ "the file could not be read" } : reader.Error()));
				return none;
			}

			if (not reader.Warning().empty())
			{
				LogReader(LogLevel::Warning, reader.Warning());
			}

			const auto& materials = reader.GetMaterials();
			const auto& shapes = reader.GetShapes();
			const auto& attrib = reader.GetAttrib();

			OBJContents contents;
			contents.materials.reserve(materials.size());

			for (const auto& material : materials)
			{
				contents.materials.push_back(ToMaterial(material, directory, colorOption));
			}

			contents.objects.resize(shapes.size());

			for (size_t f = 0; f < shapes.size(); ++f)
			{
				OBJContents::Object& object = contents.objects[f];
				object.name = Unicode::FromUTF8(shapes[f].name);

				Array<MeshData> meshes(materials.size() + 1);

				if (not SplitShape(shapes[f].mesh, attrib, meshes))
				{
					LogReader(LogLevel::Fail, ("a face of shape [" + shapes[f].name + "] refers to data the file does not hold"));
					return none;
				}

				for (size_t m = 0; m < materials.size(); ++m)
				{
					AddPart(object, meshes[m], m);
				}

				AddPart(object, meshes.back(), none);
			}

			return contents;
		}

		void LoadOBJModel(ModelData& model, const FilePathView path, const ColorOption colorOption)
		{
			Optional<OBJContents> contents = ReadOBJFile(path, colorOption);

			if (not contents)
			{
				return;
			}

			model.materials = std::move(contents->materials);
			model.objects.resize(contents->objects.size());

			for (size_t f = 0; f < contents->objects.size(); ++f)
			{
				ModelObject& object = model.objects[f];
				object.name = std::move(contents->objects[f].name);

				for (auto& part : contents->objects[f].parts)
				{
					object.parts.push_back(ModelPart{ Mesh{ part.meshData }, part.materialIndex });
				}

				ComputeObjectBounds(object);
			}

			ComputeModelBounds(model);
			model.initialized = true;
		}
	}
}
