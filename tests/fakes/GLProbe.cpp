/*
 * Reads OpenGL state back for tests, draws and clears through raw GL calls, and makes chosen
 * storage calls do nothing. It works on the current context, and the default framebuffer readers
 * also need SDL's current window for its height. The pixel readers go through framebuffer bindings
 * and finish on framebuffer 0 instead of the caller's binding, so code that depends on a binding
 * must set it again. The two refusal classes swap GLEW's function pointers for as long as an
 * object lives, which affects all code calling through those pointers.
 */
#include "fakes/GLProbe.hpp"
#include <algorithm>
#include <GL/glew.h>
#include <SDL.h>

namespace qrv::fakes::gl
{
	Color ReadDefaultFramebufferPixel(const int32 x, const int32 y)
	{
		int width = 0, height = 0;
		SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &width, &height);
		uint8 rgba[4]{};
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		// GL counts rows from the bottom while y counts from the top: in a drawable 600 high, y 0
		// reads row 599.
		glReadPixels(x, (height - 1 - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		return Color{ rgba[0], rgba[1], rgba[2], rgba[3] };
	}

	std::vector<uint8> ReadDefaultFramebuffer(const int32 x, const int32 y, const int32 width, const int32 height)
	{
		int drawableWidth = 0, drawableHeight = 0;
		SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &drawableWidth, &drawableHeight);
		const size_t rowBytes = (static_cast<size_t>(width) * 4);
		std::vector<uint8> bottomUp(rowBytes * height);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		// GL wants the rectangle's lowest row: with a drawable 600 high, y 10 and height 20 start
		// at row 570 and end at 589, which is row 10 from the top.
		glReadPixels(x, (drawableHeight - y - height), width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());

		std::vector<uint8> pixels(bottomUp.size());
		for (int32 row = 0; row < height; ++row)
		{
			// The rows arrived bottom first, so the last one read becomes row 0 of the result.
			std::copy_n(bottomUp.data() + (height - 1 - row) * rowBytes, rowBytes, pixels.data() + row * rowBytes);
		}
		return pixels;
	}

	// A multisampled framebuffer can't be read by glReadPixels, so its colour is first blitted
	// into a temporary single-sample texture. Rows come back in GL's order, without the flip of
	// the default framebuffer readers.
	std::vector<Color> ReadFramebufferResolved(const uint32 frameBuffer, const Point size)
	{
		GLuint texture = 0, resolved = 0;
		glGenTextures(1, &texture);
		glBindTexture(GL_TEXTURE_2D, texture);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
		glGenFramebuffers(1, &resolved);
		glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved);
		glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer);
		// Source and destination rectangles are equal because a multisample resolve may not scale.
		glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
		glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved);
		std::vector<Color> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		glDeleteFramebuffers(1, &resolved);
		glDeleteTextures(1, &texture);
		return pixels;
	}

	void ClearFramebufferRows(const uint32 frameBuffer, const Point size, const int32 top, const int32 height, const Color& color)
	{
		glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
		glEnable(GL_SCISSOR_TEST);
		// glClear ignores the viewport but obeys the scissor box, which confines it to these rows.
		// Here top is a GL row, passed on without a flip.
		glScissor(0, top, size.x, height);
		glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
		glClear(GL_COLOR_BUFFER_BIT);
		glDisable(GL_SCISSOR_TEST);
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
	}

	Color ReadTexel(const uint32 texture, const int32 x, const int32 y)
	{
		GLuint frameBuffer = 0;
		glGenFramebuffers(1, &frameBuffer);
		glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
		// A texture can be read by glReadPixels once it is attached to a framebuffer; this reads
		// mip level 0, with y in GL's row order.
		glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
		uint8 rgba[4]{};
		glPixelStorei(GL_PACK_ALIGNMENT, 1);
		glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
		glBindFramebuffer(GL_FRAMEBUFFER, 0);
		glDeleteFramebuffers(1, &frameBuffer);
		return Color{ rgba[0], rgba[1], rgba[2], rgba[3] };
	}

	void DrawWithPrograms(const uint32 vertexProgram, const uint32 pixelProgram, const uint32 frameBuffer, const Point size, const uint32 texture)
	{
		GLuint pipeline = 0, vertexArray = 0;
		glGenProgramPipelines(1, &pipeline);
		glUseProgramStages(pipeline, GL_VERTEX_SHADER_BIT, vertexProgram);
		glUseProgramStages(pipeline, GL_FRAGMENT_SHADER_BIT, pixelProgram);
		glGenVertexArrays(1, &vertexArray);

		glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
		glViewport(0, 0, size.x, size.y);
		// Blending would mix the output with what the target already holds, so it is off for the
		// draw and restored afterwards.
		GLboolean blend = glIsEnabled(GL_BLEND);
		glDisable(GL_BLEND);
		glActiveTexture(GL_TEXTURE0);
		glBindTexture(GL_TEXTURE_2D, texture);
		// A bound sampler object would override the texture's own filter and wrap settings.
		glBindSampler(0, 0);
		// A program set by glUseProgram takes precedence over a bound pipeline, so it has to be
		// cleared first.
		glUseProgram(0);
		glBindProgramPipeline(pipeline);
		glBindVertexArray(vertexArray);
		// No vertex attributes are set up, so the vertex program must produce the three positions
		// itself, for example from the vertex index.
		glDrawArrays(GL_TRIANGLES, 0, 3);
		glBindVertexArray(0);
		glBindProgramPipeline(0);
		glBindFramebuffer(GL_FRAMEBUFFER, 0);

		if (blend)
		{
			glEnable(GL_BLEND);
		}

		glDeleteVertexArrays(1, &vertexArray);
		glDeleteProgramPipelines(1, &pipeline);
	}

	void BindTexture(const uint32 unit, const uint32 texture)
	{
		glActiveTexture(GL_TEXTURE0 + unit);
		glBindTexture(GL_TEXTURE_2D, texture);
	}

	// A name that was generated but never bound is not a texture yet, so the answer is false for
	// it, as for 0.
	bool IsTexture(const uint32 name) { return glIsTexture(name) == GL_TRUE; }

	bool IsFramebuffer(const uint32 name) { return glIsFramebuffer(name) == GL_TRUE; }

	bool IsSampler(const uint32 name) { return glIsSampler(name) == GL_TRUE; }

	bool IsBuffer(const uint32 name) { return glIsBuffer(name) == GL_TRUE; }

	bool IsProgram(const uint32 name) { return glIsProgram(name) == GL_TRUE; }

	bool IsVertexArray(const uint32 name) { return glIsVertexArray(name) == GL_TRUE; }

	int32 UniformBlockBinding(const uint32 program, const char* blockName)
	{
		const GLuint block = glGetUniformBlockIndex(program, blockName);
		// Stays -1 when the program has no such active block: the query then fails and leaves a GL
		// error pending.
		GLint binding = -1;
		glGetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_BINDING, &binding);
		return binding;
	}

	int32 UniformInt(const uint32 program, const char* name)
	{
		GLint value = -1;
		glGetUniformiv(program, glGetUniformLocation(program, name), &value);
		return value;
	}

	uint32 UniformBufferBinding(const uint32 index)
	{
		GLint buffer = 0;
		glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, index, &buffer);
		return static_cast<uint32>(buffer);
	}

	bool IsEnabled(const uint32 capability) { return glIsEnabled(capability) == GL_TRUE; }

	int32 GetInteger(const uint32 name)
	{
		GLint value = 0;
		glGetIntegerv(name, &value);
		return value;
	}

	uint32 SamplerBoundToUnit(const uint32 unit)
	{
		GLint active = 0;
		glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
		// GL_SAMPLER_BINDING reports on the active unit, so the unit is switched for the query and
		// put back after it.
		glActiveTexture(GL_TEXTURE0 + unit);
		GLint sampler = 0;
		glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
		glActiveTexture(static_cast<GLenum>(active));
		return static_cast<uint32>(sampler);
	}

	void ProvokeErrors(const int32 count)
	{
		for (int32 i = 0; i < count; ++i)
		{
			// An unknown capability raises GL_INVALID_ENUM. GL may keep one flag per kind of
			// error, so DrainErrors can count fewer than were provoked.
			glEnable(0xFFFF);
		}
	}

	size_t DrainErrors()
	{
		size_t count = 0;

		while (glGetError() != GL_NO_ERROR)
		{
			++count;
		}

		return count;
	}

	RefusedMultisampleStorage::RefusedMultisampleStorage()
		: m_real{ reinterpret_cast<void*>(glTexImage2DMultisample) }
	{
		// The texture gets no storage and GL records no error for the call.
		glTexImage2DMultisample = [](GLenum, GLsizei, GLenum, GLsizei, GLsizei, GLboolean) {};
	}

	RefusedMultisampleStorage::~RefusedMultisampleStorage()
	{
		glTexImage2DMultisample = reinterpret_cast<PFNGLTEXIMAGE2DMULTISAMPLEPROC>(m_real);
	}

	namespace
	{
		struct BufferRefusal
		{
			GLenum target = 0;

			GLsizeiptr size = 0;

			PFNGLBUFFERDATAPROC real = nullptr;
		};

		// A lambda has to be captureless to become a plain function pointer, so the replacement
		// finds its target, size and real function here.
		BufferRefusal g_bufferRefusal;
	}

	RefusedBufferStore::RefusedBufferStore(const uint32 target, const int64 size)
	{
		// The real pointer must be saved before it is replaced. Keep one object alive at a time: a
		// second would save the replacement as the real function, which would then call itself.
		g_bufferRefusal = { target, static_cast<GLsizeiptr>(size), glBufferData };
		glBufferData = [](const GLenum bufferTarget, const GLsizeiptr bytes, const void* data, const GLenum usage)
		{
			// Target and size must both match to be refused; a call for the same target with
			// another size goes through.
			if ((bufferTarget != g_bufferRefusal.target) || (bytes != g_bufferRefusal.size))
			{
				g_bufferRefusal.real(bufferTarget, bytes, data, usage);
			}
		};
	}

	RefusedBufferStore::~RefusedBufferStore()
	{
		// Restored before the record is cleared, since the record holds the only copy of the real
		// pointer.
		glBufferData = g_bufferRefusal.real;
		g_bufferRefusal = {};
	}
}
