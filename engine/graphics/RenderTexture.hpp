// RenderTexture: a Texture a renderer can draw into. It has no public constructor of its own: the
// texture component's render-texture operations make them, and copies share the id.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv
{
	/// A texture renderers can draw into, made by the texture component.
	class RenderTexture : public Texture
	{
	public:
		/// Renderers keep these as members from before the engine is active, and programs get them
		/// only from the texture component: the empty one makes no engine check.
		RenderTexture()
			: Texture{ detail::UncheckedNullTexture{} } {}

		/// Releases this handle's share of the render texture.
		~RenderTexture() override = default;

		/// Wraps an id of a render texture the texture component made (counted as one creation).
		[[nodiscard]]
		static RenderTexture FromID(TextureID id)
		{
			return RenderTexture{ Dynamic{}, id };
		}

		/// A render texture of the size and format, without depth or mipmaps, from the texture
		/// component. Needs the engine object.
		[[nodiscard]]
		static RenderTexture Create(const Point& size, const TextureFormat& format);

		/// Fills every pixel with the colour at once, outside any renderer's frame.
		void clear(const ColorF& color) const;

	private:
		RenderTexture(Dynamic tag, const TextureID id)
			: Texture{ tag, id } {}
	};
}
