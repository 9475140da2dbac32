// Grid<T>: a two-dimensional array of width x height elements stored row by row.
//
// The 16-bit grey samples of decodeGray16() come in one. It lives with the image module until the
// base layer has a grid type of its own.
#pragma once

#include <algorithm>
#include <utility>

#include "base/Array.hpp"
#include "base/Common.hpp"

namespace qrv
{
    /// A two-dimensional array of width x height elements stored row by row.
    template <class T>
    class Grid
    {
    public:
        using value_type = T; ///< One element.
        using iterator = typename Array<T>::iterator; ///< Walks the elements row by row.
        using const_iterator = typename Array<T>::const_iterator; ///< Walks the elements row by row, read-only.

        /// The empty grid, 0 x 0.
        Grid() = default;

        /// Value-initialised elements (zero for numbers).
        Grid(const size_t width, const size_t height)
            : m_data(width * height), m_width{ width }, m_height{ height } {}

        /// A grid whose every element is `value`.
        Grid(const size_t width, const size_t height, const T& value)
            : m_data(width * height, value), m_width{ width }, m_height{ height } {}

        /// Copies a grid.
        Grid(const Grid&) = default;

        /// Moving leaves the source as the empty 0 x 0 grid.
        Grid(Grid&& other) noexcept
            : m_data{ std::move(other.m_data) }, m_width{ std::exchange(other.m_width, 0) }, m_height{ std::exchange(other.m_height, 0) }
        {
            other.m_data.clear();
        }

        /// Copies a grid.
        Grid& operator=(const Grid&) = default;

        /// Takes the elements of a grid, leaving it as the empty 0 x 0 grid.
        Grid& operator=(Grid&& other) noexcept
        {
            if (this != &other)
            {
                m_data = std::move(other.m_data);
                m_width = std::exchange(other.m_width, 0);
                m_height = std::exchange(other.m_height, 0);
                other.m_data.clear();
            }

            return *this;
        }

        /// The number of columns.
        [[nodiscard]] size_t width() const noexcept { return m_width; }

        /// The number of rows.
        [[nodiscard]] size_t height() const noexcept { return m_height; }

        /// The number of elements.
        [[nodiscard]] size_t num_elements() const noexcept { return m_data.size(); }

        /// True when the grid has no element.
        [[nodiscard]] bool isEmpty() const noexcept { return m_data.empty(); }

        /// True when the grid has elements.
        [[nodiscard]] explicit operator bool() const noexcept { return not isEmpty(); }

        /// The first element of a row, so that grid[y][x] is the element at column x, row y.
        ///@{
        [[nodiscard]] T* operator[](const size_t y) noexcept { return m_data.data() + (y * m_width); }

        [[nodiscard]] const T* operator[](const size_t y) const noexcept { return m_data.data() + (y * m_width); }
        ///@}

        /// The first element; the rest follow row by row.
        ///@{
        [[nodiscard]] T* data() noexcept { return m_data.data(); }

        [[nodiscard]] const T* data() const noexcept { return m_data.data(); }
        ///@}

        /// Iterators over the elements row by row.
        ///@{
        [[nodiscard]] iterator begin() noexcept { return m_data.begin(); }

        [[nodiscard]] iterator end() noexcept { return m_data.end(); }

        [[nodiscard]] const_iterator begin() const noexcept { return m_data.begin(); }

        [[nodiscard]] const_iterator end() const noexcept { return m_data.end(); }
        ///@}

        /// Makes every element `value`.
        void fill(const T& value) { std::fill(m_data.begin(), m_data.end(), value); }

        /// Changes the size.
        /// Keeps the elements where the old and the new rectangle overlap; new elements are
        /// value-initialised.
        void resize(const size_t width, const size_t height)
        {
            if ((width == m_width) && (height == m_height))
            {
                return;
            }

            Grid resized(width, height);
            const size_t columns = std::min(width, m_width);

            for (size_t y = 0; y < std::min(height, m_height); ++y)
            {
                std::copy_n((*this)[y], columns, resized[y]);
            }

            *this = std::move(resized);
        }

        /// True when both grids have the same size and elements.
        [[nodiscard]] friend bool operator==(const Grid& a, const Grid& b)
        {
            return (a.m_width == b.m_width) && (a.m_height == b.m_height) && (a.m_data == b.m_data);
        }

    private:
        Array<T> m_data;

        size_t m_width = 0;

        size_t m_height = 0;
    };
}
