// GL4ShaderProgram: one separable GLSL program (a vertex or a pixel shader record of CShader_GL4)
// with the texture units its "TextureN" samplers are set to. One taken out of its table on another
// thread is deleted by the owner of the GL context later (OwnerThreadDestructible).
#pragma once
#include "base/Array.hpp"
#include "base/ByteArray.hpp"
#include "base/String.hpp"
#include "graphics/UniformBlockBinding.hpp"
#include "graphics/detail/OwnerThreadQueue.hpp"

namespace qrv
{
	class GL4ShaderProgram final : public detail::OwnerThreadDestructible
	{
	public:
		enum class Stage : uint8
		{
			Vertex,
			Pixel,
		};

		/// The null record: no program, initialized.
		GL4ShaderProgram() noexcept;

		/// Compiles and links; failures are logged and leave the record uninitialized.
		GL4ShaderProgram(Stage stage, StringView source, const Array<UniformBlockBinding>& bindings);

		GL4ShaderProgram(const GL4ShaderProgram&) = delete;

		GL4ShaderProgram& operator=(const GL4ShaderProgram&) = delete;

		~GL4ShaderProgram() override;

		[[nodiscard]] bool isInitialized() const noexcept { return m_initialized; }

		[[nodiscard]] uint32 getProgram() const noexcept { return m_program; }

		[[nodiscard]] const ByteArray& getBinary() const noexcept { return m_binary; }

		/// Points each sampler at its unit (slot + unitOffset).
		void setSamplers(uint32 unitOffset) const;

	private:
		struct Sampler
		{
			uint32 slot;

			int32 location;
		};

		ByteArray m_binary;

		uint32 m_program = 0;

		Array<Sampler> m_samplers;

		bool m_initialized = false;
	};

	namespace detail
	{
		/// A separable program of one stage from an engine resource path, its uniform block (when
		/// blockName is given) at the binding point and its "Texture0" sampler at unit 0. Logs the
		/// path once made; a missing file or a failed link is logged, and the result is 0.
		[[nodiscard]]
		uint32 CreateGL4ResourceProgram(uint32 stage, const char32* path, const char* blockName, uint32 binding);
	}
}
