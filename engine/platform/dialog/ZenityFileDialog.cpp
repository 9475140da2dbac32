// File dialogs through a zenity process: its arguments are a list handed to the program (no
// shell ever reads them), standard output carries the chosen path, and exit code 1 is a cancel.
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include "platform/dialog/FileDialog.hpp"
#include "platform/x11/X11OwnedWindows.hpp"

extern char** environ;

namespace qrv::platform::dialog
{
	namespace
	{
		// "PNG" and "*.png;*.apng" as zenity's "PNG | *.png *.apng". A '|' in the name would
		// end it early, and "*.*" names every file as "*" does.
		[[nodiscard]]
		std::string ZenityFilter(const FileDialogFilter& filter)
		{
			std::string result;

			for (const char ch : filter.name)
			{
				result.push_back((ch == '|') ? ' ' : ch);
			}

			result += " |";
			size_t begin = 0;

			while (begin <= filter.spec.size())
			{
				const size_t end = std::min(filter.spec.find(';', begin), filter.spec.size());
				std::string pattern = filter.spec.substr(begin, (end - begin));

				if (pattern == "*.*")
				{
					pattern = "*";
				}

				if (not pattern.empty())
				{
					result += " " + pattern;
				}

				begin = (end + 1);
			}

			return result;
		}

		[[nodiscard]]
		std::vector<std::string> Arguments(const FileDialogRequest& request)
		{
			std::vector<std::string> arguments{ "zenity", "--file-selection" };

			if (request.save)
			{
				arguments.push_back("--save");
			}

			if (not request.title.empty())
			{
				arguments.push_back("--title=" + request.title);
			}

			// A folder ends with '/' so that the dialog opens inside it.
			std::string start = request.folder;

			if ((not start.empty()) && (start.back() != '/'))
			{
				start.push_back('/');
			}

			start += request.fileName;

			if (not start.empty())
			{
				arguments.push_back("--filename=" + start);
			}

			for (const FileDialogFilter& filter : request.filters)
			{
				arguments.push_back("--file-filter=" + ZenityFilter(filter));
			}

			if (request.owner != 0)
			{
				arguments.push_back("--attach=" + std::to_string(request.owner));
				arguments.push_back("--modal");
			}

			return arguments;
		}

		class ZenityFileDialog final : public IFileDialog
		{
		public:
			FileDialogAnswer show(const FileDialogRequest& request, std::string& path) override
			{
				path.clear();
				const std::vector<std::string> arguments = Arguments(request);
				std::vector<char*> argv;

				for (const std::string& argument : arguments)
				{
					argv.push_back(const_cast<char*>(argument.c_str()));
				}

				argv.push_back(nullptr);

				int pipe[2];

				if (::pipe2(pipe, O_CLOEXEC) != 0)
				{
					return FileDialogAnswer::Cancelled;
				}

				posix_spawn_file_actions_t actions;
				::posix_spawn_file_actions_init(&actions);
				::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
				::posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
				// The toolkit's warnings are not the program's.
				::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

				pid_t pid = 0;
				const int spawned = ::posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
				::posix_spawn_file_actions_destroy(&actions);
				::close(pipe[1]);

				if (spawned != 0)
				{
					::close(pipe[0]);
					return ((spawned == ENOENT) ? FileDialogAnswer::Unavailable : FileDialogAnswer::Cancelled);
				}

				// zenity's file chooser does not attach itself to the window it is given: its
				// windows are made the owner's as they appear.
				x11::OwnedWindows owned{ pid, request.owner };
				std::string output;
				char buffer[4096];

				while (true)
				{
					pollfd fd{ pipe[0], POLLIN, 0 };

					if (const int ready = ::poll(&fd, 1, 25); ready <= 0)
					{
						if ((ready < 0) && (errno != EINTR))
						{
							break;
						}

						owned.takeNew();
						continue;
					}

					const ssize_t got = ::read(pipe[0], buffer, sizeof(buffer));

					if (got > 0)
					{
						output.append(buffer, static_cast<size_t>(got));
					}
					else if ((got == 0) || (errno != EINTR))
					{
						break;
					}
				}

				::close(pipe[0]);
				int status = 0;

				while ((::waitpid(pid, &status, 0) < 0) && (errno == EINTR))
				{
				}

				// 127: the program could not be run after all.
				if (WIFEXITED(status) && (WEXITSTATUS(status) == 127))
				{
					return FileDialogAnswer::Unavailable;
				}

				if ((not WIFEXITED(status)) || (WEXITSTATUS(status) != 0))
				{
					return FileDialogAnswer::Cancelled;
				}

				// One path and a line break.
				while ((not output.empty()) && ((output.back() == '\n') || (output.back() == '\r')))
				{
					output.pop_back();
				}

				if (output.empty())
				{
					return FileDialogAnswer::Cancelled;
				}

				path = std::move(output);
				return FileDialogAnswer::Chosen;
			}
		};
	}

	std::unique_ptr<IFileDialog> OpenZenityFileDialog()
	{
		return std::make_unique<ZenityFileDialog>();
	}
}
