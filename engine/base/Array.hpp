// Array<T>: the engine's dynamic array, a std::vector with a few members of its own.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>
#include "Common.hpp"

namespace qrv
{
	/// The engine's dynamic array: a std::vector with a few members of its own.
	template <class T, class Allocator = std::allocator<T>>
	class Array : public std::vector<T, Allocator>
	{
	public:
		using base_type = std::vector<T, Allocator>; ///< The standard vector this extends.
		using typename base_type::value_type;
		using typename base_type::size_type;
		using typename base_type::iterator;
		using typename base_type::const_iterator;

		using base_type::base_type;

		/// Makes an empty array.
		Array() = default;

		/// Copies the elements of a std::vector.
		Array(const base_type& other) : base_type(other) {}

		/// Takes the elements of a std::vector.
		Array(base_type&& other) noexcept : base_type(std::move(other)) {}

		/// Makes an array of the listed elements.
		// Declared here (not only inherited) so that `Array a = { 1, 2 };` deduces Array<int>.
		Array(std::initializer_list<T> list, const Allocator& allocator = Allocator()) : base_type(list, allocator) {}

		/// True when the array has no elements.
		[[nodiscard]] bool isEmpty() const noexcept { return this->empty(); }

		/// True when the array has at least one element.
		[[nodiscard]] explicit operator bool() const noexcept { return !this->empty(); }

		/// Removes the element at `index`; an index at or past the end throws std::out_of_range.
		Array& remove_at(size_type index)
		{
			if (this->size() <= index)
			{
				throw std::out_of_range{ "Array::remove_at(): index out of range" };
			}
			this->erase(this->begin() + static_cast<typename base_type::difference_type>(index));
			return *this;
		}

		/// Removes every element equal to `value`, keeping the order of the rest.
		Array& remove(const value_type& value)
		{
			this->erase(std::remove(this->begin(), this->end(), value), this->end());
			return *this;
		}

		/// Removes every element for which `predicate` is true, keeping the order of the rest.
		template <class Predicate>
		Array& remove_if(Predicate predicate)
		{
			this->erase(std::remove_if(this->begin(), this->end(), predicate), this->end());
			return *this;
		}

		/// True when an element equals `value`.
		[[nodiscard]] bool includes(const value_type& value) const
		{
			return std::find(this->begin(), this->end(), value) != this->end();
		}

		/// Appends the elements of `other`.
		Array& append(const Array& other)
		{
			this->insert(this->end(), other.begin(), other.end());
			return *this;
		}

		/// Appends one element; returns *this, so appends chain.
		///@{
		Array& operator<<(const value_type& value)
		{
			this->push_back(value);
			return *this;
		}

		Array& operator<<(value_type&& value)
		{
			this->push_back(std::move(value));
			return *this;
		}
		///@}
	};

	/// An array made from an iterator range holds the iterators' value type.
	template <std::input_iterator InputIt>
	Array(InputIt, InputIt) -> Array<std::iter_value_t<InputIt>>;
}
