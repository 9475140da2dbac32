/*
 * Passes each call on to the engine's add-on component, which owns the add-ons and their order.
 * Nothing is kept here, so the engine object must exist before a call.
 */
#include "core/addon/Addon.hpp"
#include "core/addon/detail/IMorvaneAddon.hpp"

namespace qrv::Addon
{
	bool Register(const StringView name, std::unique_ptr<IAddon>&& addon, const int32 updatePriority, const int32 drawPriority)
	{
		return MORVANE_ENGINE(Addon)->add(name, std::move(addon), updatePriority, drawPriority);
	}

	void Unregister(const StringView name)
	{
		MORVANE_ENGINE(Addon)->remove(name);
	}

	void UnregisterAll()
	{
		MORVANE_ENGINE(Addon)->removeAll();
	}

	bool IsRegistered(const StringView name)
	{
		return MORVANE_ENGINE(Addon)->isRegistered(name);
	}

	IAddon* Get(const StringView name)
	{
		return MORVANE_ENGINE(Addon)->get(name);
	}
}
