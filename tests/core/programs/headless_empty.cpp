// The smallest headless program: an empty Main().
#include <Morvane.hpp>

MORVANE_SET(EngineOption::Renderer::Headless)

void Main() {}
