// Stand-ins that do nothing, until these components are built.
#include "core/window/IMorvaneConsole.hpp"
#include "core/window/IMorvaneClipboard.hpp"
#include "core/window/IMorvaneToastNotification.hpp"

namespace qrv
{
	namespace
	{
		class CConsolePlaceholder final : public IMorvaneConsole
		{
		public:
			~CConsolePlaceholder() override = default;
		};

		class CClipboardPlaceholder final : public IMorvaneClipboard
		{
		public:
			void init() override {}
		};

		class CToastNotificationPlaceholder final : public IMorvaneToastNotification
		{
		public:
			void init() override {}
		};
	}

	std::unique_ptr<IMorvaneConsole> IMorvaneConsole::Create()
	{
		return std::make_unique<CConsolePlaceholder>();
	}

	std::unique_ptr<IMorvaneClipboard> IMorvaneClipboard::Create()
	{
		return std::make_unique<CClipboardPlaceholder>();
	}

	std::unique_ptr<IMorvaneToastNotification> IMorvaneToastNotification::Create()
	{
		return std::make_unique<CToastNotificationPlaceholder>();
	}
}
