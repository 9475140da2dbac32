/*
 * Forwards print calls to the engine's print component. A streamed statement collects its text in
 * a PrintBuffer, whose destructor hands it over as one line; PutText passes text, point and anchor
 * instead.
 */
#include "font/Print.hpp"
#include "font/detail/IMorvanePrint.hpp"

namespace qrv
{
	namespace
	{
		constexpr int32 AnchorCenter = 0;

		constexpr int32 AnchorTopLeft = 1;
	}

	PrintBuffer::PrintBuffer()
		: formatData{ std::make_unique<FormatData>() } {}

	// Moving leaves the other pointer null, which the destructor tests, so a line passed along by
	// moves is written once.
	PrintBuffer::PrintBuffer(PrintBuffer&& other) noexcept
		: formatData{ std::move(other.formatData) } {}

	PrintBuffer::~PrintBuffer()
	{
		if (formatData)
		{
			Print.writeln(formatData->string);
		}
	}

	void Print_impl::write(const String& text) const
	{
		MORVANE_ENGINE(Print)->write(text);
	}

	void Print_impl::writeln(const String& text) const
	{
		MORVANE_ENGINE(Print)->writeln(text);
	}

	void ClearPrint()
	{
		MORVANE_ENGINE(Print)->clear();
	}

	void PutText(String text, const double x, const double y)
	{
		PutText(std::move(text), Vec2{ x, y });
	}

	// A plain point means the text's centre, the same anchor as Arg::center.
	void PutText(String text, const Vec2 pos)
	{
		MORVANE_ENGINE(Print)->put(std::move(text), pos, AnchorCenter);
	}

	void PutText(String text, const Arg::center_<Vec2> center)
	{
		MORVANE_ENGINE(Print)->put(std::move(text), *center, AnchorCenter);
	}

	void PutText(String text, const Arg::topLeft_<Vec2> topLeft)
	{
		MORVANE_ENGINE(Print)->put(std::move(text), *topLeft, AnchorTopLeft);
	}
}
