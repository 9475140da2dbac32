// What the OpenGL 4 2D back end asks of the graphics device it draws for: the scene buffer, the
// window's composition rectangle and the copy of the scene into it, the OpenGL names of textures, the shader component, and the device's render-state
// appliers (so that the device and the 2D replay share one view of the OpenGL state). The OpenGL 4 graphics device
// implements it; tests implement it over a bare context.
#pragma once
#include "base/Array.hpp"
#include "geometry/Point.hpp"
#include "geometry/Rect.hpp"
#include "graphics/Texture.hpp"
#include "graphics/BlendState.hpp"
#include "graphics/RasterizerState.hpp"
#include "graphics/SamplerState.hpp"
#include "renderer2d/Vertex2D.hpp"

namespace qrv
{
	class CShader_GL4;
	class Image;

	class GL4Renderer2DDevice
	{
	public:

		virtual ~GL4Renderer2DDevice() = default;

		// The scene buffer's size in pixels.
		[[nodiscard]] virtual Point getSceneSize() const = 0;

		// Makes the scene buffer the draw framebuffer.
		virtual void bindSceneFramebuffer() = 0;

		// Makes the framebuffer of the render texture with this id the draw framebuffer; false when
		// it has none. sRGB says whether its format is an sRGB one.
		virtual bool bindRenderTargetFramebuffer(TextureID target, bool& sRGB) = 0;

		// Where the scene is composed into the window's default framebuffer.
		[[nodiscard]] virtual Rect getLetterboxRect() const = 0;

		// The OpenGL texture name of the texture with this id, as the recording holds it; 0 when
		// unknown.
		[[nodiscard]] virtual uint32 getTextureName(TextureID texture) const = 0;

		// A mipmapped texture from level 0 and its smaller levels; the null texture on failure.
		[[nodiscard]] virtual Texture createMippedTexture(const Image& image, const Array<Image>& mipmaps) = 0;

		// The shader component: it makes the standard shaders, holds the custom ones and owns the
		// program pipeline the replay draws with.
		[[nodiscard]] virtual CShader_GL4& getShaders() = 0;

		virtual void setBlendState(const BlendState& state) = 0;

		virtual void setRasterizerState(const RasterizerState& state) = 0;

		virtual void setDepthStencilState(const DepthStencilState& state) = 0;

		// Pixel-stage slot s is texture unit s, vertex-stage slot s unit s + 8.
		virtual void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) = 0;
	};
}
