/*
 * Builds separable GLSL programs, either from source text held by a GL4ShaderProgram or from an
 * engine resource path as a bare program name. Both routes compile and link in one GL call, then
 * tie uniform blocks to binding points. The class also records where its texture samplers are, so
 * that setSamplers() can point them at units later; the resource route sets its one sampler at
 * once. The GL calls need a current context.
 */
#include "graphics/gl4/GL4ShaderProgram.hpp"
#include <GL/glew.h>
#include "base/Format.hpp"
#include "base/Unicode.hpp"
#include "base/EmbeddedResource.hpp"
#include "base/TextReader.hpp"
#include "base/Log.hpp"

namespace qrv
{
	GL4ShaderProgram::GL4ShaderProgram() noexcept
		: m_initialized{ true } {}

	GL4ShaderProgram::GL4ShaderProgram(const Stage stage, const StringView source, const Array<UniformBlockBinding>& bindings)
	{
		const std::string utf8 = Unicode::ToUTF8(source);
		const char* text = utf8.c_str();
		const GLuint program = glCreateShaderProgramv(((stage == Stage::Vertex) ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER), 1, &text);

		// Stays GL_FALSE if GL made no program at all, so that case takes the failure path below
		// too.
		GLint linked = GL_FALSE;
		GLint logLength = 0;
		glGetProgramiv(program, GL_LINK_STATUS, &linked);
		glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);

		if (logLength > 4)
		{
			std::string log(static_cast<size_t>(logLength), '\0');
			glGetProgramInfoLog(program, logLength, nullptr, log.data());
			log.resize(std::char_traits<char>::length(log.c_str()));
			LogToEngine(LogLevel::Fail, ((stage == Stage::Vertex) ? U"❌ Vertex shader compilation failed: " : U"❌ Pixel shader compilation failed: ")
				+ Unicode::Widen(log));
		}

		if (linked == GL_FALSE)
		{
			glDeleteProgram(program);
			return;
		}

		m_program = program;

		for (uint32 slot = 0; slot < 8; ++slot)
		{
			const std::string name = ("Texture" + std::to_string(slot));

			// Location -1 means the linked program has no active uniform of that name, so unused
			// samplers are not stored.
			if (const GLint location = glGetUniformLocation(m_program, name.c_str()); location != -1)
			{
				m_samplers.push_back(Sampler{ slot, location });
			}
		}

		// Both stages share one set of binding points: a vertex block with index 2 stays at 2, a
		// pixel block with index 2 goes to 14.
		const uint32 indexOffset = ((stage == Stage::Vertex) ? 0 : 12);

		for (const auto& binding : bindings)
		{
			const std::string name = Unicode::Narrow(binding.name);
			const GLuint block = glGetUniformBlockIndex(m_program, name.c_str());

			if (block == GL_INVALID_INDEX)
			{
				LogToEngine(LogLevel::Fail, Fmt(U"Uniform block `{}` not found", binding.name));
				// A missing block does not fail the record, which still ends up initialized.
				continue;
			}

			glUniformBlockBinding(m_program, block, (binding.index + indexOffset));
		}

		m_initialized = true;
	}

	GL4ShaderProgram::~GL4ShaderProgram()
	{
		if (m_program)
		{
			glDeleteProgram(m_program);
		}
	}

	void GL4ShaderProgram::setSamplers(const uint32 unitOffset) const
	{
		if (m_samplers.empty())
		{
			return;
		}

		// glUniform1i writes to the program in use. With an offset of 8, slot 3 gets unit 11.
		glUseProgram(m_program);

		for (const auto& sampler : m_samplers)
		{
			glUniform1i(sampler.location, static_cast<GLint>(sampler.slot + unitOffset));
		}

		// A program left in use would override a bound program pipeline.
		glUseProgram(0);
	}

	namespace
	{
		[[nodiscard]] String LoadText(const char32* path)
		{
			TextReader reader{ Resource(path) };
			return reader.isOpen() ? reader.readAll() : String{};
		}
	}

	namespace detail
	{
		uint32 CreateGL4ResourceProgram(const uint32 stage, const char32* path, const char* blockName, const uint32 binding)
		{
			const String source = LoadText(path);

			// LoadText() gives an empty string when the file does not open, so an empty file is
			// reported the same way.
			if (source.isEmpty())
			{
				LogToEngine(LogLevel::Fail, (U"Shader `" + String{ path } + U"` not found"));
				return 0;
			}

			const std::string text = source.toUTF8();
			const char* sources[1] = { text.c_str() };
			const GLuint program = glCreateShaderProgramv(stage, 1, sources);
			GLint linked = GL_FALSE;
			glGetProgramiv(program, GL_LINK_STATUS, &linked);

			if (not linked)
			{
				char log[1024] = {};
				glGetProgramInfoLog(program, sizeof(log), nullptr, log);
				LogToEngine(LogLevel::Fail, (U"Shader `" + String{ path } + U"`: " + Unicode::FromUTF8(log)));
				glDeleteProgram(program);
				return 0;
			}

			LogToEngine(LogLevel::Info, (U"📦 " + String{ path }));

			if (blockName)
			{
				const GLuint block = glGetUniformBlockIndex(program, blockName);

				if (block != GL_INVALID_INDEX)
				{
					glUniformBlockBinding(program, block, binding);
				}
			}

			if (const GLint sampler = glGetUniformLocation(program, "Texture0"); 0 <= sampler)
			{
				// Sets the uniform without changing which program is in use.
				glProgramUniform1i(program, sampler, 0);
			}

			return program;
		}
	}
}
