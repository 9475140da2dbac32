/*
 * Makes the Direct3D 11 components and constant buffer details, and runs the renderer's second
 * initialization step on request.
 */
#include "graphics/GraphicsFactories.hpp"
#include "core/EngineComponents.hpp"
#include "graphics/CRenderer_D3D11.hpp"
#include "graphics/CShader_D3D11.hpp"
#include "graphics/CTexture_D3D11.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/ConstantBufferDetail_D3D11.hpp"

namespace qrv
{
	namespace detail
	{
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

		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_D3D11(const size_t size)
		{
			return std::make_unique<ConstantBufferDetail_D3D11>(size);
		}

		bool InitRendererDevice()
		{
			// The cast gives null both when there is no renderer and when another back end's is
			// active, so false means nothing was initialized.
			auto* renderer = dynamic_cast<CRenderer_D3D11*>(MORVANE_ENGINE(Renderer));
			if (renderer == nullptr)
			{
				return false;
			}
			// Nothing is read back from init2, so true says only that it ran and returned.
			renderer->init2();
			return true;
		}
	}
}
