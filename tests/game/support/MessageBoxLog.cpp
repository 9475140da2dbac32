/*
 * Captures message boxes in two scoped ways. MessageBoxLog installs an in-process sink that
 * appends to one mutex-guarded list shared by its instances, while ReportedBoxes points an
 * environment variable at a fresh temporary file and reads back what was written there.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>
#include "GameSeams.hpp"

namespace taldrin::test
{
	namespace
	{
		std::mutex g_mutex;

		std::vector<MessageBoxRecord> g_boxes;
	}

	MessageBoxLog::MessageBoxLog()
	{
		{
			std::lock_guard lock{ g_mutex };
			g_boxes.clear();
		}
		qrv::detail::SetMessageBoxSinkForTesting([](const qrv::StringView title, const qrv::StringView text, const qrv::MessageBoxStyle style)
			{
				std::lock_guard lock{ g_mutex };
				g_boxes.push_back(MessageBoxRecord{ qrv::String{ title }, qrv::String{ text }, style });
			});
	}

	MessageBoxLog::~MessageBoxLog()
	{
		// The records stay in g_boxes; the next constructor clears them.
		qrv::detail::SetMessageBoxSinkForTesting({});
	}

	std::vector<MessageBoxRecord> MessageBoxLog::boxes() const
	{
		std::lock_guard lock{ g_mutex };
		return g_boxes;
	}

	void MessageBoxLog::clear()
	{
		std::lock_guard lock{ g_mutex };
		g_boxes.clear();
	}

	ReportedBoxes::ReportedBoxes()
	{
		const char* tmp = std::getenv("TMPDIR");
		std::string path = std::string{ ((tmp != nullptr) && (*tmp != '\0')) ? tmp : "/tmp" } + "/taldrin-boxes-XXXXXX";
		// mkstemp writes the generated name into this buffer, so m_path is taken only afterwards.
		// The descriptor is closed because later access goes by name.
		const int fd = ::mkstemp(path.data());
		if (0 <= fd)
		{
			::close(fd);
		}
		m_path = path;
		if (const char* previous = std::getenv("MORVANE_MESSAGEBOX_LOG"))
		{
			// Copied, since the setenv below may invalidate the pointer getenv returned.
			m_previous = previous;
			m_hadPrevious = true;
		}
		::setenv("MORVANE_MESSAGEBOX_LOG", m_path.c_str(), 1);
	}

	ReportedBoxes::~ReportedBoxes()
	{
		if (m_hadPrevious)
		{
			::setenv("MORVANE_MESSAGEBOX_LOG", m_previous.c_str(), 1);
		}
		else
		{
			::unsetenv("MORVANE_MESSAGEBOX_LOG");
		}
		std::remove(m_path.c_str());
	}

	std::string ReportedBoxes::text() const
	{
		std::ifstream file{ m_path };
		std::stringstream text;
		text << file.rdbuf();
		return text.str();
	}
}
