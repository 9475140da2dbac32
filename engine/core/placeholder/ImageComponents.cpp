// Stand-ins that do nothing, until engine/image builds these components.
#include "core/placeholder/ImageComponents.hpp"

namespace qrv
{
	namespace
	{
		class CImageEncoderPlaceholder final : public IMorvaneImageEncoder
		{
		public:
			void init() override {}
		};

		class CImageDecoderPlaceholder final : public IMorvaneImageDecoder
		{
		public:
			void init() override {}
		};
	}

	// The concrete class is local to this file; the caller owns the object and deletes it through
	// the interface's virtual destructor.
	std::unique_ptr<IMorvaneImageEncoder> IMorvaneImageEncoder::Create()
	{
		return std::make_unique<CImageEncoderPlaceholder>();
	}

	std::unique_ptr<IMorvaneImageDecoder> IMorvaneImageDecoder::Create()
	{
		return std::make_unique<CImageDecoderPlaceholder>();
	}
}
