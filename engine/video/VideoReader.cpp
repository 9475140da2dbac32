// The video reader over the platform's video decoder (FFmpeg's, which checks every frame against
// the stream's size before converting it), and its one-frame-ahead worker.
//
// Whose turn it is: while `ready` is false the worker owns the capture block (it grabs and converts
// one frame under the mutex); while it is true the reader side may touch it. A worker that ends,
// normally or by an exception, sets `workerEnded`, so the reader never waits for it again.
#include <condition_variable>
#include <future>
#include <mutex>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/Log.hpp"
#include "video/VideoReader.hpp"
#include "platform/media/VideoStreamReader.hpp"

namespace qrv
{
	class VideoReader::VideoReaderDetail
	{
	public:
		VideoReaderDetail() = default;

		VideoReaderDetail(const VideoReaderDetail&) = delete;

		VideoReaderDetail& operator=(const VideoReaderDetail&) = delete;

		~VideoReaderDetail()
		{
			close();
		}

		bool open(const FilePathView path)
		{
			close();

			if (FileSystem::IsResourcePath(path))
			{
				return false;
			}

			std::unique_lock lock{ m_mutex };
			try
			{
				if (!m_capture.open(Unicode::Narrow(path)))
				{
					return false;
				}
			}
			catch (const std::exception&)
			{
				m_capture.close();
				return false;
			}

			m_size = m_capture.size();
			m_frameCount = TruncToInt32(static_cast<double>(m_capture.frameCount()));
			m_fps = m_capture.fps();
			m_path = FileSystem::FullPath(path);
			m_currentIndex = 0;
			m_open = true;
			m_seekCount = 0;
			lock.unlock();

			LogToEngine(LogLevel::Info, Fmt(U"ℹ️ VideoReader: file `{0}` opened (resolution: {1}, fps: {2}, frameCount: {3})",
				path, m_size, m_fps, m_frameCount));

			m_worker = std::async(std::launch::async, [this] { run(); });
			return true;
		}

		void close()
		{
			if (m_worker.valid())
			{
				{
					std::lock_guard lock{ m_mutex };
					m_stop = true;
				}
				m_condition.notify_all();
				try
				{
					m_worker.get();
				}
				catch (...)
				{
					// The worker's failure ends with the worker; closing goes on.
				}
			}

			std::lock_guard lock{ m_mutex };
			m_capture.close();
			m_decodeIndex = 0;
			m_endOfStream = false;
			m_stop = false;
			m_prefetchedIndex = -1;
			m_prefetch = Image{};
			m_ready = false;
			m_workerEnded = false;

			m_path.clear();
			m_size = Point{ 0, 0 };
			m_fps = 30.0;
			m_currentIndex = 0;
			m_frameCount = 0;
			m_open = false;
		}

		[[nodiscard]] bool isOpen() const noexcept { return m_open; }

		bool readFrame(Image& image)
		{
			if (!(static_cast<int32>(m_currentIndex) < static_cast<int32>(m_frameCount)))
			{
				return false;
			}

			std::unique_lock lock{ m_mutex };
			if (!waitUntilReady(lock))
			{
				return false;
			}

			if (m_prefetchedIndex != m_currentIndex)
			{
				m_decodeIndex = m_currentIndex;
				++m_seekCount;
				// A failed seek shows as a failed read: the worker marks the end of the stream.
				(void)m_capture.seek(m_currentIndex);
				m_endOfStream = false;
				m_ready = false;
				lock.unlock();
				m_condition.notify_all();
				lock.lock();
				if (!waitUntilReady(lock))
				{
					return false;
				}
			}

			m_prefetch.swap(image);
			++m_currentIndex;
			m_ready = false;
			lock.unlock();
			m_condition.notify_all();
			return true;
		}

		[[nodiscard]] size_t currentIndex() const noexcept { return static_cast<size_t>(std::max<int64>(m_currentIndex, 0)); }

		void setCurrentIndex(const size_t index) noexcept
		{
			m_currentIndex = static_cast<int32>(std::min<int64>(std::max<int64>(m_frameCount, 0), static_cast<int64>(std::min<size_t>(index, INT32_MAX))));
		}

		// A negative count (a backend that cannot tell) counts as no frames, for the length too.
		[[nodiscard]] size_t frameCount() const noexcept { return static_cast<size_t>(std::max<int64>(m_frameCount, 0)); }

		[[nodiscard]] double frameDeltaSec() const noexcept { return ((m_fps == 0.0) ? (1.0 / 30.0) : (1.0 / m_fps)); }

		[[nodiscard]] double lengthSec() const noexcept { return (static_cast<double>(frameCount()) * frameDeltaSec()); }

		[[nodiscard]] size_t seekCount() const noexcept { return m_seekCount; }

	private:
		std::mutex m_mutex;
		std::condition_variable m_condition;
		std::future<void> m_worker;

		// ---- The capture block (see the ownership rule above) ----
		media::VideoStreamReader m_capture;
		int32 m_decodeIndex = 0;
		bool m_endOfStream = false;
		bool m_stop = false;
		int32 m_prefetchedIndex = -1;
		Image m_prefetch;
		bool m_ready = false;
		bool m_workerEnded = false;

		// ---- The stream information ----
		FilePath m_path;
		Point m_size{ 0, 0 };
		double m_fps = 30.0;
		int32 m_currentIndex = 0;
		int64 m_frameCount = 0;
		bool m_open = false;
		size_t m_seekCount = 0;

		[[nodiscard]] static int64 TruncToInt32(const double v) noexcept
		{
			if (!(v == v) || (v <= INT32_MIN))
			{
				return ((v == v) ? INT32_MIN : 0);
			}
			return ((v >= INT32_MAX) ? INT32_MAX : static_cast<int32>(v));
		}

		// False when the worker has ended without leaving a frame ready.
		[[nodiscard]] bool waitUntilReady(std::unique_lock<std::mutex>& lock)
		{
			m_condition.wait(lock, [this] { return (m_ready || m_workerEnded); });
			return m_ready;
		}

		void run()
		{
			try
			{
				std::unique_lock lock{ m_mutex };
				while (true)
				{
					if (!m_endOfStream)
					{
						if (m_capture.decodeFrame())
						{
							m_prefetch.resize(m_size);
							if (m_prefetch.size() == m_size)
							{
								m_capture.convertFrame(m_prefetch.dataAsUint8());
							}
							m_prefetchedIndex = m_decodeIndex;
							++m_decodeIndex;
						}
						else
						{
							m_endOfStream = true;
						}
					}

					m_ready = true;
					lock.unlock();
					m_condition.notify_all();
					lock.lock();
					m_condition.wait(lock, [this] { return (m_stop || !m_ready); });
					if (m_stop)
					{
						m_workerEnded = true;
						return;
					}
				}
			}
			catch (...)
			{
				{
					std::lock_guard lock{ m_mutex };
					m_workerEnded = true;
				}
				m_condition.notify_all();
				throw;
			}
		}
	};

	VideoReader::VideoReader()
		: pImpl{ std::make_shared<VideoReaderDetail>() } {}

	bool VideoReader::open(const FilePathView path)
	{
		return pImpl->open(path);
	}

	bool VideoReader::isOpen() const noexcept
	{
		return pImpl->isOpen();
	}

	bool VideoReader::readFrame(Image& image)
	{
		return pImpl->readFrame(image);
	}

	size_t VideoReader::getCurrentFrameIndex() const noexcept
	{
		return pImpl->currentIndex();
	}

	void VideoReader::setCurrentFrameIndex(const size_t index)
	{
		pImpl->setCurrentIndex(index);
	}

	size_t VideoReader::getFrameCount() const noexcept
	{
		return pImpl->frameCount();
	}

	double VideoReader::getFrameDeltaSec() const noexcept
	{
		return pImpl->frameDeltaSec();
	}

	double VideoReader::getLengthSec() const noexcept
	{
		return pImpl->lengthSec();
	}

	size_t GetVideoReaderSeekCount(const VideoReader& reader) noexcept
	{
		return reader.pImpl->seekCount();
	}
}
