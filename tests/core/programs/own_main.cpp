// A program that writes `int main()` in place of `void Main()`: its own main() wins over the
// engine's, so the engine never starts, and the first engine call finds no engine.
#include <Morvane.hpp>

int main()
{
	using namespace qrv;

	Window::SetTitle(U"own main");

	while (System::Update())
	{
		Circle{ 400, 300, 50 }.draw();
	}
}
