// Threading::GetConcurrency, and the script's System::Update apart from the engine's update, so
// that its choice between the host's callback and the engine can be exercised on its own.
#pragma once
#include <functional>
#include "base/Common.hpp"

namespace qrv
{
	namespace Threading
	{
		/// The number of logical processors, at least 1; asked once.
		[[nodiscard]]
		size_t GetConcurrency() noexcept;
	}

	namespace detail
	{
		/// A reported processor count as a thread count: 0 and 1 both give 1.
		[[nodiscard]]
		size_t CountOfThreads(uint64 reported) noexcept;

		/// The script update: false at once when the running script's callback refuses the frame,
		/// otherwise the frame value under ScriptFrameUserData (if any) is reset to 0 and
		/// `engineUpdate` decides.
		[[nodiscard]]
		bool ScriptSystemUpdate(const std::function<bool()>& engineUpdate);
	}
}
