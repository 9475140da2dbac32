// How a 2D replay hands its triangles to the GPU. A frame's draws are submitted in runs, with a
// flush after each, so the GPU (or a software rasterizer's threads) starts on the first triangles
// while the replay is still submitting the rest; without it nothing is drawn before the frame's end
// hands everything over at once. The first run is short, so the drawing starts early, and each next
// one twice as long up to a limit, so the flushes stay few. A flush costs the rasterizer a start of
// its own, which only a long frame wins back (measured under llvmpipe: a frame of 9,000 triangles
// in a 432x240 scene is slower in runs, one of 20,000 in an 864x480 scene faster), so a frame of
// fewer than MinSplitIndices is submitted whole, and a run that would leave less than half a first
// run behind takes the rest with it. A long draw is split at triangle
// boundaries: the same triangles in the same order, so the same pixels.
#pragma once
#include <algorithm>
#include <cstdint>
#include "base/Common.hpp"

namespace qrv::detail
{
	class SubmissionRuns
	{
	public:

		/// Indices in the first run: 2,048 triangles.
		static constexpr uint32 FirstRunIndices = (2048 * 3);

		/// The longest run: 8,192 triangles.
		static constexpr uint32 MaxRunIndices = (8192 * 3);

		/// The shortest frame that is submitted in runs: 12,288 triangles.
		static constexpr uint32 MinSplitIndices = (12288 * 3);

		/// `frameIndices`: the indices (and vertices of draws without vertex buffers) of the whole
		/// frame the runs will submit.
		explicit SubmissionRuns(const uint32 frameIndices) noexcept
			: m_left{ frameIndices }
		{
			if (frameIndices < MinSplitIndices)
			{
				m_runIndices = UINT32_MAX;
			}
		}

		/// Submits `count` indices from `startIndex` on through draw(start, count), calling flush()
		/// whenever a run is full.
		template <class Draw, class Flush>
		void drawIndexed(uint32 startIndex, uint32 count, Draw&& draw, Flush&& flush)
		{
			while (count != 0)
			{
				const uint32 room = (m_runIndices - m_pending);
				const uint32 n = ((count <= room) ? count : std::max<uint32>(3, (room - room % 3)));
				draw(startIndex, n);
				startIndex += n;
				count -= n;
				add(n, flush);
			}
		}

		/// Counts a draw that is not split (a draw without vertex buffers).
		template <class Flush>
		void add(const uint32 vertexCount, Flush&& flush)
		{
			m_pending += vertexCount;
			m_left -= std::min(m_left, vertexCount);

			if ((m_runIndices <= m_pending) && (m_runIndices != UINT32_MAX))
			{
				flush();
				m_pending = 0;
				m_runIndices = std::min(MaxRunIndices, (m_runIndices * 2));

				// The run after the next would be too short to be worth its flush: the next takes it.
				if ((m_left - std::min(m_left, m_runIndices)) < (FirstRunIndices / 2))
				{
					m_runIndices = UINT32_MAX;
				}
			}
		}

	private:

		uint32 m_pending = 0;

		uint32 m_left = 0;

		uint32 m_runIndices = FirstRunIndices;
	};
}
