// The tests' other X program (peer/Peer.cpp) as a process the test talks to over its standard
// input and output.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <string>
#include <vector>

namespace qrv::test
{
	// Starts the peer in the constructor and owns its process and the test's ends of two pipes.
	// Lines go out through writeLine and come back through readLine, and the destructor closes the
	// pipes and reaps the process. A copy would close and reap them twice, so copying is deleted.
	class PeerProcess
	{
	public:
		explicit PeerProcess(std::vector<std::string> arguments)
		{
			arguments.insert(arguments.begin(), MORVANE_X11_PEER);
			int input[2], output[2];

			// Close-on-exec keeps the pipe ends meant for the test out of the peer. If the peer
			// held the writing end of its own input, it would never see that input end.
			if ((pipe2(input, O_CLOEXEC) != 0) || (pipe2(output, O_CLOEXEC) != 0))
			{
				return;
			}

			m_pid = fork();

			if (m_pid == 0)
			{
				// The copies made by dup2 do not carry the close-on-exec flag, so they stay open
				// in the peer.
				dup2(input[0], 0);
				dup2(output[1], 1);
				std::vector<char*> argv;

				for (auto& argument : arguments)
				{
					argv.push_back(argument.data());
				}

				argv.push_back(nullptr);
				execv(argv[0], argv.data());
				// Reached only when execv failed. _exit skips the exit handlers and stream buffers
				// copied from the test.
				_exit(127);
			}

			// The test gives up the peer's ends; with output[1] open here, readLine would never
			// see the end of the output.
			close(input[0]);
			close(output[1]);
			m_input = input[1];
			m_output = output[0];
		}

		~PeerProcess()
		{
			// A peer waiting for input ends once its input is closed, so this comes before the
			// wait.
			closeInput();

			if (m_output >= 0)
			{
				close(m_output);
			}

			if ((m_pid > 0) && (wait(std::chrono::seconds{ 10 }) == -1))
			{
				kill(m_pid, SIGKILL);
				int status = 0;
				waitpid(m_pid, &status, 0);
			}
		}

		PeerProcess(const PeerProcess&) = delete;

		PeerProcess& operator=(const PeerProcess&) = delete;

		/// The next line it printed; empty when it ended or printed nothing in time.
		[[nodiscard]]
		std::string readLine(const std::chrono::seconds timeout = std::chrono::seconds{ 60 })
		{
			// One deadline covers the whole line. A line cut off by the timeout is dropped, one
			// cut off by the end of the output is returned.
			const auto deadline = (std::chrono::steady_clock::now() + timeout);
			std::string line;

			while (m_output >= 0)
			{
				const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
				pollfd fd{ m_output, POLLIN, 0 };

				if ((left <= 0) || (poll(&fd, 1, static_cast<int>(left)) <= 0))
				{
					return {};
				}

				char c = 0;

				// One byte at a time, so nothing past the newline is taken and no buffer has to be
				// kept between calls.
				if (read(m_output, &c, 1) != 1)
				{
					return line;
				}

				if (c == '\n')
				{
					return line;
				}

				line.push_back(c);
			}

			return line;
		}

		void writeLine(const std::string& line)
		{
			const std::string text = (line + "\n");
			(void)!write(m_input, text.data(), text.size());
		}

		void closeInput()
		{
			if (m_input >= 0)
			{
				close(m_input);
				m_input = -1;
			}
		}

		/// The exit code, or -1 when it has not ended in time.
		int wait(const std::chrono::seconds timeout)
		{
			// A process can be reaped only once, so later calls get the stored result.
			if (m_exited)
			{
				return m_exitCode;
			}

			const auto deadline = (std::chrono::steady_clock::now() + timeout);

			while (std::chrono::steady_clock::now() < deadline)
			{
				int status = 0;

				if (waitpid(m_pid, &status, WNOHANG) == m_pid)
				{
					m_exited = true;
					// A peer ended by a signal has no exit code and also gives -1.
					m_exitCode = (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
					return m_exitCode;
				}

				usleep(20'000);
			}

			return -1;
		}

	private:
		pid_t m_pid = -1;

		int m_input = -1;

		int m_output = -1;

		bool m_exited = false;

		int m_exitCode = -1;
	};
}
