// FontID: the id of a font record in the font component's table; 0 is the null font.
#pragma once
#include <memory>
#include "base/Common.hpp"

namespace qrv
{
	using FontID = uint64; ///< The id of a font in the font component; 0 is the null font.

	namespace detail
	{
		/// The shared holder of one font's id. Font handles share it; fallback lists keep weak
		/// references to it, so a fallback never keeps its font alive. The last holder releases the
		/// font in the font component while the engine exists.
		class FontIDWrapper
		{
		public:
			explicit FontIDWrapper(FontID id) noexcept
				: m_id{ id } {}

			FontIDWrapper(const FontIDWrapper&) = delete;

			FontIDWrapper& operator=(const FontIDWrapper&) = delete;

			~FontIDWrapper();

			[[nodiscard]] FontID id() const noexcept { return m_id; }

		private:
			FontID m_id;
		};

		using FontIDRef = std::weak_ptr<const FontIDWrapper>;
	}
}
