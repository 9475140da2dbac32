/*
 * Runs short script bodies that use Grid and compares the number each returns, or the exception
 * text it ends with. Every body goes through run() of the fixture, which builds it in a new
 * script, executes f and releases the script, so no grid outlives its case. The bodies put their
 * answer into one integer, mostly by decimal digits, which lets a single comparison check sizes
 * and cells together. The cases cover building, indexing, resizing, filling, refused sizes and the
 * zeroing of new cells.
 */
#include "ScriptFixture.hpp"

namespace qrv::test
{
	namespace
	{
		// cells(g) reads a Grid<int32> of single digits, row after row, as one decimal number.
		constexpr const char32* Helpers =
			U"int64 cells(const Grid<int32>@ g) { int64 r = 0; for (uint y = 0; y < g.height(); ++y) { for (uint x = 0; x < g.width(); ++x) { r = r * 10 + g[x, y]; } } return r; }\n"
			U"class Item { int v; Item(int x) { v = x; } }\n";

		// Adds a runner for bodies that return an integer. The helper text is compiled in front of
		// each body, so cells() and Item can be used without declaring them again.
		class ScriptGrid : public ScriptTest
		{
		protected:
			[[nodiscard]]
			Evaluated<int64> number(const StringView body)
			{
				return run<int64>(String{ Helpers } + U"int64 f() { " + body + U"\n}", U"f");
			}
		};

		TEST_F(ScriptGrid, IndexingResizeAndFill)
		{
			// Indexing is column first: in {{1, 2, 3}, {4, 5, 6}} the cell g[0, 1] is 4 and g[2,
			// 0] is 3, which gives 43. A resize keeps cells by their coordinates and not by their
			// storage order: resize(2, 3) leaves rows 1 2 and 4 5 and adds a row of zeros, so
			// cells() reads 124500.
			const std::pair<const char32*, int64> cases[] = {
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; return g.width() * 10 + g.height();", 32 },
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; return g[0, 1] * 10 + g[2, 0];", 43 },
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; return g[2, 1];", 6 },
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; g.resize(2, 3); return g.width() * 10 + g.height();", 23 },
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; g.resize(2, 3); return cells(g);", 124500 },
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; g.resize(4, 1); return cells(g);", 1230 },
				{ U"Grid<int32> g = {{1, 2, 3}, {4, 5, 6}}; g[1, 1] = 9; return cells(g);", 123496 },
				{ U"Grid<int32> g(2, 2, 7); return cells(g);", 7777 },
				{ U"Grid<int32> g(2, 2, 7); g.fill(9); return cells(g);", 9999 },
				{ U"Grid<int32> g; return g.width() * 10 + g.height();", 0 },
				{ U"Grid<int32> g = {}; return g.width() * 10 + g.height();", 0 },
				{ U"Grid<int8> g = {{-1}, {2}}; return g[0, 0] * 10 + g[0, 1];", -8 },
				{ U"Grid<double> g = {{0.5, 1.5}}; return int64((g[0, 0] + g[1, 0]) * 10);", 20 },
				{ U"Grid<String> g = {{\"a\", \"b\"}, {\"c\", \"d\"}}; g.resize(1, 3); return (g[0, 0] == \"a\" && g[0, 1] == \"c\" && g[0, 2] == \"\") ? 1 : 0;", 1 },
				{ U"Grid<String> g(2, 1, \"x\"); g.fill(\"y\"); return (g[1, 0] == \"y\") ? 1 : 0;", 1 },
				{ U"Grid<Array<int32>> g = {{{1, 2}}, {{3}}}; g.resize(1, 1); return g[0, 0].size();", 2 },
				{ U"Item a(1); Item b(2); Grid<Item@> g = {{a, null}, {b, a}}; return (g[0, 0] is a && g[1, 0] is null && g[0, 1] is b && g[1, 1] is a) ? 1 : 0;", 1 },
				{ U"Grid<Item@> g(2, 2); return (g[0, 0] is null && g[1, 1] is null) ? 1 : 0;", 1 },
				{ U"Item a(4); Grid<Item@> g(2, 2); @g[1, 0] = a; g.resize(3, 3); return (g[1, 0] is a && g[2, 2] is null) ? g[1, 0].v : -1;", 4 },
				{ U"Item a(4); Grid<Item@> g(2, 2, a); g.resize(1, 1); return g[0, 0].v;", 4 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = number(body);
				// The value is an optional, and an empty one equals no number. A body that fails
				// to build or throws therefore fails here, and the error text says why.
				EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
			}
		}

		TEST_F(ScriptGrid, Failures)
		{
			// 65536 * 65537 is 4295032832, which is 2^32 + 65536, so a product cut to 32 bits
			// would look like a small, valid grid. The int64 case has 536870911 cells of 8 bytes,
			// 4294967288 bytes in all, only 8 below 2^32, and must be refused too.
			const std::pair<const char32*, const char32*> cases[] = {
				{ U"Grid<int32> g(3, 2); g[3, 0];", U"Index out of bounds" },
				{ U"Grid<int32> g(3, 2); g[0, 2];", U"Index out of bounds" },
				{ U"Grid<int32> g; g[0, 0];", U"Index out of bounds" },
				{ U"Grid<int8> g(65536, 65537);", U"Too large grid size" },
				{ U"Grid<int8> g(65536, 65537, 1);", U"Too large grid size" },
				{ U"Grid<Item@> g(65536, 65537);", U"Too large grid size" },
				{ U"Grid<int32> g(1, 1); g.resize(65536, 65537);", U"Too large grid size" },
				{ U"Grid<int64> g(1, 1); g.resize(536870911, 1);", U"Too large grid size" },
			};

			for (const auto& [body, expected] : cases)
			{
				// The added return gives f a value on the path where nothing is thrown. In that
				// case the error is empty and the comparison fails.
				EXPECT_EQ(run<int64>(String{ Helpers } + U"int64 f() { " + body + U"\nreturn 0; }", U"f").error, String{ expected }) << String{ body };
			}

			// A failed resize keeps the grid.
			EXPECT_EQ(number(U"Grid<int32> g = {{1, 2}}; try { g.resize(65536, 65537); } catch { return cells(g); } return 0;").value, 12);
		}

		// In the second case the four cells of the 2 x 2 grid keep their 3 through the resize to
		// 16 x 16, and the 252 new cells must add nothing, so the sum is 12.
		TEST_F(ScriptGrid, NewCellsOfPrimitivesAreZero)
		{
			// The freed cells of the first grid hold a pattern that new storage may be given again.
			const std::pair<const char32*, int64> cases[] = {
				{ U"{ Grid<int32> old(64, 64, 0x55555555); } Grid<int32> g(64, 64); int64 sum = 0;"
				  U" for (uint y = 0; y < 64; ++y) { for (uint x = 0; x < 64; ++x) { sum += g[x, y]; } } return sum;", 0 },
				{ U"Grid<int64> g(2, 2, 3); { Grid<int64> old(16, 16, 0x5555555555); } g.resize(16, 16); int64 sum = 0;"
				  U" for (uint y = 0; y < 16; ++y) { for (uint x = 0; x < 16; ++x) { sum += g[x, y]; } } return sum;", 12 },
			};

			for (const auto& [body, expected] : cases)
			{
				const auto result = number(body);
				EXPECT_EQ(result.value, expected) << String{ body } << "\n" << result.error;
			}
		}
	}
}
