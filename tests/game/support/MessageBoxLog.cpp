#include <mutex>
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
}
