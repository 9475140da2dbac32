// VideoTexture: a video shown as a texture that the program advances with its frame time. Two
// dynamic textures take turns: a new frame goes into the one not on show, and they swap when the
// upload has been accepted, so drawing never waits for an upload. Every drawing and query operation
// of a texture works on the one on show. Copies share one video.
#pragma once

#include <memory>
#include <utility>
#include "base/Common.hpp"
#include "base/String.hpp"
#include "graphics/Texture.hpp"
#include "graphics/TextureDesc.hpp"
#include "graphics/TextureRegion.hpp"
#include "graphics/TexturedQuad.hpp"
#include "graphics/TexturedRoundRect.hpp"

namespace qrv
{
	/// Whether a video starts again after its end.
	/// On by default: the video starts again after its end.
	using Loop = YesNo<struct Loop_tag>;

	/// A video shown as a texture that the program advances with its frame time.
	/// Drawing never waits for a frame upload; copies share one video.
	class VideoTexture
	{
	public:
		/// An empty texture.
		VideoTexture();

		/// Opens the file and shows its first frame; a file that cannot be opened leaves the texture
		/// empty. An sRGB description samples in sRGB; video textures never have mipmaps.
		explicit VideoTexture(const String& path, Loop loop = Loop::Yes, TextureDesc desc = TextureDesc::Unmipped);

		/// True when there is no video to show.
		[[nodiscard]] bool isEmpty() const;

		/// True when there is a video to show.
		[[nodiscard]] explicit operator bool() const { return (not isEmpty()); }

		/// Makes this texture empty; copies keep the video.
		void release();

		/// Moves the position on and shows the frame of the new time. A negative time moves it back,
		/// past the start as well: less than a frame time before the start shows the first frame, a
		/// frame time or more before it keeps the picture on show and leaves the reader at the end
		/// of the video (the next frame shown after it is sought). A time that is no number leaves
		/// the position. An upload into a busy texture waits for a later advance; past the end of
		/// the video nothing more is uploaded.
		const VideoTexture& advance(double deltaTimeSec);

		/// Advances by the last frame time.
		const VideoTexture& advance();

		/// Back to the start, the first frame uploaded at once.
		void reset();

		/// True when the video starts again after its end.
		[[nodiscard]] bool isLoop() const noexcept;

		/// The position in seconds.
		[[nodiscard]] double posSec() const noexcept;

		/// The length of the video in seconds.
		[[nodiscard]] double lengthSec() const noexcept;

		/// Moves to a position in seconds.
		/// Within [0, length]; the picture follows at the next advance.
		void setPosSec(double posSec) noexcept;

		/// The texture on show.
		[[nodiscard]] const Texture& getTexture() const;

		// ---- The operations of the texture on show ----

		/// The width of the texture on show.
		[[nodiscard]] int32 width() const { return getTexture().width(); }

		/// The height of the texture on show.
		[[nodiscard]] int32 height() const { return getTexture().height(); }

		/// The size of the texture on show.
		[[nodiscard]] Point size() const { return getTexture().size(); }

		/// Whether the texture on show has mipmaps (never for a video).
		[[nodiscard]] bool hasMipMap() const { return getTexture().hasMipMap(); }

		/// The same as the Texture members of the texture on show.
		///@{
		template <class... Args>
		[[nodiscard]] auto region(Args&&... args) const { return getTexture().region(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto regionAt(Args&&... args) const { return getTexture().regionAt(std::forward<Args>(args)...); }

		template <class... Args>
		auto draw(Args&&... args) const { return getTexture().draw(std::forward<Args>(args)...); }

		template <class... Args>
		auto drawAt(Args&&... args) const { return getTexture().drawAt(std::forward<Args>(args)...); }

		template <class... Args>
		auto drawClipped(Args&&... args) const { return getTexture().drawClipped(std::forward<Args>(args)...); }

		template <class... Args>
		auto drawAtClipped(Args&&... args) const { return getTexture().drawAtClipped(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto operator()(Args&&... args) const { return getTexture()(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto uv(Args&&... args) const { return getTexture().uv(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto mirrored(Args&&... args) const { return getTexture().mirrored(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto flipped(Args&&... args) const { return getTexture().flipped(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto scaled(Args&&... args) const { return getTexture().scaled(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto resized(Args&&... args) const { return getTexture().resized(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto repeated(Args&&... args) const { return getTexture().repeated(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto mapped(Args&&... args) const { return getTexture().mapped(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto fitted(Args&&... args) const { return getTexture().fitted(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto rotated(Args&&... args) const { return getTexture().rotated(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto rotatedAt(Args&&... args) const { return getTexture().rotatedAt(std::forward<Args>(args)...); }

		template <class... Args>
		[[nodiscard]] auto rounded(Args&&... args) const { return getTexture().rounded(std::forward<Args>(args)...); }
		///@}

		/// Exchanges two video textures.
		void swap(VideoTexture& other) noexcept { pImpl.swap(other.pImpl); }

		/// The texture's state, shared by its copies.
		class VideoTextureDetail;

	private:
		std::shared_ptr<VideoTextureDetail> pImpl;

		friend size_t GetVideoTextureSeekCount(const VideoTexture& texture) noexcept;
	};

	/// How often the texture's reader has sought (for diagnostics and tests).
	[[nodiscard]] size_t GetVideoTextureSeekCount(const VideoTexture& texture) noexcept;
}
