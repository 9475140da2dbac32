// The OpenGL 4 back end's factories of the renderer, texture, shader and constant-buffer components.
#include "graphics/detail/GraphicsFactories.hpp"
#include "graphics/gl4/CRenderer_GL4.hpp"
#include "graphics/gl4/CShader_GL4.hpp"
#include "graphics/gl4/CTexture_GL4.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"

namespace qrv
{
	namespace detail
	{
		// The caller becomes the sole owner through the interface pointer; a failed allocation
		// throws instead of returning null.
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_GL4()
		{
			return std::make_unique<CRenderer_GL4>();
		}

		std::unique_ptr<IMorvaneTexture> CreateTexture_GL4()
		{
			return std::make_unique<CTexture_GL4>();
		}

		std::unique_ptr<IMorvaneShader> CreateShader_GL4()
		{
			return std::make_unique<CShader_GL4>();
		}

		// Unlike the three factories above, this one needs an argument: the size goes straight to
		// the constructor, so it must be known before creation.
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_GL4(const size_t size)
		{
			return std::make_unique<ConstantBufferDetail_GL4>(size);
		}
	}
}
