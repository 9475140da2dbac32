// ConstantBuffer<T>: a typed block of shader constants with its own CPU copy (16-byte aligned),
// a changed flag, and a GPU buffer shared among copies of its core, made on first use.
//
// Whoever changes the copy sets the changed flag; the renderer uploads the whole copy before the
// draws that use it when the flag is set, and clears it.
#pragma once
#include <cstring>
#include <new>
#include "graphics/ConstantBufferCore.hpp"

namespace qrv
{
	template <class Type>
	class ConstantBuffer
	{
	public:
		static constexpr size_t Size = sizeof(Type);

		static_assert((Size % 16) == 0, "a constant block is a whole number of 16-byte vectors");

		/// A zeroed copy, marked changed.
		ConstantBuffer()
			: m_core{ Size }
			, m_data{ Allocate() }
		{
			std::memset(static_cast<void*>(m_data), 0, Size);
		}

		explicit ConstantBuffer(const Type& data)
			: m_core{ Size }
			, m_data{ Allocate() }
		{
			std::memcpy(static_cast<void*>(m_data), &data, Size);
		}

		ConstantBuffer(const ConstantBuffer& other)
			: m_core{ other.m_core }
			, m_data{ Allocate() }
			, m_changed{ other.m_changed }
		{
			std::memcpy(static_cast<void*>(m_data), other.m_data, Size);
		}

		ConstantBuffer& operator=(const ConstantBuffer& other)
		{
			if (this != &other)
			{
				m_core = other.m_core;
				std::memcpy(static_cast<void*>(m_data), other.m_data, Size);
				m_changed = other.m_changed;
			}

			return *this;
		}

		~ConstantBuffer()
		{
			::operator delete(m_data, std::align_val_t{ 16 });
		}

		[[nodiscard]] static constexpr size_t size() noexcept { return Size; }

		[[nodiscard]] const float* data() const noexcept { return reinterpret_cast<const float*>(m_data); }

		/// Changing the block through this marks it changed.
		[[nodiscard]] Type& get() noexcept
		{
			m_changed = true;
			return *m_data;
		}

		[[nodiscard]] const Type& get() const noexcept { return *m_data; }

		[[nodiscard]] Type* operator->() noexcept { return &get(); }

		[[nodiscard]] const Type* operator->() const noexcept { return m_data; }

		[[nodiscard]] bool isDirty() const noexcept { return m_changed; }

		/// Uploads the whole copy when it changed; clears the flag.
		bool update()
		{
			if (not m_changed)
			{
				return true;
			}

			m_changed = false;
			return m_core.update(m_data, Size);
		}

		[[nodiscard]] const ConstantBufferCore& base() const noexcept { return m_core; }

	private:
		ConstantBufferCore m_core;

		Type* m_data = nullptr;

		bool m_changed = true;

		[[nodiscard]] static Type* Allocate()
		{
			return static_cast<Type*>(::operator new(Size, std::align_val_t{ 16 }));
		}
	};
}
