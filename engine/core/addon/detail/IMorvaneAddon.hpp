// The add-on component: named add-ons in two priority orders.
#pragma once
#include "base/StringView.hpp"
#include "kernel/EngineInstance.hpp"
#include "core/addon/IAddon.hpp"

namespace qrv
{
	class IMorvaneAddon : public IMorvaneComponent
	{
	public:
		[[nodiscard]]
		static std::unique_ptr<IMorvaneAddon> Create();

		virtual ~IMorvaneAddon() = default;

		/// Refuses a name already registered; the add-on then stays with the caller.
		virtual bool add(StringView name, std::unique_ptr<IAddon>&& addon, int32 updatePriority, int32 drawPriority) = 0;

		virtual void remove(StringView name) = 0;

		virtual void removeAll() = 0;

		[[nodiscard]]
		virtual bool isRegistered(StringView name) const = 0;

		[[nodiscard]]
		virtual IAddon* get(StringView name) const = 0;

		/// Updates in update order; stops at the first add-on that returns false, and returns false.
		[[nodiscard]]
		virtual bool update() = 0;

		virtual void draw() const = 0;

		virtual void postPresent() = 0;
	};
}
