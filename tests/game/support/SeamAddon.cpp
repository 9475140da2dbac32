/*
 * Routes two engine add-on callbacks to two replaceable functions. The add-on looks the functions
 * up at each call, so they can be set, swapped or emptied before or after it is registered.
 */
#include "SeamAddon.hpp"
#include <Morvane.hpp>
#include "kernel/EngineInstance.hpp"
#include "core/addon/Addon.hpp"

namespace taldrin::test::detail
{
	namespace
	{
		constexpr qrv::StringView AddonName = U"TaldrinTestSeams";

		std::function<void()> g_frameAdvance;

		std::function<void()> g_afterInput;

		class SeamAddon final : public qrv::IAddon
		{
		public:

			bool update() override
			{
				if (g_afterInput)
				{
					g_afterInput();
				}
				return true;
			}

			void postPresent() override
			{
				if (g_frameAdvance)
				{
					g_frameAdvance();
				}
			}
		};
	}

	void SetFrameAdvance(std::function<void()> advance)
	{
		g_frameAdvance = std::move(advance);
	}

	void SetAfterInput(std::function<void()> afterInput)
	{
		g_afterInput = std::move(afterInput);
	}

	void EnsureSeamAddon()
	{
		// Without a running engine this does nothing, so a call made too early has to be repeated
		// later. The name check keeps a second call from registering another add-on.
		if (qrv::EngineInstance::IsActive() && (not qrv::Addon::IsRegistered(AddonName)))
		{
			qrv::Addon::Register(AddonName, std::make_unique<SeamAddon>());
		}
	}
}
