// CRenderer2DRecording: the part of the 2D renderer that every device back end shares.
//
// It owns the frame's vertex batch and command manager, lends the vertex builders an allocator
// over the batch, and turns every add operation into the same four steps: build the shape, stop
// when it produced no indices, record the shaders and texture it needs, record the draw. State
// setters go straight to the command manager. The walk of the frame's commands is written once
// here too: it keeps the two constant blocks, the transform, the pixel shader's choice, the
// submission runs and the statistics, and hands each device call to a replay hook. A back end
// supplies its batch (with the GPU copies), the ids of its standard shaders, its box-shadow texture
// and the hooks; without a device (the hooks left as they are) the walk only counts what a device
// would have drawn.
#pragma once
#include <memory>
#include "graphics/PixelShader.hpp"
#include "graphics/RenderTexture.hpp"
#include "graphics/VertexShader.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include "renderer2d/detail/Renderer2DConstants.hpp"
#include "renderer2d/detail/Vertex2DBatch.hpp"

namespace qrv
{
	class CRenderer2DRecording : public IMorvaneRenderer2D
	{
	public:

		// The ids the add operations record for the engine's standard shaders: from the top of the
		// id range, below "none", where no shader component's ids reach.
		struct StandardShaderIDs
		{
			uint64 spriteVS = (NoneID - 1);

			uint64 shapePS = (NoneID - 1);

			uint64 squareDotPS = (NoneID - 2);

			uint64 roundDotPS = (NoneID - 3);

			uint64 texturePS = (NoneID - 4);
		};

		explicit CRenderer2DRecording(std::unique_ptr<Vertex2DBatch> batch = std::make_unique<Vertex2DBatch>());

		~CRenderer2DRecording() override;

		void init() override {}

		void resetStat() override { m_stat = {}; }

		[[nodiscard]] Renderer2DStat getStat() const override { return m_stat; }

		// Replays the frame's commands through the hooks (when hasDevice), then starts the next
		// frame, also when the replay is left by an exception.
		void flush() override;

		void countSceneCopy() override
		{
			++m_stat.drawCalls;
			++m_stat.triangleCount;
		}

		// ---- Add operations --------------------------------------------------------------------------

		void addLine(const LineStyle& style, const Float2& begin, const Float2& end, float thickness, const Float4 (&colors)[2]) override;
		void addTriangle(const Float2 (&points)[3], const Float4& color) override;
		void addTriangleColors(const Float2 (&points)[3], const Float4 (&colors)[3]) override;
		void addRect(const FloatRect& rect, const Float4& color) override;
		void addRectColors(const FloatRect& rect, const Float4 (&colors)[4]) override;
		void addRectFrame(const FloatRect& innerRect, float thickness, const Float4& innerColor, const Float4& outerColor) override;
		void addRectFrameVerticalGradient(const FloatRect& innerRect, float thickness, const Float4& topColor, const Float4& bottomColor) override;
		void addRectShadow(const FloatRect& rect, float blurRadius, const Float4& color, bool fill) override;
		void addCircle(const Float2& center, float r, const Float4& innerColor, const Float4& outerColor) override;
		void addCircleFrame(const Float2& center, float rInner, float thickness, const Float4& innerColor, const Float4& outerColor) override;
		void addCirclePie(const Float2& center, float r, float startAngle, float angle, const Float4& innerColor, const Float4& outerColor) override;
		void addCircleArc(const LineStyle& style, const Float2& center, float rInner, float startAngle, float angle, float thickness, const Float4& innerColor, const Float4& outerColor) override;
		void addCircleSegment(const Float2& center, float r, float startAngle, float angle, const Float4& color) override;
		void addCircleShadow(const Circle& circle, float blurRadius, const Float4& color) override;
		void addEllipse(const Float2& center, float a, float b, const Float4& innerColor, const Float4& outerColor) override;
		void addEllipseFrame(const Float2& center, float aInner, float bInner, float thickness, const Float4& innerColor, const Float4& outerColor) override;
		void addQuad(const FloatQuad& quad, const Float4& color) override;
		void addQuadColors(const FloatQuad& quad, const Float4 (&colors)[4]) override;
		void addRoundRect(const FloatRect& rect, float w, float h, float r, const Float4& color) override;
		void addRoundRectColors(const FloatRect& rect, float w, float h, float r, const Float4& topColor, const Float4& bottomColor) override;
		void addRoundRectFrame(const RoundRect& outer, const RoundRect& inner, const Float4& color) override;
		void addRoundRectFrameColors(const RoundRect& outer, const RoundRect& inner, const Float4& topColor, const Float4& bottomColor) override;
		void addRoundRectShadow(const RoundRect& roundRect, float blurRadius, const Float4& color, bool fill) override;
		void addLineString(const Vec2* points, const ColorF* colors, size_t count, const Optional<Float2>& offset, float thickness, bool inner, CloseRing closeRing) override;
		void addStyledLineString(const LineStyle& style, const Vec2* points, size_t count, const Optional<Float2>& offset, float thickness, bool inner, const Float4& color, CloseRing closeRing) override;
		void addPolygon(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, const Optional<Float2>& offset, const Float4& color) override;
		void addPolygonTransformed(const Array<Float2>& vertices, const Array<TriangleIndex>& indices, float s, float c, const Float2& offset, const Float4& color) override;
		void addPolygonFrame(const Float2* points, size_t count, float thickness, const Float4& color) override;
		void addVertices(const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount) override;
		void addNullVertices(uint32 vertexCount) override;
		void addTexturedRect(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4& color) override;
		void addTexturedRectColors(const Texture& texture, const FloatRect& rect, const FloatRect& uvRect, const Float4 (&colors)[4]) override;
		void addTexturedCircle(const Texture& texture, const Circle& circle, const FloatRect& uvRect, const Float4& color) override;
		void addTexturedQuad(const Texture& texture, const FloatQuad& quad, const FloatRect& uvRect, const Float4& color) override;
		void addTexturedVertices(const Texture& texture, const Vertex2D* vertices, size_t vertexCount, const TriangleIndex* indices, size_t triangleCount) override;
		void addTexturedRoundRect(const Texture& texture, const FloatRect& rect, float w, float h, float r, const FloatRect& uvRect, const Float4& color) override;
		void addTexturedParticles(const Texture& texture, const Array<Particle>& particles, const ParticleSizeOverLife& sizeOverLife, const ParticleColorOverLife& colorOverLife) override;

		// ---- State -----------------------------------------------------------------------------------

		[[nodiscard]] Float4 getColorMul() const override { return m_commandManager.getColorMul(); }
		[[nodiscard]] Float4 getColorAdd() const override { return m_commandManager.getColorAdd(); }
		void setColorMul(const Float4& color) override { m_commandManager.pushColorMul(color); }
		void setColorAdd(const Float4& color) override { m_commandManager.pushColorAdd(color); }
		[[nodiscard]] BlendState getBlendState() const override { return m_commandManager.getBlendState(); }
		[[nodiscard]] RasterizerState getRasterizerState() const override { return m_commandManager.getRasterizerState(); }
		[[nodiscard]] SamplerState getSamplerState(ShaderStage stage, uint32 slot) const override;
		void setBlendState(const BlendState& state) override { m_commandManager.pushBlendState(state); }
		void setRasterizerState(const RasterizerState& state) override { m_commandManager.pushRasterizerState(state); }
		void setSamplerState(ShaderStage stage, uint32 slot, const SamplerState& state) override;
		void setScissorRect(const Rect& rect) override { m_commandManager.pushScissorRect(rect); }
		[[nodiscard]] Rect getScissorRect() const override { return m_commandManager.getScissorRect(); }
		void setViewport(const Optional<Rect>& viewport) override { m_commandManager.pushViewport(viewport); }
		[[nodiscard]] Optional<Rect> getViewport() const override { return m_commandManager.getViewport(); }
		void setSDFParameters(const Float4& parameters, const Float4& outlineColor, const Float4& shadowColor) override;
		void setInternalPSConstants(const Float4& constants) override { m_commandManager.pushInternalPSConstants(constants); }
		// The record keeps a copy of the buffer's core, which shares its GPU buffer.
		void setConstantBuffer(ShaderStage stage, uint32 slot, const ConstantBufferCore& buffer, const float* data, uint32 vectorCount) override;
		[[nodiscard]] const Mat3x2& getLocalTransform() const override { return m_commandManager.getLocalTransform(); }
		[[nodiscard]] const Mat3x2& getCameraTransform() const override { return m_commandManager.getCameraTransform(); }
		void setLocalTransform(const Mat3x2& matrix) override { m_commandManager.pushLocalTransform(matrix); }
		void setCameraTransform(const Mat3x2& matrix) override { m_commandManager.pushCameraTransform(matrix); }
		[[nodiscard]] Optional<VertexShader> getCustomVS() const override { return m_customVS; }
		[[nodiscard]] Optional<PixelShader> getCustomPS() const override { return m_customPS; }
		void setCustomVS(const Optional<VertexShader>& shader) override;
		void setCustomPS(const Optional<PixelShader>& shader) override;
		void setRenderTarget(const Optional<RenderTexture>& target) override;
		[[nodiscard]] Optional<RenderTexture> getRenderTarget() const override { return m_renderTarget; }
		void setVSTexture(uint32 slot, const Optional<Texture>& texture) override;
		void setPSTexture(uint32 slot, const Optional<Texture>& texture) override;
		[[nodiscard]] float getMaxScaling() const noexcept override { return m_commandManager.getMaxScaling(); }
		[[nodiscard]] const Texture& getBoxShadowTexture() const noexcept override { return m_boxShadowTexture; }

		// ---- For the replay and for tests ------------------------------------------------------------

		[[nodiscard]] Renderer2DCommandManager& getCommandManager() noexcept { return m_commandManager; }

		[[nodiscard]] const Renderer2DCommandManager& getCommandManager() const noexcept { return m_commandManager; }

		[[nodiscard]] Vertex2DBatch& getBatch() noexcept { return *m_batch; }

	protected:

		StandardShaderIDs m_standardShaders;

		std::unique_ptr<Vertex2DBatch> m_batch;

		Renderer2DCommandManager m_commandManager;

		Vertex2DBufferAllocator m_bufferCreator;

		Texture m_boxShadowTexture{ detail::UncheckedNullTexture{} };

		Optional<VertexShader> m_customVS;

		Optional<PixelShader> m_customPS;

		// The current render target (kept across frames, as the command manager keeps its id).
		Optional<RenderTexture> m_renderTarget;

		Array<Float2> m_buffer;

		Renderer2DStat m_stat;

		// After the replay, also when it is left by an exception.
		void resetFrame();

		// The blocks as the shaders last received them; they persist across frames, so a block is
		// only uploaded when a command changed it.
		detail::VSConstants2D m_vsConstants;

		detail::PSConstants2D m_psConstants;

		bool m_vsConstantsDirty = true;

		bool m_psConstantsDirty = true;

		// ---- The device side of the walk -------------------------------------------------------------

		// False until init has found the device: the frame is then dropped, not replayed or counted.
		[[nodiscard]] virtual bool hasDevice() const { return true; }

		// The size of the scene the frame draws into, read once per replay.
		[[nodiscard]] virtual Point getSceneSize() const { return Point{ 0, 0 }; }

		// Whether the device's vertex stage has y pointing up, as OpenGL's clip space does: the
		// transform block then carries the screen matrix's y row negated.
		[[nodiscard]] virtual bool isClipSpaceYUp() const noexcept { return false; }

		// Binds the constant blocks, the frame's states and the scene; the viewport follows.
		virtual void replayBegin(Point /*sceneSize*/) {}

		// After the last command, once the recorded blend state is back in place.
		virtual void replayEnd() {}

		// Uploads the blocks that changed since their last upload (null: unchanged).
		virtual void replayConstants(const detail::VSConstants2D* /*vs*/, const detail::PSConstants2D* /*ps*/) {}

		virtual void replaySetBuffers() {}
		virtual void replayBlendState(const BlendState& /*state*/) {}
		virtual void replayRasterizerState(const RasterizerState& /*state*/) {}
		virtual void replaySamplerState(ShaderStage /*stage*/, uint32 /*slot*/, const SamplerState& /*state*/) {}
		virtual void replayScissorRect(const Rect& /*rect*/) {}
		virtual void replayViewport(const Rect& /*viewport*/) {}

		// NoneID: the scene.
		virtual void replayRenderTarget(uint64 /*renderTargetID*/) {}

		// NoneID: no texture in the slot.
		virtual void replayTexture(ShaderStage /*stage*/, uint32 /*slot*/, uint64 /*textureID*/) {}

		virtual void replayVertexShader(uint64 /*shaderID*/) {}

		// The recorded pixel shader; noColorAdd: the colour offset is zero, so a standard shape or
		// texture shader may be drawn by its variant without the offset's add.
		virtual void replayPixelShader(uint64 /*shaderID*/, bool /*noColorAdd*/) {}

		// A user's buffer with vectorCount vectors from data to upload and bind.
		virtual void replayUserConstantBuffer(const ConstantBufferCommand& /*command*/, const ConstantBufferCore& /*buffer*/, const Float4* /*data*/) {}

		virtual void replayDrawIndexed(uint32 /*indexCount*/, uint32 /*startIndex*/, uint32 /*baseVertex*/) {}

		// A draw without vertex buffers; the hook puts the batch's bindings back after it.
		virtual void replayDrawNull(uint32 /*vertexCount*/) {}

		// Hands what was submitted so far to the GPU (the end of a submission run).
		virtual void replayFlush() {}

	private:

		enum class PS : uint8 { Shape, SquareDot, RoundDot, Texture, Custom };

		void record(Vertex2D::IndexType indexCount, PS ps);

		void recordTextured(Vertex2D::IndexType indexCount, const Texture& texture);

		// The shaders and the texture of a textured draw that differs from the one before.
		void recordTexturedStates(const Texture& texture);

		void replay();

		void setTransform(const Mat3x2& combined, const Mat3x2& screen);
	};
}
