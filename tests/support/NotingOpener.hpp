// The desktop's opener (xdg-open) as a test's program meets it: first on PATH, a script that only
// notes each address it was asked to open, so a test sees what the engine opened without a browser.
#pragma once
#include <string>
#include <utility>
#include <vector>
#include "support/TemporaryDirectory.hpp"

namespace qrv::test
{
	class NotingOpener
	{
	public:

		NotingOpener();

		NotingOpener(const NotingOpener&) = delete;

		NotingOpener& operator=(const NotingOpener&) = delete;

		/// PATH for the program: the opener's folder first, then this process's PATH.
		[[nodiscard]] std::pair<std::string, std::string> path() const;

		/// What it was asked to open, one address a line, once something was (it runs in the
		/// background of the program): waited for 10 s at most.
		[[nodiscard]] std::vector<std::string> opened() const;

	private:

		TemporaryDirectory m_folder;
	};
}
