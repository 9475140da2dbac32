// FFmpeg's diagnostics, set up once for the process and shared by the audio and video readers:
// FFmpeg would print them on standard error, and which reader came first must not change what
// either one says.
#pragma once

namespace qrv::media
{
	/// Sends FFmpeg's errors to the engine log at its most detailed level and drops the rest. Done
	/// once per process; every reader calls it before its first call into FFmpeg.
	void RouteLibraryLog();

	/// While one lives, nothing FFmpeg says on this thread reaches the log.
	class QuietLibraryLog
	{
	public:
		QuietLibraryLog() noexcept;

		~QuietLibraryLog();

		QuietLibraryLog(const QuietLibraryLog&) = delete;

		QuietLibraryLog& operator=(const QuietLibraryLog&) = delete;
	};

	/// Added to the level of a codec context's own messages, so that none of them is forwarded,
	/// from whichever of the decoder's threads it comes.
	inline constexpr int QuietLevelOffset = 64;
}
