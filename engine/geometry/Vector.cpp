// Text forms of the points and vectors.
#include "base/Format.hpp"
#include "geometry/Point.hpp"

namespace qrv
{
	namespace
	{
		// "(" c0 ", " c1 ... ")", each component by ToString(value, decimalPlaces); floats are
		// widened to double first.
		template <class Type, size_t N>
		void AppendComponents(FormatData& formatData, const Type (&components)[N])
		{
			// Bound by reference, so the text lands after whatever the string already holds;
			// nothing is cleared here.
			String& s = formatData.string;
			s.push_back(U'(');
			for (size_t i = 0; i < N; ++i)
			{
				// Puts the separator before each component but the first: N = 3 gives two
				// separators and none before the closing bracket.
				if (i != 0)
				{
					s.append(U", ");
				}
				s.append(ToString(static_cast<double>(components[i]), formatData.decimalPlaces));
			}
			s.push_back(U')');
		}
	}

	// Bypasses AppendComponents: the integer components go to ToString without decimalPlaces, so
	// that setting has no effect on a Point.
	void Formatter(FormatData& formatData, const Point& value)
	{
		String& s = formatData.string;
		s.push_back(U'(');
		s.append(ToString(value.x));
		s.append(U", ");
		s.append(ToString(value.y));
		s.push_back(U')');
	}

	void Formatter(FormatData& formatData, const Vec2& value)
	{
		// The array's length fixes N at 2 and its element order is the order of the output.
		const double c[] = { value.x, value.y };
		AppendComponents(formatData, c);
	}

	void Formatter(FormatData& formatData, const Float2& value)
	{
		// Deduces Type as float, leaving the widening to AppendComponents.
		const float c[] = { value.x, value.y };
		AppendComponents(formatData, c);
	}

	void Formatter(FormatData& formatData, const Vec3& value)
	{
		const double c[] = { value.x, value.y, value.z };
		AppendComponents(formatData, c);
	}

	void Formatter(FormatData& formatData, const Float3& value)
	{
		const float c[] = { value.x, value.y, value.z };
		AppendComponents(formatData, c);
	}

	void Formatter(FormatData& formatData, const Vec4& value)
	{
		// Four elements make N = 4, with w written last.
		const double c[] = { value.x, value.y, value.z, value.w };
		AppendComponents(formatData, c);
	}

	void Formatter(FormatData& formatData, const Float4& value)
	{
		const float c[] = { value.x, value.y, value.z, value.w };
		AppendComponents(formatData, c);
	}
}
