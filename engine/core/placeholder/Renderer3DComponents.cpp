// Stand-ins that do nothing, until engine/renderer3d builds these components.
#include "core/placeholder/Renderer3DComponents.hpp"

namespace qrv
{
	namespace
	{
		class CPrimitiveMeshPlaceholder final : public IMorvanePrimitiveMesh
		{
		public:
			void init() override {}
		};

		class CModelPlaceholder final : public IMorvaneModel
		{
		public:
			void init() override {}
		};

		class CRenderer3DPlaceholder final : public IMorvaneRenderer3D
		{
		public:
			void init() override {}
		};

		class CMeshPlaceholder final : public IMorvaneMesh
		{
		public:
			void init() override {}
		};
	}

	std::unique_ptr<IMorvanePrimitiveMesh> IMorvanePrimitiveMesh::Create()
	{
		return std::make_unique<CPrimitiveMeshPlaceholder>();
	}

	std::unique_ptr<IMorvaneModel> IMorvaneModel::Create()
	{
		return std::make_unique<CModelPlaceholder>();
	}

	std::unique_ptr<IMorvaneRenderer3D> IMorvaneRenderer3D::Create()
	{
		return std::make_unique<CRenderer3DPlaceholder>();
	}

	std::unique_ptr<IMorvaneMesh> IMorvaneMesh::Create()
	{
		return std::make_unique<CMeshPlaceholder>();
	}
}
