/*
 * Gathers printed lines and positioned texts under one mutex, then draws them over the scene. The
 * write calls extend the last line or open new ones, while put queues a text for the next draw
 * only. Each draw lays the lines out, lets trim drop the oldest that no longer fit, and empties
 * the put queue. There is always at least one line, possibly empty, because writing appends to the
 * last one. Nothing is shown until init or setFont has made the font record.
 */
#include "font/detail/CPrint.hpp"
#include "core/scene/Scene.hpp"
#include "font/detail/IMorvaneFont.hpp"
#include "geometry/Mat3x2.hpp"
#include "graphics/detail/IMorvaneShader.hpp"
#include "graphics/ShaderDesc.hpp"
#include "renderer2d/ScopedState2D.hpp"
#include "renderer2d/detail/IMorvaneRenderer2D.hpp"

namespace qrv
{
	struct CPrint::FontRecord
	{
		Font font;

		/// The fallback for emoji; empty when no emoji font is available.
		Font emojiFont;

		/// White glyphs with a black shadow from the MSDF atlas; empty on a back end without shaders.
		PixelShader printShader;
	};

	namespace
	{
		constexpr FontMethod PrintFontMethod = FontMethod::MSDF;

		constexpr ColorF Black{ 0.0, 0.0, 0.0, 1.0 };

		constexpr ColorF White{ 1.0, 1.0, 1.0, 1.0 };

		// Places the text so that the chosen point of it lands on pos: 0 is the centre, 1 to 8 go
		// clockwise from the top left corner to the middle of the left side. Any other anchor
		// draws nothing and gives an empty rectangle.
		RectF DrawAnchored(const DrawableText& text, const int32 anchor, const Vec2& pos, const TextStyle& style, const ColorF& color)
		{
			const double size = text.font.fontSize();
			switch (anchor)
			{
			case 0: return text.drawAt(style, size, pos, color);
			case 1: return text.draw(style, size, Arg::topLeft = pos, color);
			case 2: return text.draw(style, size, Arg::topCenter = pos, color);
			case 3: return text.draw(style, size, Arg::topRight = pos, color);
			case 4: return text.draw(style, size, Arg::rightCenter = pos, color);
			case 5: return text.draw(style, size, Arg::bottomRight = pos, color);
			case 6: return text.draw(style, size, Arg::bottomCenter = pos, color);
			case 7: return text.draw(style, size, Arg::bottomLeft = pos, color);
			case 8: return text.draw(style, size, Arg::leftCenter = pos, color);
			default: return RectF{ 0, 0, 0, 0 };
			}
		}
	}

	CPrint::CPrint() = default;

	// Defined here, where FontRecord is complete, because the unique_ptr member has to delete it.
	CPrint::~CPrint() = default;

	void CPrint::init()
	{
		m_record = std::make_unique<FontRecord>();
		m_record->font = Font{ PrintFontMethod, 18, Typeface::CJK_Regular_JP, FontStyle::Default };
		m_record->font.setBufferThickness(2);
		if (Font::IsAvailable(Typeface::MonochromeEmoji))
		{
			m_record->emojiFont = Font{ PrintFontMethod, 18, Typeface::MonochromeEmoji, FontStyle::Default };
			m_record->font.addFallback(m_record->emojiFont);
		}
		// A shader back end that builds nothing (the headless one) draws nothing either.
		if (not MORVANE_ENGINE(Shader)->getEnginePS(EngineShader::PS::Copy).isEmpty())
		{
			const ShaderSourceSet set = HLSL{ U"/engine/shader/d3d11/msdfprint.ps" }
				| GLSL{ U"/engine/shader/glsl/msdfprint.frag", { { U"PSConstants2D", 0 } } };
			m_record->printShader = set.createPS();
		}
	}

	// The first piece continues the open line and each further piece starts its own: writing
	// "b\nc" after "a" leaves "ab" and "c".
	void CPrint::write(const String& text)
	{
		const Array<String> pieces = text.split(U'\n');
		if (pieces.empty())
		{
			return;
		}
		std::lock_guard lock{ m_mutex };
		m_lines.back() += pieces.front();
		m_lines.insert(m_lines.end(), pieces.begin() + 1, pieces.end());
	}

	// Repeats the steps of write under a single lock, so that no other thread's text can slip in
	// before the line is closed.
	void CPrint::writeln(const String& text)
	{
		const Array<String> pieces = text.split(U'\n');
		std::lock_guard lock{ m_mutex };
		if (not pieces.empty())
		{
			m_lines.back() += pieces.front();
			m_lines.insert(m_lines.end(), pieces.begin() + 1, pieces.end());
		}
		m_lines.emplace_back();
	}

	// The position is transformed now, not in draw, since the local and camera transforms may have
	// changed by then.
	void CPrint::put(String&& text, const Vec2& pos, const int32 anchor)
	{
		std::lock_guard lock{ m_mutex };
		Mat3x2 m = Mat3x2::Identity();
		// Without a running engine the matrix stays the identity and the position is stored as
		// given.
		if (EngineInstance::IsActive())
		{
			if (const IMorvaneRenderer2D* renderer = MORVANE_ENGINE(Renderer2D))
			{
				m = renderer->getLocalTransform() * renderer->getCameraTransform();
			}
		}
		// A row vector times the matrix: with scale 2 and translation (10, 0), the point (5, 5)
		// becomes (20, 10). Only the position is transformed, not the text size.
		const Vec2 transformed{ pos.x * m._11 + pos.y * m._21 + m._31, pos.x * m._12 + pos.y * m._22 + m._32 };
		m_putTexts.push_back(PutTextItem{ std::move(text), transformed, anchor });
	}

	// Texts queued by put are left alone; they go with the next draw.
	void CPrint::clear()
	{
		std::lock_guard lock{ m_mutex };
		// One empty line, not none, since write appends to the last line.
		m_lines = Array<String>{ String{} };
		m_texts.clear();
		m_rowCounts.clear();
		m_overflow = false;
	}

	// Only the font is replaced: a print shader made by init stays in use, and the emoji fallback
	// is not added to the new font.
	void CPrint::setFont(const Font& font)
	{
		{
			// This lock must end before clear is called, because clear takes the same
			// non-recursive mutex.
			std::lock_guard lock{ m_mutex };
			if (not m_record)
			{
				m_record = std::make_unique<FontRecord>();
			}
			m_record->font = font;
		}
		clear();
	}

	const Font& CPrint::getFont() const
	{
		static const Font nullFont;
		return m_record ? m_record->font : nullFont;
	}

	void CPrint::setEditingText(const String& text)
	{
		m_editingText = text;
	}

	// For a scene 600 high and a font 25 high: 580 / 25 = 23, plus 1 gives 24 rows. A very low
	// scene still gets 2.
	int32 CPrint::MaxRows(const int32 sceneHeight, const int32 fontHeight) noexcept
	{
		if (fontHeight <= 0)
		{
			return 0;
		}
		return std::max((sceneHeight - 20) / fontHeight, 1) + 1;
	}

	// Advances of 30, 30 and 30 at a width of 70 take 2 rows, as the third would reach 90. An
	// exact fit stays on its row, and an empty line counts as one.
	size_t CPrint::RowCount(const Array<double>& advances, const double wrapWidth) noexcept
	{
		size_t rows = 1;
		double sum = 0.0;
		for (const double advance : advances)
		{
			if ((advance + sum) > wrapWidth)
			{
				++rows;
				sum = 0.0;
			}
			sum += advance;
		}
		return rows;
	}

	Array<String> CPrint::lines() const
	{
		std::lock_guard lock{ m_mutex };
		return m_lines;
	}

	bool CPrint::overflow() const
	{
		std::lock_guard lock{ m_mutex };
		return m_overflow;
	}

	Array<CPrint::PutTextItem> CPrint::putTexts() const
	{
		std::lock_guard lock{ m_mutex };
		return m_putTexts;
	}

	// Expects the caller to hold the mutex and to have checked m_record.
	void CPrint::layout(const int32 sceneWidth, const int32 sceneHeight)
	{
		const Font& font = m_record->font;
		const double wrapWidth = std::max(sceneWidth - 20, 40);
		m_texts.resize(m_lines.size());
		// Trim may cut old lines before it calls back, so i counts the lines that remain. Texts
		// are shaped here, and if trim then drops more lines it erases the same number from the
		// front of m_texts.
		trim(sceneHeight, font.height(), [&](const size_t i) {
			if (i >= m_texts.size())
			{
				m_texts.resize(i + 1);
			}
			m_texts[i] = font(m_lines[i]);
			return RowCount(m_texts[i].getXAdvances(), wrapWidth);
		});
		// Cuts the surplus left at the end when trim shortened the lines before shaping them.
		m_texts.resize(m_lines.size());
	}

	void CPrint::draw()
	{
		std::lock_guard lock{ m_mutex };
		if (((m_lines.size() == 1) && m_lines.front().empty() && m_putTexts.empty()) || (not m_record))
		{
			return;
		}

		const Font& font = m_record->font;
		const int32 h = font.height();
		if (h <= 0)
		{
			// A font without height has no rows to lay out; nothing is shown.
			m_putTexts.clear();
			return;
		}

		const Point scene = Scene::Size();
		layout(scene.x, scene.y);
		// Must equal the width used in layout, or the counted rows would not match the drawn ones.
		const double wrapWidth = std::max(scene.x - 20, 40);
		// After an overflow the text starts half a row above the scene: -12 for a height of 25.
		const int32 startY = m_overflow ? -(h / 2) : 10;

		IMorvaneRenderer2D* renderer = MORVANE_ENGINE(Renderer2D);
		// Saved here and put back at the end, so that later 2D drawing keeps its own states.
		const BlendState oldBlend = renderer->getBlendState();
		const RasterizerState oldRasterizer = renderer->getRasterizerState();
		const SamplerState oldSampler = renderer->getSamplerState(ShaderStage::Pixel, 0);
		renderer->setBlendState(BlendState{ BlendState::Default2D });
		renderer->setRasterizerState(RasterizerState{ RasterizerState::SolidCullNone });
		renderer->setSamplerState(ShaderStage::Pixel, 0, SamplerState{ SamplerState::ClampLinear });

		// Counts wrapped rows, not lines: with rows 2 and 1, a height of 25 and a start of 10, the
		// third line is at 10 + 75 = 85.
		const auto lineY = [&](const size_t i) {
			int32 rowsBefore = 0;
			for (size_t k = 0; k < i; ++k)
			{
				rowsBefore += static_cast<int32>(m_rowCounts[k]);
			}
			return static_cast<double>(startY + h * rowsBefore);
		};

		if (font.method() == FontMethod::Bitmap)
		{
			for (const PutTextItem& item : m_putTexts)
			{
				const DrawableText text = font(item.text);
				// Bitmap glyphs get their shadow from a black copy, drawn first so that the white
				// one covers it.
				DrawAnchored(text, item.anchor, item.position + Vec2{ 0.85, 0.85 }, TextStyle{}, Black);
				DrawAnchored(text, item.anchor, item.position, TextStyle{}, White);
			}
			for (size_t i = 0; i < m_lines.size(); ++i)
			{
				if (m_lines[i].empty())
				{
					continue;
				}
				const double y = lineY(i);
				// The large height leaves only the width to limit the text.
				m_texts[i].draw(RectF{ 10.85, y + 0.85, wrapWidth, 65536 }, Black);
				m_texts[i].draw(RectF{ 10, y, wrapWidth, 65536 }, White);
			}
		}
		else
		{
			// Without the print shader the font's own shader draws the glyphs, in white without the shadow.
			const bool withPrintShader = (not m_record->printShader.isEmpty());
			const TextStyle style = withPrintShader ? TextStyle::CustomShader() : TextStyle{};
			// Optional, so that the shader is set only when there is one and stays set for both
			// loops, ending with this block before the editing text is drawn.
			Optional<ScopedCustomShader2D> scope;
			if (withPrintShader)
			{
				scope.emplace(m_record->printShader);
			}
			for (const PutTextItem& item : m_putTexts)
			{
				DrawAnchored(font(item.text), item.anchor, item.position, style, White);
			}
			for (size_t i = 0; i < m_lines.size(); ++i)
			{
				if (not m_lines[i].empty())
				{
					m_texts[i].draw(style, RectF{ 10, lineY(i), wrapWidth, 65536 }, White);
				}
			}
		}

		if (not m_editingText.empty())
		{
			const DrawableText text = font(m_editingText);
			const RectF region = text.region(1, 1);
			// The rectangle takes left, top, right and bottom, hence the sums. It goes in before
			// the black text to lie behind it.
			renderer->addRect(FloatRect{ static_cast<float>(region.x), static_cast<float>(region.y), static_cast<float>(region.x + region.w),
				static_cast<float>(region.y + region.h) }, Float4{ 1, 1, 1, 1 });
			text.draw(1, 1, Black);
		}

		renderer->setBlendState(oldBlend);
		renderer->setRasterizerState(oldRasterizer);
		renderer->setSamplerState(ShaderStage::Pixel, 0, oldSampler);
		m_putTexts.clear();
	}
}
