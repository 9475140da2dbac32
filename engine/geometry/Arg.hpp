// Named arguments of the geometry types: Rect(Arg::center(320, 240), 100) places a rectangle by its
// centre, RectF::draw(Arg::top = c0, Arg::bottom = c1) names the colours of a vertical gradient.
#pragma once
#include "geometry/Vector2D.hpp"

namespace qrv::Arg
{
	// A value tagged with the name of the argument it stands for.
	template <class Tag, class Type>
	struct NamedValue
	{
		Type value;

		constexpr explicit NamedValue(const Type& value_) noexcept
			: value{ value_ } {}

		// Between value types of the same name, so that Arg::top = Palette::Red fills an
		// Arg::top_<ColorF> parameter.
		template <class Other>
		constexpr NamedValue(const NamedValue<Tag, Other>& other) noexcept
			: value{ other.value } {}

		[[nodiscard]] constexpr const Type& operator*() const noexcept { return value; }

		[[nodiscard]] constexpr const Type* operator->() const noexcept { return &value; }
	};

	// Makes a NamedValue by assignment (Arg::top = c) or by call (Arg::top(c), Arg::center(x, y)).
	template <class Tag>
	struct NamedArgument
	{
		template <class Type>
		[[nodiscard]] constexpr NamedValue<Tag, Type> operator=(const Type& value) const noexcept { return NamedValue<Tag, Type>{ value }; }

		template <class Type>
		[[nodiscard]] constexpr NamedValue<Tag, Type> operator()(const Type& value) const noexcept { return NamedValue<Tag, Type>{ value }; }

		[[nodiscard]] constexpr NamedValue<Tag, Vec2> operator()(double x, double y) const noexcept { return NamedValue<Tag, Vec2>{ Vec2{ x, y } }; }
	};

	struct center_tag;
	struct top_tag;
	struct bottom_tag;

	template <class Type> using center_ = NamedValue<center_tag, Type>;
	template <class Type> using top_ = NamedValue<top_tag, Type>;
	template <class Type> using bottom_ = NamedValue<bottom_tag, Type>;

	using center_Vec2 = center_<Vec2>;

	inline constexpr NamedArgument<center_tag> center{};
	inline constexpr NamedArgument<top_tag> top{};
	inline constexpr NamedArgument<bottom_tag> bottom{};
}
