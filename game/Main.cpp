// Taldrin: a small 2D side-scrolling shooter on Morvane.
#include <Morvane.hpp>
#include "core/App.hpp"

void Main()
{
	RunGame();
}
