// How a 2D replay hands its triangles to the GPU. A frame's draws are submitted in runs of about
// RunIndices indices, with a flush after each run, so the GPU (or a software rasterizer's threads)
// starts on the first sprites while the replay is still submitting the rest; without it nothing is
// drawn before the frame's end hands everything over at once. A long draw is split at triangle
// boundaries: the same triangles in the same order, so the same pixels.
#pragma once
#include <algorithm>
#include "base/Common.hpp"

namespace qrv::detail
{
	class SubmissionRuns
	{
	public:

		/// Indices per run: 8,192 triangles, large enough that the flushes cost nothing beside them.
		static constexpr uint32 RunIndices = (8192 * 3);

		/// Submits `count` indices from `startIndex` on through draw(start, count), calling flush()
		/// whenever a run is full.
		template <class Draw, class Flush>
		void drawIndexed(uint32 startIndex, uint32 count, Draw&& draw, Flush&& flush)
		{
			while (count != 0)
			{
				const uint32 room = (RunIndices - m_pending);
				const uint32 n = ((count <= room) ? count : std::min(count, std::max<uint32>(3, (room - room % 3))));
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

			if (RunIndices <= m_pending)
			{
				flush();
				m_pending = 0;
			}
		}

	private:

		uint32 m_pending = 0;
	};
}
