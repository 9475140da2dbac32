// Stand-ins that do nothing, until engine/graphics builds these components.
#include "core/placeholder/GraphicsComponents.hpp"

namespace qrv
{
	namespace
	{
		class CScreenCapturePlaceholder final : public IMorvaneScreenCapture
		{
		public:
			void init() override {}
			void update() override {}
		};

		class CShaderPlaceholder final : public IMorvaneShader
		{
		public:
			void init() override {}
		};

		class CTexturePlaceholder final : public IMorvaneTexture
		{
		public:
			void init() override {}
			// No texture is stored here, so a caller that samples the count reads 0.
			size_t getTextureCount() const override { return 0; }
		};

		// Answers for the back end the option chooses, so code that asks for the renderer type
		// already sees the final values.
		class CRendererPlaceholder final : public IMorvaneRenderer
		{
		public:
			// Reads the option on each call and folds it to a concrete back end, so Default itself
			// is not returned: Default gives Direct3D11, Headless stays Headless, and values
			// without a case of their own give OpenGL.
			EngineOption::Renderer getRendererType() const override
			{
				switch (detail::GetRendererOption())
				{
				case EngineOption::Renderer::Default:
				case EngineOption::Renderer::Direct3D11:
					return EngineOption::Renderer::Direct3D11;
				case EngineOption::Renderer::Headless:
					return EngineOption::Renderer::Headless;
				default:
					return EngineOption::Renderer::OpenGL;
				}
			}

			void init() override {}

			StringView getName() const override
			{
				// Switches on the resolved type, not the raw option, so the name agrees with
				// getRendererType(): option Default becomes Direct3D11 and then "D3D11".
				switch (getRendererType())
				{
				case EngineOption::Renderer::Direct3D11:
					return U"D3D11";
				case EngineOption::Renderer::Headless:
					return U"Null";
				default:
					return U"OpenGL";
				}
			}

			void beginFrame() override {}
			void flush() override {}
			// Reports success although nothing is shown; the interface marks the result nodiscard,
			// so callers are expected to look at it.
			bool present() override { return true; }
			void setSceneBufferSize(const Point size) override { m_sceneSize = size; }
			Point getSceneBufferSize() const override { return m_sceneSize; }

		private:
			// Reported until the first setSceneBufferSize(); after that the getter returns the
			// last size set, stored as given.
			Point m_sceneSize{ 800, 600 };
		};
	}

	std::unique_ptr<IMorvaneScreenCapture> IMorvaneScreenCapture::Create()
	{
		return std::make_unique<CScreenCapturePlaceholder>();
	}

	std::unique_ptr<IMorvaneShader> IMorvaneShader::Create()
	{
		return std::make_unique<CShaderPlaceholder>();
	}

	std::unique_ptr<IMorvaneTexture> IMorvaneTexture::Create()
	{
		return std::make_unique<CTexturePlaceholder>();
	}

	// The class sits in the unnamed namespace, so other files can obtain it only through this
	// factory.
	std::unique_ptr<IMorvaneRenderer> IMorvaneRenderer::Create()
	{
		return std::make_unique<CRendererPlaceholder>();
	}

	namespace detail
	{
		bool InitRendererDevice()
		{
			return true;
		}
	}
}
