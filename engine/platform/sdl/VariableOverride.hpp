// An environment variable set while SDL starts, for what SDL reads only then, and put back as it
// was afterwards, so that programs started later see the environment unchanged.
#pragma once
#include <optional>
#include <string>

namespace qrv::platform::sdl
{
	class VariableOverride
	{
	public:

		VariableOverride(const char* name, const char* value);

		~VariableOverride();

		VariableOverride(const VariableOverride&) = delete;

		VariableOverride& operator=(const VariableOverride&) = delete;

	private:

		std::string m_name;

		std::optional<std::string> m_previous;

		bool m_set = false;
	};
}
