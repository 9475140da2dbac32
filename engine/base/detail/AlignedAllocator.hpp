// AlignedAllocator: a standard allocator whose storage starts on an Alignment-byte boundary, for
// arrays of elements that are smaller than (or not a multiple of) the alignment the readers of the
// whole array want, such as the vertex batch's CPU arrays that are copied into GPU buffers.
#pragma once
#include <bit>
#include <cstddef>
#include <limits>
#include <new>

namespace qrv::detail
{
	template <class T, size_t Alignment>
	class AlignedAllocator
	{
	public:

		static_assert(std::has_single_bit(Alignment) && (alignof(T) <= Alignment));

		using value_type = T;

		// Spelt out: the alignment is not a type, so std::allocator_traits cannot rebind by itself.
		template <class U>
		struct rebind
		{
			using other = AlignedAllocator<U, Alignment>;
		};

		AlignedAllocator() noexcept = default;

		template <class U>
		AlignedAllocator(const AlignedAllocator<U, Alignment>&) noexcept {}

		[[nodiscard]] T* allocate(const size_t count)
		{
			if ((std::numeric_limits<size_t>::max() / sizeof(T)) < count)
			{
				throw std::bad_array_new_length{};
			}

			return static_cast<T*>(::operator new((count * sizeof(T)), std::align_val_t{ Alignment }));
		}

		void deallocate(T* const p, size_t) noexcept
		{
			::operator delete(p, std::align_val_t{ Alignment });
		}

		[[nodiscard]] friend bool operator==(const AlignedAllocator&, const AlignedAllocator&) noexcept
		{
			return true;
		}
	};
}
