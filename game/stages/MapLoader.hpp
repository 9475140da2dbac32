// The tile-map loader: one comma-separated file of tile ids into a grid.
//
// A file of N data lines and C cells per line (followed by the empty line every shipped map ends
// with) gives a grid C wide and N + 1 high; the last column and the last row are never read and
// hold 255, the empty cell. Ids 128 to 254 are sheet cells, ids below 128 actor markers.
#pragma once
#include <Morvane.hpp>

// A missing or empty file shows an "Error!" box, asks the program to exit and gives a 0 x 0 grid.
// A field that is not an int32 throws ParseError. A row shorter than the first reads 255 past its
// end.
[[nodiscard]] qrv::Grid<qrv::int32> loadMap(const qrv::String& path);
