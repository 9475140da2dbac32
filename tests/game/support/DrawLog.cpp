// The draw log joins two records in drawing order: the sprite calls the game reports through
// GameHooks, and the filled rectangles a recording 2D renderer receives. Before each sprite call
// (and each read) the renderer's calls so far are drained: rectangles join the log, everything
// else (the sprites' own textured quads, state changes) is dropped.
#include "GameSeams.hpp"
#include "core/Sprite.hpp"
#include "fakes/RecordingRenderer2D.hpp"

namespace taldrin::test
{
	struct DrawLog::Impl
	{
		qrv::fakes::ScopedRenderer2D renderer;

		std::vector<DrawEntry> log;

		bool recording = true;

		void drain()
		{
			auto& calls = renderer.renderer.calls;
			for (const auto& call : calls)
			{
				if (recording && (call.op == "addRect"))
				{
					DrawEntry entry;
					entry.kind = DrawEntry::Kind::Rect;
					entry.rect = qrv::RectF{ call.args[0], call.args[1], (call.args[2] - call.args[0]), (call.args[3] - call.args[1]) };
					const qrv::Float4& c = call.colors[0];
					entry.color = qrv::ColorF{ c.x, c.y, c.z, c.w };
					log.push_back(std::move(entry));
				}
			}
			calls.clear();
		}
	};

	DrawLog::DrawLog()
		: m_impl{ std::make_unique<Impl>() }
	{
		GameHooks::SetSpriteObserver([impl = m_impl.get()](const GameHooks::SpriteDraw& draw)
			{
				impl->drain();
				if (not impl->recording)
				{
					return;
				}
				DrawEntry entry;
				entry.kind = (draw.centred ? DrawEntry::Kind::SpriteAt : DrawEntry::Kind::Sprite);
				entry.cell = draw.cell;
				entry.pos = draw.pos;
				entry.mirrored = draw.mirrored;
				entry.sheet = currentSpriteSheet();
				impl->log.push_back(std::move(entry));
			});
	}

	DrawLog::~DrawLog()
	{
		GameHooks::SetSpriteObserver({});
	}

	std::vector<DrawEntry> DrawLog::entries() const
	{
		m_impl->drain();
		return m_impl->log;
	}

	std::vector<DrawEntry> DrawLog::sprites() const
	{
		std::vector<DrawEntry> result;
		for (const DrawEntry& entry : entries())
		{
			if (entry.isSprite())
			{
				result.push_back(entry);
			}
		}
		return result;
	}

	std::vector<DrawEntry> DrawLog::rects() const
	{
		std::vector<DrawEntry> result;
		for (const DrawEntry& entry : entries())
		{
			if (not entry.isSprite())
			{
				result.push_back(entry);
			}
		}
		return result;
	}

	size_t DrawLog::countCell(const qrv::int32 cell) const
	{
		size_t count = 0;
		for (const DrawEntry& entry : entries())
		{
			count += (entry.isSprite() && (entry.cell == cell)) ? 1 : 0;
		}
		return count;
	}

	void DrawLog::clear()
	{
		m_impl->drain();
		m_impl->log.clear();
	}

	void DrawLog::setRecording(const bool recording)
	{
		m_impl->drain();
		m_impl->recording = recording;
	}
}
