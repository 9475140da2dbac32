/*
 * Keeps the scene in an off-screen framebuffer and brings it to framebuffer 0 at the end of a
 * frame, through a draw supplied by the caller or one direct blit. Changes of window size, resize
 * mode and scene size all end in setSceneSize(), which replaces the textures and clears both
 * targets. A framebuffer id of 0 in m_scene marks a scene that could not be made, and clearing,
 * binding, presenting and capturing test for it. The GL context has to be current for all of this,
 * the destructor included.
 */
#include "graphics/gl4/GL4BackBuffer.hpp"
#include <GL/glew.h>
#include "base/Error.hpp"
#include "core/window/detail/IMorvaneWindow.hpp"
#include "graphics/detail/IMorvaneRenderer.hpp"

namespace qrv
{
	namespace
	{
		// Returns an all-zero record when the framebuffer is incomplete, so callers test
		// frameBuffer for 0. One sample gives a GL_TEXTURE_2D that a draw can sample; more give a
		// multisample texture, which has to be resolved by a blit before it is drawn that way or
		// read back.
		[[nodiscard]]
		GL4BackBuffer::RenderTexture CreateRenderTexture(const Point size, const uint32 sampleCount)
		{
			GL4BackBuffer::RenderTexture result;
			glGenFramebuffers(1, &result.frameBuffer);

			if (sampleCount == 1)
			{
				glBindFramebuffer(GL_FRAMEBUFFER, result.frameBuffer);
				glGenTextures(1, &result.texture);
				glBindTexture(GL_TEXTURE_2D, result.texture);
				glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
				glFramebufferTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, result.texture, 0);
			}
			else
			{
				glGenTextures(1, &result.texture);
				glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, result.texture);
				glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, static_cast<GLsizei>(sampleCount), GL_RGBA8, size.x, size.y, GL_FALSE);
				glBindFramebuffer(GL_FRAMEBUFFER, result.frameBuffer);
				glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, result.texture, 0);
			}

			if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
			{
				glBindFramebuffer(GL_FRAMEBUFFER, 0);
				glDeleteTextures(1, &result.texture);
				glDeleteFramebuffers(1, &result.frameBuffer);
				return{};
			}

			glBindFramebuffer(GL_FRAMEBUFFER, 0);

			if (sampleCount == 1)
			{
				glBindTexture(GL_TEXTURE_2D, result.texture);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
				// Only level 0 exists. The sampler objects of GL4SamplerState override the filters
				// above with mipmapped ones, and without this limit the texture would be
				// incomplete under them and sample as black.
				glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
				glBindTexture(GL_TEXTURE_2D, 0);
			}
			else
			{
				glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
			}

			result.size = size;
			result.sampleCount = sampleCount;
			return result;
		}

		// Resets the record as well, so a second call deletes nothing, and sceneRefused() turns
		// true once m_scene has been through here.
		void DestroyRenderTexture(GL4BackBuffer::RenderTexture& renderTexture)
		{
			if (renderTexture.texture)
			{
				glDeleteTextures(1, &renderTexture.texture);
			}

			if (renderTexture.frameBuffer)
			{
				glDeleteFramebuffers(1, &renderTexture.frameBuffer);
			}

			renderTexture = {};
		}

		// Leaves frameBuffer bound. Alpha becomes 1 whatever the colour holds, and glClear obeys
		// the current colour mask and scissor test.
		void ClearTarget(const uint32 frameBuffer, const ColorF& color)
		{
			glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
			glClearColor(static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b), 1.0f);
			glClear(GL_COLOR_BUFFER_BIT);
		}
	}

	GL4BackBuffer::GL4BackBuffer(const Point backBufferSize, const Point sceneSize)
		: m_backBufferSize{ backBufferSize }
		, m_sceneSize{ sceneSize }
		, m_letterboxColor{ detail::DefaultLetterboxColor }
		, m_backgroundColor{ detail::DefaultBackgroundColor }
	{
		// If this throws, the destructor does not run; createSceneTextures() has then already
		// released what it made.
		createSceneTextures();
		clear(ClearBackBuffer | ClearScene);
	}

	GL4BackBuffer::~GL4BackBuffer()
	{
		releaseSceneTextures();
		DestroyRenderTexture(m_sink);
	}

	// A scene that cannot be made (a zero side, a size the driver refuses) is an error of the caller,
	// reported like a failed creation of the Direct3D 11 scene, after the old textures are gone; it
	// is reported once, and the empty scene is then skipped until another size is set.
	void GL4BackBuffer::createSceneTextures()
	{
		m_scene = CreateRenderTexture(m_sceneSize, m_sampleCount);

		if (m_sampleCount > 1)
		{
			m_resolved = CreateRenderTexture(m_sceneSize, 1);
		}

		if ((m_scene.frameBuffer == 0) || ((m_sampleCount > 1) && (m_resolved.frameBuffer == 0)))
		{
			// sceneRefused() looks at m_scene alone, so when just the resolve target failed, the
			// good multisample one has to go too.
			releaseSceneTextures();
			throw EngineError{ U"glCheckFramebufferStatus() failed" };
		}
	}

	void GL4BackBuffer::releaseSceneTextures()
	{
		DestroyRenderTexture(m_resolved);
		DestroyRenderTexture(m_scene);
	}

	void GL4BackBuffer::clear(const uint32 flags)
	{
		if (flags & ClearBackBuffer)
		{
			ClearTarget(0, m_letterboxColor);
		}

		// The scene comes second, so with both flags set its framebuffer is the one left bound.
		if ((flags & ClearScene) && (not sceneRefused()))
		{
			ClearTarget(m_scene.frameBuffer, m_backgroundColor);
		}
	}

	uint32 GL4BackBuffer::getSceneFramebuffer() const noexcept
	{
		return m_scene.frameBuffer;
	}

	void GL4BackBuffer::bindSceneFramebuffer()
	{
		// The viewport is the replay's: a target bound after it was set must not reset it, as on
		// Direct3D 11 where a render-target bind leaves the viewport alone.
		if (sceneRefused())
		{
			// Where the draws of a scene that could not be made go: nowhere the window shows, as
			// into the empty target on Direct3D 11.
			if (m_sink.frameBuffer == 0)
			{
				// Made on the first bind of a refused scene, then kept for later ones until the
				// destructor.
				m_sink = CreateRenderTexture(Point{ 1, 1 }, 1);
			}

			glBindFramebuffer(GL_FRAMEBUFFER, m_sink.frameBuffer);
			return;
		}

		glBindFramebuffer(GL_FRAMEBUFFER, m_scene.frameBuffer);
	}

	void GL4BackBuffer::resizeBackBuffer(const Point size, const WindowState& window)
	{
		m_backBufferSize = size;
		updateSceneSize(window);
	}

	void GL4BackBuffer::setSceneSize(const Point size)
	{
		// This also catches a repeat of a refused size, which is why its error is thrown once.
		if (size == m_sceneSize)
		{
			return;
		}

		// Stored before the creation that may throw, so that the check above knows the refused
		// size next time.
		m_sceneSize = size;
		releaseSceneTextures();
		createSceneTextures();
		clear(ClearBackBuffer | ClearScene);
	}

	void GL4BackBuffer::setResizeMode(const ResizeMode mode, const WindowState& window)
	{
		m_resizeMode = mode;
		updateSceneSize(window);
	}

	void GL4BackBuffer::updateSceneSize(const WindowState& window)
	{
		// Does nothing more when the computed size equals the current one, so a window resize may
		// leave the scene and its contents alone.
		setSceneSize(detail::SceneSizeForResizeMode(m_resizeMode, window, m_sceneSize));
	}

	LetterboxComposition GL4BackBuffer::getLetterboxComposition() const noexcept
	{
		return detail::CalculateLetterboxComposition(m_backBufferSize, m_sceneSize);
	}

	Rect GL4BackBuffer::getLetterboxRect() const noexcept
	{
		const RectF r = getLetterboxComposition().rect;
		// The casts drop fractions rather than round: 100.7 becomes 100.
		return Rect{ static_cast<int32>(r.x), static_cast<int32>(r.y), static_cast<int32>(r.w), static_cast<int32>(r.h) };
	}

	void GL4BackBuffer::drawSceneToBackBuffer(const FullScreenDraw& drawFullScreenTriangle)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		if (sceneRefused())
		{
			return;
		}
		uint32 source = m_scene.texture;

		// A multisample texture cannot be bound to GL_TEXTURE_2D, so its samples are first
		// averaged into m_resolved. Source and destination rectangles match because a multisample
		// blit may not scale.
		if (m_sampleCount > 1)
		{
			glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.frameBuffer);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved.frameBuffer);
			glBlitFramebuffer(0, 0, m_sceneSize.x, m_sceneSize.y, 0, 0, m_sceneSize.x, m_sceneSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
			glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
			source = m_resolved.texture;
		}

		glActiveTexture(GL_TEXTURE0);
		glBindTexture(GL_TEXTURE_2D, source);
		drawFullScreenTriangle(m_sceneTextureFilter);
		glBindTexture(GL_TEXTURE_2D, 0);
	}

	void GL4BackBuffer::blitSceneToBackBuffer()
	{
		if (sceneRefused())
		{
			return;
		}
		glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.frameBuffer);
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
		// The destination's y runs from the height down to 0, which turns the rows over: with a
		// height of 600, scene row 0 lands in window row 599, the top one.
		glBlitFramebuffer(0, 0, m_sceneSize.x, m_sceneSize.y, 0, m_sceneSize.y, m_sceneSize.x, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	void GL4BackBuffer::captureScene()
	{
		if (sceneRefused())
		{
			// An empty image, so that getCapture() does not hand out an earlier scene.
			m_capture = Image{};
			return;
		}

		if (m_capture.size() != m_sceneSize)
		{
			m_capture.resize(m_sceneSize);
		}

		// glReadPixels fails on a multisample framebuffer, so the read goes to the resolved copy.
		const RenderTexture& source = ((m_sampleCount > 1) ? m_resolved : m_scene);

		// The resolved texture holds this frame's scene only after the end-of-frame pass; resolve
		// again so a capture never reads a stale one.
		if (m_sampleCount > 1)
		{
			glBindFramebuffer(GL_READ_FRAMEBUFFER, m_scene.frameBuffer);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolved.frameBuffer);
			glBlitFramebuffer(0, 0, m_sceneSize.x, m_sceneSize.y, 0, 0, m_sceneSize.x, m_sceneSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
			glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
		}

		glBindFramebuffer(GL_FRAMEBUFFER, source.frameBuffer);
		// Rows are packed without padding, as the image expects. Under an alignment of 8, a row of
		// 3 pixels (12 bytes) would take 16.
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, m_sceneSize.x, m_sceneSize.y, GL_RGBA, GL_UNSIGNED_BYTE, m_capture.data());
		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		for (auto& pixel : m_capture)
		{
			pixel.a = 255;
		}
	}
}
