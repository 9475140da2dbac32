// The Direct3D 11 back end's factories of the renderer, texture, shader and constant-buffer
// components, and the start of its device.
#include "graphics/detail/GraphicsFactories.hpp"
#include "kernel/EngineInstance.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/detail/IMorvaneTexture.hpp"
#include "graphics/d3d11/CRenderer_D3D11.hpp"
#include "graphics/d3d11/CShader_D3D11.hpp"
#include "graphics/d3d11/CTexture_D3D11.hpp"
#include "graphics/d3d11/ConstantBufferDetail_D3D11.hpp"

namespace qrv
{
	namespace detail
	{
		// Each factory hands the caller sole ownership of a new back end object through its
		// interface, which keeps the Direct3D classes out of the calling code.
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_D3D11()
		{
			return std::make_unique<CRenderer_D3D11>();
		}

		std::unique_ptr<IMorvaneTexture> CreateTexture_D3D11()
		{
			return std::make_unique<CTexture_D3D11>();
		}

		std::unique_ptr<IMorvaneShader> CreateShader_D3D11()
		{
			return std::make_unique<CShader_D3D11>();
		}

		// The size goes unchanged to the constructor of the buffer's implementation.
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_D3D11(const size_t size)
		{
			return std::make_unique<ConstantBufferDetail_D3D11>(size);
		}

		bool InitRendererDevice()
		{
			// The cast gives null when the engine's renderer is not the Direct3D 11 one, and false
			// then tells the caller that no device was started. True says that init2 was called
			// and returned.
			auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
			if (renderer == nullptr)
			{
				return false;
			}
			renderer->init2();
			return true;
		}
	}
}
