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
		/// A buffer that will write one line.
		PrintBuffer();

		/// Takes over the other buffer's line; the other writes nothing.
		PrintBuffer(PrintBuffer&& other) noexcept;

		/// Not copyable.
		///@{
		PrintBuffer(const PrintBuffer&) = delete;

		PrintBuffer& operator=(const PrintBuffer&) = delete;
		///@}

		/// Writes the collected line to the print overlay.
		~PrintBuffer();

		/// Appends the value, formatted as Format does.
		template <class Type>
		PrintBuffer& operator<<(const Type& value)
		{
			if (formatData)
			{
				Formatter(*formatData, value);
			}

			return *this;
		}

		std::unique_ptr<FormatData> formatData; ///< The text collected so far (null once moved from).
	};

	/// The type of Print: writes text to the print overlay shown over the scene.
	struct Print_impl
	{
		/// Appends to the current line; every line feed starts a new one.
		void write(const String& text) const;

		/// Appends the arguments, formatted as Format does, to the current line.
		template <class... Args>
		void write(const Args&... args) const
		{
			write(Format(args...));
		}

		/// As write, then ends the line.
		void writeln(const String& text) const;

		/// Writes the arguments, formatted as Format does, and ends the line.
		template <class... Args>
		void writeln(const Args&... args) const
		{
			writeln(Format(args...));
		}

		/// Starts a line with the value; the line is written at the end of the full expression.
		template <class Type>
		PrintBuffer operator<<(const Type& value) const
		{
			PrintBuffer buffer;
			buffer << value;
			return buffer;
		}
	};

	/// Writes lines to the print overlay shown over the scene, as in Print << U"score: " << score:
	/// each such statement writes one line, its values formatted as Format does.
	/// `Print.write(values...)` appends to the current line and `Print.writeln(values...)` ends it;
	/// `ClearPrint()` removes every line.
	inline constexpr Print_impl Print{};

	/// Removes every line of the overlay; texts put for the next frame stay.
	void ClearPrint();

	/// Shows the text centred on the point at the next frame only. The point is taken through
	/// the 2D transforms current now.
	void PutText(String text, double x, double y);

	/// As PutText(text, x, y).
	void PutText(String text, Vec2 pos);

	/// As PutText(text, x, y), the point given as Arg::center.
	void PutText(String text, Arg::center_<Vec2> center);

	/// The point is the text's top-left corner.
	void PutText(String text, Arg::topLeft_<Vec2> topLeft);
}
