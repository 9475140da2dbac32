// File dialogs for tests: every request is kept, and each answer is the one the test set.
#pragma once
#include <vector>
#include "platform/dialog/FileDialog.hpp"

namespace qrv::fakes
{
	struct FileDialogScript
	{
		platform::dialog::FileDialogAnswer answer = platform::dialog::FileDialogAnswer::Cancelled;

		/// UTF-8, given back when the answer is Chosen.
		std::string path;

		std::vector<platform::dialog::FileDialogRequest> requests;
	};

	class FakeFileDialog final : public platform::dialog::IFileDialog
	{
	public:
		explicit FakeFileDialog(FileDialogScript& script) : m_script{ script } {}

		platform::dialog::FileDialogAnswer show(const platform::dialog::FileDialogRequest& request, std::string& path) override
		{
			m_script.requests.push_back(request);
			path = ((m_script.answer == platform::dialog::FileDialogAnswer::Chosen) ? m_script.path : std::string{});
			return m_script.answer;
		}

	private:
		FileDialogScript& m_script;
	};
}
