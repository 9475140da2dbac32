// Stand-ins that do nothing, until engine/font builds these components.
#include "core/placeholder/FontComponents.hpp"

namespace qrv
{
	namespace
	{
		class CPrintPlaceholder final : public IMorvanePrint
		{
		public:
			void init() override {}
			void draw() override {}
		};

		class CGUIPlaceholder final : public IMorvaneGUI
		{
		public:
			void init() override {}
		};

		class CFontPlaceholder final : public IMorvaneFont
		{
		public:
			void init() override {}
			size_t getFontCount() const override { return 0; }
		};
	}

	std::unique_ptr<IMorvanePrint> IMorvanePrint::Create()
	{
		return std::make_unique<CPrintPlaceholder>();
	}

	std::unique_ptr<IMorvaneGUI> IMorvaneGUI::Create()
	{
		return std::make_unique<CGUIPlaceholder>();
	}

	std::unique_ptr<IMorvaneFont> IMorvaneFont::Create()
	{
		return std::make_unique<CFontPlaceholder>();
	}
}
