// The SVG helper's answer as the program reads it from the helper's output: bytes another process
// wrote, so any bytes give an answer, a drawing only with exactly the pixels of its stated size.
#include <cstdlib>
#include <cstring>
#include "FuzzSupport.hpp"
#include "image/codec/detail/SVGAnswer.hpp"

namespace qrv::fuzz
{
	namespace
	{
		Bytes Answer(const codec::SVGOutcome outcome, const int32 width, const int32 height, const size_t pixelBytes)
		{
			const codec::SVGAnswerHeader header{ outcome, width, height };
			Bytes bytes(sizeof(header) + pixelBytes, 0x80);
			std::memcpy(bytes.data(), &header, sizeof(header));
			return bytes;
		}
	}

	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("drawing.answer", Answer(codec::SVGOutcome::Done, 3, 2, (3 * 2 * 4)));
		seeds.add("measure.answer", Answer(codec::SVGOutcome::Done, 16385, 7, 0));
		seeds.add("refused.answer", Answer(codec::SVGOutcome::Refused, 0, 0, 0));
		seeds.add("largest.answer", Answer(codec::SVGOutcome::Done, 16384, 16384, 16));
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		const std::span<const uint8> bytes{ data, size };
		const codec::SVGAnswer measure = codec::ReadSVGAnswer(bytes, false);
		const codec::SVGAnswer drawing = codec::ReadSVGAnswer(bytes, true);
		if ((not measure.image.isEmpty()) || ((measure.outcome == codec::SVGOutcome::Done) && ((measure.size.x < 0) || (measure.size.y < 0))))
		{
			std::abort();
		}
		if (drawing.outcome == codec::SVGOutcome::Done)
		{
			if ((drawing.image.size() != drawing.size) || ((sizeof(codec::SVGAnswerHeader) + drawing.image.size_bytes()) != size)
				|| (std::memcmp(drawing.image.data(), (data + sizeof(codec::SVGAnswerHeader)), drawing.image.size_bytes()) != 0))
			{
				std::abort();
			}
		}
		else if (not drawing.image.isEmpty())
		{
			std::abort();
		}
	}
}
