// ScopeExit: runs a function when its scope is left, at its end or by an exception.
#pragma once
#include <utility>

namespace qrv::detail
{
	template <class Function>
	class ScopeExit
	{
	public:
		explicit ScopeExit(Function function)
			: m_function{ std::move(function) } {}

		~ScopeExit() { m_function(); }

		ScopeExit(const ScopeExit&) = delete;

		ScopeExit& operator=(const ScopeExit&) = delete;

	private:
		Function m_function;
	};
}
