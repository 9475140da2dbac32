/*
 * Keeps the named add-ons in registration order and runs them through two index lists, one sorted
 * for updating and one for drawing. Both lists hold positions in the add-on array, so adding or
 * removing rebuilds them. The frame calls only walk the lists, and postPresent follows the draw
 * order.
 */
#include "core/addon/detail/CAddon.hpp"
#include <algorithm>

namespace qrv
{
	std::unique_ptr<IMorvaneAddon> IMorvaneAddon::Create()
	{
		return std::make_unique<CAddon>();
	}

	CAddon::~CAddon()
	{
		removeAll();
	}

	bool CAddon::add(const StringView name, std::unique_ptr<IAddon>&& addon, const int32 updatePriority, const int32 drawPriority)
	{
		// Tested before the move, so a null add-on or a taken name leaves the caller's pointer
		// untouched.
		if ((not addon) || (find(name) != m_addons.size()))
		{
			return false;
		}

		m_addons.push_back(AddonData{ std::move(addon), String{ name }, updatePriority, drawPriority });
		rebuildOrders();
		return true;
	}

	void CAddon::remove(const StringView name)
	{
		const size_t index = find(name);

		if (index == m_addons.size())
		{
			return;
		}

		m_addons[index].addon.reset();
		m_addons.erase(m_addons.begin() + index);
		// The erase moved later entries down: with three add-ons, removing index 0 makes 1 and 2
		// into 0 and 1, and an old index 2 would lie past the end.
		rebuildOrders();
	}

	void CAddon::removeAll()
	{
		// Resetting one by one fixes the order of destruction to that of registration.
		for (auto& data : m_addons)
		{
			data.addon.reset();
		}

		m_addons.clear();
		m_updateOrder.clear();
		m_drawOrder.clear();
	}

	bool CAddon::isRegistered(const StringView name) const
	{
		return (find(name) != m_addons.size());
	}

	IAddon* CAddon::get(const StringView name) const
	{
		const size_t index = find(name);
		return (index == m_addons.size()) ? nullptr : m_addons[index].addon.get();
	}

	bool CAddon::update()
	{
		for (const auto& order : m_updateOrder)
		{
			if (not m_addons[order.index].addon->update())
			{
				return false;
			}
		}

		return true;
	}

	void CAddon::draw() const
	{
		for (const auto& order : m_drawOrder)
		{
			m_addons[order.index].addon->draw();
		}
	}

	void CAddon::postPresent()
	{
		for (const auto& order : m_drawOrder)
		{
			m_addons[order.index].addon->postPresent();
		}
	}

	size_t CAddon::find(const StringView name) const noexcept
	{
		const auto it = std::find_if(m_addons.begin(), m_addons.end(),
			[name](const AddonData& data) { return (StringView{ data.name } == name); });
		// The array's size stands for "not found"; callers compare against it before indexing.
		return static_cast<size_t>(it - m_addons.begin());
	}

	// Draw priorities 0, 5, 0 give the draw order 1, 0, 2.
	void CAddon::rebuildOrders()
	{
		m_updateOrder.clear();
		m_drawOrder.clear();

		for (size_t i = 0; i < m_addons.size(); ++i)
		{
			m_updateOrder.push_back(Order{ i, m_addons[i].updatePriority });
			m_drawOrder.push_back(Order{ i, m_addons[i].drawPriority });
		}

		// Stable, so add-ons of equal priority keep their registration order.
		const auto higherFirst = [](const Order& a, const Order& b) { return (b.priority < a.priority); };
		std::stable_sort(m_updateOrder.begin(), m_updateOrder.end(), higherFirst);
		std::stable_sort(m_drawOrder.begin(), m_drawOrder.end(), higherFirst);
	}
}
