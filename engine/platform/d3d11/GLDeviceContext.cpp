// The immediate context: Direct3D's bound state is kept here and handed to OpenGL when a draw
// needs it; resources, samplers and constant buffers go to OpenGL at once. Before any call uses an
// object, the objects whose GL part waits (created on another thread) are made; one left empty by a
// failure then is drawn, copied and cleared as nothing.
#include <algorithm>
#include <cstring>
#include "platform/d3d11/GLObjects.hpp"
#include "platform/d3d11/ShaderContainer.hpp"

namespace qrv::d3d11::detail
{
	namespace
	{
		// A value outside the table, such as the 0 of a zeroed description, becomes GL_ONE, so
		// glBlendFuncSeparate still receives a valid factor. The blend factor maps to
		// GL_CONSTANT_COLOR for alpha too: in an alpha slot OpenGL takes the constant's alpha
		// component.
		GLenum ToGLBlend(const D3D11_BLEND blend)
		{
			switch (blend)
			{
			case D3D11_BLEND_ZERO: return GL_ZERO;
			case D3D11_BLEND_ONE: return GL_ONE;
			case D3D11_BLEND_SRC_COLOR: return GL_SRC_COLOR;
			case D3D11_BLEND_INV_SRC_COLOR: return GL_ONE_MINUS_SRC_COLOR;
			case D3D11_BLEND_SRC_ALPHA: return GL_SRC_ALPHA;
			case D3D11_BLEND_INV_SRC_ALPHA: return GL_ONE_MINUS_SRC_ALPHA;
			case D3D11_BLEND_DEST_ALPHA: return GL_DST_ALPHA;
			case D3D11_BLEND_INV_DEST_ALPHA: return GL_ONE_MINUS_DST_ALPHA;
			case D3D11_BLEND_DEST_COLOR: return GL_DST_COLOR;
			case D3D11_BLEND_INV_DEST_COLOR: return GL_ONE_MINUS_DST_COLOR;
			case D3D11_BLEND_SRC_ALPHA_SAT: return GL_SRC_ALPHA_SATURATE;
			case D3D11_BLEND_BLEND_FACTOR: return GL_CONSTANT_COLOR;
			case D3D11_BLEND_INV_BLEND_FACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
			case D3D11_BLEND_SRC1_COLOR: return GL_SRC1_COLOR;
			case D3D11_BLEND_INV_SRC1_COLOR: return GL_ONE_MINUS_SRC1_COLOR;
			case D3D11_BLEND_SRC1_ALPHA: return GL_SRC1_ALPHA;
			case D3D11_BLEND_INV_SRC1_ALPHA: return GL_ONE_MINUS_SRC1_ALPHA;
			default: return GL_ONE;
			}
		}

		// D3D11_BLEND_OP_ADD has no case of its own; it shares the default with values outside the
		// enumeration.
		GLenum ToGLBlendOp(const D3D11_BLEND_OP op)
		{
			switch (op)
			{
			case D3D11_BLEND_OP_SUBTRACT: return GL_FUNC_SUBTRACT;
			case D3D11_BLEND_OP_REV_SUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
			case D3D11_BLEND_OP_MIN: return GL_MIN;
			case D3D11_BLEND_OP_MAX: return GL_MAX;
			default: return GL_FUNC_ADD;
			}
		}

		// D3D11_COMPARISON_ALWAYS goes through the default, together with values that are no
		// comparison, so an unset function lets everything pass.
		GLenum ToGLCompare(const D3D11_COMPARISON_FUNC func)
		{
			switch (func)
			{
			case D3D11_COMPARISON_NEVER: return GL_NEVER;
			case D3D11_COMPARISON_LESS: return GL_LESS;
			case D3D11_COMPARISON_EQUAL: return GL_EQUAL;
			case D3D11_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
			case D3D11_COMPARISON_GREATER: return GL_GREATER;
			case D3D11_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
			case D3D11_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
			default: return GL_ALWAYS;
			}
		}

		// Triangle lists take the default, and so does the UNDEFINED topology the context starts
		// with.
		GLenum ToGLMode(const D3D11_PRIMITIVE_TOPOLOGY topology)
		{
			switch (topology)
			{
			case D3D11_PRIMITIVE_TOPOLOGY_POINTLIST: return GL_POINTS;
			case D3D11_PRIMITIVE_TOPOLOGY_LINELIST: return GL_LINES;
			case D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP: return GL_LINE_STRIP;
			case D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: return GL_TRIANGLE_STRIP;
			default: return GL_TRIANGLES;
			}
		}

		// Makes a holder keep its own reference to an object. The raw store through GetAddressOf
		// counts nothing, so the reference is added by hand; null simply empties the holder.
		template <class T>
		void Hold(ComPtr<T>& holder, T* object)
		{
			// The new reference is taken before the old one is dropped: when the holder already
			// has this same object and owns its last reference, Reset first would destroy it.
			if (object) { object->AddRef(); }
			holder.Reset();
			*holder.GetAddressOf() = object;
		}

		// One vertex buffer slot as last set. Stride and offset are in bytes and reach OpenGL only
		// when apply() writes them into the layout's vertex array.
		struct VertexBufferBinding
		{
			ComPtr<GLBuffer> buffer;
			UINT stride = 0;
			UINT offset = 0;
		};
	}

	// Setters for targets, blend, depth, rasterizer and input only store the object and raise a
	// dirty flag; Draw and DrawIndexed check the inputs, then let apply() hand over the flagged
	// groups. Methods that clear, copy, map or update call settle() first, so a resolve left
	// pending by ResolveSubresource happens before they touch a texture. Code in here that changes
	// blend, depth or rasterizer state directly has to raise the matching flag, or the next draw
	// runs with the wrong state.
	class GLImmediateContext final : public ID3D11DeviceContext
	{
	public:
		explicit GLImmediateContext(std::shared_ptr<GLWaitingObjects> waiting)
			: m_waiting{ std::move(waiting) }
		{
			// These calls need a current OpenGL context on the calling thread, as does the
			// destructor.
			glCreateProgramPipelines(1, &m_pipeline);
			glCreateVertexArrays(1, &m_emptyVertexArray);
		}

		~GLImmediateContext() override
		{
			// Unbinding first matters because a deleted pipeline object that is still bound would
			// leave the binding changing as a side effect of the delete.
			glBindProgramPipeline(0);
			glDeleteProgramPipelines(1, &m_pipeline);
			glDeleteVertexArrays(1, &m_emptyVertexArray);
		}

		/// Something outside the context changed GL state (a present, a clear, a blit).
		void invalidate() noexcept
		{
			// Covers only what apply() hands over. Viewport, scissor rectangle, samplers, textures
			// and constant buffers go to OpenGL when they are set and are not remembered here, so
			// outside code that changes those has to put them back itself.
			m_dirtyTargets = m_dirtyBlend = m_dirtyRasterizer = m_dirtyDepth = m_dirtyInput = true;
		}

		/// The source of a resolve into a swap chain's buffer that has not been carried out, when
		/// that buffer is the given one; the resolve is then left to the caller (the present).
		ComPtr<GLTexture2D> takeDeferredResolve(const GLTexture2D* buffer) noexcept
		{
			// With no resolve pending, or one for another buffer, the pending state stays
			// untouched and the caller gets null.
			if (!m_deferredSource || (m_deferredTarget.Get() != buffer))
			{
				return nullptr;
			}
			// Both members end up empty, so settle() will not carry out the same resolve again;
			// from here on the caller is responsible for it.
			m_deferredTarget.Reset();
			return std::move(m_deferredSource);
		}

		/// Makes the objects whose GL part waits: called before anything that may use an object.
		void ready() noexcept
		{
			m_waiting->makeAll();
		}

		/// Carries out a deferred resolve: called before anything that may read or write a texture.
		void settle()
		{
			// Has to come first even when no resolve is pending, as callers go on to read OpenGL
			// names that are 0 until the waiting objects are made.
			ready();
			if (m_deferredSource)
			{
				// Moving both out empties the members before the blit, so the resolve runs once,
				// and the local references keep the two textures alive until it is done.
				const ComPtr<GLTexture2D> source = std::move(m_deferredSource);
				const ComPtr<GLTexture2D> target = std::move(m_deferredTarget);
				resolve(target.Get(), source.Get());
			}
		}

		// Clears the whole view. Direct3D clears ignore the scissor rectangle and the write mask
		// while OpenGL clears obey both, so they are opened first and the two flags raised to have
		// the next draw restore them.
		void ClearRenderTargetView(ID3D11RenderTargetView* view, const FLOAT color[4]) override
		{
			settle();
			auto* rtv = dynamic_cast<GLRenderTargetView*>(view);
			// A framebuffer name of 0 would mean the window to OpenGL, so a view without one must
			// not reach the clear.
			if ((rtv == nullptr) || (color == nullptr) || (rtv->m_framebuffer == 0))
			{
				return;
			}
			glDisable(GL_SCISSOR_TEST);
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			glClearNamedFramebufferfv(rtv->m_framebuffer, GL_COLOR, 0, color);
			m_dirtyBlend = m_dirtyRasterizer = true;
		}

		// Only depth is cleared: the stencil value is ignored, and a call without
		// D3D11_CLEAR_DEPTH does nothing after the settle.
		void ClearDepthStencilView(ID3D11DepthStencilView* view, const UINT flags, const FLOAT depth, uint8) override
		{
			settle();
			auto* dsv = dynamic_cast<GLDepthStencilView*>(view);
			if ((dsv == nullptr) || ((flags & D3D11_CLEAR_DEPTH) == 0) || (dsv->m_framebuffer == 0))
			{
				return;
			}
			glDisable(GL_SCISSOR_TEST);
			// A depth clear obeys the depth mask, so after a draw with depth writes off it would
			// change nothing without this line.
			glDepthMask(GL_TRUE);
			glClearNamedFramebufferfv(dsv->m_framebuffer, GL_DEPTH, 0, &depth);
			m_dirtyDepth = m_dirtyRasterizer = true;
		}

		// Only the first render target is used. A count of 0 or a null array unbinds it, which
		// leaves depth-only drawing if a depth view is given.
		void OMSetRenderTargets(const UINT count, ID3D11RenderTargetView* const* views, ID3D11DepthStencilView* depthView) override
		{
			ready();
			Hold(m_renderTarget, ((count > 0) && views) ? dynamic_cast<GLRenderTargetView*>(views[0]) : nullptr);
			Hold(m_depthTarget, dynamic_cast<GLDepthStencilView*>(depthView));
			m_dirtyTargets = true;
		}

		void OMSetBlendState(ID3D11BlendState* state, const FLOAT blendFactor[4], UINT) override
		{
			++Counts()->OMSetBlendState;
			Hold(m_blend, dynamic_cast<GLBlendState*>(state));
			for (int i = 0; i < 4; ++i)
			{
				// Without a factor all four components are 1, as in Direct3D.
				m_blendFactor[i] = (blendFactor ? blendFactor[i] : 1.0f);
			}
			m_dirtyBlend = true;
		}

		void OMSetDepthStencilState(ID3D11DepthStencilState* state, UINT) override
		{
			++Counts()->OMSetDepthStencilState;
			Hold(m_depth, dynamic_cast<GLDepthStencilState*>(state));
			m_dirtyDepth = true;
		}

		void RSSetState(ID3D11RasterizerState* state) override
		{
			++Counts()->RSSetState;
			Hold(m_rasterizer, dynamic_cast<GLRasterizerState*>(state));
			m_dirtyRasterizer = true;
		}

		// Takes only the first rectangle; whether it has an effect depends on ScissorEnable, which
		// apply() hands over.
		void RSSetScissorRects(const UINT count, const D3D11_RECT* rects) override
		{
			if ((count == 0) || (rects == nullptr))
			{
				return;
			}
			const D3D11_RECT& r = rects[0];
			// OpenGL wants a width and height and rejects negative ones, so an inverted rectangle
			// becomes empty: left 10 and right 6 give -4, which is raised to 0.
			glScissorIndexed(0, r.left, r.top, std::max(0, (r.right - r.left)), std::max(0, (r.bottom - r.top)));
		}

		// Takes only the first viewport. It goes to OpenGL at once, without a dirty flag, so the
		// last one set stays in force over later target changes.
		void RSSetViewports(const UINT count, const D3D11_VIEWPORT* viewports) override
		{
			if ((count == 0) || (viewports == nullptr))
			{
				return;
			}
			const D3D11_VIEWPORT& v = viewports[0];
			glViewportIndexedf(0, v.TopLeftX, v.TopLeftY, v.Width, v.Height);
			glDepthRangeIndexed(0, v.MinDepth, v.MaxDepth);
		}

		// Each stage has its own range of texture units, because OpenGL units are shared by the
		// stages while Direct3D slots are not. A null array or entry binds 0, which frees the unit
		// to use the texture's own sampling parameters.
		void VSSetSamplers(const UINT startSlot, const UINT count, ID3D11SamplerState* const* samplers) override
		{
			ready();
			++Counts()->VSSetSamplers;
			for (UINT i = 0; i < count; ++i)
			{
				auto* sampler = (samplers ? dynamic_cast<GLSamplerState*>(samplers[i]) : nullptr);
				glBindSampler(VertexTextureUnit(startSlot + i), (sampler ? sampler->m_name : 0));
			}
		}

		void PSSetSamplers(const UINT startSlot, const UINT count, ID3D11SamplerState* const* samplers) override
		{
			ready();
			++Counts()->PSSetSamplers;
			for (UINT i = 0; i < count; ++i)
			{
				auto* sampler = (samplers ? dynamic_cast<GLSamplerState*>(samplers[i]) : nullptr);
				glBindSampler(PixelTextureUnit(startSlot + i), (sampler ? sampler->m_name : 0));
			}
		}

		void VSSetShaderResources(const UINT startSlot, const UINT count, ID3D11ShaderResourceView* const* views) override
		{
			ready();
			for (UINT i = 0; i < count; ++i)
			{
				auto* view = (views ? dynamic_cast<GLShaderResourceView*>(views[i]) : nullptr);
				// The texture itself is bound, whatever part of it the view describes; an empty
				// slot gets 0, which unbinds every target of the unit.
				glBindTextureUnit(VertexTextureUnit(startSlot + i), (view ? view->m_texture->m_name : 0));
			}
		}

		void PSSetShaderResources(const UINT startSlot, const UINT count, ID3D11ShaderResourceView* const* views) override
		{
			ready();
			for (UINT i = 0; i < count; ++i)
			{
				auto* view = (views ? dynamic_cast<GLShaderResourceView*>(views[i]) : nullptr);
				glBindTextureUnit(PixelTextureUnit(startSlot + i), (view ? view->m_texture->m_name : 0));
			}
		}

		// The program is put into the pipeline object at once; apply() only has to bind that
		// object. A null shader takes the vertex stage out of the pipeline.
		void VSSetShader(ID3D11VertexShader* shader, ID3D11ClassInstance* const*, UINT) override
		{
			ready();
			auto* vs = dynamic_cast<GLVertexShader*>(shader);
			Hold(m_vertexShader, vs);
			glUseProgramStages(m_pipeline, GL_VERTEX_SHADER_BIT, (vs ? vs->program() : 0));
		}

		void PSSetShader(ID3D11PixelShader* shader, ID3D11ClassInstance* const*, UINT) override
		{
			ready();
			auto* ps = dynamic_cast<GLPixelShader*>(shader);
			Hold(m_pixelShader, ps);
			glUseProgramStages(m_pipeline, GL_FRAGMENT_SHADER_BIT, (ps ? ps->program() : 0));
		}

		// Vertex slots map straight to uniform buffer bindings of the same number, so slot 3 is
		// binding 3.
		void VSSetConstantBuffers(const UINT startSlot, const UINT count, ID3D11Buffer* const* buffers) override
		{
			ready();
			for (UINT i = 0; i < count; ++i)
			{
				auto* buffer = (buffers ? dynamic_cast<GLBuffer*>(buffers[i]) : nullptr);
				glBindBufferBase(GL_UNIFORM_BUFFER, (startSlot + i), (buffer ? buffer->m_name : 0));
			}
		}

		void PSSetConstantBuffers(const UINT startSlot, const UINT count, ID3D11Buffer* const* buffers) override
		{
			ready();
			for (UINT i = 0; i < count; ++i)
			{
				auto* buffer = (buffers ? dynamic_cast<GLBuffer*>(buffers[i]) : nullptr);
				// Uniform buffer bindings are one numbered range for all stages, so pixel slots
				// are shifted; without the shift, pixel slot 0 would replace the vertex shader's
				// slot 0.
				glBindBufferBase(GL_UNIFORM_BUFFER, (startSlot + i + PixelUniformBindingOffset), (buffer ? buffer->m_name : 0));
			}
		}

		void IASetPrimitiveTopology(const D3D11_PRIMITIVE_TOPOLOGY topology) override
		{
			// Needs no dirty flag, as the mode is an argument of each draw call.
			m_topology = topology;
		}

		void IASetInputLayout(ID3D11InputLayout* layout) override
		{
			ready();
			Hold(m_inputLayout, dynamic_cast<GLInputLayout*>(layout));
			m_dirtyInput = true;
		}

		void IASetVertexBuffers(const UINT startSlot, const UINT count, ID3D11Buffer* const* buffers, const UINT* strides, const UINT* offsets) override
		{
			ready();
			// Slots from 16 on are dropped, since the array has 16 entries: a start of 14 with a
			// count of 4 sets slots 14 and 15 only.
			for (UINT i = 0; (i < count) && ((startSlot + i) < 16); ++i)
			{
				auto& binding = m_vertexBuffers[startSlot + i];
				Hold(binding.buffer, (buffers ? dynamic_cast<GLBuffer*>(buffers[i]) : nullptr));
				binding.stride = (strides ? strides[i] : 0);
				binding.offset = (offsets ? offsets[i] : 0);
			}
			m_dirtyInput = true;
		}

		void IASetIndexBuffer(ID3D11Buffer* buffer, const DXGI_FORMAT format, const UINT offset) override
		{
			ready();
			Hold(m_indexBuffer, dynamic_cast<GLBuffer*>(buffer));
			m_indexFormat = format;
			m_indexOffset = offset;
			m_dirtyInput = true;
		}

		void Draw(const UINT vertexCount, const UINT startVertex) override
		{
			// Has to precede the check below: an object still waiting has name 0 and would look
			// like a failed one, and the draw would be lost.
			ready();
			if ((vertexCount == 0) || (not inputsAndTargetMade()))
			{
				return;
			}
			apply();
			glDrawArrays(ToGLMode(m_topology), static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
		}

		void DrawIndexed(const UINT indexCount, const UINT startIndex, const int32 baseVertex) override
		{
			ready();
			// Indexed drawing needs a real index buffer: with name 0 OpenGL would have no buffer
			// to apply the byte offset to.
			if ((indexCount == 0) || !m_indexBuffer || (m_indexBuffer->m_name == 0) || (not inputsAndTargetMade()))
			{
				return;
			}
			apply();
			// Every format other than R32_UINT is read as 16-bit indices.
			const bool wide = (m_indexFormat == DXGI_FORMAT_R32_UINT);
			// OpenGL takes the start as a byte offset, passed as a pointer. With an index offset
			// of 64 and start index 10, 16-bit indices begin at 64 + 20 = 84 and 32-bit ones at 64
			// + 40 = 104. The cast to size_t comes before the multiplication so that a large start
			// index cannot wrap in 32 bits.
			const size_t offset = (m_indexOffset + static_cast<size_t>(startIndex) * (wide ? 4 : 2));
			glDrawElementsBaseVertex(ToGLMode(m_topology), static_cast<GLsizei>(indexCount),
				(wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT), reinterpret_cast<const void*>(offset), baseVertex);
		}

		// Copies whole textures level by level, or the shared length of two buffers. A texture and
		// a buffer cannot be mixed, and textures that differ in size or sample count are left
		// alone.
		void CopyResource(ID3D11Resource* destination, ID3D11Resource* source) override
		{
			settle();
			if (auto* dst = dynamic_cast<GLTexture2D*>(destination))
			{
				auto* src = dynamic_cast<GLTexture2D*>(source);
				if ((src == nullptr) || (src == dst) || (src->m_desc.Width != dst->m_desc.Width) || (src->m_desc.Height != dst->m_desc.Height)
					|| (src->m_desc.SampleDesc.Count != dst->m_desc.SampleDesc.Count))
				{
					return;
				}
				// If one texture has a shorter mip chain, only the levels both have are copied;
				// since the base sizes match, each pair of levels matches too.
				const UINT levels = std::min(src->m_desc.MipLevels, dst->m_desc.MipLevels);
				for (UINT level = 0; level < levels; ++level)
				{
					copyTexture(dst, level, 0, 0, src, level, nullptr);
				}
			}
			else if (auto* dstBuffer = dynamic_cast<GLBuffer*>(destination))
			{
				auto* srcBuffer = dynamic_cast<GLBuffer*>(source);
				if (srcBuffer && (srcBuffer != dstBuffer))
				{
					copyBuffer(dstBuffer, 0, srcBuffer, 0, std::min(srcBuffer->m_desc.ByteWidth, dstBuffer->m_desc.ByteWidth));
				}
			}
		}

		// For textures a subresource number is taken as a mip level, and the box and position are
		// in pixels. For buffers x and the box's left and right are byte positions.
		void CopySubresourceRegion(ID3D11Resource* destination, const UINT destinationSubresource, const UINT x, const UINT y, UINT,
			ID3D11Resource* source, const UINT sourceSubresource, const D3D11_BOX* box) override
		{
			settle();
			if (auto* dst = dynamic_cast<GLTexture2D*>(destination))
			{
				auto* src = dynamic_cast<GLTexture2D*>(source);
				if (src && (destinationSubresource < dst->m_desc.MipLevels) && (sourceSubresource < src->m_desc.MipLevels))
				{
					copyTexture(dst, destinationSubresource, x, y, src, sourceSubresource, box);
				}
			}
			else if (auto* dstBuffer = dynamic_cast<GLBuffer*>(destination))
			{
				auto* srcBuffer = dynamic_cast<GLBuffer*>(source);
				if (srcBuffer)
				{
					const UINT begin = (box ? box->left : 0);
					// The end is cut to the source's length, while a range that does not fit the
					// destination is dropped whole. A box from 16 to 48 copied to x = 32 moves 32
					// bytes and needs a destination of at least 64.
					const UINT end = std::min((box ? box->right : srcBuffer->m_desc.ByteWidth), srcBuffer->m_desc.ByteWidth);
					if ((begin < end) && (x + (end - begin) <= dstBuffer->m_desc.ByteWidth))
					{
						copyBuffer(dstBuffer, x, srcBuffer, begin, (end - begin));
					}
				}
			}
		}

		// Accepts two textures of equal size with GPU storage and a single-sampled destination;
		// otherwise the call does nothing. The subresource numbers and the format are not used.
		void ResolveSubresource(ID3D11Resource* destination, UINT, ID3D11Resource* source, UINT, DXGI_FORMAT) override
		{
			// Also carries out an earlier pending resolve, which the Hold calls below would
			// otherwise replace and lose.
			settle();
			auto* dst = dynamic_cast<GLTexture2D*>(destination);
			auto* src = dynamic_cast<GLTexture2D*>(source);
			if ((dst == nullptr) || (src == nullptr) || dst->isStaging() || src->isStaging() || dst->isMultisampled()
				|| (src->m_desc.Width != dst->m_desc.Width) || (src->m_desc.Height != dst->m_desc.Height)
				|| (not dst->hasStorage()) || (not src->hasStorage()))
			{
				return;
			}
			// Resolving a multisampled texture into a swap chain's buffer is the frame's last step
			// before the present, which can then resolve straight into the window; anything else
			// that touches a texture first carries the resolve out.
			if (dst->m_swapChainBuffer && src->isMultisampled())
			{
				// The references keep both textures alive until the resolve happens. The source is
				// read late, so whatever may write to it has to go through settle() first, as
				// draws do in apply().
				Hold(m_deferredSource, src);
				Hold(m_deferredTarget, dst);
				return;
			}
			resolve(dst, src);
		}

		// Copies the full top level colour; with a multisampled source the blit merges the
		// samples. OpenGL requires equal rectangles for that, so callers must have checked that
		// the sizes match. A blit obeys the scissor test, which is why that is switched off.
		void resolve(GLTexture2D* dst, GLTexture2D* src)
		{
			const auto w = static_cast<GLint>(src->m_desc.Width);
			const auto h = static_cast<GLint>(src->m_desc.Height);
			glDisable(GL_SCISSOR_TEST);
			glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
			glBlitNamedFramebuffer(src->framebuffer(), dst->framebuffer(), 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
			m_dirtyBlend = m_dirtyRasterizer = true;
		}

		// Gives the caller memory to read or write. Staging textures and staging buffers hand out
		// their own CPU memory, while dynamic buffers are mapped through OpenGL for writing only.
		// On failure the result stays zeroed, so pData is null.
		HRESULT Map(ID3D11Resource* resource, UINT subresource, const D3D11_MAP mapType, const UINT mapFlags, D3D11_MAPPED_SUBRESOURCE* mapped) override
		{
			settle();
			if (mapped == nullptr)
			{
				return E_INVALIDARG;
			}
			*mapped = {};
			if (auto* texture = dynamic_cast<GLTexture2D*>(resource))
			{
				++Counts()->TextureMap;
				// Only staging textures can be mapped, and only their top level.
				if (!texture->isStaging() || (subresource != 0))
				{
					return E_INVALIDARG;
				}
				// With this setting on, read maps of staging textures report a removed device,
				// while write maps still go on.
				if (Config().readMapsFail && ((mapType == D3D11_MAP_READ) || (mapType == D3D11_MAP_READ_WRITE)))
				{
					return DXGI_ERROR_DEVICE_REMOVED;
				}
				// The argument says whether waiting is allowed: with D3D11_MAP_FLAG_DO_NOT_WAIT it
				// is false, and a texture still in use is reported to the caller, who can try
				// again later.
				if (not texture->finishUse((mapFlags & D3D11_MAP_FLAG_DO_NOT_WAIT) == 0))
				{
					return DXGI_ERROR_WAS_STILL_DRAWING;
				}
				mapped->pData = texture->m_cpu.data();
				mapped->RowPitch = texture->rowPitch();
				mapped->DepthPitch = static_cast<UINT>(texture->m_cpu.size());
				return S_OK;
			}
			auto* buffer = dynamic_cast<GLBuffer*>(resource);
			if (buffer == nullptr)
			{
				return E_INVALIDARG;
			}
			if (buffer->m_desc.Usage == D3D11_USAGE_STAGING)
			{
				// No wait is needed: copyBuffer() fills this memory with calls that finish before
				// they return.
				mapped->pData = buffer->m_cpu.data();
			}
			else
			{
				if ((buffer->m_desc.Usage != D3D11_USAGE_DYNAMIC)
					|| ((mapType != D3D11_MAP_WRITE_DISCARD) && (mapType != D3D11_MAP_WRITE_NO_OVERWRITE)))
				{
					return E_INVALIDARG;
				}
				if (buffer->m_name == 0)
				{
					return E_OUTOFMEMORY;
				}
				// Discard lets the driver drop the old contents instead of waiting for draws that
				// use them. No-overwrite skips synchronization altogether, so the caller must not
				// write to parts that earlier draws still read.
				const GLbitfield access = (GL_MAP_WRITE_BIT
					| ((mapType == D3D11_MAP_WRITE_DISCARD) ? GL_MAP_INVALIDATE_BUFFER_BIT : GL_MAP_UNSYNCHRONIZED_BIT));
				mapped->pData = glMapNamedBufferRange(buffer->m_name, 0, buffer->m_desc.ByteWidth, access);
				if (mapped->pData == nullptr)
				{
					return E_OUTOFMEMORY;
				}
			}
			mapped->RowPitch = buffer->m_desc.ByteWidth;
			mapped->DepthPitch = buffer->m_desc.ByteWidth;
			return S_OK;
		}

		// Staging memory needs no work here, as the caller wrote straight into it; only a buffer
		// with an OpenGL name has a mapping to end. The data of a dynamic buffer may be used by
		// draws only after this call.
		void Unmap(ID3D11Resource* resource, UINT) override
		{
			if (dynamic_cast<GLTexture2D*>(resource))
			{
				++Counts()->TextureUnmap;
			}
			else if (auto* buffer = dynamic_cast<GLBuffer*>(resource); buffer && buffer->m_name)
			{
				glUnmapNamedBuffer(buffer->m_name);
			}
		}

		// The data begins at the box's first byte or pixel, not at the start of the resource, so
		// it is passed on without skipping anything.
		void UpdateSubresource(ID3D11Resource* destination, const UINT subresource, const D3D11_BOX* box,
			const void* data, const UINT rowPitch, UINT) override
		{
			settle();
			if (data == nullptr)
			{
				return;
			}
			if (auto* buffer = dynamic_cast<GLBuffer*>(destination))
			{
				const UINT begin = (box ? box->left : 0);
				const UINT end = std::min((box ? box->right : buffer->m_desc.ByteWidth), buffer->m_desc.ByteWidth);
				if (begin >= end)
				{
					return;
				}
				// A buffer with neither a name nor staging memory was left empty, and the update
				// is dropped.
				if (buffer->m_name)
				{
					glNamedBufferSubData(buffer->m_name, begin, (end - begin), data);
				}
				else if (buffer->isStaging())
				{
					std::memcpy(buffer->m_cpu.data() + begin, data, (end - begin));
				}
			}
			else if (auto* texture = dynamic_cast<GLTexture2D*>(destination); texture && !texture->isStaging() && !texture->isMultisampled()
				&& texture->hasStorage() && (subresource < texture->m_desc.MipLevels))
			{
				// Each level halves the size but never goes below 1: a 256 x 64 texture has a
				// level 7 of 2 x 1, because 64 >> 7 is 0.
				const UINT levelWidth = std::max(1u, (texture->m_desc.Width >> subresource));
				const UINT levelHeight = std::max(1u, (texture->m_desc.Height >> subresource));
				const D3D11_BOX whole{ 0, 0, 0, levelWidth, levelHeight, 1 };
				const D3D11_BOX& b = (box ? *box : whole);
				if ((b.right > levelWidth) || (b.bottom > levelHeight) || (b.left >= b.right) || (b.top >= b.bottom))
				{
					return;
				}
				const GLFormat gl = ToGLFormat(texture->m_desc.Format);
				// OpenGL counts the row length in pixels, so a pitch of 1024 bytes with 4-byte
				// pixels becomes 256. The pitch has to be a whole number of pixels.
				glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(rowPitch / FormatPixelSize(texture->m_desc.Format)));
				glTextureSubImage2D(texture->m_name, static_cast<GLint>(subresource), static_cast<GLint>(b.left), static_cast<GLint>(b.top),
					static_cast<GLsizei>(b.right - b.left), static_cast<GLsizei>(b.bottom - b.top), gl.format, gl.type, data);
				// Unpack settings belong to the whole OpenGL context, so a value left here would
				// skew the rows of later uploads.
				glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
			}
		}

		// Works only on textures created with the generate-mips flag and more than one level;
		// other views are ignored.
		void GenerateMips(ID3D11ShaderResourceView* view) override
		{
			settle();
			auto* srv = dynamic_cast<GLShaderResourceView*>(view);
			if (srv && srv->m_texture && srv->m_texture->hasStorage() && (srv->m_texture->m_desc.MiscFlags & D3D11_RESOURCE_MISC_GENERATE_MIPS)
				&& (srv->m_texture->m_desc.MipLevels > 1))
			{
				glGenerateTextureMipmap(srv->m_texture->m_name);
			}
		}

		void Flush() override
		{
			// A pending resolve is issued first, so that the flush sends it along.
			settle();
			glFlush();
		}

	private:
		std::shared_ptr<GLWaitingObjects> m_waiting;
		GLuint m_pipeline = 0;
		// Bound for draws without an input layout: OpenGL's core profile refuses to draw with no
		// vertex array bound, even if the shader reads no attributes.
		GLuint m_emptyVertexArray = 0;

		/// A resolve into a swap chain's buffer not carried out yet (see ResolveSubresource).
		ComPtr<GLTexture2D> m_deferredSource;
		// Set and emptied together with m_deferredSource, which alone is tested to tell whether a
		// resolve is pending.
		ComPtr<GLTexture2D> m_deferredTarget;

		// The bound objects are held by reference, because a draw may read them long after the
		// caller has released its own.
		ComPtr<GLRenderTargetView> m_renderTarget;
		ComPtr<GLDepthStencilView> m_depthTarget;
		ComPtr<GLBlendState> m_blend;
		FLOAT m_blendFactor[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
		ComPtr<GLDepthStencilState> m_depth;
		ComPtr<GLRasterizerState> m_rasterizer;
		ComPtr<GLInputLayout> m_inputLayout;
		VertexBufferBinding m_vertexBuffers[16];
		ComPtr<GLBuffer> m_indexBuffer;
		DXGI_FORMAT m_indexFormat = DXGI_FORMAT_R16_UINT;
		UINT m_indexOffset = 0;
		D3D11_PRIMITIVE_TOPOLOGY m_topology = D3D11_PRIMITIVE_TOPOLOGY_UNDEFINED;
		// Draws do not read the two shaders; they are held so that they outlive their place in the
		// pipeline.
		ComPtr<GLVertexShader> m_vertexShader;
		ComPtr<GLPixelShader> m_pixelShader;

		// One flag for each group of state in apply(). All start raised, so the first draw sets
		// everything and relies on no OpenGL defaults.
		bool m_dirtyTargets = true;
		bool m_dirtyBlend = true;
		bool m_dirtyRasterizer = true;
		bool m_dirtyDepth = true;
		bool m_dirtyInput = true;

		/// Whether the target and the buffers bound for the draw hold what they should: a draw with one
		/// that a failure left empty draws nothing (rather than into the window, or from no memory).
		[[nodiscard]] bool inputsAndTargetMade() const noexcept
		{
			if (m_renderTarget && (m_renderTarget->m_framebuffer == 0))
			{
				return false;
			}
			// Without a layout no vertex buffer is read, so none has to be checked.
			if (not m_inputLayout)
			{
				return true;
			}
			for (const auto& attribute : m_inputLayout->m_attributes)
			{
				// The slot is used as an index without a check, so layouts must keep their slots
				// below 16. An empty slot does not stop the draw; only a buffer that is bound but
				// has no name does.
				const auto& binding = m_vertexBuffers[attribute.slot];
				if (binding.buffer && (binding.buffer->m_name == 0))
				{
					return false;
				}
			}
			return (m_inputLayout->m_vertexArray != 0);
		}

		// Brings OpenGL in line with the stored state before a draw. Each flag is lowered as its
		// group is handed over, so repeated draws with unchanged state skip the groups.
		void apply()
		{
			// Must stay ahead of the flag checks: a resolve carried out here turns off the scissor
			// test and raises the blend and rasterizer flags, which the code below then restores.
			settle();
			if (m_dirtyTargets)
			{
				m_dirtyTargets = false;
				const GLuint depthName = (m_depthTarget ? m_depthTarget->m_texture->m_name : 0);
				if (m_renderTarget)
				{
					// The depth texture is attached to the render target's own framebuffer. The
					// name attached last is remembered there, so switching between targets that
					// keep their depth texture costs no new attachment; 0 detaches it.
					if (m_renderTarget->m_attachedDepth != depthName)
					{
						glNamedFramebufferTexture(m_renderTarget->m_framebuffer, GL_DEPTH_ATTACHMENT, depthName, 0);
						m_renderTarget->m_attachedDepth = depthName;
					}
					glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_renderTarget->m_framebuffer);
				}
				else
				{
					// With no colour target the depth view's own framebuffer is used, and with
					// neither the draw goes to framebuffer 0, the window.
					glBindFramebuffer(GL_DRAW_FRAMEBUFFER, (m_depthTarget ? m_depthTarget->m_framebuffer : 0));
				}
			}
			if (m_dirtyBlend)
			{
				m_dirtyBlend = false;
				const D3D11_BLEND_DESC desc = (m_blend ? m_blend->m_desc : D3D11_BLEND_DESC{});
				const auto& t = desc.RenderTarget[0];
				if (t.BlendEnable) { glEnable(GL_BLEND); } else { glDisable(GL_BLEND); }
				if (desc.AlphaToCoverageEnable) { glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); } else { glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE); }
				glBlendFuncSeparate(ToGLBlend(t.SrcBlend), ToGLBlend(t.DestBlend), ToGLBlend(t.SrcBlendAlpha), ToGLBlend(t.DestBlendAlpha));
				glBlendEquationSeparate(ToGLBlendOp(t.BlendOp), ToGLBlendOp(t.BlendOpAlpha));
				// The mask bits are 1 red, 2 green, 4 blue and 8 alpha, so a mask of 7 writes
				// colour and keeps the target's alpha.
				glColorMask(((t.RenderTargetWriteMask & 1) != 0), ((t.RenderTargetWriteMask & 2) != 0),
					((t.RenderTargetWriteMask & 4) != 0), ((t.RenderTargetWriteMask & 8) != 0));
				glBlendColor(m_blendFactor[0], m_blendFactor[1], m_blendFactor[2], m_blendFactor[3]);
			}
			if (m_dirtyRasterizer)
			{
				m_dirtyRasterizer = false;
				const D3D11_RASTERIZER_DESC desc = (m_rasterizer ? m_rasterizer->m_desc : D3D11_RASTERIZER_DESC{});
				glPolygonMode(GL_FRONT_AND_BACK, ((desc.FillMode == D3D11_FILL_WIREFRAME) ? GL_LINE : GL_FILL));
				if (desc.CullMode == D3D11_CULL_NONE)
				{
					glDisable(GL_CULL_FACE);
				}
				else
				{
					glEnable(GL_CULL_FACE);
					glCullFace((desc.CullMode == D3D11_CULL_FRONT) ? GL_FRONT : GL_BACK);
				}
				glFrontFace(desc.FrontCounterClockwise ? GL_CCW : GL_CW);
				if (desc.ScissorEnable) { glEnable(GL_SCISSOR_TEST); } else { glDisable(GL_SCISSOR_TEST); }
				// The meaning is reversed: OpenGL's depth clamp replaces clipping at the near and
				// far planes, so it is on exactly when depth clipping is off.
				if (desc.DepthClipEnable) { glDisable(GL_DEPTH_CLAMP); } else { glEnable(GL_DEPTH_CLAMP); }
				if (desc.AntialiasedLineEnable) { glEnable(GL_LINE_SMOOTH); } else { glDisable(GL_LINE_SMOOTH); }
				if ((desc.DepthBias != 0) || (desc.SlopeScaledDepthBias != 0.0f))
				{
					glEnable(GL_POLYGON_OFFSET_FILL);
					// The line variant covers polygons drawn as wireframe, so the bias holds in
					// both fill modes.
					glEnable(GL_POLYGON_OFFSET_LINE);
					// OpenGL takes the slope factor first and the constant bias second.
					glPolygonOffset(desc.SlopeScaledDepthBias, static_cast<GLfloat>(desc.DepthBias));
				}
				else
				{
					glDisable(GL_POLYGON_OFFSET_FILL);
					glDisable(GL_POLYGON_OFFSET_LINE);
				}
			}
			if (m_dirtyDepth)
			{
				m_dirtyDepth = false;
				const D3D11_DEPTH_STENCIL_DESC desc = (m_depth ? m_depth->m_desc : D3D11_DEPTH_STENCIL_DESC{});
				if (desc.DepthEnable) { glEnable(GL_DEPTH_TEST); } else { glDisable(GL_DEPTH_TEST); }
				glDepthMask((desc.DepthWriteMask == D3D11_DEPTH_WRITE_MASK_ALL) ? GL_TRUE : GL_FALSE);
				glDepthFunc(ToGLCompare(desc.DepthFunc));
				// Stencil is not supported by this context, so the test is kept off whatever the
				// description asks for.
				glDisable(GL_STENCIL_TEST);
			}
			if (m_dirtyInput)
			{
				m_dirtyInput = false;
				const GLuint vao = (m_inputLayout ? m_inputLayout->m_vertexArray : m_emptyVertexArray);
				glBindVertexArray(vao);
				if (m_inputLayout)
				{
					for (const auto& attribute : m_inputLayout->m_attributes)
					{
						const auto& binding = m_vertexBuffers[attribute.slot];
						// Buffer bindings are stored in the vertex array, and each layout has its
						// own, so they are written again after a layout change. Attributes sharing
						// a slot just repeat the same binding. Slots the layout does not use are
						// not handed over.
						glVertexArrayVertexBuffer(vao, attribute.slot, (binding.buffer ? binding.buffer->m_name : 0),
							static_cast<GLintptr>(binding.offset), static_cast<GLsizei>(binding.stride));
					}
				}
				// The index buffer binding is part of the vertex array as well, so it too has to
				// follow every layout change.
				glVertexArrayElementBuffer(vao, (m_indexBuffer ? m_indexBuffer->m_name : 0));
			}
			// A program made current with glUseProgram takes precedence over a bound pipeline, so
			// it has to be cleared for the pipeline's shaders to run. Both calls are made on each
			// draw, without a flag.
			glUseProgram(0);
			glBindProgramPipeline(m_pipeline);
		}

		// Picks the transfer by where each side lives: a buffer with a name is in OpenGL, one
		// without is in CPU memory. Offsets and size are in bytes and are not checked here; the
		// callers have fitted them to both buffers. Reading back from OpenGL waits until the GPU
		// has finished with the data.
		void copyBuffer(GLBuffer* dst, const UINT dstOffset, GLBuffer* src, const UINT srcOffset, const UINT size)
		{
			if ((not dst->hasStorage()) || (not src->hasStorage()))
			{
				return;
			}
			if (dst->m_name && src->m_name)
			{
				glCopyNamedBufferSubData(src->m_name, dst->m_name, srcOffset, dstOffset, size);
			}
			else if (dst->m_name)
			{
				glNamedBufferSubData(dst->m_name, dstOffset, size, src->m_cpu.data() + srcOffset);
			}
			else if (src->m_name)
			{
				glGetNamedBufferSubData(src->m_name, srcOffset, size, dst->m_cpu.data() + dstOffset);
			}
			else
			{
				std::memcpy(dst->m_cpu.data() + dstOffset, src->m_cpu.data() + srcOffset, size);
			}
		}

		// Copies a box of level srcLevel of src to (x, y) of level dstLevel of dst; rows keep their
		// order, so row 0 stays the top row whichever side lives in CPU memory.
		void copyTexture(GLTexture2D* dst, const UINT dstLevel, const UINT x, const UINT y, GLTexture2D* src, const UINT srcLevel, const D3D11_BOX* box)
		{
			if ((not dst->hasStorage()) || (not src->hasStorage()))
			{
				return;
			}
			// Different formats are let through when their pixels have the same size, as the row
			// arithmetic below then holds for both sides.
			if ((dst->m_desc.Format != src->m_desc.Format) && (FormatPixelSize(dst->m_desc.Format) != FormatPixelSize(src->m_desc.Format)))
			{
				return;
			}
			const UINT srcWidth = std::max(1u, (src->m_desc.Width >> srcLevel));
			const UINT srcHeight = std::max(1u, (src->m_desc.Height >> srcLevel));
			const UINT dstWidth = std::max(1u, (dst->m_desc.Width >> dstLevel));
			const UINT dstHeight = std::max(1u, (dst->m_desc.Height >> dstLevel));
			D3D11_BOX b{ 0, 0, 0, srcWidth, srcHeight, 1 };
			if (box)
			{
				b = *box;
			}
			// A box that does not fit is refused whole, not cut. In a level 64 pixels wide, a box
			// from 16 to 48 fits at x = 32, where it ends at 64, but not at x = 33.
			if ((b.left >= b.right) || (b.top >= b.bottom) || (b.right > srcWidth) || (b.bottom > srcHeight)
				|| ((x + (b.right - b.left)) > dstWidth) || ((y + (b.bottom - b.top)) > dstHeight))
			{
				return;
			}
			const auto w = static_cast<GLsizei>(b.right - b.left);
			const auto h = static_cast<GLsizei>(b.bottom - b.top);
			const UINT pixelSize = FormatPixelSize(src->m_desc.Format);
			const GLFormat gl = ToGLFormat(src->m_desc.Format);

			if (!dst->isStaging() && !src->isStaging())
			{
				glCopyImageSubData(src->m_name, src->target(), static_cast<GLint>(srcLevel), static_cast<GLint>(b.left), static_cast<GLint>(b.top), 0,
					dst->m_name, dst->target(), static_cast<GLint>(dstLevel), static_cast<GLint>(x), static_cast<GLint>(y), 0, w, h, 1);
			}
			else if (!dst->isStaging())
			{
				// The CPU memory holds the whole image, so the row length and the two skips make
				// OpenGL start at the box's corner and step over the rest of each row.
				glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(src->m_desc.Width));
				glPixelStorei(GL_UNPACK_SKIP_PIXELS, static_cast<GLint>(b.left));
				glPixelStorei(GL_UNPACK_SKIP_ROWS, static_cast<GLint>(b.top));
				glTextureSubImage2D(dst->m_name, static_cast<GLint>(dstLevel), static_cast<GLint>(x), static_cast<GLint>(y), w, h,
					gl.format, gl.type, src->m_cpu.data());
				glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
				glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
				glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
				src->markInUse();
			}
			else if (!src->isStaging())
			{
				// OpenGL cannot read the pixels of a multisampled texture back directly; it has to
				// be resolved first.
				if (src->isMultisampled())
				{
					return;
				}
				// The box is read into a tightly packed buffer and then spread over the
				// destination's rows, which may be longer. A box 32 pixels wide with 4-byte pixels
				// gives rows of 128 bytes.
				const size_t rowBytes = (static_cast<size_t>(w) * pixelSize);
				std::vector<uint8> rows(rowBytes * static_cast<size_t>(h));
				glGetTextureSubImage(src->m_name, static_cast<GLint>(srcLevel), static_cast<GLint>(b.left), static_cast<GLint>(b.top), 0, w, h, 1,
					gl.format, gl.type, static_cast<GLsizei>(rows.size()), rows.data());
				dst->markInUse();
				for (GLsizei row = 0; row < h; ++row)
				{
					// Row and column become a byte position: with y = 2, row 1, a pitch of 1024, x
					// = 8 and 4-byte pixels the row goes to 3 * 1024 + 32 = 3104.
					std::memcpy(dst->m_cpu.data() + (static_cast<size_t>(y) + row) * dst->rowPitch() + static_cast<size_t>(x) * pixelSize,
						rows.data() + static_cast<size_t>(row) * rowBytes, rowBytes);
				}
			}
			else
			{
				const size_t rowBytes = (static_cast<size_t>(w) * pixelSize);
				for (GLsizei row = 0; row < h; ++row)
				{
					// Both sides are in CPU memory and may have different pitches, so each
					// computes its own row start and only the box's bytes are copied.
					std::memcpy(dst->m_cpu.data() + (static_cast<size_t>(y) + row) * dst->rowPitch() + static_cast<size_t>(x) * pixelSize,
						src->m_cpu.data() + (static_cast<size_t>(b.top) + row) * src->rowPitch() + static_cast<size_t>(b.left) * pixelSize, rowBytes);
				}
			}
		}
	};

	ComPtr<ID3D11DeviceContext> CreateGLContext(std::shared_ptr<GLWaitingObjects> waiting)
	{
		// The raw store adds no reference, so the pointer takes over the one the new object starts
		// with, as is usual in COM.
		ComPtr<ID3D11DeviceContext> context;
		*context.ReleaseAndGetAddressOf() = new GLImmediateContext{ std::move(waiting) };
		return context;
	}

	// To be called after OpenGL state was changed behind the context's back. A null pointer or
	// another kind of context fails the cast and is ignored.
	void InvalidateContextState(ID3D11DeviceContext* context)
	{
		if (auto* gl = dynamic_cast<GLImmediateContext*>(context))
		{
			gl->invalidate();
		}
	}

	// Lets the present fetch the multisampled source and resolve it itself. Null means nothing is
	// pending for this buffer, whose contents are then used as they are.
	ComPtr<GLTexture2D> TakeDeferredResolve(ID3D11DeviceContext* context, const GLTexture2D* buffer)
	{
		auto* gl = dynamic_cast<GLImmediateContext*>(context);
		return (gl ? gl->takeDeferredResolve(buffer) : nullptr);
	}

	// For code outside the context that is about to use a texture directly; it also makes the
	// objects that are still waiting.
	void SettleDeferredResolve(ID3D11DeviceContext* context)
	{
		if (auto* gl = dynamic_cast<GLImmediateContext*>(context))
		{
			gl->settle();
		}
	}
}
