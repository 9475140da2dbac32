// A stand-in that does nothing, until the simple GUI is built.
#include "core/placeholder/FontComponents.hpp"

namespace qrv
{
	namespace
	{
		class CGUIPlaceholder final : public IMorvaneGUI
		{
		public:
			void init() override {}
		};
	}

	std::unique_ptr<IMorvaneGUI> IMorvaneGUI::Create()
	{
		return std::make_unique<CGUIPlaceholder>();
	}
}
