// An environment variable set (or removed) for as long as the object lives, then put back as it
// was. Only while no other thread reads the environment (before the engine starts, after it ends).
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

namespace qrv::test
{
	class ScopedVariable
	{
	public:

		/// No value removes the variable.
		ScopedVariable(std::string name, const std::optional<std::string>& value) : m_name{ std::move(name) }
		{
			if (const char* previous = std::getenv(m_name.c_str()))
			{
				m_previous = previous;
			}

			Set(m_name, value);
		}

		~ScopedVariable()
		{
			Set(m_name, m_previous);
		}

		ScopedVariable(const ScopedVariable&) = delete;

		ScopedVariable& operator=(const ScopedVariable&) = delete;

	private:

		static void Set(const std::string& name, const std::optional<std::string>& value)
		{
			if (value)
			{
				::setenv(name.c_str(), value->c_str(), 1);
			}
			else
			{
				::unsetenv(name.c_str());
			}
		}

		std::string m_name;

		std::optional<std::string> m_previous;
	};
}
