/*
 * Runs the SVG decoder's two entry points over inputs grown from small drawings written here as
 * text, not made by an encoder.
 */
#include "ImageFuzz.hpp"

namespace qrv::fuzz
{
	void FuzzSeeds(Seeds& seeds)
	{
		seeds.add("rect.svg", std::string{ R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="6"><rect x="1" y="1" width="5" height="3" fill="#f80"/></svg>)svg" });
		seeds.add("path.svg", std::string{ R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10" width="10" height="10"><path d="M1 1 L9 1 Q9 9 1 9 Z" stroke="blue" fill="none"/><circle cx="5" cy="5" r="2"/></svg>)svg" });
		// Reaches what the other two seeds leave out: a fill looked up by its id, a stop with its
		// own opacity, a transform and a text element.
		seeds.add("gradient.svg", std::string{ R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><defs><linearGradient id="g"><stop offset="0" stop-color="red"/><stop offset="1" stop-color="#00f" stop-opacity=".5"/></linearGradient></defs><rect width="4" height="4" fill="url(#g)" transform="rotate(10)"/><text x="0" y="3">a</text></svg>)svg" });
	}

	void FuzzOne(const uint8* data, const size_t size)
	{
		DecodeImage(SVGDecoder{}, data, size);
	}
}
