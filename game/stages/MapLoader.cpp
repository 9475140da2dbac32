#include "stages/MapLoader.hpp"

using namespace qrv;

namespace
{
	constexpr int32 EmptyTile = 255;
}

Grid<int32> loadMap(const String& path)
{
	const CSV csv{ path, U",", U"\"", U"\\" };

	if (csv.isEmpty())
	{
		ShowMessageBoxOK(U"Error!", U"Failed to load file!'" + path + U"'", MessageBoxStyle::Error);
		System::Exit();
		return {};
	}

	const size_t width = csv.columns(0);
	const size_t height = csv.rows();
	Grid<int32> grid(width, height, EmptyTile);

	// The last column and the last row are never read (every shipped file ends with an empty line
	// and repeats its last cell).
	const size_t readColumns = (width > 0) ? (width - 1) : 0;

	for (size_t y = 0; (y + 1) < height; ++y)
	{
		// A row shorter than the first keeps 255 past its end.
		const Array<String>& row = csv[y];
		const size_t columns = std::min(readColumns, row.size());

		for (size_t x = 0; x < columns; ++x)
		{
			grid[y][x] = ParseInt<int32>(row[x]);
		}
	}

	return grid;
}
