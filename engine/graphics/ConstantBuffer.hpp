// ConstantBuffer<T>: a typed block of shader constants with its own CPU copy (16-byte aligned),
// a changed flag, and a GPU buffer shared among copies of its core, made on first use.
//
// Whoever changes the copy sets the changed flag; the renderer uploads the whole copy before the
// draws that use it when the flag is set, and clears it. A buffer may be made, uploaded and dropped
// on any thread: off the engine thread an upload waits for the engine thread's next frame (an
// engine thread that waits for that thread without running frames waits for good), and the GPU
// buffer of a last copy dropped there is freed by the engine thread.
#pragma once
#include <cstring>
#include <new>
#include "graphics/ConstantBufferCore.hpp"

namespace qrv
{
	/// A typed block of shader constants: a CPU copy the program changes and a GPU buffer it is uploaded to.
	template <class Type>
	class ConstantBuffer
	{
	public:
		/// Size of the block in bytes (a multiple of 16).
		static constexpr size_t Size = sizeof(Type);

		static_assert((Size % 16) == 0, "a constant block is a whole number of 16-byte vectors");

		/// A zeroed copy, marked changed.
		ConstantBuffer()
			: m_core{ Size }
			, m_data{ Allocate() }
		{
			std::memset(static_cast<void*>(m_data), 0, Size);
		}

		/// A copy of the data given, marked changed.
		explicit ConstantBuffer(const Type& data)
			: m_core{ Size }
			, m_data{ Allocate() }
		{
			std::memcpy(static_cast<void*>(m_data), &data, Size);
		}

		/// Copies the CPU data and the changed flag; the GPU buffer is shared.
		///@{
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
		///@}

			return *this;
		}

		~ConstantBuffer()
		{
			::operator delete(m_data, std::align_val_t{ 16 });
		}

		/// Size of the block in bytes.
		[[nodiscard]] static constexpr size_t size() noexcept { return Size; }

		/// The CPU copy as floats.
		[[nodiscard]] const float* data() const noexcept { return reinterpret_cast<const float*>(m_data); }

		/// Changing the block through this marks it changed.
		[[nodiscard]] Type& get() noexcept
		{
			m_changed = true;
			return *m_data;
		}

		/// The CPU copy, read only.
		[[nodiscard]] const Type& get() const noexcept { return *m_data; }

		/// The CPU copy's members; changing them marks the block changed.
		[[nodiscard]] Type* operator->() noexcept { return &get(); }

		/// The CPU copy's members, read only.
		[[nodiscard]] const Type* operator->() const noexcept { return m_data; }

		/// True if the CPU copy changed since the last upload.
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

		/// The untyped core that holds the GPU buffer.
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
