// The public face of the print overlay: Print, PrintBuffer, ClearPrint and PutText. Every call
// reaches the overlay of the one engine object; any thread may write.
#pragma once
#include <memory>
#include "base/Format.hpp"
#include "geometry/Arg.hpp"
#include "geometry/Vector2D.hpp"

namespace qrv
{
	/// Collects the values shifted into it and writes them as one line when it is destroyed.
	/// A moved-from buffer writes nothing.
	class PrintBuffer
	{
	public:
		PrintBuffer();

		PrintBuffer(PrintBuffer&& other) noexcept;

		PrintBuffer(const PrintBuffer&) = delete;

		PrintBuffer& operator=(const PrintBuffer&) = delete;

		~PrintBuffer();

		template <class Type>
		PrintBuffer& operator<<(const Type& value)
		{
			if (formatData)
			{
				Formatter(*formatData, value);
			}

			return *this;
		}

		std::unique_ptr<FormatData> formatData;
	};

	struct Print_impl
	{
		/// Appends to the current line; every line feed starts a new one.
		void write(const String& text) const;

		template <class... Args>
		void write(const Args&... args) const
		{
			write(Format(args...));
		}

		/// As write, then ends the line.
		void writeln(const String& text) const;

		template <class... Args>
		void writeln(const Args&... args) const
		{
			writeln(Format(args...));
		}

		template <class Type>
		PrintBuffer operator<<(const Type& value) const
		{
			PrintBuffer buffer;
			buffer << value;
			return buffer;
		}
	};

	inline constexpr Print_impl Print{};

	/// Removes every line of the overlay; texts put for the next frame stay.
	void ClearPrint();

	/// Shows the text centred on the point at the next frame only. The point is taken through
	/// the 2D transforms current now.
	void PutText(String text, double x, double y);

	void PutText(String text, Vec2 pos);

	void PutText(String text, Arg::center_<Vec2> center);

	/// The point is the text's top-left corner.
	void PutText(String text, Arg::topLeft_<Vec2> topLeft);
}
