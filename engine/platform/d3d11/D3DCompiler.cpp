// glslang declares its HLSL options only with ENABLE_HLSL, the setting Debian's glslang is built with.
#define ENABLE_HLSL 1
#include "platform/d3d11/D3DCompiler.hpp"
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross/spirv_glsl.hpp>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <atomic>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include "platform/d3d11/D3D11Internal.hpp"
#include "platform/d3d11/ShaderContainer.hpp"
#include "platform/process/HelperMessage.hpp"
#include "platform/process/HelperProcess.hpp"

namespace qrv::d3d11
{
	namespace
	{
		class Blob final : public ID3DBlob
		{
		public:
			explicit Blob(std::vector<uint8> bytes) : m_bytes{ std::move(bytes) } {}

			void* GetBufferPointer() override { return m_bytes.data(); }

			size_t GetBufferSize() override { return m_bytes.size(); }

		private:
			std::vector<uint8> m_bytes;
		};

		struct Semantic
		{
			std::string name;
			uint32 index = 0;
		};

		// "TEXCOORD3" -> ("TEXCOORD", 3); "Color" -> ("COLOR", 0).
		Semantic SplitSemantic(std::string_view text)
		{
			size_t digits = text.size();
			while ((digits > 0) && std::isdigit(static_cast<unsigned char>(text[digits - 1])))
			{
				--digits;
			}
			Semantic semantic;
			for (size_t i = 0; i < digits; ++i)
			{
				semantic.name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(text[i]))));
			}
			for (size_t i = digits; i < text.size(); ++i)
			{
				semantic.index = (semantic.index * 10 + static_cast<uint32>(text[i] - '0'));
			}
			return semantic;
		}

		// Direct3D links the stages by semantic, OpenGL by location: both sides of an interface
		// get their location from the semantic alone, so shaders compiled apart still meet.
		uint32 InterfaceLocation(const Semantic& semantic)
		{
			if ((semantic.name == "COLOR") && (semantic.index < 4))
			{
				return semantic.index;
			}
			if ((semantic.name == "TEXCOORD") && (semantic.index < 16))
			{
				return (4 + semantic.index);
			}
			uint32 hash = 2166136261u;
			for (const char c : semantic.name)
			{
				hash = ((hash ^ static_cast<uint8>(c)) * 16777619u);
			}
			return (20 + ((hash + semantic.index) % 10));
		}

		std::once_flag g_processInit;
		std::mutex g_compileMutex;
		std::atomic<bool> g_inProcess{ false };

		struct Translation
		{
			bool ok = false;
			std::string log;
			ShaderContainer container;
		};

		Translation Translate(const std::vector<uint32_t>& spirv, ShaderStageKind stage)
		{
			Translation result;
			try
			{
				spirv_cross::CompilerGLSL compiler{ spirv };
				spirv_cross::CompilerGLSL::Options options;
				options.version = 450;
				options.es = false;
				options.separate_shader_objects = true;
				options.enable_420pack_extension = false;
				compiler.set_common_options(options);

				const bool vertex = (stage == ShaderStageKind::Vertex);
				const uint32 uniformOffset = (vertex ? 0 : PixelUniformBindingOffset);

				// Texture.Load and GetDimensions have no sampler: SPIRV-Cross pairs such a texture with a
				// dummy one. The pair gets a name of its own, since the same texture may also be sampled.
				const spirv_cross::VariableID dummySampler = compiler.build_dummy_sampler_for_combined_images();
				if (dummySampler != 0)
				{
					compiler.set_decoration(dummySampler, spv::DecorationDescriptorSet, 0);
					compiler.set_decoration(dummySampler, spv::DecorationBinding, 0);
				}
				compiler.build_combined_image_samplers();
				for (const auto& combined : compiler.get_combined_image_samplers())
				{
					const uint32 textureSlot = compiler.get_decoration(combined.image_id, spv::DecorationBinding);
					const bool query = (dummySampler != 0) && (combined.sampler_id == uint32{ dummySampler });
					compiler.set_name(combined.combined_id, compiler.get_name(combined.image_id) + (query ? "_size" : ""));
					compiler.set_decoration(combined.combined_id, spv::DecorationBinding, (vertex ? VertexTextureUnit(textureSlot) : PixelTextureUnit(textureSlot)));
				}

				const spirv_cross::ShaderResources resources = compiler.get_shader_resources();
				for (const auto& buffer : resources.uniform_buffers)
				{
					const uint32 slot = compiler.get_decoration(buffer.id, spv::DecorationBinding);
					compiler.unset_decoration(buffer.id, spv::DecorationDescriptorSet);
					compiler.set_decoration(buffer.id, spv::DecorationBinding, (slot + uniformOffset));
				}
				// A texture sampled with samplers of no register of its own keeps its combined name.
				for (const auto& image : resources.sampled_images)
				{
					compiler.unset_decoration(image.id, spv::DecorationDescriptorSet);
				}

				for (const auto& input : resources.stage_inputs)
				{
					const Semantic semantic = SplitSemantic(compiler.get_decoration_string(input.id, spv::DecorationUserSemantic));
					if (vertex)
					{
						result.container.inputs.push_back({ semantic.name, semantic.index,
							compiler.get_decoration(input.id, spv::DecorationLocation) });
					}
					else
					{
						compiler.set_decoration(input.id, spv::DecorationLocation, InterfaceLocation(semantic));
					}
				}
				if (vertex)
				{
					for (const auto& output : resources.stage_outputs)
					{
						const Semantic semantic = SplitSemantic(compiler.get_decoration_string(output.id, spv::DecorationUserSemantic));
						compiler.set_decoration(output.id, spv::DecorationLocation, InterfaceLocation(semantic));
					}
				}

				result.container.stage = stage;
				result.container.glsl = compiler.compile();
				result.ok = true;
			}
			catch (const std::exception& error)
			{
				result.log = (std::string{ "SPIRV-Cross: " } + error.what() + "\n");
			}
			return result;
		}

		bool HasWarning(const char* log)
		{
			return (std::string_view{ log }.find("WARNING:") != std::string_view::npos);
		}

		// HLSL to SPIR-V, its messages added to the log. glslang is not hardened against hostile
		// source (some malformed shaders crash it), so this runs in the program's helper process: see
		// CompileInHelper.
		bool RunGlslang(const EShLanguage language, const char* text, const int length, const char* name,
			const char* entryPoint, const UINT flags1, std::string& log, std::vector<uint32_t>& spirv)
		{
			glslang::TShader shader{ language };
			shader.setStringsWithLengthsAndNames(&text, &length, &name, 1);
			shader.setEntryPoint(entryPoint);
			shader.setSourceEntryPoint(entryPoint);
			shader.setEnvInput(glslang::EShSourceHlsl, language, glslang::EShClientVulkan, 100);
			shader.setEnvClient(glslang::EShClientVulkan, glslang::EShTargetVulkan_1_0);
			shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
			shader.setEnvTargetHlslFunctionality1();
			shader.setHlslIoMapping(true);
			shader.setAutoMapLocations(true);
			shader.setAutoMapBindings(true);

			const EShMessages messages = static_cast<EShMessages>(EShMsgSpvRules | EShMsgVulkanRules | EShMsgReadHlsl);
			const bool warningsAreErrors = ((flags1 & D3DCOMPILE_WARNINGS_ARE_ERRORS) != 0);

			bool ok = shader.parse(GetDefaultResources(), 100, false, messages);
			log += shader.getInfoLog();
			if (ok && warningsAreErrors && HasWarning(shader.getInfoLog()))
			{
				log += "error X3000: warnings are errors under D3DCOMPILE_WARNINGS_ARE_ERRORS\n";
				ok = false;
			}

			glslang::TProgram program;
			if (ok)
			{
				program.addShader(&shader);
				ok = (program.link(messages) && program.mapIO());
				log += program.getInfoLog();
			}
			if (ok)
			{
				glslang::SpvOptions options;
				options.validate = false;
				options.disableOptimizer = false;
				spv::SpvBuildLogger spvLog;
				glslang::GlslangToSpv(*program.getIntermediate(language), spirv, &spvLog, &options);
				log += spvLog.getAllMessages();
				ok = !spirv.empty();
			}

			return ok;
		}

		[[nodiscard]] ShaderStageKind StageOf(const EShLanguage language) noexcept
		{
			return ((language == EShLangVertex) ? ShaderStageKind::Vertex : ShaderStageKind::Pixel);
		}

		// What the compiler gives: its messages and, when it compiled, the container's bytes.
		struct CompileResult
		{
			bool ok = false;
			std::string log;
			std::vector<uint8> code;
		};

		// HLSL to the container: glslang, then SPIRV-Cross on glslang's SPIR-V. Both run in the
		// program's helper process (CompileInHelper): glslang is not hardened against hostile source
		// (some malformed shaders crash it), nor SPIRV-Cross against SPIR-V it was not made for, so a
		// crash of either costs the helper alone, and the program reads only the container of the
		// answer, with the layer's own bounded reader, never SPIR-V that another process wrote.
		CompileResult Compile(const EShLanguage language, const char* text, const int length, const char* name,
			const char* entryPoint, const UINT flags1)
		{
			CompileResult result;
			std::vector<uint32_t> spirv;
			if (!RunGlslang(language, text, length, name, entryPoint, flags1, result.log, spirv))
			{
				return result;
			}
			Translation translation = Translate(spirv, StageOf(language));
			result.log += translation.log;
			if (translation.ok)
			{
				result.ok = true;
				result.code = translation.container.serialize();
			}
			return result;
		}

		// The helper's answer: whether it compiled, the log, and the container (empty after a
		// failure). The program reads no more of it than this: a log and a container far larger than
		// any shader's, and more is a failure, never an allocation of what it claims.
		constexpr size_t MaxAnswer = (size_t{ 64 } << 20);

		void PutAnswer(const CompileResult& result, platform::HelperMessageWriter& message)
		{
			message.put(static_cast<uint8>(result.ok ? 1 : 0));
			message.put(std::string_view{ result.log });
			message.put(std::string_view{ reinterpret_cast<const char*>(result.code.data()), result.code.size() });
		}

		// The answer is bytes another process wrote, one that a hostile source may have broken: it is
		// believed only once it is whole, and its container only once the layer's own reader takes
		// it for a shader of the stage asked for. Why it is not an answer, or null.
		const char* ReadAnswer(const std::span<const uint8> bytes, const ShaderStageKind stage, CompileResult& result)
		{
			if (bytes.size() > MaxAnswer)
			{
				return "it is larger than any compiler's answer";
			}
			platform::HelperMessageReader message{ bytes };
			uint8 ok = 0;
			std::string_view log, code;
			if (!message.take(ok) || (ok > 1) || !message.take(log) || !message.take(code) || (message.left() != 0))
			{
				return "it is not one";
			}
			if (ok == 1)
			{
				const std::optional<ShaderContainer> container = ShaderContainer::Parse(code.data(), code.size());
				if (!container || (container->stage != stage))
				{
					return "it holds no shader of this stage";
				}
			}
			else if (!code.empty())
			{
				return "it failed, yet holds a shader";
			}
			result.ok = (ok == 1);
			result.log.assign(log);
			result.code.assign(code.begin(), code.end());
			return nullptr;
		}

		// What the helper is asked: the stage, the flags, the source's name, the entry point and the
		// source.
		void PutRequest(platform::HelperMessageWriter& message, const EShLanguage language, const UINT flags1, const std::string_view name,
			const std::string_view entryPoint, const std::string_view source)
		{
			message.put(static_cast<uint32>(language));
			message.put(static_cast<uint32>(flags1));
			for (const std::string_view text : { name, entryPoint, source })
			{
				message.put(text);
			}
		}

		// In the helper: the compiler on the request's source, its answer written out.
		bool RunCompiler(const std::span<const uint8> input, const int fd)
		{
			platform::HelperMessageReader request{ input };
			uint32 language = 0, flags1 = 0;
			std::string_view texts[3];
			if (!request.take(language) || !request.take(flags1) || ((language != EShLangVertex) && (language != EShLangFragment)))
			{
				return false;
			}
			for (std::string_view& text : texts)
			{
				if (!request.take(text) || (text.size() > static_cast<size_t>(INT32_MAX)))
				{
					return false;
				}
			}
			if (request.left() != 0)
			{
				return false;
			}

			std::call_once(g_processInit, [] { glslang::InitializeProcess(); });
			const std::string name{ texts[0] }, entryPoint{ texts[1] };
			platform::HelperMessageWriter answer;
			PutAnswer(Compile(static_cast<EShLanguage>(language), texts[2].data(), static_cast<int>(texts[2].size()), name.c_str(),
				entryPoint.c_str(), flags1), answer);
			return platform::WriteAll(fd, answer.bytes().data(), answer.bytes().size());
		}

		MORVANE_HELPER_WORK(RunCompiler);

		[[nodiscard]] CompileResult Refused(const std::string_view why)
		{
			return CompileResult{ false, ("error X3000: the HLSL compiler's answer is not taken: " + std::string{ why } + "\n"), {} };
		}

		// Runs the compiler in the helper, so that a source that crashes glslang or SPIRV-Cross fails
		// as a source with errors does instead of taking the program down. Without a helper (a
		// program whose main() is its own, such as the build's shader compiler; one that runs with
		// rights of its own) it runs here: the source is the program's own, as its code is, and
		// Direct3D's compiler runs in the program's process too.
		CompileResult CompileInHelper(const EShLanguage language, const char* text, const int length, const char* name,
			const char* entryPoint, const UINT flags1)
		{
			platform::HelperMessageWriter request;
			PutRequest(request, language, flags1, name, entryPoint, std::string_view{ text, static_cast<size_t>(length) });
			const platform::HelperResult answer = platform::RunInHelper(&RunCompiler, request.bytes(), std::chrono::seconds{ 60 });
			if (answer.outcome == platform::HelperOutcome::NotRun)
			{
				return Compile(language, text, length, name, entryPoint, flags1);
			}
			if (answer)
			{
				CompileResult result;
				if (const char* why = ReadAnswer(answer.output.bytes(), StageOf(language), result))
				{
					return Refused(why);
				}
				return result;
			}
			if ((answer.outcome == platform::HelperOutcome::Failed) && (*answer.why != '\0'))
			{
				return Refused(answer.why);
			}
			return CompileResult{ false, "error X3000: the HLSL compiler failed on this source\n", {} };
		}

		// A blob of the text, or none for an empty text.
		[[nodiscard]] ComPtr<ID3DBlob> TextBlob(const std::string_view text)
		{
			return (text.empty() ? ComPtr<ID3DBlob>{} : CreateBlob(text.data(), text.size()));
		}

		void HandOut(const ComPtr<ID3DBlob>& blob, ID3DBlob** out) noexcept
		{
			if (out && blob)
			{
				blob->AddRef();
				*out = blob.Get();
			}
		}

		// The message of a failure that may come from a lack of memory, when its blob can be made.
		void HandOutIfItCanBeMade(ID3DBlob** out, const std::string_view first, const std::string_view second = {}) noexcept
		{
			try
			{
				HandOut(TextBlob(std::string{ first } + std::string{ second } + "\n"), out);
			}
			catch (...)
			{
			}
		}

		[[nodiscard]] std::optional<EShLanguage> LanguageOf(const std::string_view profile) noexcept
		{
			if (profile.starts_with("vs_"))
			{
				return EShLangVertex;
			}
			if (profile.starts_with("ps_"))
			{
				return EShLangFragment;
			}
			return std::nullopt;
		}

		// D3DCompile2 once its arguments are checked: its result, messages and container.
		HRESULT CompileSource(const char* text, const size_t size, const char* sourceName, const char* entryPoint,
			const EShLanguage language, const UINT flags1, CompileResult& result)
		{
			if (size > static_cast<size_t>(INT32_MAX))
			{
				result.log = "error X3000: the source is larger than the compiler takes\n";
				return E_INVALIDARG;
			}

			std::call_once(g_processInit, [] { glslang::InitializeProcess(); });
			const std::lock_guard lock{ g_compileMutex };

			const int length = static_cast<int>(size);
			const char* name = ((sourceName && *sourceName) ? sourceName : "source");
			result = (g_inProcess.load(std::memory_order_relaxed)
				? Compile(language, text, length, name, entryPoint, flags1)
				: CompileInHelper(language, text, length, name, entryPoint, flags1));
			// A failure always says so, also one that the compiler (or its answer) gave no word for.
			if (!result.ok && result.log.empty())
			{
				result.log = "error X3000: the HLSL compiler failed on this source\n";
			}
			return (result.ok ? S_OK : E_FAIL);
		}
	}

	void detail::SetHLSLCompilerInProcess(const bool inProcess) noexcept
	{
		g_inProcess.store(inProcess, std::memory_order_relaxed);
	}

	ComPtr<ID3DBlob> CreateBlob(const void* data, size_t size)
	{
		ComPtr<ID3DBlob> blob;
		const uint8* bytes = static_cast<const uint8*>(data);
		*blob.ReleaseAndGetAddressOf() = new Blob{ std::vector<uint8>(bytes, (bytes + size)) };
		return blob;
	}

	HRESULT D3DCompile2(const void* sourceData, const size_t sourceSize, const char* sourceName,
		const void* defines, void* include, const char* entryPoint, const char* target, const UINT flags1, UINT,
		UINT, const void* secondaryData, size_t, ID3DBlob** code, ID3DBlob** errors)
	{
		++detail::Counts()->D3DCompile2;
		if (code) { *code = nullptr; }
		if (errors) { *errors = nullptr; }

		// Every failure is a result with its messages, out of memory too: nothing is thrown out.
		try
		{
			const std::string_view profile{ (target ? target : "") };
			const std::optional<EShLanguage> language = LanguageOf(profile);
			CompileResult result;
			HRESULT hr = E_INVALIDARG;
			if (!language)
			{
				result.log = ("error X3501: invalid target profile `" + std::string{ profile } + "`\n");
			}
			else if ((sourceData != nullptr) && (code != nullptr) && !defines && !include && !secondaryData && (entryPoint != nullptr))
			{
				hr = CompileSource(static_cast<const char*>(sourceData), sourceSize, sourceName, entryPoint, *language, flags1, result);
			}

			// Both blobs are made before either is handed out.
			const ComPtr<ID3DBlob> codeBlob = (SUCCEEDED(hr) ? CreateBlob(result.code.data(), result.code.size()) : ComPtr<ID3DBlob>{});
			const ComPtr<ID3DBlob> errorBlob = TextBlob(result.log);
			HandOut(codeBlob, code);
			HandOut(errorBlob, errors);
			return hr;
		}
		catch (const std::bad_alloc&)
		{
			HandOutIfItCanBeMade(errors, "error X3000: out of memory");
			return E_OUTOFMEMORY;
		}
		catch (const std::exception& error)
		{
			HandOutIfItCanBeMade(errors, "error X3000: ", error.what());
			return E_FAIL;
		}
	}

	// ---- Container -----------------------------------------------------------------------------
	namespace
	{
		void PutU32(std::vector<uint8>& out, const uint32 value)
		{
			for (int i = 0; i < 4; ++i)
			{
				out.push_back(static_cast<uint8>(value >> (8 * i)));
			}
		}

		void PutText(std::vector<uint8>& out, const std::string& text)
		{
			PutU32(out, static_cast<uint32>(text.size()));
			out.insert(out.end(), text.begin(), text.end());
		}

		class Cursor
		{
		public:
			Cursor(const uint8* data, size_t size) : m_data{ data }, m_size{ size } {}

			bool u32(uint32& value)
			{
				if ((m_size - m_pos) < 4)
				{
					return false;
				}
				value = 0;
				for (int i = 0; i < 4; ++i)
				{
					value |= (static_cast<uint32>(m_data[m_pos + i]) << (8 * i));
				}
				m_pos += 4;
				return true;
			}

			bool text(std::string& value)
			{
				uint32 length = 0;
				if (!u32(length) || ((m_size - m_pos) < length))
				{
					return false;
				}
				value.assign(reinterpret_cast<const char*>(m_data + m_pos), length);
				m_pos += length;
				return true;
			}

			[[nodiscard]] bool atEnd() const noexcept { return (m_pos == m_size); }

		private:
			const uint8* m_data;
			size_t m_size;
			size_t m_pos = 0;
		};

		constexpr uint32 ContainerVersion = 1;
	}

	std::vector<uint8> ShaderContainer::serialize() const
	{
		std::vector<uint8> out{ 'D', 'X', 'B', 'C' };
		PutU32(out, ContainerVersion);
		PutU32(out, static_cast<uint32>(stage));
		PutText(out, glsl);
		PutU32(out, static_cast<uint32>(inputs.size()));
		for (const auto& input : inputs)
		{
			PutU32(out, input.location);
			PutU32(out, input.semanticIndex);
			PutText(out, input.semanticName);
		}
		return out;
	}

	std::optional<ShaderContainer> ShaderContainer::Parse(const void* data, const size_t size)
	{
		const uint8* bytes = static_cast<const uint8*>(data);
		if ((bytes == nullptr) || (size < 4) || (std::string_view{ reinterpret_cast<const char*>(bytes), 4 } != "DXBC"))
		{
			return std::nullopt;
		}
		Cursor cursor{ (bytes + 4), (size - 4) };
		ShaderContainer container;
		uint32 version = 0, stage = 0, count = 0;
		if (!cursor.u32(version) || (version != ContainerVersion) || !cursor.u32(stage) || (stage > 1)
			|| !cursor.text(container.glsl) || !cursor.u32(count) || (count > 64))
		{
			return std::nullopt;
		}
		container.stage = static_cast<ShaderStageKind>(stage);
		for (uint32 i = 0; i < count; ++i)
		{
			ShaderInput input;
			if (!cursor.u32(input.location) || !cursor.u32(input.semanticIndex) || !cursor.text(input.semanticName))
			{
				return std::nullopt;
			}
			container.inputs.push_back(std::move(input));
		}
		if (!cursor.atEnd())
		{
			return std::nullopt;
		}
		return container;
	}
}
