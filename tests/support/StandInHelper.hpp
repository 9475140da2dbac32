// A stand-in for the program's helper process, for tests and fuzzing of what the program makes of a
// helper's answer: the program morvane_stand_in_helper (support/standin/), started in the helper's
// place with platform::detail::UseHelperExecutable, takes every request as the helper does and
// answers each, whatever its work, with what the file named by $MORVANE_STAND_IN_ANSWER says at that
// moment (a StandInAnswer). Header only: the stand-in and the fuzz harnesses read it too.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qrv::test
{
	inline constexpr const char* StandInAnswerVariable = "MORVANE_STAND_IN_ANSWER";

	struct StandInAnswer
	{
		struct Piece
		{
			std::uint64_t offset = 0;
			std::vector<std::uint8_t> bytes;
		};

		/// What is written to the output file, each piece at its offset (a gap reads as zeros and
		/// takes no memory).
		std::vector<Piece> pieces;

		/// The size the file is given once the pieces are written (none: as they left it).
		std::optional<std::uint64_t> size;

		/// A process that keeps the file (the helper's child) cuts it to 0 bytes this long after
		/// the helper said it was done.
		std::optional<std::uint32_t> cutAfterMicroseconds;
	};

	namespace detail
	{
		template <class Value>
		void Put(std::vector<std::uint8_t>& bytes, const Value value)
		{
			const auto* first = reinterpret_cast<const std::uint8_t*>(&value);
			bytes.insert(bytes.end(), first, (first + sizeof(value)));
		}

		// Takes a value from the bytes at pos; what is missing past their end reads as zeros.
		template <class Value>
		[[nodiscard]] Value Take(const std::span<const std::uint8_t> bytes, std::size_t& pos)
		{
			Value value{};
			const std::size_t taken = std::min(sizeof(value), (bytes.size() - std::min(pos, bytes.size())));
			std::memcpy(&value, (bytes.data() + std::min(pos, bytes.size())), taken);
			pos += sizeof(value);
			return value;
		}
	}

	/// The answer as the stand-in reads it from its file.
	[[nodiscard]] inline std::vector<std::uint8_t> ToBytes(const StandInAnswer& answer)
	{
		std::vector<std::uint8_t> bytes;
		detail::Put(bytes, static_cast<std::uint8_t>((answer.size ? 1 : 0) | (answer.cutAfterMicroseconds ? 2 : 0)));
		detail::Put(bytes, answer.size.value_or(0));
		detail::Put(bytes, answer.cutAfterMicroseconds.value_or(0));
		detail::Put(bytes, static_cast<std::uint64_t>(answer.pieces.size()));
		for (const StandInAnswer::Piece& piece : answer.pieces)
		{
			detail::Put(bytes, piece.offset);
			detail::Put(bytes, static_cast<std::uint64_t>(piece.bytes.size()));
			bytes.insert(bytes.end(), piece.bytes.begin(), piece.bytes.end());
		}
		return bytes;
	}

	/// None when the bytes are not one (they are the tests' own).
	[[nodiscard]] inline std::optional<StandInAnswer> StandInAnswerOf(const std::span<const std::uint8_t> bytes)
	{
		std::size_t pos = 0;
		StandInAnswer answer;
		const auto flags = detail::Take<std::uint8_t>(bytes, pos);
		const auto size = detail::Take<std::uint64_t>(bytes, pos);
		const auto cut = detail::Take<std::uint32_t>(bytes, pos);
		const auto count = detail::Take<std::uint64_t>(bytes, pos);
		if (flags & 1)
		{
			answer.size = size;
		}
		if (flags & 2)
		{
			answer.cutAfterMicroseconds = cut;
		}
		for (std::uint64_t i = 0; (i < count) && (pos <= bytes.size()); ++i)
		{
			StandInAnswer::Piece piece;
			piece.offset = detail::Take<std::uint64_t>(bytes, pos);
			const auto length = detail::Take<std::uint64_t>(bytes, pos);
			if ((bytes.size() < pos) || ((bytes.size() - pos) < length))
			{
				return std::nullopt;
			}
			piece.bytes.assign((bytes.begin() + static_cast<std::ptrdiff_t>(pos)), (bytes.begin() + static_cast<std::ptrdiff_t>(pos + length)));
			pos += static_cast<std::size_t>(length);
			answer.pieces.push_back(std::move(piece));
		}
		if (pos != bytes.size())
		{
			return std::nullopt;
		}
		return answer;
	}

	[[nodiscard]] inline bool WriteStandInAnswer(const std::string& path, const StandInAnswer& answer)
	{
		const std::vector<std::uint8_t> bytes = ToBytes(answer);
		std::ofstream file{ path, (std::ios::binary | std::ios::trunc) };
		file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
		return file.good();
	}

	/// An answer to D3DCompile2 as the kept inputs and the fuzz harness give it: a mode byte, the
	/// values its bits ask for, then the answer's own bytes (a compile's answer: whether it
	/// compiled, the log and the container, each text with its 8-byte length first).
	///   0x10  an 8-byte size follows: the file is made that size once the answer is written;
	///   0x20  the pixel stage is compiled (else the vertex stage);
	///   0x40  an 8-byte log length L and a 4-byte delay D follow: the answer begins with a compile
	///         that succeeded with a log of L zero bytes and no container, the rest after it, and a
	///         process that keeps the file cuts it to 0 bytes D microseconds (50 ms at most) after
	///         the helper said it was done.
	struct CompilerAnswerInput
	{
		bool pixelStage = false;

		StandInAnswer answer;
	};

	[[nodiscard]] inline CompilerAnswerInput CompilerAnswerInputOf(const std::span<const std::uint8_t> input)
	{
		std::size_t pos = 0;
		const auto mode = detail::Take<std::uint8_t>(input, pos);
		CompilerAnswerInput result;
		result.pixelStage = ((mode & 0x20) != 0);
		if (mode & 0x10)
		{
			result.answer.size = detail::Take<std::uint64_t>(input, pos);
		}
		std::uint64_t at = 0;
		if (mode & 0x40)
		{
			const auto log = detail::Take<std::uint64_t>(input, pos);
			const auto delay = detail::Take<std::uint32_t>(input, pos);
			StandInAnswer::Piece head;
			detail::Put(head.bytes, std::uint8_t{ 1 });
			detail::Put(head.bytes, log);
			result.answer.pieces.push_back(std::move(head));
			at = (9 + log);
			StandInAnswer::Piece container{ at, {} };
			detail::Put(container.bytes, std::uint64_t{ 0 });
			result.answer.pieces.push_back(std::move(container));
			at += 8;
			result.answer.cutAfterMicroseconds = std::min<std::uint32_t>(delay, 50'000);
		}
		const std::span<const std::uint8_t> rest = input.subspan(std::min(pos, input.size()));
		if ((not rest.empty()) || result.answer.pieces.empty())
		{
			result.answer.pieces.push_back(StandInAnswer::Piece{ at, std::vector<std::uint8_t>(rest.begin(), rest.end()) });
		}
		return result;
	}
}
