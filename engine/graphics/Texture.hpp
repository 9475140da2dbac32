// Texture: the reference-counted handle of a GPU texture.
//
// The shapes only copy and pass this handle (a textured shape keeps a copy, so the texture lives
// while the shape does). Creation, queries and drawing belong to the texture component and are
// declared with it.
#pragma once
#include <memory>

namespace qrv
{
	class Texture
	{
	public:

		// The null texture.
		Texture() = default;

	protected:

		struct Handle;

		// Shared by every copy; the texture is released when the last copy goes.
		std::shared_ptr<Handle> m_handle;
	};
}
