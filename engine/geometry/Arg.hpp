// Named arguments of the geometry types: Rect(Arg::center(320, 240), 100) places a rectangle by its
// centre, RectF::draw(Arg::top = c0, Arg::bottom = c1) names the colours of a vertical gradient.
#pragma once
#include "geometry/Vector2D.hpp"

/// Named arguments, such as Arg::center(x, y) or Arg::top = colour, that say what a value stands for.
namespace qrv::Arg
{
	/// A value tagged with the name of the argument it stands for.
	template <class Tag, class Type>
	struct NamedValue
	{
		Type value; ///< The value.

		/// Tags the value.
		constexpr explicit NamedValue(const Type& value_) noexcept
			: value{ value_ } {}

		/// Converts between value types of the same name, so that Arg::top = Palette::Red fills an
		/// Arg::top_<ColorF> parameter.
		template <class Other>
		constexpr NamedValue(const NamedValue<Tag, Other>& other) noexcept
			: value{ other.value } {}

		/// The value.
		///@{
		[[nodiscard]] constexpr const Type& operator*() const noexcept { return value; }

		[[nodiscard]] constexpr const Type* operator->() const noexcept { return &value; }
		///@}
	};

	/// Makes a NamedValue by assignment (Arg::top = c) or by call (Arg::top(c), Arg::center(x, y)).
	template <class Tag>
	struct NamedArgument
	{
		/// A NamedValue of the value.
		///@{
		template <class Type>
		[[nodiscard]] constexpr NamedValue<Tag, Type> operator=(const Type& value) const noexcept { return NamedValue<Tag, Type>{ value }; }

		template <class Type>
		[[nodiscard]] constexpr NamedValue<Tag, Type> operator()(const Type& value) const noexcept { return NamedValue<Tag, Type>{ value }; }
		///@}

		/// A NamedValue of the point (x, y).
		[[nodiscard]] constexpr NamedValue<Tag, Vec2> operator()(double x, double y) const noexcept { return NamedValue<Tag, Vec2>{ Vec2{ x, y } }; }
	};

	/// Tags of the named arguments.
	///@{
	struct center_tag;
	struct top_tag;
	struct bottom_tag;
	///@}

	/// A value named as the centre, the top or the bottom.
	///@{
	template <class Type> using center_ = NamedValue<center_tag, Type>;
	template <class Type> using top_ = NamedValue<top_tag, Type>;
	template <class Type> using bottom_ = NamedValue<bottom_tag, Type>;
	///@}

	/// A point named as the centre.
	using center_Vec2 = center_<Vec2>;

	/// The nine named points of a box that place text and shapes by one of their corners or edges.
	///@{
	struct topLeft_tag;
	struct topCenter_tag;
	struct topRight_tag;
	struct rightCenter_tag;
	struct bottomRight_tag;
	struct bottomCenter_tag;
	struct bottomLeft_tag;
	struct leftCenter_tag;
	///@}

	/// A value named as one of the eight edge and corner points of a box.
	///@{
	template <class Type> using topLeft_ = NamedValue<topLeft_tag, Type>;
	template <class Type> using topCenter_ = NamedValue<topCenter_tag, Type>;
	template <class Type> using topRight_ = NamedValue<topRight_tag, Type>;
	template <class Type> using rightCenter_ = NamedValue<rightCenter_tag, Type>;
	template <class Type> using bottomRight_ = NamedValue<bottomRight_tag, Type>;
	template <class Type> using bottomCenter_ = NamedValue<bottomCenter_tag, Type>;
	template <class Type> using bottomLeft_ = NamedValue<bottomLeft_tag, Type>;
	template <class Type> using leftCenter_ = NamedValue<leftCenter_tag, Type>;
	///@}

	/// Names a value as one of the eight edge and corner points of a box.
	///@{
	inline constexpr NamedArgument<topLeft_tag> topLeft{};
	inline constexpr NamedArgument<topCenter_tag> topCenter{};
	inline constexpr NamedArgument<topRight_tag> topRight{};
	inline constexpr NamedArgument<rightCenter_tag> rightCenter{};
	inline constexpr NamedArgument<bottomRight_tag> bottomRight{};
	inline constexpr NamedArgument<bottomCenter_tag> bottomCenter{};
	inline constexpr NamedArgument<bottomLeft_tag> bottomLeft{};
	inline constexpr NamedArgument<leftCenter_tag> leftCenter{};
	///@}

	/// Names a value (or a point x, y) as the centre.
	inline constexpr NamedArgument<center_tag> center{};
	/// Names a value as the top.
	inline constexpr NamedArgument<top_tag> top{};
	/// Names a value as the bottom.
	inline constexpr NamedArgument<bottom_tag> bottom{};
}
