// The video texture: a reader, the last frame read, and two dynamic textures that take turns.
#include <algorithm>
#include <cmath>
#include "core/scene/Scene.hpp"
#include "graphics/DynamicTexture.hpp"
#include "graphics/TextureFormat.hpp"
#include "video/VideoReader.hpp"
#include "video/VideoTexture.hpp"

namespace qrv
{
	class VideoTexture::VideoTextureDetail
	{
	public:
		VideoTextureDetail() = default;

		VideoTextureDetail(const String& path, const Loop loop, const TextureDesc desc)
		{
			if (!m_reader.open(path))
			{
				return;
			}

			m_loop = loop.getBool();
			m_sRGB = ((desc == TextureDesc::UnmippedSRGB) || (desc == TextureDesc::MippedSRGB));
			m_reader.readFrame(m_frame);
			m_textures[m_front] = DynamicTexture{ m_frame, format(), TextureDesc::Unmipped };
		}

		[[nodiscard]] bool isEmpty() const { return m_textures[m_front].isEmpty(); }

		void advance(const double deltaTimeSec)
		{
			if (!m_reader.isOpen())
			{
				return;
			}

			// A negative time moves the position back, past the start as well (see updateFrame for
			// the frame of such a position). A time that gives no position (no number,
			// or an infinite one to wrap) leaves the position as it is.
			double position = (m_pos + deltaTimeSec);
			const double length = m_reader.getLengthSec();
			if (length <= position)
			{
				// A length of 0 has no time to wrap into: the position stays at 0.
				position = ((m_loop && (length > 0.0)) ? std::fmod(position, length) : length);
			}
			if (not std::isnan(position))
			{
				m_pos = position;
			}

			updateFrame(false);
		}

		void reset()
		{
			if (!m_reader.isOpen())
			{
				return;
			}
			m_pos = 0.0;
			updateFrame(true);
		}

		[[nodiscard]] bool isLoop() const noexcept { return m_loop; }

		[[nodiscard]] double posSec() const noexcept { return m_pos; }

		[[nodiscard]] double lengthSec() const noexcept { return m_reader.getLengthSec(); }

		void setPosSec(const double posSec) noexcept
		{
			const double length = m_reader.getLengthSec();
			m_pos = ((posSec > length) ? length : ((posSec >= 0.0) ? posSec : 0.0));
		}

		[[nodiscard]] const Texture& texture() const noexcept { return m_textures[m_front]; }

		[[nodiscard]] size_t seekCount() const noexcept { return GetVideoReaderSeekCount(m_reader); }

	private:
		VideoReader m_reader;
		bool m_loop = false;
		bool m_sRGB = false;
		double m_pos = 0.0;
		Image m_frame;
		size_t m_front = 0;
		DynamicTexture m_textures[2];
		bool m_pending = false;

		[[nodiscard]] TextureFormat format() const noexcept
		{
			return (m_sRGB ? TextureFormat::R8G8B8A8_Unorm_SRGB : TextureFormat::R8G8B8A8_Unorm);
		}

		// Into the texture not on show; true when it took the frame (and is now on show).
		bool upload(const bool blocking)
		{
			DynamicTexture& back = m_textures[1 - m_front];
			if (back.isEmpty())
			{
				back = DynamicTexture{ m_frame, format(), TextureDesc::Unmipped };
			}
			else if (blocking)
			{
				back.fill(m_frame);
			}
			else if (!back.fillIfNotBusy(m_frame))
			{
				m_pending = true;
				return false;
			}

			m_pending = false;
			m_front = (1 - m_front);
			return true;
		}

		void updateFrame(const bool blocking)
		{
			const double delta = m_reader.getFrameDeltaSec();
			const double frameCount = static_cast<double>(m_reader.getFrameCount());
			// The frame index of the position, truncated toward zero: a position less than a frame
			// before the start is frame 0. One at or before minus one frame time has a negative
			// index, which the reader reads unsigned, as lying past its last frame: it goes to its
			// end and the picture on show stays. Every negative index acts alike, so the index is
			// kept at -1 or above before it is converted (the position may be an infinity, and a
			// frame time of no number gives an index of none, taken as frame 0).
			const double index = std::trunc(m_pos / delta);
			const double position = (std::isnan(index) ? 0.0 : std::clamp(index, -1.0, frameCount));
			const int64 target = static_cast<int64>(position);
			const int64 next = static_cast<int64>(m_reader.getCurrentFrameIndex());

			if (target != (next - 1))
			{
				if (target != next)
				{
					m_reader.setCurrentFrameIndex((target < 0) ? m_reader.getFrameCount() : static_cast<size_t>(target));
				}
				// Past the end nothing is read: the frame on show stays, and is not uploaded again
				// at every update.
				if (m_reader.readFrame(m_frame))
				{
					upload(blocking);
					return;
				}
			}
			if (m_pending)
			{
				upload(blocking);
			}
		}
	};

	VideoTexture::VideoTexture()
		: pImpl{ std::make_shared<VideoTextureDetail>() } {}

	VideoTexture::VideoTexture(const String& path, const Loop loop, const TextureDesc desc)
		: pImpl{ std::make_shared<VideoTextureDetail>(path, loop, desc) } {}

	bool VideoTexture::isEmpty() const
	{
		return pImpl->isEmpty();
	}

	void VideoTexture::release()
	{
		pImpl = std::make_shared<VideoTextureDetail>();
	}

	const VideoTexture& VideoTexture::advance(const double deltaTimeSec)
	{
		pImpl->advance(deltaTimeSec);
		return *this;
	}

	const VideoTexture& VideoTexture::advance()
	{
		return advance(Scene::DeltaTime());
	}

	void VideoTexture::reset()
	{
		pImpl->reset();
	}

	bool VideoTexture::isLoop() const noexcept
	{
		return pImpl->isLoop();
	}

	double VideoTexture::posSec() const noexcept
	{
		return pImpl->posSec();
	}

	double VideoTexture::lengthSec() const noexcept
	{
		return pImpl->lengthSec();
	}

	void VideoTexture::setPosSec(const double posSec) noexcept
	{
		pImpl->setPosSec(posSec);
	}

	const Texture& VideoTexture::getTexture() const
	{
		return pImpl->texture();
	}

	size_t GetVideoTextureSeekCount(const VideoTexture& texture) noexcept
	{
		return texture.pImpl->seekCount();
	}
}
