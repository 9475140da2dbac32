/*
 * Turns pushes of states and draws into an ordered list of commands that carry indices into value
 * lists. A state push goes through apply, which updates only the current value and a dirty bit;
 * the command appears when flushStates runs, after the draw that was pending. While a state's bit
 * is clear, its current value equals the last one in its history, and the comparisons rely on
 * that. reset starts a frame by cutting each history to one entry and listing commands for it.
 * Resources named by id are held in tables until then, for the replay.
 */
#include "renderer2d/detail/Renderer2DCommandManager.hpp"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "renderer2d/detail/TextureID.hpp"

namespace qrv
{
	namespace
	{
		using Type = Renderer2DCommandType;

		[[nodiscard]] constexpr uint64 Bit(const Type type) noexcept
		{
			return (uint64{ 1 } << static_cast<uint32>(type));
		}

		// Works because the eight slots of a kind have consecutive values: VSSamplerState0 is 9,
		// so slot 2 is 11.
		[[nodiscard]] constexpr Type Offset(const Type type, const uint32 slot) noexcept
		{
			return static_cast<Type>(static_cast<uint32>(type) + slot);
		}

		// The history must not be empty. The value is copied out first, since clear destroys the
		// element that back refers to.
		template <class T>
		void KeepLast(Array<T>& history)
		{
			const T last = history.back();
			history.clear();
			history.push_back(last);
		}

		template <class T>
		void ResetTo(Array<T>& history, const T& value)
		{
			history.clear();
			history.push_back(value);
		}

		// Length of the image of the vector (1, 1), divided by root two; the translation takes no
		// part. A uniform scale of 2 gives x = y = 2, so sqrt(8) / 1.4142135, about 2.
		[[nodiscard]] float MaxScaling(const Mat3x2& m) noexcept
		{
			const float x = (m._11 + m._21);
			const float y = (m._12 + m._22);
			return (std::sqrt((x * x) + (y * y)) / 1.4142135f);
		}
	}

	Renderer2DCommandManager::Renderer2DCommandManager()
	{
		// Values gives these two arrays no initial value, so they are filled before anything reads
		// them.
		m_current.vsTextures.fill(NoneID);
		m_current.psTextures.fill(NoneID);

		// Each history gets a first entry here, because apply and KeepLast read back() and reset
		// reads front() without testing for an empty array.
		m_history.colorMul.push_back(m_current.colorMul);
		m_history.colorAdd.push_back(m_current.colorAdd);
		m_history.blend.push_back(m_current.blend);
		m_history.rasterizer.push_back(m_current.rasterizer);

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			m_history.vsSamplers[slot].push_back(m_current.vsSamplers[slot]);
			m_history.psSamplers[slot].push_back(m_current.psSamplers[slot]);
			m_history.vsTextures[slot].push_back(NoneID);
			m_history.psTextures[slot].push_back(NoneID);
		}

		m_history.scissor.push_back(m_current.scissor);
		m_history.viewport.push_back(m_current.viewport);
		m_history.sdf.push_back(m_current.sdf);
		m_history.internalPS.push_back(m_current.internalPS);
		m_history.renderTarget.push_back(m_current.renderTarget);
		m_history.vs.push_back(NoneID);
		m_history.ps.push_back(NoneID);
		m_history.transform.push_back(m_current.transform);

		reset();
	}

	// ---- The setter rule ---------------------------------------------------------------------------

	template <class T, class Equal>
	bool Renderer2DCommandManager::apply(const Type type, T& current, const Array<T>& history, const T& value, Equal equal)
	{
		// Returns true when the value differs from the last recorded one and so waits for the next
		// flush. Callers use the result to decide whether a resource has to be kept.
		const uint64 bit = Bit(type);

		if (m_dirty & bit)
		{
			current = value;

			// Setting a state back before a draw cancels the change: with white recorded, pushing
			// red and then white clears the bit, and no command results.
			if (equal(value, history.back()))
			{
				m_dirty &= ~bit;
				return false;
			}

			return true;
		}

		// With the bit clear, current equals history.back(), so comparing with current is enough.
		if (equal(value, current))
		{
			return false;
		}

		current = value;
		m_dirty |= bit;
		return true;
	}

	template <class T>
	bool Renderer2DCommandManager::apply(const Type type, T& current, const Array<T>& history, const T& value)
	{
		return apply(type, current, history, value, [](const T& a, const T& b) { return (a == b); });
	}

	void Renderer2DCommandManager::pushColorMul(const Float4& color)
	{
		apply(Type::ColorMul, m_current.colorMul, m_history.colorMul, color);
	}

	void Renderer2DCommandManager::pushColorAdd(const Float4& color)
	{
		apply(Type::ColorAdd, m_current.colorAdd, m_history.colorAdd, color);
	}

	void Renderer2DCommandManager::pushBlendState(const BlendState& state)
	{
		apply(Type::BlendState, m_current.blend, m_history.blend, state);
	}

	void Renderer2DCommandManager::pushRasterizerState(const RasterizerState& state)
	{
		apply(Type::RasterizerState, m_current.rasterizer, m_history.rasterizer, state);
	}

	// A slot of 8 or more is ignored; it would index past the arrays, and its type would name
	// another state.
	void Renderer2DCommandManager::pushVSSamplerState(const SamplerState& state, const uint32 slot)
	{
		if (slot < SlotCount)
		{
			apply(Offset(Type::VSSamplerState0, slot), m_current.vsSamplers[slot], m_history.vsSamplers[slot], state);
		}
	}

	void Renderer2DCommandManager::pushPSSamplerState(const SamplerState& state, const uint32 slot)
	{
		if (slot < SlotCount)
		{
			apply(Offset(Type::PSSamplerState0, slot), m_current.psSamplers[slot], m_history.psSamplers[slot], state);
		}
	}

	void Renderer2DCommandManager::pushScissorRect(const Rect& rect)
	{
		apply(Type::ScissorRect, m_current.scissor, m_history.scissor, rect);
	}

	void Renderer2DCommandManager::pushViewport(const Optional<Rect>& viewport)
	{
		apply(Type::Viewport, m_current.viewport, m_history.viewport, viewport);
	}

	void Renderer2DCommandManager::pushSDFParameters(const SDFParameters& parameters)
	{
		apply(Type::SDFParams, m_current.sdf, m_history.sdf, parameters);
	}

	void Renderer2DCommandManager::pushInternalPSConstants(const Float4& constants)
	{
		apply(Type::InternalPSConstants, m_current.internalPS, m_history.internalPS, constants);
	}

	void Renderer2DCommandManager::pushRenderTarget(const uint64 renderTargetID, std::shared_ptr<const Texture> target)
	{
		if (apply(Type::SetRT, m_current.renderTarget, m_history.renderTarget, renderTargetID) && target)
		{
			// try_emplace leaves an entry already held under this id as it is, so returning to a
			// target within a frame adds nothing.
			m_keptRenderTargets.try_emplace(renderTargetID, std::move(target));
		}
	}

	void Renderer2DCommandManager::pushEngineVS(const uint64 shaderID)
	{
		apply(Type::SetVS, m_current.vs, m_history.vs, shaderID);
	}

	void Renderer2DCommandManager::pushEnginePS(const uint64 shaderID)
	{
		apply(Type::SetPS, m_current.ps, m_history.ps, shaderID);
	}

	void Renderer2DCommandManager::pushCustomVS(const uint64 shaderID, std::shared_ptr<const void> handle)
	{
		if (apply(Type::SetVS, m_current.vs, m_history.vs, shaderID) && handle)
		{
			m_keptVertexShaders.try_emplace(shaderID, std::move(handle));
		}
	}

	void Renderer2DCommandManager::pushCustomPS(const uint64 shaderID, std::shared_ptr<const void> handle)
	{
		if (apply(Type::SetPS, m_current.ps, m_history.ps, shaderID) && handle)
		{
			m_keptPixelShaders.try_emplace(shaderID, std::move(handle));
		}
	}

	void Renderer2DCommandManager::pushVSTexture(const uint32 slot, const Texture& texture)
	{
		if (slot < SlotCount)
		{
			const uint64 id = detail::TextureID(texture);

			if (apply(Offset(Type::VSTexture0, slot), m_current.vsTextures[slot], m_history.vsTextures[slot], id))
			{
				// The table holds a Texture object for the id, which getTexture hands to the
				// replay. A texture bound many times in a frame has one entry.
				m_keptTextures.try_emplace(id, texture);
			}
		}
	}

	void Renderer2DCommandManager::pushPSTexture(const uint32 slot, const Texture& texture)
	{
		if (slot < SlotCount)
		{
			const uint64 id = detail::TextureID(texture);

			if (apply(Offset(Type::PSTexture0, slot), m_current.psTextures[slot], m_history.psTextures[slot], id))
			{
				m_keptTextures.try_emplace(id, texture);
			}
		}
	}

	void Renderer2DCommandManager::clearVSTexture(const uint32 slot)
	{
		if (slot < SlotCount)
		{
			// NoneID follows the same rule as an id, so clearing a slot last recorded as empty
			// leaves no command.
			apply(Offset(Type::VSTexture0, slot), m_current.vsTextures[slot], m_history.vsTextures[slot], NoneID);
		}
	}

	void Renderer2DCommandManager::clearPSTexture(const uint32 slot)
	{
		if (slot < SlotCount)
		{
			apply(Offset(Type::PSTexture0, slot), m_current.psTextures[slot], m_history.psTextures[slot], NoneID);
		}
	}

	// ---- Transforms --------------------------------------------------------------------------------

	void Renderer2DCommandManager::setTransform(const Mat3x2& local, const Mat3x2& camera, const bool unchanged)
	{
		const uint64 bit = Bit(Type::Transform);
		// Only this product is recorded; the two factors are stored so that either can be replaced
		// alone later.
		const Mat3x2 combined = (local * camera);

		// A change is already waiting, so the product is compared with the last recorded one:
		// moving the local transform away and back before a draw clears the bit. The `unchanged`
		// flag counts only when nothing is waiting.
		if (m_dirty & bit)
		{
			m_localTransform = local;
			m_cameraTransform = camera;
			m_current.transform = combined;
			m_maxScaling = MaxScaling(combined);

			if (combined == m_history.transform.back())
			{
				m_dirty &= ~bit;
			}

			return;
		}

		if (unchanged)
		{
			return;
		}

		m_localTransform = local;
		m_cameraTransform = camera;
		m_current.transform = combined;
		m_maxScaling = MaxScaling(combined);
		m_dirty |= bit;
	}

	void Renderer2DCommandManager::pushLocalTransform(const Mat3x2& local)
	{
		setTransform(local, m_cameraTransform, (local == m_localTransform));
	}

	void Renderer2DCommandManager::pushCameraTransform(const Mat3x2& camera)
	{
		setTransform(m_localTransform, camera, (camera == m_cameraTransform));
	}

	// ---- Recording ---------------------------------------------------------------------------------

	void Renderer2DCommandManager::pushDrawNull(const uint32 vertexCount)
	{
		// Anything waiting must come out before this draw to keep the order. Null draws are not
		// merged: each has its own command and vertex count.
		if (m_dirty || m_pendingIndexCount)
		{
			flushStates();
		}

		m_commands.push_back({ Type::DrawNull, static_cast<uint32>(m_nullDraws.size()) });
		m_nullDraws.push_back(vertexCount);
		m_dirty |= Bit(Type::DrawNull);
	}

	void Renderer2DCommandManager::pushUpdateBuffers(const uint32 batchIndex)
	{
		// Draws made so far belong to the batch before, so they are written out ahead of the
		// switch.
		flushStates();
		m_commands.push_back({ Type::UpdateBuffers, batchIndex });
	}

	void Renderer2DCommandManager::pushConstantBuffer(const ShaderStage stage, const uint32 slot, std::shared_ptr<const void> buffer, const float* data, const uint32 vectorCount)
	{
		// This also writes out a constant buffer still waiting, so at most one is pending and
		// flushStates can simply take the last entry of the list.
		flushStates();

		// Offsets count Float4 elements, not floats: buffers of 3 and 2 vectors start at 0 and 3.
		const uint32 offset = static_cast<uint32>(m_constantBufferData.size());

		for (uint32 i = 0; i < vectorCount; ++i)
		{
			// The values are copied, so later changes to the caller's array have no effect. It
			// must hold vectorCount * 4 floats.
			m_constantBufferData.push_back(Float4{ data[i * 4 + 0], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3] });
		}

		m_constantBuffers.push_back(ConstantBufferCommand{ stage, slot, offset, vectorCount, std::move(buffer) });
		m_dirty |= Bit(Type::SetConstBuffer);
	}

	template <class T>
	void Renderer2DCommandManager::write(const Type type, Array<T>& history, const T& value)
	{
		if (m_dirty & Bit(type))
		{
			// The index is taken before the push, so it names the new entry: with one value in the
			// history, the command carries 1.
			m_commands.push_back({ type, static_cast<uint32>(history.size()) });
			history.push_back(value);
		}
	}

	void Renderer2DCommandManager::flushStates()
	{
		// The pending indices were added under the states recorded earlier, so their Draw goes
		// ahead of the new states. Two draws of 6 indices, a colour change and a third draw give
		// one Draw for 12, then ColorMul, with the third draw pending.
		if (m_pendingIndexCount)
		{
			m_commands.push_back({ Type::Draw, static_cast<uint32>(m_draws.size()) });
			m_draws.push_back(m_pendingIndexCount);
			m_pendingIndexCount = 0;
		}

		write(Type::ColorMul, m_history.colorMul, m_current.colorMul);
		write(Type::ColorAdd, m_history.colorAdd, m_current.colorAdd);
		write(Type::BlendState, m_history.blend, m_current.blend);
		write(Type::RasterizerState, m_history.rasterizer, m_current.rasterizer);

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			write(Offset(Type::VSSamplerState0, slot), m_history.vsSamplers[slot], m_current.vsSamplers[slot]);
		}

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			write(Offset(Type::PSSamplerState0, slot), m_history.psSamplers[slot], m_current.psSamplers[slot]);
		}

		write(Type::ScissorRect, m_history.scissor, m_current.scissor);
		write(Type::Viewport, m_history.viewport, m_current.viewport);
		write(Type::SDFParams, m_history.sdf, m_current.sdf);
		write(Type::InternalPSConstants, m_history.internalPS, m_current.internalPS);
		write(Type::SetRT, m_history.renderTarget, m_current.renderTarget);
		write(Type::SetVS, m_history.vs, m_current.vs);
		write(Type::SetPS, m_history.ps, m_current.ps);
		write(Type::Transform, m_history.transform, m_current.transform);

		if (m_dirty & Bit(Type::SetConstBuffer))
		{
			m_commands.push_back({ Type::SetConstBuffer, static_cast<uint32>(m_constantBuffers.size() - 1) });
		}

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			write(Offset(Type::VSTexture0, slot), m_history.vsTextures[slot], m_current.vsTextures[slot]);
		}

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			write(Offset(Type::PSTexture0, slot), m_history.psTextures[slot], m_current.psTextures[slot]);
		}

		// write only tests the bits, so they are cleared together here. From this point the
		// current values and the histories agree again.
		m_dirty = 0;
	}

	uint32 Renderer2DCommandManager::getDrawnVertexCount() const noexcept
	{
		// Summed in 64 bits and capped, so a huge total cannot wrap round to a small one. Indices
		// still pending are not included until a flush.
		uint64 count = 0;

		for (const uint32 n : m_draws) { count += n; }
		for (const uint32 n : m_nullDraws) { count += n; }

		return static_cast<uint32>(std::min<uint64>(count, UINT32_MAX));
	}

	// A state change still dirty here is dropped, since the current values are reloaded from the
	// histories at the end; flushStates has to come first if the change is to carry over.
	void Renderer2DCommandManager::reset()
	{
		m_commands.clear();
		m_draws.clear();
		m_nullDraws.clear();
		m_dirty = 0;

		KeepLast(m_history.colorMul);
		KeepLast(m_history.colorAdd);
		KeepLast(m_history.blend);
		KeepLast(m_history.rasterizer);

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			KeepLast(m_history.vsSamplers[slot]);
			KeepLast(m_history.psSamplers[slot]);
			// Textures and shaders do not carry over: their tables are emptied below, so an old id
			// would name something no longer held.
			ResetTo(m_history.vsTextures[slot], NoneID);
			ResetTo(m_history.psTextures[slot], NoneID);
		}

		KeepLast(m_history.scissor);
		KeepLast(m_history.viewport);
		KeepLast(m_history.sdf);
		KeepLast(m_history.internalPS);
		KeepLast(m_history.renderTarget);
		ResetTo(m_history.vs, NoneID);
		ResetTo(m_history.ps, NoneID);
		KeepLast(m_history.transform);

		m_constantBufferData.clear();
		m_constantBuffers.clear();
		m_keptVertexShaders.clear();
		m_keptPixelShaders.clear();

		// The render target carries over into the next frame, and with it the target itself.
		{
			std::shared_ptr<const Texture> kept;

			if (const auto it = m_keptRenderTargets.find(m_history.renderTarget.back()); it != m_keptRenderTargets.end())
			{
				// Held across the clear, which could otherwise release the target's last owner.
				kept = it->second;
			}

			m_keptRenderTargets.clear();

			if (kept)
			{
				m_keptRenderTargets.emplace(m_history.renderTarget.back(), std::move(kept));
			}
		}
		m_keptTextures.clear();

		// The state commands that follow carry index 0, now the only entry of each history. With
		// these two the list starts at 46 commands.
		m_commands.push_back({ Type::SetBuffers, 0 });
		m_commands.push_back({ Type::UpdateBuffers, 0 });

		for (const Type type : { Type::ColorMul, Type::ColorAdd, Type::BlendState, Type::RasterizerState })
		{
			m_commands.push_back({ type, 0 });
		}

		// Slots 8 to 15 run on into the pixel stage's types, so one loop covers both stages.
		for (uint32 slot = 0; slot < (SlotCount * 2); ++slot)
		{
			m_commands.push_back({ Offset(Type::VSSamplerState0, slot), 0 });
		}

		for (const Type type : { Type::ScissorRect, Type::Viewport, Type::SDFParams, Type::InternalPSConstants,
			Type::SetRT, Type::SetVS, Type::SetPS, Type::Transform })
		{
			m_commands.push_back({ type, 0 });
		}

		for (uint32 slot = 0; slot < (SlotCount * 2); ++slot)
		{
			m_commands.push_back({ Offset(Type::VSTexture0, slot), 0 });
		}

		m_current.colorMul = m_history.colorMul.front();
		m_current.colorAdd = m_history.colorAdd.front();
		m_current.blend = m_history.blend.front();
		m_current.rasterizer = m_history.rasterizer.front();

		for (uint32 slot = 0; slot < SlotCount; ++slot)
		{
			m_current.vsSamplers[slot] = m_history.vsSamplers[slot].front();
			m_current.psSamplers[slot] = m_history.psSamplers[slot].front();
		}

		m_current.scissor = m_history.scissor.front();
		m_current.viewport = m_history.viewport.front();
		m_current.sdf = m_history.sdf.front();
		m_current.internalPS = m_history.internalPS.front();
		m_current.renderTarget = m_history.renderTarget.front();
		m_current.vs = NoneID;
		m_current.ps = NoneID;
		m_current.transform = m_history.transform.front();
		m_current.vsTextures.fill(NoneID);
		m_current.psTextures.fill(NoneID);
	}

	// Also null for an id pushed only without a target, as the scene buffer's NoneID is by
	// default.
	const Texture* Renderer2DCommandManager::getRenderTargetTexture(const uint64 renderTargetID) const
	{
		const auto it = m_keptRenderTargets.find(renderTargetID);
		return (it == m_keptRenderTargets.end()) ? nullptr : it->second.get();
	}

	// The pointer leads into the table and owns nothing, so it must not be used after a reset.
	const Texture* Renderer2DCommandManager::getTexture(const uint64 textureID) const
	{
		const auto it = m_keptTextures.find(textureID);
		return (it == m_keptTextures.end()) ? nullptr : &it->second;
	}
}
