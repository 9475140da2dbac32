// CPrint: the print overlay.
#pragma once
#include <memory>
#include <mutex>
#include "base/Array.hpp"
#include "font/DrawableText.hpp"
#include "font/detail/IMorvanePrint.hpp"

namespace qrv
{
	class CPrint final : public IMorvanePrint
	{
	public:
		CPrint();

		~CPrint() override;

		void init() override;

		void write(const String& text) override;

		void writeln(const String& text) override;

		void put(String&& text, const Vec2& pos, int32 anchor) override;

		void draw() override;

		void clear() override;

		void setFont(const Font& font) override;

		[[nodiscard]] const Font& getFont() const override;

		void setEditingText(const String& text) override;

		// ---- The layout, for the overlay's own draw and for tests ----------------------------------

		/// How many rows fit: max((sceneHeight - 20) / fontHeight, 1) + 1; 0 for a font without height.
		[[nodiscard]] static int32 MaxRows(int32 sceneHeight, int32 fontHeight) noexcept;

		/// How many rows a line of these advances takes when wrapped at wrapWidth.
		[[nodiscard]] static size_t RowCount(const Array<double>& advances, double wrapWidth) noexcept;

		/// Drops the lines that no longer fit the scene, rows counted by rowCount; the newest line
		/// always stays, so that writing can go on.
		template <class RowCounter>
		void trim(int32 sceneHeight, int32 fontHeight, RowCounter&& rowCount);

		[[nodiscard]] Array<String> lines() const;

		[[nodiscard]] bool overflow() const;

		struct PutTextItem
		{
			String text;
			Vec2 position;
			int32 anchor;
		};

		/// The texts put since the last draw.
		[[nodiscard]] Array<PutTextItem> putTexts() const;

	private:

		struct FontRecord;

		void layout(int32 sceneWidth, int32 sceneHeight);

		std::unique_ptr<FontRecord> m_record;

		mutable std::mutex m_mutex;

		Array<String> m_lines{ String{} };

		Array<DrawableText> m_texts;

		Array<size_t> m_rowCounts;

		bool m_overflow = false;

		Array<PutTextItem> m_putTexts;

		String m_editingText;
	};

	template <class RowCounter>
	void CPrint::trim(const int32 sceneHeight, const int32 fontHeight, RowCounter&& rowCount)
	{
		const int32 maxRows = MaxRows(sceneHeight, fontHeight);
		if (maxRows <= 0)
		{
			return;
		}

		if (m_lines.size() > static_cast<size_t>(maxRows))
		{
			m_lines.erase(m_lines.begin(), m_lines.end() - maxRows);
			m_overflow = true;
		}

		m_rowCounts.resize(m_lines.size());
		for (size_t i = 0; i < m_lines.size(); ++i)
		{
			m_rowCounts[i] = rowCount(i);
		}

		if (m_lines.size() >= 2)
		{
			size_t total = 0;
			for (size_t k = m_lines.size(); k-- > 0;)
			{
				total += m_rowCounts[k];
				if (total > static_cast<size_t>(maxRows))
				{
					// Lines 0 to k go; when the newest line alone is too tall it stays on its own.
					const size_t drop = std::min(k + 1, m_lines.size() - 1);
					m_lines.erase(m_lines.begin(), m_lines.begin() + static_cast<ptrdiff_t>(drop));
					m_rowCounts.erase(m_rowCounts.begin(), m_rowCounts.begin() + static_cast<ptrdiff_t>(drop));
					if (m_texts.size() >= drop)
					{
						m_texts.erase(m_texts.begin(), m_texts.begin() + static_cast<ptrdiff_t>(drop));
					}
					m_overflow = true;
					break;
				}
			}
		}
		else if ((m_lines.size() == 1) && (m_rowCounts[0] > static_cast<size_t>(maxRows)))
		{
			m_overflow = true;
		}
	}
}
