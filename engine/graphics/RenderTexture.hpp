// RenderTexture: a Texture a renderer can draw into. It has no public constructor of its own: the
// texture component's render-texture operations make them, and copies share the id.
#pragma once
#include "graphics/Texture.hpp"

namespace qrv
{
	class RenderTexture : public Texture
	{
	public:
		RenderTexture() = default;

		~RenderTexture() override = default;

		/// Wraps an id of a render texture the texture component made (counted as one creation).
		[[nodiscard]]
		static RenderTexture FromID(TextureID id)
		{
			return RenderTexture{ Dynamic{}, id };
		}

	private:
		RenderTexture(Dynamic tag, const TextureID id)
			: Texture{ tag, id } {}
	};
}
