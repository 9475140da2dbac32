/*
 * Declares the registry that owns the add-ons and the two sorted lists that decide in which order
 * they run. The lists refer to the add-on array by position and are valid only until it changes.
 */
#pragma once
#include "base/Array.hpp"
#include "base/String.hpp"
#include "core/addon/detail/IMorvaneAddon.hpp"

namespace qrv
{
	class CAddon final : public IMorvaneAddon
	{
	public:
		CAddon() = default;

		/// Destroys the remaining add-ons in registration order.
		~CAddon() override;

		bool add(StringView name, std::unique_ptr<IAddon>&& addon, int32 updatePriority, int32 drawPriority) override;

		void remove(StringView name) override;

		void removeAll() override;

		[[nodiscard]]
		bool isRegistered(StringView name) const override;

		[[nodiscard]]
		IAddon* get(StringView name) const override;

		[[nodiscard]]
		bool update() override;

		void draw() const override;

		void postPresent() override;

	private:
		struct AddonData
		{
			std::unique_ptr<IAddon> addon;

			String name;

			int32 updatePriority = 0;

			int32 drawPriority = 0;
		};

		// An add-on's position in m_addons with a copy of its priority, so sorting moves these
		// small entries and leaves the add-ons in registration order.
		struct Order
		{
			size_t index = 0;

			int32 priority = 0;
		};

		Array<AddonData> m_addons;

		Array<Order> m_updateOrder;

		Array<Order> m_drawOrder;

		[[nodiscard]]
		size_t find(StringView name) const noexcept;

		void rebuildOrders();
	};
}
