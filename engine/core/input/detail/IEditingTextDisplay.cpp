/*
 * Keeps one display pointer without owning it; whoever installs a display must remove it before
 * destroying it.
 */
#include "core/input/detail/IEditingTextDisplay.hpp"

namespace qrv::detail
{
	namespace
	{
		IEditingTextDisplay* g_editingTextDisplay = nullptr;
	}

	IEditingTextDisplay* GetEditingTextDisplay() noexcept
	{
		return g_editingTextDisplay;
	}

	void SetEditingTextDisplay(IEditingTextDisplay* const display) noexcept
	{
		g_editingTextDisplay = display;
	}
}
