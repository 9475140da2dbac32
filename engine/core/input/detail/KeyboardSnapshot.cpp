/*
 * Passes the key states between threads as whole 256-byte copies under one mutex, so a reader
 * never gets half of a publish.
 */
#include "core/input/detail/KeyboardSnapshot.hpp"
#include <mutex>

namespace qrv::detail
{
	namespace
	{
		std::mutex g_mutex;

		KeyStateArray g_keys{};
	}

	void PublishKeyboardSnapshot(const KeyStateArray& keys) noexcept
	{
		std::lock_guard lock{ g_mutex };
		g_keys = keys;
	}

	KeyStateArray ReadKeyboardSnapshot() noexcept
	{
		std::lock_guard lock{ g_mutex };
		return g_keys;
	}
}
