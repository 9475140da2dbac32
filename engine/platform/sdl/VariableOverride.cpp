/*
 * Sets a variable on construction and on destruction restores its earlier value, or removes it if
 * there was none; a failed set leaves nothing to undo.
 */
#include "platform/sdl/VariableOverride.hpp"
#include <cstdlib>

namespace qrv::platform::sdl
{
	VariableOverride::VariableOverride(const char* name, const char* value)
		: m_name{ name }
	{
		if (const char* previous = std::getenv(name))
		{
			m_previous = previous;
		}

		m_set = (::setenv(name, value, 1) == 0);
	}

	VariableOverride::~VariableOverride()
	{
		if (not m_set)
		{
			return;
		}

		if (m_previous)
		{
			(void)::setenv(m_name.c_str(), m_previous->c_str(), 1);
		}
		else
		{
			(void)::unsetenv(m_name.c_str());
		}
	}
}
