/*
 * Turns shader text into records of two handle tables, one for each stage, and plugs the chosen
 * records into one pipeline object. Creation from a file reads the text on the calling thread and
 * then joins creation from source, which compiles on the owner's thread and answers id 0 on
 * failure. The start-up order matters: the queue and the null records come first, then the engine
 * shaders, then the pipeline that setVS and setPS change. Those two only alter the pipeline, so a
 * draw also needs usePipeline.
 */
#include "graphics/gl4/CShader_GL4.hpp"
#include <GL/glew.h>
#include "base/EmbeddedResource.hpp"
#include "base/Error.hpp"
#include "base/TextReader.hpp"
#include "graphics/gl4/ConstantBufferDetail_GL4.hpp"
#include "graphics/gl4/GL4ShaderProgram.hpp"
#include "graphics/detail/QuadWarpConstants.hpp"
#include "graphics/ShaderDesc.hpp"

namespace qrv
{
	namespace
	{
		using Stage = GL4ShaderProgram::Stage;

		// An unreadable file gives none, which the callers turn into id 0; a readable empty file
		// still gives a string and goes on to the compiler.
		[[nodiscard]]
		Optional<String> ReadText(const FilePathView path)
		{
			TextReader reader{ path };

			if (not reader)
			{
				return none;
			}

			return reader.readAll();
		}

		void BindBlock(const uint32 binding, const ConstantBufferCore& cb)
		{
			// A buffer whose detail is null or of another back end fails the cast, and the binding
			// point keeps what it had.
			if (auto* detail = dynamic_cast<ConstantBufferDetail_GL4*>(cb.getDetail()))
			{
				glBindBufferBase(GL_UNIFORM_BUFFER, binding, detail->getHandle());
			}
		}
	}

	CShader_GL4::CShader_GL4() = default;

	CShader_GL4::~CShader_GL4()
	{
		destroyShaders();
	}

	// May run more than once, since the destructor calls it as well: zeroing the pipeline name
	// makes a second call skip the delete. The engine shader handles are dropped before the
	// tables, so a release they cause still finds its table.
	void CShader_GL4::destroyShaders()
	{
		if (m_pipeline)
		{
			glDeleteProgramPipelines(1, &m_pipeline);
			m_pipeline = 0;
		}

		m_enginePSs.clear();
		m_engineVSs.clear();
		m_pixelShaders.destroy();
		m_vertexShaders.destroy();
	}

	void CShader_GL4::init()
	{
		// Taken before any shader is made, because creation and release both go through this
		// queue.
		m_queue = detail::EngineOwnerThreadQueue();
		makeNullRecords();

		m_engineVSs.push_back(GLSL{ Resource(U"engine/shader/glsl/quad_warp.vert"), { { U"VSConstants2D", 0 }, { U"VSQuadWarp", 1 } } }.createVS());

		// A failed compile shows up as an empty handle and not as an exception, so start-up is
		// stopped here.
		for (const auto& vs : m_engineVSs)
		{
			if (vs.isEmpty())
			{
				throw EngineError{ U"CShader_GL4::m_engineVSs initialization failed" };
			}
		}

		// The order is the index getEnginePS uses: copy is 0, the blurs are 1 to 3, the sRGB curve
		// is 4 and the quad warp is 5. A shader added or moved here must match its enumerator in
		// EngineShader::PS.
		m_enginePSs.push_back(GLSL{ Resource(U"engine/shader/glsl/copy.frag"), {} }.createPS());
		m_enginePSs.push_back(GLSL{ Resource(U"engine/shader/glsl/gaussian_blur_5.frag"), { { U"PSConstants2D", 0 } } }.createPS());
		m_enginePSs.push_back(GLSL{ Resource(U"engine/shader/glsl/gaussian_blur_9.frag"), { { U"PSConstants2D", 0 } } }.createPS());
		m_enginePSs.push_back(GLSL{ Resource(U"engine/shader/glsl/gaussian_blur_13.frag"), { { U"PSConstants2D", 0 } } }.createPS());
		m_enginePSs.push_back(GLSL{ Resource(U"engine/shader/glsl/apply_srgb_curve.frag"), {} }.createPS());
		m_enginePSs.push_back(GLSL{ Resource(U"engine/shader/glsl/quad_warp.frag"), { { U"PSConstants2D", 0 }, { U"PSQuadWarp", 1 } } }.createPS());

		for (const auto& ps : m_enginePSs)
		{
			if (ps.isEmpty())
			{
				throw EngineError{ U"CShader_GL4::m_enginePSs initialization failed" };
			}
		}

		makePipeline();
	}

	void CShader_GL4::initRecords()
	{
		makeNullRecords();
		makePipeline();
	}

	// Default-built programs become the null records, the ones getBinaryVS and getBinaryPS fall
	// back to for an unknown id.
	void CShader_GL4::makeNullRecords()
	{
		{
			auto nullVS = std::make_unique<GL4ShaderProgram>();

			if (not nullVS->isInitialized())
			{
				throw EngineError{ U"Null VertexShader initialization failed" };
			}

			m_vertexShaders.setNullData(std::move(nullVS));
		}

		{
			auto nullPS = std::make_unique<GL4ShaderProgram>();

			if (not nullPS->isInitialized())
			{
				throw EngineError{ U"Null PixelShader initialization failed" };
			}

			m_pixelShaders.setNullData(std::move(nullPS));
		}
	}

	void CShader_GL4::makePipeline()
	{
		// GL never hands out 0 as a name, so a value still 0 means failure. The call overwrites
		// the name held, so destroyShaders has to come between two calls.
		glGenProgramPipelines(1, &m_pipeline);

		if (m_pipeline == 0)
		{
			throw EngineError{ U"glGenProgramPipelines() failed" };
		}
	}

	// A program that failed to build never gets an id. It dies with the caller's temporary, which
	// is on the owner's thread because both callers run this inside RunOnOwner.
	uint64 CShader_GL4::add(AssetHandleTable<GL4ShaderProgram>& table, std::unique_ptr<GL4ShaderProgram>&& program)
	{
		if (not program->isInitialized())
		{
			return 0;
		}

		return table.add(std::move(program));
	}

	VertexShaderID CShader_GL4::createVSFromFile(const FilePathView path, const StringView entryPoint, const Array<UniformBlockBinding>& bindings)
	{
		const Optional<String> source = ReadText(path);
		return source ? createVSFromSource(*source, entryPoint, bindings) : 0;
	}

	// A shader made on another thread is read there and compiled by the owner, its caller waiting;
	// one released there leaves its table at once and is deleted by the owner without its caller
	// waiting.

	VertexShaderID CShader_GL4::createVSFromSource(const StringView source, StringView, const Array<UniformBlockBinding>& bindings)
	{
		// Capturing by reference holds because the caller waits until the owner is done. The entry
		// point is ignored, as GLSL starts at main.
		return detail::RunOnOwner(m_queue, VertexShaderID{ 0 }, [&]
			{
				return add(m_vertexShaders, std::make_unique<GL4ShaderProgram>(Stage::Vertex, source, bindings));
			});
	}

	PixelShaderID CShader_GL4::createPSFromFile(const FilePathView path, const StringView entryPoint, const Array<UniformBlockBinding>& bindings)
	{
		const Optional<String> source = ReadText(path);
		return source ? createPSFromSource(*source, entryPoint, bindings) : 0;
	}

	PixelShaderID CShader_GL4::createPSFromSource(const StringView source, StringView, const Array<UniformBlockBinding>& bindings)
	{
		return detail::RunOnOwner(m_queue, PixelShaderID{ 0 }, [&]
			{
				return add(m_pixelShaders, std::make_unique<GL4ShaderProgram>(Stage::Pixel, source, bindings));
			});
	}

	void CShader_GL4::releaseVS(const VertexShaderID handleID)
	{
		detail::DestroyOnOwner(m_queue, m_vertexShaders.take(handleID));
	}

	void CShader_GL4::releasePS(const PixelShaderID handleID)
	{
		detail::DestroyOnOwner(m_queue, m_pixelShaders.take(handleID));
	}

	void CShader_GL4::setVS(const VertexShaderID handleID)
	{
		const GL4ShaderProgram* program = m_vertexShaders[handleID];
		// Program 0 empties the vertex stage, so an unknown id does not leave the previous shader
		// in place.
		glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, (program ? program->getProgram() : 0));

		if (program)
		{
			// Texture0 of a vertex shader reads unit 8 and Texture7 unit 15, clear of the pixel
			// units.
			program->setSamplers(VertexTextureUnitOffset);
		}
	}

	void CShader_GL4::setPS(const PixelShaderID handleID)
	{
		const GL4ShaderProgram* program = m_pixelShaders[handleID];
		glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, (program ? program->getProgram() : 0));

		if (program)
		{
			program->setSamplers(0);
		}
	}

	const ByteArray& CShader_GL4::getBinaryVS(const VertexShaderID handleID)
	{
		// The result is a reference, so an unknown id needs a real record behind it: the null one,
		// which must have been made by then.
		const GL4ShaderProgram* program = m_vertexShaders[handleID];
		return (program ? program : m_vertexShaders[0])->getBinary();
	}

	const ByteArray& CShader_GL4::getBinaryPS(const PixelShaderID handleID)
	{
		const GL4ShaderProgram* program = m_pixelShaders[handleID];
		return (program ? program : m_pixelShaders[0])->getBinary();
	}

	void CShader_GL4::setConstantBufferVS(const uint32 slot, const ConstantBufferCore& cb)
	{
		BindBlock(slot, cb);
	}

	void CShader_GL4::setConstantBufferPS(const uint32 slot, const ConstantBufferCore& cb)
	{
		// Uniform buffer bindings are shared by both stages; pixel slot 1 goes to binding 13 and
		// leaves vertex slot 1 alone.
		BindBlock((slot + PixelBlockOffset), cb);
	}

	const VertexShader& CShader_GL4::getEngineVS(const EngineShader::VS index) const
	{
		// The index is not checked, and the array is filled by init alone: after initRecords it is
		// empty.
		return m_engineVSs[static_cast<size_t>(index)];
	}

	const PixelShader& CShader_GL4::getEnginePS(const EngineShader::PS index) const
	{
		return m_enginePSs[static_cast<size_t>(index)];
	}

	void CShader_GL4::setQuadWarpCB(const VSQuadWarp& vsCB, const PSQuadWarp& psCB)
	{
		// get() marks each block changed, so the replay uploads it before the next warped draw.
		m_vsQuadWarp.get() = vsCB;
		m_psQuadWarp.get() = psCB;
		detail::RecordQuadWarpConstants(m_vsQuadWarp, m_psQuadWarp);
	}

	void CShader_GL4::usePipeline()
	{
		// A program set with glUseProgram takes precedence over a bound pipeline, so it has to be
		// cleared for the pipeline to count.
		glUseProgram(0);
		glBindProgramPipeline(m_pipeline);
	}

	uint32 CShader_GL4::getProgramVS(const VertexShaderID handleID)
	{
		const GL4ShaderProgram* program = m_vertexShaders[handleID];
		return (program ? program->getProgram() : 0);
	}

	uint32 CShader_GL4::getProgramPS(const PixelShaderID handleID)
	{
		const GL4ShaderProgram* program = m_pixelShaders[handleID];
		return (program ? program->getProgram() : 0);
	}
}
