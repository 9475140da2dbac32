#include "platform/console/Terminal.hpp"
#include <array>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace qrv::platform::console
{
	namespace
	{
		class ControllingTerminal final : public ITerminal
		{
		public:
			~ControllingTerminal() override
			{
				detach();
			}

			void attach() override
			{
				if (m_attached)
				{
					return;
				}

				const int terminal = ::open("/dev/tty", (O_RDWR | O_NOCTTY | O_CLOEXEC));

				if (terminal < 0)
				{
					// No terminal to attach to: the streams stay where they are.
					return;
				}

				flushStreams();

				for (int fd = 0; fd < 3; ++fd)
				{
					m_saved[fd] = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
					(void)::dup2(terminal, fd);
				}

				::close(terminal);
				m_attached = true;
			}

			void detach() override
			{
				if (not m_attached)
				{
					return;
				}

				flushStreams();

				for (int fd = 0; fd < 3; ++fd)
				{
					if (0 <= m_saved[fd])
					{
						(void)::dup2(m_saved[fd], fd);
						::close(m_saved[fd]);
					}
					else
					{
						// The stream was closed before: it is closed again.
						::close(fd);
					}

					m_saved[fd] = -1;
				}

				m_attached = false;
			}

			uint32 outputCodePage() const override
			{
				return m_codePage;
			}

			void setOutputCodePage(const uint32 codePage) override
			{
				m_codePage = codePage;
			}

		private:
			std::array<int, 3> m_saved{ -1, -1, -1 };

			bool m_attached = false;

			uint32 m_codePage = UTF8CodePage;

			static void flushStreams()
			{
				std::fflush(stdout);
				std::fflush(stderr);
			}
		};
	}

	std::unique_ptr<ITerminal> OpenTerminal()
	{
		return std::make_unique<ControllingTerminal>();
	}
}
