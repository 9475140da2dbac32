// The bytes of a request to the helper or of its answer: values as they lie in memory, texts with
// their length first. The other process wrote them, so the reader takes nothing it does not have.
#pragma once
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace qrv::platform
{
	class HelperMessageWriter
	{
	public:
		template <class Value>
		void put(const Value value)
		{
			static_assert(std::is_trivially_copyable_v<Value>);
			m_bytes.append(reinterpret_cast<const char*>(&value), sizeof(value));
		}

		void put(const std::string_view text)
		{
			put(static_cast<std::uint64_t>(text.size()));
			m_bytes.append(text);
		}

		[[nodiscard]] std::span<const std::uint8_t> bytes() const noexcept
		{
			return{ reinterpret_cast<const std::uint8_t*>(m_bytes.data()), m_bytes.size() };
		}

	private:
		std::string m_bytes;
	};

	class HelperMessageReader
	{
	public:
		explicit HelperMessageReader(const std::span<const std::uint8_t> bytes) noexcept : m_bytes{ bytes } {}

		template <class Value>
		[[nodiscard]] bool take(Value& value) noexcept
		{
			static_assert(std::is_trivially_copyable_v<Value>);
			if (left() < sizeof(value))
			{
				return false;
			}
			std::memcpy(&value, (m_bytes.data() + m_pos), sizeof(value));
			m_pos += sizeof(value);
			return true;
		}

		/// A text put with its length; it points into the message.
		[[nodiscard]] bool take(std::string_view& text) noexcept
		{
			std::uint64_t size = 0;
			if ((not take(size)) || (left() < size))
			{
				return false;
			}
			text = std::string_view{ (reinterpret_cast<const char*>(m_bytes.data()) + m_pos), static_cast<std::size_t>(size) };
			m_pos += static_cast<std::size_t>(size);
			return true;
		}

		/// The bytes not taken yet.
		[[nodiscard]] std::span<const std::uint8_t> rest() const noexcept { return m_bytes.subspan(m_pos); }

		[[nodiscard]] std::size_t left() const noexcept { return (m_bytes.size() - m_pos); }

	private:
		std::span<const std::uint8_t> m_bytes;

		std::size_t m_pos = 0;
	};
}
