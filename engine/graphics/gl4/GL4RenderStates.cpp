/*
 * Translates the engine's packed render states into OpenGL calls and skips those that would change
 * nothing. The blend, rasterizer and depth objects keep the last state set, compare a new one with
 * it field by field and send the differences. The sampler object keeps a state per slot and a
 * table of GL samplers shared between slots. This works only while other code leaves the same GL
 * state alone, since a direct GL call would make the cached copies wrong.
 */
#include "graphics/gl4/GL4RenderStates.hpp"
#include <bit>
#include <cstring>
#include <GL/glew.h>
#include "base/Format.hpp"
#include "base/Log.hpp"

namespace qrv
{
	namespace
	{
		// An unlisted value gives 0, which is no blend equation: GL then raises GL_INVALID_ENUM
		// and keeps the old equation.
		[[nodiscard]]
		GLenum BlendOp(const uint32 op) noexcept
		{
			switch (op)
			{
			case 1: return GL_FUNC_ADD;
			case 2: return GL_FUNC_SUBTRACT;
			case 3: return GL_FUNC_REVERSE_SUBTRACT;
			case 4: return GL_MIN;
			case 5: return GL_MAX;
			default: return 0;
			}
		}

		// The numbering agrees with Direct3D 11's D3D11_BLEND, which has no 12 or 13 either. Since
		// GL_ZERO is 0, an unlisted factor acts as GL_ZERO.
		[[nodiscard]]
		GLenum BlendFactor(const uint32 factor) noexcept
		{
			switch (factor)
			{
			case 1: return GL_ZERO;
			case 2: return GL_ONE;
			case 3: return GL_SRC_COLOR;
			case 4: return GL_ONE_MINUS_SRC_COLOR;
			case 5: return GL_SRC_ALPHA;
			case 6: return GL_ONE_MINUS_SRC_ALPHA;
			case 7: return GL_DST_ALPHA;
			case 8: return GL_ONE_MINUS_DST_ALPHA;
			case 9: return GL_DST_COLOR;
			case 10: return GL_ONE_MINUS_DST_COLOR;
			case 11: return GL_SRC_ALPHA_SATURATE;
			case 14: return GL_CONSTANT_COLOR;
			case 15: return GL_ONE_MINUS_CONSTANT_COLOR;
			case 16: return GL_SRC1_COLOR;
			case 17: return GL_ONE_MINUS_SRC1_COLOR;
			case 18: return GL_SRC1_ALPHA;
			case 19: return GL_ONE_MINUS_SRC1_ALPHA;
			default: return 0;
			}
		}

		[[nodiscard]]
		GLenum DepthFunc(const uint32 func) noexcept
		{
			constexpr GLenum Funcs[8] = { GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS };
			// The range test comes before the index: 4 reads Funcs[3], GL_LEQUAL, while 0 or 9
			// gives GL_ALWAYS.
			return ((1 <= func) && (func <= 8)) ? Funcs[func - 1] : GL_ALWAYS;
		}

		[[nodiscard]]
		GLint AddressMode(const uint32 mode) noexcept
		{
			switch (mode)
			{
			case 1: return GL_MIRRORED_REPEAT;
			case 2: return GL_CLAMP_TO_EDGE;
			case 3: return GL_CLAMP_TO_BORDER;
			default: return GL_REPEAT;
			}
		}

		void Enable(const GLenum cap, const bool on)
		{
			if (on)
			{
				glEnable(cap);
			}
			else
			{
				glDisable(cap);
			}
		}

		// Wraps glGetError in a plain function, whose type fits the pointer CheckOpenGLError()
		// takes whatever calling convention GL uses.
		uint32 ReadGLError()
		{
			return glGetError();
		}
	}

	// ---- Blend --------------------------------------------------------------------------------------

	GL4BlendState::GL4BlendState()
	{
		glEnable(GL_BLEND);
		// Equations and factors are taken from m_current, so the first set() compares them with
		// what GL has.
		glBlendEquationSeparate(BlendOp(m_current.colorOp()), BlendOp(m_current.alphaOp()));
		glBlendFuncSeparate(BlendFactor(m_current.srcColor()), BlendFactor(m_current.dstColor()),
			BlendFactor(m_current.srcAlpha()), BlendFactor(m_current.dstAlpha()));
	}

	void GL4BlendState::set(const BlendState& state)
	{
		if (state == m_current)
		{
			return;
		}

		// A reference to m_current, not a copy: the assignment at the end has to stay after the
		// last comparison.
		const BlendState& old = m_current;

		if (state.enabled() != old.enabled())
		{
			Enable(GL_BLEND, state.enabled());
		}

		if (state.alphaToCoverage() != old.alphaToCoverage())
		{
			Enable(GL_SAMPLE_ALPHA_TO_COVERAGE, state.alphaToCoverage());
		}

		if (const uint32 mask = state.writeMask(); mask != old.writeMask())
		{
			// Bits 1, 2, 4 and 8 are red, green, blue and alpha; a mask of 7 writes the colour and
			// keeps the target's alpha.
			glColorMask((mask & 1u) != 0, (mask & 2u) != 0, (mask & 4u) != 0, (mask & 8u) != 0);
		}

		if ((state.colorOp() != old.colorOp()) || (state.alphaOp() != old.alphaOp()))
		{
			glBlendEquationSeparate(BlendOp(state.colorOp()), BlendOp(state.alphaOp()));
		}

		if ((state.srcColor() != old.srcColor()) || (state.dstColor() != old.dstColor())
			|| (state.srcAlpha() != old.srcAlpha()) || (state.dstAlpha() != old.dstAlpha()))
		{
			glBlendFuncSeparate(BlendFactor(state.srcColor()), BlendFactor(state.dstColor()),
				BlendFactor(state.srcAlpha()), BlendFactor(state.dstAlpha()));
		}

		m_current = state;
	}

	// ---- Rasterizer ---------------------------------------------------------------------------------

	GL4RasterizerState::GL4RasterizerState()
	{
		glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
		glDisable(GL_CULL_FACE);
		glDisable(GL_SCISSOR_TEST);
		glDisable(GL_POLYGON_OFFSET_LINE);
		glDisable(GL_POLYGON_OFFSET_FILL);
	}

	void GL4RasterizerState::set(const RasterizerState& state)
	{
		if (state == m_current)
		{
			return;
		}

		const RasterizerState& old = m_current;

		if (state.fillMode() != old.fillMode())
		{
			// Only 3 fills; any other mode draws outlines.
			glPolygonMode(GL_FRONT_AND_BACK, ((state.fillMode() == 3) ? GL_FILL : GL_LINE));
		}

		if (state.cullMode() != old.cullMode())
		{
			if (state.cullMode() == 1)
			{
				glDisable(GL_CULL_FACE);
			}
			else
			{
				glEnable(GL_CULL_FACE);
				// Clockwise triangles count as front faces, so mode 2 drops the counter-clockwise
				// ones and a mode other than 1 or 2 drops the clockwise ones.
				glFrontFace(GL_CW);
				glCullFace((state.cullMode() == 2) ? GL_BACK : GL_FRONT);
			}
		}

		if (state.scissorEnable() != old.scissorEnable())
		{
			Enable(GL_SCISSOR_TEST, state.scissorEnable());
		}

		if (state.depthBias() != old.depthBias())
		{
			if (state.depthBias())
			{
				// Filled and outlined polygons have separate switches, so both are set and a later
				// change of fill mode keeps the bias.
				glEnable(GL_POLYGON_OFFSET_LINE);
				glEnable(GL_POLYGON_OFFSET_FILL);
				// The slope factor is 0: the bias is a constant number of the smallest depth
				// steps, the same at any angle.
				glPolygonOffset(0.0f, static_cast<float>(state.depthBias()));
			}
			else
			{
				glDisable(GL_POLYGON_OFFSET_LINE);
				glDisable(GL_POLYGON_OFFSET_FILL);
			}
		}

		m_current = state;
	}

	// ---- Depth --------------------------------------------------------------------------------------

	GL4DepthStencilState::GL4DepthStencilState()
	{
		// The stencil test is turned off here and set() does not touch it.
		glDisable(GL_DEPTH_TEST);
		glDisable(GL_STENCIL_TEST);
		glDepthMask(GL_FALSE);
		glDepthFunc(GL_ALWAYS);
	}

	void GL4DepthStencilState::set(const DepthStencilState& state)
	{
		if (state == m_current)
		{
			return;
		}

		// The lowest byte is the test, the next the write flag, the third the comparison. A word
		// of 0x00040101 turns test and writes on with GL_LEQUAL.
		const uint32 test = (state.word & 0xFFu), write = ((state.word >> 8) & 0xFFu), func = ((state.word >> 16) & 0xFFu);
		const uint32 oldTest = (m_current.word & 0xFFu), oldWrite = ((m_current.word >> 8) & 0xFFu), oldFunc = ((m_current.word >> 16) & 0xFFu);

		if (test != oldTest)
		{
			Enable(GL_DEPTH_TEST, (test != 0));
		}

		if (write != oldWrite)
		{
			// GL writes no depth while the depth test is off, so this flag has an effect on draws
			// only together with the test.
			glDepthMask((write != 0) ? GL_TRUE : GL_FALSE);
		}

		if (func != oldFunc)
		{
			glDepthFunc(DepthFunc(func));
		}

		m_current = state;
	}

	// ---- Samplers -----------------------------------------------------------------------------------

	GL4SamplerState::GL4SamplerState()
	{
		// Marks each slot as holding nothing yet, so that its first bind is not skipped as a
		// repeat.
		for (uint32 i = 0; i < MaxSamplerCount; ++i)
		{
			m_currentPS[i] = detail::InvalidSamplerState();
			m_currentVS[i] = detail::InvalidSamplerState();
		}
	}

	GL4SamplerState::~GL4SamplerState()
	{
		for (const auto& [state, sampler] : m_samplers)
		{
			glDeleteSamplers(1, &sampler);
		}
	}

	// The slot indexes the array unchecked and has to be below MaxSamplerCount.
	void GL4SamplerState::setPS(const uint32 slot, const SamplerState& state)
	{
		bind(m_currentPS[slot], slot, state);
	}

	void GL4SamplerState::setVS(const uint32 slot, const SamplerState& state)
	{
		// Vertex samplers use the texture units after the pixel ones: vertex slot 2 is unit
		// MaxSamplerCount + 2.
		bind(m_currentVS[slot], (slot + MaxSamplerCount), state);
	}

	// The current parameter is the slot's own entry, updated here once the sampler is bound. Slots
	// with equal states share one GL sampler, and a new one is made only when the table has none.
	void GL4SamplerState::bind(SamplerState& current, const uint32 unit, const SamplerState& state)
	{
		if (state == current)
		{
			return;
		}

		uint32 sampler = 0;

		if (const auto it = m_samplers.find(state); it != m_samplers.end())
		{
			sampler = it->second;
		}
		else
		{
			sampler = create(state);
		}

		glBindSampler(unit, sampler);
		current = state;
	}

	uint32 GL4SamplerState::create(const SamplerState& state)
	{
		GLuint sampler = 0;
		glGenSamplers(1, &sampler);

		// Indexed by minifying filter, then mip filter, each 0 or 1: linear with nearest mips is
		// [1][0], GL_LINEAR_MIPMAP_NEAREST. All four need a mipmap-complete texture, so one with a
		// single level has to limit its GL_TEXTURE_MAX_LEVEL.
		constexpr GLint MinFilters[2][2] =
		{
			{ GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST_MIPMAP_LINEAR },
			{ GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR },
		};

		glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, MinFilters[state.minLinear()][state.mipLinear()]);
		glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, (state.magLinear() ? GL_LINEAR : GL_NEAREST));
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, AddressMode(state.addressU()));
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, AddressMode(state.addressV()));
		glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, AddressMode(state.addressW()));
		glSamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, state.lodBias);
		glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_NONE);
		glSamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, static_cast<float>(state.maxAnisotropy));
		// GL reads four floats from this address, so the colour's components have to lie next to
		// each other.
		glSamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, &state.borderColor.x);
		glSamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, -1000.0f);
		glSamplerParameterf(sampler, GL_TEXTURE_MAX_LOD, 1000.0f);

		if (m_samplers.size() > 1023)
		{
			for (const auto& [cachedState, cached] : m_samplers)
			{
				glDeleteSamplers(1, &cached);
			}

			m_samplers.clear();
		}

		m_samplers.emplace(state, sampler);
		return sampler;
	}

	// Hashes the first 24 bytes as they lie in memory, so states that compare equal need equal
	// bytes there, reserved ones included, or the lookup misses. The multipliers keep two equal
	// words from cancelling out in the XOR.
	size_t GL4SamplerState::Hash::operator()(const SamplerState& state) const noexcept
	{
		uint64 words[3];
		std::memcpy(words, &state, sizeof(words));
		return std::hash<uint64>{}(words[0] ^ (words[1] * 0x9E3779B97F4A7C15ull) ^ (words[2] * 0xC2B2AE3D27D4EB4Full));
	}

	// ---- Errors -------------------------------------------------------------------------------------

	namespace detail
	{
		// Has to differ from any state a caller sets; a match would leave that slot without its
		// sampler.
		SamplerState InvalidSamplerState() noexcept
		{
			SamplerState state;
			state.addressUV = 0x00;
			state.addressWFilter = 0x70;
			state.maxAnisotropy = 0;
			state.reserved = 0;
			state.lodBias = -1.0f;
			const float marker = std::bit_cast<float>(uint32{ 0x00800000 });
			state.borderColor = Float4{ marker, marker, marker, marker };
			return state;
		}

		// Reads errors until the source gives 0, because GL can hold several at once, and returns
		// true if there was any. A caller may pass its own source; null means glGetError.
		bool CheckOpenGLError(uint32 (*source)())
		{
			if (not source)
			{
				source = ReadGLError;
			}

			size_t reported = 0;

			for (uint32 error = source(); error != 0; error = source())
			{
				LogToEngine(LogLevel::Error, Fmt(U"OpenGL Error: 0x{:x}", error));

				// Without a current context glGetError may never return 0. The loop therefore ends
				// after 31 logged errors and one closing message.
				if (++reported == 31)
				{
					LogToEngine(LogLevel::Error, U"OpenGL error report interrupted.");
					break;
				}
			}

			return (reported != 0);
		}
	}
}
