#include <Morvane.hpp>
void Main() {}
