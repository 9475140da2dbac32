// Stand-ins that do nothing, until engine/script builds these components.
#include "core/placeholder/ScriptComponents.hpp"

namespace qrv
{
	namespace
	{
		class CScriptPlaceholder final : public IMorvaneScript
		{
		public:
			void shutdown() override {}
		};
	}

	std::unique_ptr<IMorvaneScript> IMorvaneScript::Create()
	{
		return std::make_unique<CScriptPlaceholder>();
	}
}
