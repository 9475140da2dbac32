// The public side of the add-on registry.
#pragma once
#include <memory>
#include "base/StringView.hpp"
#include "core/addon/IAddon.hpp"

namespace qrv::Addon
{
	/// Registers an add-on under a name; false when the name is taken (a std::unique_ptr<IAddon>
	/// passed in then still holds the add-on).
	bool Register(StringView name, std::unique_ptr<IAddon>&& addon, int32 updatePriority = 0, int32 drawPriority = 0);

	/// Removes the add-on of that name, if there is one.
	void Unregister(StringView name);

	/// Removes every add-on.
	void UnregisterAll();

	/// Whether an add-on of that name is registered.
	[[nodiscard]]
	bool IsRegistered(StringView name);

	/// The add-on of that name, or null.
	[[nodiscard]]
	IAddon* Get(StringView name);
}
