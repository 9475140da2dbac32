// The headless back end's factories of the renderer, texture, shader and constant-buffer components.
#include "graphics/detail/GraphicsFactories.hpp"
#include "graphics/null/CRenderer_Null.hpp"
#include "graphics/null/CShader_Null.hpp"
#include "graphics/null/CTexture_Null.hpp"
#include "graphics/null/ConstantBufferDetail_Null.hpp"

namespace qrv
{
	namespace detail
	{
		// Ownership passes to the caller as with the OpenGL factories, so the component is
		// destroyed when the returned pointer goes.
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_Null()
		{
			return std::make_unique<CRenderer_Null>();
		}

		std::unique_ptr<IMorvaneTexture> CreateTexture_Null()
		{
			return std::make_unique<CTexture_Null>();
		}

		std::unique_ptr<IMorvaneShader> CreateShader_Null()
		{
			return std::make_unique<CShader_Null>();
		}

		// Takes no size, unlike the OpenGL counterpart, because the headless buffer stores nothing
		// and its update ignores both data and length.
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_Null()
		{
			return std::make_unique<ConstantBufferDetail_Null>();
		}
	}
}
