/*
 * Supplies the Direct3D 11 factory functions with objects that draw nothing. The renderer reports
 * itself as Direct3D11 and remembers the settings it is given, so setters and getters agree, while
 * its frame calls are empty. Textures, shaders and constant buffers come from the headless
 * classes. InitRendererDevice is the one function here that calls into other engine components.
 */
#include "core/placeholder/D3D11Components.hpp"
#include "core/EngineComponents.hpp"
#include "graphics/CRenderer_Null.hpp"
#include "graphics/CShader_Null.hpp"
#include "graphics/CTexture_Null.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "graphics/ConstantBufferDetail_Null.hpp"

namespace qrv
{
	namespace
	{
		class CRendererPlaceholder_D3D11 final : public IMorvaneRenderer
		{
		public:
			[[nodiscard]] EngineOption::Renderer getRendererType() const override { return EngineOption::Renderer::Direct3D11; }

			void init() override {}

			[[nodiscard]] StringView getName() const override { return U"D3D11"; }

			void beginFrame() override {}

			void flush() override {}

			// Reports success each time, so a frame loop that checks the result carries on
			// although nothing was shown.
			[[nodiscard]] bool present() override { return true; }

			void setVSyncEnabled(const bool enabled) override { m_vsync = enabled; }

			[[nodiscard]] bool isVSyncEnabled() const override { return m_vsync; }

			void captureScreenshot() override {}

			// The image belongs to the headless renderer held as a member, so the reference is
			// good only while this object lives.
			[[nodiscard]] const Image& getScreenCapture() const override { return m_null.getScreenCapture(); }

			// Only stored: a new mode does not touch m_sceneSize, which changes through
			// setSceneBufferSize alone.
			void setSceneResizeMode(const ResizeMode mode) override { m_resizeMode = mode; }

			[[nodiscard]] ResizeMode getSceneResizeMode() const override { return m_resizeMode; }

			void setSceneBufferSize(const Point size) override { m_sceneSize = size; }

			[[nodiscard]] Point getSceneBufferSize() const override { return m_sceneSize; }

			void setSceneTextureFilter(const TextureFilter filter) override { m_filter = filter; }

			[[nodiscard]] TextureFilter getSceneTextureFilter() const override { return m_filter; }

			void setBackgroundColor(const ColorF& color) override { m_background = color; }

			[[nodiscard]] const ColorF& getBackgroundColor() const override { return m_background; }

			void setLetterboxColor(const ColorF& color) override { m_letterbox = color; }

			[[nodiscard]] const ColorF& getLetterboxColor() const override { return m_letterbox; }

			[[nodiscard]] LetterboxComposition getLetterboxComposition() const override
			{
				// The first size is fixed at 800 by 600, so within this class only the scene size
				// can alter the result; at the start both are equal.
				return detail::CalculateLetterboxComposition(Point{ 800, 600 }, m_sceneSize);
			}

			void updateSceneSize() override {}

		private:
			CRenderer_Null m_null;

			bool m_vsync = true;

			ResizeMode m_resizeMode = ResizeMode::Virtual;

			Point m_sceneSize{ 800, 600 };

			TextureFilter m_filter = TextureFilter::Linear;

			ColorF m_background = detail::DefaultBackgroundColor;

			ColorF m_letterbox = detail::DefaultLetterboxColor;
		};
	}

	namespace detail
	{
		std::unique_ptr<IMorvaneRenderer> CreateRenderer_D3D11()
		{
			return std::make_unique<CRendererPlaceholder_D3D11>();
		}

		std::unique_ptr<IMorvaneTexture> CreateTexture_D3D11()
		{
			return std::make_unique<CTexture_Null>();
		}

		std::unique_ptr<IMorvaneShader> CreateShader_D3D11()
		{
			return std::make_unique<CShader_Null>();
		}

		// The size argument is ignored, so the same kind of object comes back for a buffer of any
		// size.
		std::unique_ptr<IConstantBufferDetail> CreateConstantBufferDetail_D3D11(size_t)
		{
			return std::make_unique<ConstantBufferDetail_Null>();
		}

		// Creates no device; it initialises the shader component and then the mesh component, so
		// both must already exist in the engine. The result is true whenever the two calls return,
		// and a failure can leave here only as an exception.
		bool InitRendererDevice()
		{
			MORVANE_ENGINE(Shader)->init();
			MORVANE_ENGINE(Mesh)->init();
			return true;
		}
	}
}
