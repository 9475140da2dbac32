/*
 * Turns drawing calls into recorded geometry and commands during a frame, then walks those
 * commands once at flush and passes each to a virtual device hook. An add call has a builder write
 * vertices into the batch and return an index count, which record or recordTextured uses to push
 * shaders, texture and draw. State setters only record, so their effect reaches the device in
 * command order during replay. Batch, command list and custom shaders are cleared together after
 * each flush, while the shader constant blocks and the render target carry over.
 */
#include "renderer2d/detail/CRenderer2DRecording.hpp"
#include <algorithm>
#include "geometry/Circle.hpp"
#include "geometry/ColorF.hpp"
#include "graphics/ConstantBufferCore.hpp"
#include "geometry/RoundRect.hpp"
#include "renderer2d/detail/Vertex2DBuilder.hpp"
#include "renderer2d/detail/DrawBlendState.hpp"
#include "renderer2d/detail/SubmissionRuns.hpp"
#include "renderer2d/detail/TextureID.hpp"

namespace qrv
{
	using namespace Vertex2DBuilder;

	CRenderer2DRecording::CRenderer2DRecording(std::unique_ptr<Vertex2DBatch> batch)
		: m_batch{ std::move(batch) }
	{
		// The builders see only this callback, not the batch. It captures this and looks up
		// m_batch at each call, so it must not be used after this object is gone. When it returns
		// a null vertex pointer, a builder that goes through Request writes nothing.
		m_bufferCreator = [this](const Vertex2D::IndexType vertexCount, const Vertex2D::IndexType indexCount)
			{
				return m_batch->requestBuffer(vertexCount, indexCount, m_commandManager);
			};
	}

	CRenderer2DRecording::~CRenderer2DRecording() = default;

	void CRenderer2DRecording::flush()
	{
		try
		{
			// Runs before the command list is read, so states still held back by the manager are
			// in the list that replay walks.
			m_commandManager.flushStates();

			if (hasDevice())
			{
				replay();
			}
		}
		catch (...)
		{
			// A replay that throws has consumed part of the frame. Clearing here keeps the next
			// frame from appending to those commands; the exception then continues to the caller.
			resetFrame();
			throw;
		}

		resetFrame();
	}

	void CRenderer2DRecording::resetFrame()
	{
		// Commands refer to batch contents by index, as UpdateBuffers does, so batch and command
		// list have to be emptied together. The custom shaders go too: a caller that wants one in
		// the next frame must set it again.
		m_batch->reset();
		m_commandManager.reset();
		m_customVS.reset();
		m_customPS.reset();
	}

	void CRenderer2DRecording::setCustomVS(const Optional<VertexShader>& shader)
	{
		// An id of 0 counts as no shader. Clearing the shader records nothing by itself: the next
		// draw sees the empty member and pushes the standard one.
		if (shader && (shader->id() != 0))
		{
			m_customVS = shader;
			// The command gets its own shared copy of the shader, so the caller may drop its
			// object before the frame is replayed.
			m_commandManager.pushCustomVS(shader->id(), std::make_shared<const VertexShader>(*shader));
		}
		else
		{
			m_customVS.reset();
		}
	}

	void CRenderer2DRecording::setCustomPS(const Optional<PixelShader>& shader)
	{
		if (shader && (shader->id() != 0))
		{
			m_customPS = shader;
			// As with the vertex shader, the copy travels with the command. While m_customPS is
			// set, it replaces whichever standard pixel shader a shape would have chosen.
			m_commandManager.pushCustomPS(shader->id(), std::make_shared<const PixelShader>(*shader));
		}
		else
		{
			m_customPS.reset();
		}
	}

	// ---- The add sequence ------------------------------------------------------------------------------

	void CRenderer2DRecording::record(const Vertex2D::IndexType indexCount, const PS ps)
	{
		// The count is 0 when the shape is degenerate or its space was refused. Leaving before the
		// pushes avoids recording shader changes for a draw that never comes.
		if (indexCount == 0)
		{
			return;
		}

		if (not m_customVS)
		{
			m_commandManager.pushEngineVS(m_standardShaders.spriteVS);
		}

		// A custom shader overrides the requested one and needs no push here, since setCustomPS
		// already recorded it. A dotted line drawn under a custom pixel shader therefore does not
		// get the dot shader.
		switch (m_customPS ? PS::Custom : ps)
		{
		case PS::Custom:
			break;
		case PS::Shape:
			m_commandManager.pushEnginePS(m_standardShaders.shapePS);
			break;
		case PS::SquareDot:
			m_commandManager.pushEnginePS(m_standardShaders.squareDotPS);
			break;
		case PS::RoundDot:
			m_commandManager.pushEnginePS(m_standardShaders.roundDotPS);
			break;
		case PS::Texture:
			m_commandManager.pushEnginePS(m_standardShaders.texturePS);
			break;
		}

		m_commandManager.pushDraw(indexCount);
	}

	// Inline, as every sprite comes this way: the common case, a draw like the one before (nothing
	// pending, the shaders and the texture already current), only grows the pending draw.
	inline void CRenderer2DRecording::recordTextured(const Vertex2D::IndexType indexCount, const Texture& texture)
	{
		if (indexCount == 0)
		{
			return;
		}

		// Custom shaders are left out of the comparison because their setters already pushed them.
		// If a sprite follows another with the same texture and no state change between them, all
		// four tests are false and only its 6 indices are added; a different texture makes the
		// last test true and takes the slower path.
		if ((m_commandManager.dirtyMask() != 0)
			|| ((not m_customVS) && (m_commandManager.getVS() != m_standardShaders.spriteVS))
			|| ((not m_customPS) && (m_commandManager.getPS() != m_standardShaders.texturePS))
			|| (m_commandManager.getPSTextureID(0) != detail::TextureID(texture)))
		{
			recordTexturedStates(texture);
		}

		m_commandManager.pushDraw(indexCount);
	}

	void CRenderer2DRecording::recordTexturedStates(const Texture& texture)
	{
		if (not m_customVS)
		{
			m_commandManager.pushEngineVS(m_standardShaders.spriteVS);
		}

		if (not m_customPS)
		{
			m_commandManager.pushEnginePS(m_standardShaders.texturePS);
		}

		// Slot 0 is where textured draws put their texture, so this replaces whatever setPSTexture
		// placed there. It is pushed under a custom pixel shader as well, which lets that shader
		// sample the same texture.
		m_commandManager.pushPSTexture(0, texture);
	}

	void CRenderer2DRecording::addLine(const LineStyle& style, const Float2& begin, const Float2& end, const float thickness, const Float4 (&colors)[2])
	{
		// Square dots are tested first and win if a style reports both kinds; a style with neither
		// uses the plain shape shader.
		const PS ps = (style.hasSquareDot() ? PS::SquareDot : (style.hasRoundDot() ? PS::RoundDot : PS::Shape));
		// The builder runs as an argument, so it finishes before record starts. The batch receives
		// the command manager when space is requested, and anything it records there comes ahead
		// of this draw.
		record(BuildLine(m_bufferCreator, style, begin, end, thickness, colors, getMaxScaling()), ps);
	}

	void CRenderer2DRecording::addTriangle(const Float2 (&points)[3], const Float4& color)
	{
		record(BuildTriangle(m_bufferCreator, points, color), PS::Shape);
	}

	void CRenderer2DRecording::addTriangleColors(const Float2 (&points)[3], const Float4 (&colors)[3])
	{
		record(BuildTriangleColors(m_bufferCreator, points, colors), PS::Shape);
	}

	void CRenderer2DRecording::addRect(const FloatRect& rect, const Float4& color)
	{
		record(BuildRect(m_bufferCreator, rect, color), PS::Shape);
	}

	void CRenderer2DRecording::addRectColors(const FloatRect& rect, const Float4 (&colors)[4])
	{
		record(BuildRectColors(m_bufferCreator, rect, colors), PS::Shape);
	}

	void CRenderer2DRecording::addRectFrame(const FloatRect& innerRect, const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		record(BuildRectFrame(m_bufferCreator, innerRect, thickness, innerColor, outerColor), PS::Shape);
	}

	void CRenderer2DRecording::addRectFrameVerticalGradient(const FloatRect& innerRect, const float thickness, const Float4& topColor, const Float4& bottomColor)
	{
		record(BuildRectFrameVerticalGradient(m_bufferCreator, innerRect, thickness, topColor, bottomColor), PS::Shape);
	}

	void CRenderer2DRecording::addRectShadow(const FloatRect& rect, const float blurRadius, const Float4& color, const bool fill)
	{
		// A shadow is an ordinary textured draw using the box-shadow texture, so consecutive
		// shadows can share states just as sprites do.
		recordTextured(BuildRectShadow(m_bufferCreator, rect, blurRadius, color, fill), m_boxShadowTexture);
	}

	void CRenderer2DRecording::addCircle(const Float2& center, const float r, const Float4& innerColor, const Float4& outerColor)
	{
		// The scaling is read at the moment of the add and goes to the builder. A transform that
		// should influence how finely the curve is divided must be set before the shape is added;
		// setting it later does not rebuild the vertices.
		record(BuildCircle(m_bufferCreator, center, r, innerColor, outerColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addCircleFrame(const Float2& center, const float rInner, const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		record(BuildCircleFrame(m_bufferCreator, center, rInner, thickness, innerColor, outerColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addCirclePie(const Float2& center, const float r, const float startAngle, const float angle, const Float4& innerColor, const Float4& outerColor)
	{
		record(BuildCirclePie(m_bufferCreator, center, r, startAngle, angle, innerColor, outerColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addCircleArc(const LineStyle& style, const Float2& center, const float rInner, const float startAngle, const float angle, const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		// Unlike addLine, the style does not select a pixel shader here. It goes to the builder
		// alone, and the arc is drawn with the shape shader.
		record(BuildCircleArc(m_bufferCreator, style, center, rInner, startAngle, angle, thickness, innerColor, outerColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addCircleSegment(const Float2& center, const float r, const float startAngle, const float angle, const Float4& color)
	{
		record(BuildCircleSegment(m_bufferCreator, center, r, startAngle, angle, color, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addCircleShadow(const Circle& circle, const float blurRadius, const Float4& color)
	{
		recordTextured(BuildCircleShadow(m_bufferCreator, circle, blurRadius, color, getMaxScaling()), m_boxShadowTexture);
	}

	void CRenderer2DRecording::addEllipse(const Float2& center, const float a, const float b, const Float4& innerColor, const Float4& outerColor)
	{
		record(BuildEllipse(m_bufferCreator, center, a, b, innerColor, outerColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addEllipseFrame(const Float2& center, const float aInner, const float bInner, const float thickness, const Float4& innerColor, const Float4& outerColor)
	{
		record(BuildEllipseFrame(m_bufferCreator, center, aInner, bInner, thickness, innerColor, outerColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addQuad(const FloatQuad& quad, const Float4& color)
	{
		record(BuildQuad(m_bufferCreator, quad, color), PS::Shape);
	}

	void CRenderer2DRecording::addQuadColors(const FloatQuad& quad, const Float4 (&colors)[4])
	{
		record(BuildQuadColors(m_bufferCreator, quad, colors), PS::Shape);
	}

	void CRenderer2DRecording::addRoundRect(const FloatRect& rect, const float w, const float h, const float r, const Float4& color)
	{
		// m_buffer is lent to several builders in turn and is not read here afterwards, so no
		// caller may expect its contents to survive the next add.
		record(BuildRoundRect(m_bufferCreator, m_buffer, rect, w, h, r, color, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addRoundRectColors(const FloatRect& rect, const float w, const float h, const float r, const Float4& topColor, const Float4& bottomColor)
	{
		record(BuildRoundRectColors(m_bufferCreator, m_buffer, rect, w, h, r, topColor, bottomColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color)
	{
		record(BuildRoundRectFrame(m_bufferCreator, m_buffer, outer, inner, color, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addRoundRectShadow(const RoundRect& roundRect, const float blurRadius, const Float4& color, const bool fill)
	{
		recordTextured(BuildRoundRectShadow(m_bufferCreator, roundRect, blurRadius, color, getMaxScaling(), fill), m_boxShadowTexture);
	}

	void CRenderer2DRecording::addRoundRectFrameColors(const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor)
	{
		record(BuildRoundRectFrameColors(m_bufferCreator, m_buffer, outer, inner, topColor, bottomColor, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addLineString(const Vec2* points, const ColorF* colors, const size_t count, const Optional<Float2>& offset, const float thickness, const bool inner, const CloseRing closeRing)
	{
		record(BuildLineString(m_bufferCreator, points, colors, count, offset, thickness, inner, closeRing.getBool(), getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addTexturedRoundRect(const Texture& texture, const FloatRect& rect, const float w, const float h, const float r, const FloatRect& uvRect, const Float4& color)
	{
		recordTextured(BuildTexturedRoundRect(m_bufferCreator, m_buffer, rect, w, h, r, uvRect, color, getMaxScaling()), texture);
	}

	void CRenderer2DRecording::addTexturedParticles(const Texture& texture, const Array<Particle>& particles, const ParticleSizeOverLife& sizeOverLife, const ParticleColorOverLife& colorOverLife)
	{
		recordTextured(BuildTexturedParticles(m_bufferCreator, particles, sizeOverLife, colorOverLife), texture);
	}

	// The count is in vectors of 16 bytes: a 64-byte buffer holds 64 / 16 = 4, so a request for 6
	// is recorded as 4.
	void CRenderer2DRecording::setConstantBuffer(const ShaderStage stage, const uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 vectorCount)
	{
		// Only what the buffer can hold is recorded, so neither the pool nor the upload can take
		// more than the caller's block.
		vectorCount = std::min<uint32>(vectorCount, static_cast<uint32>(buffer.size() / 16));

		// Null data becomes a count of 0. The command is still recorded, but replay skips a record
		// with no vectors, so nothing is uploaded or bound for it.
		if (not data)
		{
			vectorCount = 0;
		}

		m_commandManager.pushConstantBuffer(stage, slot, std::make_shared<const ConstantBufferCore>(buffer), data, vectorCount);
	}

	void CRenderer2DRecording::addStyledLineString(const LineStyle& style, const Vec2* points, const size_t count, const Optional<Float2>& offset, const float thickness, const bool inner, const Float4& color, const CloseRing closeRing)
	{
		record(BuildStyledLineString(m_bufferCreator, m_buffer, style, points, count, offset, thickness, inner, color, closeRing.getBool(), getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color)
	{
		record(BuildPolygon(m_bufferCreator, vertices, indices, offset, color), PS::Shape);
	}

	void CRenderer2DRecording::addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const float s, const float c, const Float2& offset, const Float4& color)
	{
		record(BuildPolygonTransformed(m_bufferCreator, vertices, indices, s, c, offset, color), PS::Shape);
	}

	void CRenderer2DRecording::addPolygonFrame(const Float2* points, const size_t count, const float thickness, const Float4& color)
	{
		record(BuildPolygonFrame(m_bufferCreator, m_buffer, points, count, thickness, color, getMaxScaling()), PS::Shape);
	}

	void CRenderer2DRecording::addVertices(const Vertex2D* vertices, const size_t vertexCount, const TriangleIndex* indices, const size_t triangleCount)
	{
		record(BuildVertices(m_bufferCreator, vertices, vertexCount, indices, triangleCount), PS::Shape);
	}

	// Takes no space in the batch and pushes no standard vertex shader, because there are no
	// vertices for it to read. The vertex shader current at this point has to produce the
	// positions itself.
	void CRenderer2DRecording::addNullVertices(const uint32 vertexCount)
	{
		if (not m_customPS)
		{
			m_commandManager.pushEnginePS(m_standardShaders.shapePS);
		}

		m_commandManager.pushDrawNull(vertexCount);
	}

	// Every sprite comes this way, so it asks the batch for its space directly instead of through the
	// builders' allocator callback, and has the textured-rect builder's writer fill it, all inline.
	void CRenderer2DRecording::addTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4& color)
	{
		// Four corners and two triangles of 3 indices each. Space is requested before any state is
		// recorded, so a refusal leaves the command list without a shader, texture or draw for
		// this sprite.
		const Vertex2DBufferPointer p = m_batch->requestBuffer(4, 6, m_commandManager);

		if (not p.pVertex)
		{
			return;
		}

		Vertex2DBuilder::WriteTexturedRect(p, rect, uvRect, color);
		recordTextured(6, texture);
	}

	void CRenderer2DRecording::addTexturedRectColors(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4 (&colors)[4])
	{
		recordTextured(BuildTexturedRectColors(m_bufferCreator, rect, uvRect, colors), texture);
	}

	void CRenderer2DRecording::addTexturedCircle(const Texture& texture, const Circle& circle, const FloatRect& uvRect, const Float4& color)
	{
		recordTextured(BuildTexturedCircle(m_bufferCreator, circle, uvRect, color, getMaxScaling()), texture);
	}

	void CRenderer2DRecording::addTexturedQuad(const Texture& texture, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color)
	{
		recordTextured(BuildTexturedQuad(m_bufferCreator, quad, uvRect, color), texture);
	}

	void CRenderer2DRecording::addTexturedVertices(const Texture& texture, const Vertex2D* vertices, const size_t vertexCount, const TriangleIndex* indices, const size_t triangleCount)
	{
		recordTextured(BuildVertices(m_bufferCreator, vertices, vertexCount, indices, triangleCount), texture);
	}

	// ---- The replay ------------------------------------------------------------------------------------

	void CRenderer2DRecording::setTransform(const Mat3x2& combined, const Mat3x2& screen)
	{
		// Points are row vectors, so the shape's own transform applies first and the screen
		// mapping second. The 3x2 result is packed into two vectors, with the translation row in
		// the last two components of the first.
		const Mat3x2 p = (combined * screen);

		if (isClipSpaceYUp())
		{
			// The second column alone produces the output y, as x * _12 + y * _22 + _32. Negating
			// all three terms flips it exactly: a point that would land at 0.5 lands at -0.5.
			m_vsConstants.transform[0] = Float4{ p._11, -p._12, p._31, -p._32 };
			m_vsConstants.transform[1] = Float4{ p._21, -p._22, 0.0f, 1.0f };
		}
		else
		{
			m_vsConstants.transform[0] = Float4{ p._11, p._12, p._31, p._32 };
			m_vsConstants.transform[1] = Float4{ p._21, p._22, 0.0f, 1.0f };
		}

		// Only marks the block; the upload waits for the next draw. Several transform changes with
		// no draw between them therefore cost one upload.
		m_vsConstantsDirty = true;
	}

	void CRenderer2DRecording::replay()
	{
		using Type = Renderer2DCommandType;
		const Renderer2DCommandManager& m = m_commandManager;

		const Point scene = getSceneSize();
		const Rect sceneRect{ 0, 0, scene.x, scene.y };
		replayBegin(scene);
		// The frame starts on the whole scene, matching the screen matrix below. A later Viewport
		// command has to change both together.
		replayViewport(sceneRect);

		Mat3x2 screen = Mat3x2::Screen(static_cast<float>(scene.x), static_cast<float>(scene.y));
		// The recorded transform and the screen matrix are kept apart so that a Transform or
		// Viewport command can replace one and combine it again with the other.
		Mat3x2 combined = Mat3x2::Identity();
		Vertex2DBatch::BatchInfo batch;

		// The pixel shader is chosen at each draw, from the recorded one and whether the colour
		// offset is zero at that point.
		uint64 pixelShader = NoneID;
		// A SetPS command only sets this flag. Binding waits for the draw, because the colour
		// offset may still change in between and it affects which variant is wanted.
		bool pixelShaderChanged = false;
		bool boundNoColorAdd = false;

		const auto beforeDraw = [&]
			{
				const Float4& add = m_psConstants.colorAdd;
				const bool noColorAdd = ((add.x == 0.0f) && (add.y == 0.0f) && (add.z == 0.0f) && (add.w == 0.0f));

				// Nothing is bound until a SetPS command has supplied an id. After that, a rebind
				// happens for a newly recorded shader or when the offset crosses zero: going from
				// 0.1 to 0.2 keeps the bound variant, going from 0.2 to 0 replaces it.
				if ((pixelShader != NoneID) && (pixelShaderChanged || (noColorAdd != boundNoColorAdd)))
				{
					replayPixelShader(pixelShader, noColorAdd);
					pixelShaderChanged = false;
					boundNoColorAdd = noColorAdd;
				}

				if (m_vsConstantsDirty || m_psConstantsDirty)
				{
					// A null pointer marks a block as unchanged. The flags are cleared only after
					// the hook returns, so if it throws, the blocks are still due for upload in
					// the next replay.
					replayConstants((m_vsConstantsDirty ? &m_vsConstants : nullptr), (m_psConstantsDirty ? &m_psConstants : nullptr));
					m_vsConstantsDirty = false;
					m_psConstantsDirty = false;
				}
			};

		const auto flushRun = [this] { replayFlush(); };

		{
			// The enclosing block limits the lifetime of both helpers, so they are destroyed
			// before replayEnd is called. Blend changes go through this one rather than straight
			// to the hook.
			detail::ReplayBlendState blend{ [this](const BlendState& state) { replayBlendState(state); } };
			detail::SubmissionRuns runs{ m.getDrawnVertexCount() };

			for (const Renderer2DCommand& command : m.getCommands())
			{
				const uint32 type = static_cast<uint32>(command.type);

				// Each command is a type plus an index into the values recorded for that type, so
				// a case first fetches its value from the manager and then applies it.
				switch (command.type)
				{
				case Type::SetBuffers:
					replaySetBuffers();
					break;
				case Type::UpdateBuffers:
					// Returns where this batch's indices and vertices start in the buffers. Draw
					// commands carry no position of their own, so this one must come before the
					// draws that use the batch.
					batch = m_batch->updateBuffers(command.index);
					break;
				case Type::Draw:
					{
						beforeDraw();
						const uint32 count = m.getDraw(command.index);
						// The callback receives its own start and count, so a draw can be issued
						// in pieces with flushes between them. Statistics below still count it as
						// one draw.
						runs.drawIndexed(batch.startIndex, count, [&](const uint32 start, const uint32 n)
							{
								replayDrawIndexed(n, start, batch.baseVertex);
							}, flushRun);
						// Draws use up the batch's indices in recorded order. From a start of 0,
						// draws of 6 and 12 begin at 0 and 6, and the next begins at 18; skipping
						// this step for any draw would shift all later ones in the batch.
						batch.startIndex += count;
						++m_stat.drawCalls;
						m_stat.triangleCount += (count / 3);
						break;
					}
				case Type::DrawNull:
					{
						beforeDraw();
						const uint32 count = m.getNullDraw(command.index);
						replayDrawNull(count);
						// The null draw is issued whole and then added to the current run. It
						// reads no indices, so batch.startIndex stays where it is.
						runs.add(count, flushRun);
						++m_stat.drawCalls;
						m_stat.triangleCount += (count / 3);
						break;
					}
				case Type::ColorMul:
					m_vsConstants.colorMul = m.getColorMul(command.index);
					m_vsConstantsDirty = true;
					break;
				case Type::ColorAdd:
					m_psConstants.colorAdd = m.getColorAdd(command.index);
					// Besides requiring an upload, the new value can make the next beforeDraw
					// choose the other pixel shader variant.
					m_psConstantsDirty = true;
					break;
				case Type::SDFParams:
					{
						const SDFParameters& sdf = m.getSDFParameters(command.index);
						m_psConstants.sdfParam = sdf.param;
						m_psConstants.sdfOutlineColor = sdf.outlineColor;
						m_psConstants.sdfShadowColor = sdf.shadowColor;
						m_psConstantsDirty = true;
						break;
					}
				case Type::InternalPSConstants:
					m_psConstants.internal = m.getInternalPSConstants(command.index);
					m_psConstantsDirty = true;
					break;
				case Type::BlendState:
					blend.set(m.getBlendState(command.index));
					break;
				case Type::RasterizerState:
					replayRasterizerState(m.getRasterizerState(command.index));
					break;
				case Type::ScissorRect:
					replayScissorRect(m.getScissorRect(command.index));
					break;
				case Type::Viewport:
					{
						// An empty viewport means the whole scene. The screen matrix uses only the
						// size, so for a 400 by 300 viewport at (100, 50) it is built from 400 and
						// 300, and the position reaches the device through the viewport alone.
						const Rect r = m.getViewport(command.index).value_or(sceneRect);
						replayViewport(r);
						screen = Mat3x2::Screen(static_cast<float>(r.w), static_cast<float>(r.h));
						// The last transform is combined again with the new screen matrix, since
						// no Transform command need follow a viewport change.
						setTransform(combined, screen);
						break;
					}
				case Type::SetRT:
					replayRenderTarget(m.getRenderTarget(command.index));
					break;
				case Type::SetVS:
					// NoneID leaves the previously bound shader in place instead of unbinding it.
					if (const uint64 id = m.getVS(command.index); id != NoneID)
					{
						replayVertexShader(id);
					}
					break;
				case Type::SetPS:
					if (const uint64 id = m.getPS(command.index); id != NoneID)
					{
						pixelShader = id;
						pixelShaderChanged = true;
					}
					break;
				case Type::Transform:
					combined = m.getCombinedTransform(command.index);
					setTransform(combined, screen);
					break;
				case Type::SetConstBuffer:
					{
						const ConstantBufferCommand& record = m.getConstantBuffer(command.index);
						// The cast relies on setConstantBuffer having stored a ConstantBufferCore
						// in the record; storing another type there would break this line.
						const auto* buffer = static_cast<const ConstantBufferCore*>(record.buffer.get());

						if ((record.vectorCount != 0) && buffer)
						{
							replayUserConstantBuffer(record, *buffer, m.getConstantBufferData(record.offset));
						}
						break;
					}
				default:
					// Sampler and texture commands have one type per slot, laid out consecutively,
					// so the slot is the distance from the first: PSTexture0 + 2 gives slot 2.
					// Each range ends where the next named type begins, so an enumerator inserted
					// inside or right after a range would be read as a slot.
					if ((static_cast<uint32>(Type::VSSamplerState0) <= type) && (type < static_cast<uint32>(Type::PSSamplerState0)))
					{
						const uint32 slot = (type - static_cast<uint32>(Type::VSSamplerState0));
						replaySamplerState(ShaderStage::Vertex, slot, m.getVSSamplerState(slot, command.index));
					}
					else if ((static_cast<uint32>(Type::PSSamplerState0) <= type) && (type < static_cast<uint32>(Type::ScissorRect)))
					{
						const uint32 slot = (type - static_cast<uint32>(Type::PSSamplerState0));
						replaySamplerState(ShaderStage::Pixel, slot, m.getPSSamplerState(slot, command.index));
					}
					else if ((static_cast<uint32>(Type::VSTexture0) <= type) && (type < static_cast<uint32>(Type::PSTexture0)))
					{
						const uint32 slot = (type - static_cast<uint32>(Type::VSTexture0));
						replayTexture(ShaderStage::Vertex, slot, m.getVSTextureID(slot, command.index));
					}
					else if ((static_cast<uint32>(Type::PSTexture0) <= type) && (type < static_cast<uint32>(Type::SIZE_)))
					{
						const uint32 slot = (type - static_cast<uint32>(Type::PSTexture0));
						replayTexture(ShaderStage::Pixel, slot, m.getPSTextureID(slot, command.index));
					}
					// A type outside all four ranges is passed over without effect.
					break;
				}
			}
		}

		replayEnd();
	}

	// ---- State -----------------------------------------------------------------------------------------

	SamplerState CRenderer2DRecording::getSamplerState(const ShaderStage stage, const uint32 slot) const
	{
		// A slot beyond the last one reads as a default sampler state instead of indexing past the
		// manager's slots.
		if (Renderer2DCommandManager::SlotCount <= slot)
		{
			return SamplerState{};
		}

		return (stage == ShaderStage::Vertex) ? m_commandManager.getVSSamplerState(slot) : m_commandManager.getPSSamplerState(slot);
	}

	void CRenderer2DRecording::setSamplerState(const ShaderStage stage, const uint32 slot, const SamplerState& state)
	{
		// Any stage other than Vertex is handled as the pixel stage, here and in getSamplerState.
		if (stage == ShaderStage::Vertex)
		{
			m_commandManager.pushVSSamplerState(state, slot);
		}
		else
		{
			m_commandManager.pushPSSamplerState(state, slot);
		}
	}

	void CRenderer2DRecording::setSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor)
	{
		m_commandManager.pushSDFParameters(SDFParameters{ parameters, outlineColor, shadowColor });
	}

	void CRenderer2DRecording::setRenderTarget(const Optional<RenderTexture>& target)
	{
		// A texture cannot be sampled while it is being drawn into, so the new target is first
		// removed from every pixel and vertex slot that holds it.
		if (target)
		{
			const uint64 id = target->id();
			bool cleared = false;

			for (uint32 slot = 0; slot < Renderer2DCommandManager::SlotCount; ++slot)
			{
				if (m_commandManager.getPSTextureID(slot) == id)
				{
					m_commandManager.clearPSTexture(slot);
					cleared = true;
				}
			}

			for (uint32 slot = 0; slot < Renderer2DCommandManager::SlotCount; ++slot)
			{
				if (m_commandManager.getVSTextureID(slot) == id)
				{
					m_commandManager.clearVSTexture(slot);
					cleared = true;
				}
			}

			if (cleared)
			{
				// Forces the cleared slots into the command list ahead of the target change.
				// Without it both could wait together, leaving their order to the manager.
				m_commandManager.flushStates();
			}

			m_renderTarget = target;
			// The command holds its own copy of the texture handle besides m_renderTarget, so
			// switching targets later in the frame does not take it away from this command.
			m_commandManager.pushRenderTarget(id, std::make_shared<const RenderTexture>(*target));
		}
		else
		{
			m_renderTarget.reset();
			m_commandManager.pushRenderTarget(NoneID);
		}
	}

	void CRenderer2DRecording::setVSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		if (texture)
		{
			m_commandManager.pushVSTexture(slot, *texture);
		}
		else
		{
			m_commandManager.clearVSTexture(slot);
		}
	}

	void CRenderer2DRecording::setPSTexture(const uint32 slot, const Optional<Texture>& texture)
	{
		// An empty texture clears the slot. A texture set in slot 0 lasts only until the next
		// textured add with a different one, because those adds use the same slot.
		if (texture)
		{
			m_commandManager.pushPSTexture(slot, *texture);
		}
		else
		{
			m_commandManager.clearPSTexture(slot);
		}
	}
}
