// The open-file dialog for images, made into a texture.
#pragma once
#include "core/window/Dialog.hpp"
#include "graphics/Texture.hpp"

namespace qrv::Dialog
{
	/// The chosen image as a texture; the null texture when nothing was chosen.
	[[nodiscard]]
	Texture OpenTexture(FilePathView defaultPath = U"", StringView title = U"");

	/// As above, with the mipmaps and sRGB sampling of desc.
	[[nodiscard]]
	Texture OpenTexture(TextureDesc desc, FilePathView defaultPath = U"", StringView title = U"");
}
