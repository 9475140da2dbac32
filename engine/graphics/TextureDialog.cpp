/*
 * Passes the path picked in the open-file dialog to the Texture constructor; a cancelled dialog
 * yields no path, hence the null texture.
 */
#include "graphics/TextureDialog.hpp"

namespace qrv::Dialog
{
	Texture OpenTexture(const FilePathView defaultPath, const StringView title)
	{
		return OpenTexture(TextureDesc::Unmipped, defaultPath, title);
	}

	Texture OpenTexture(const TextureDesc desc, const FilePathView defaultPath, const StringView title)
	{
		if (const Optional<FilePath> path = OpenFile(detail::ImagesToOpen(), defaultPath, title))
		{
			return Texture{ *path, desc };
		}

		return Texture{};
	}
}
