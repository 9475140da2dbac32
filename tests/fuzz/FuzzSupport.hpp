// What every libFuzzer harness shares. A harness defines FuzzOne (one input, never throws out) and
// FuzzSeeds (its seed corpus: small valid inputs made by the harness's own code).
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>
#include "base/Common.hpp"
#include "base/MemoryViewReader.hpp"
#include "base/String.hpp"

namespace qrv::fuzz
{
	using Bytes = std::vector<uint8>;

	class Seeds
	{
	public:
		void add(std::string name, Bytes bytes) { m_seeds.emplace_back(std::move(name), std::move(bytes)); }

		void add(std::string name, const std::string& text) { add(std::move(name), Bytes(text.begin(), text.end())); }

		[[nodiscard]] const std::vector<std::pair<std::string, Bytes>>& all() const noexcept { return m_seeds; }

	private:
		std::vector<std::pair<std::string, Bytes>> m_seeds;
	};

	/// Defined by each harness.
	void FuzzSeeds(Seeds& seeds);

	/// Defined by each harness.
	void FuzzOne(const uint8* data, size_t size);

	/// A reader over the input (a valid pointer also for an empty one).
	[[nodiscard]] MemoryViewReader ReaderOf(const uint8* data, size_t size);

	/// The path of a scratch file of this process that holds the bytes, for entry points that only
	/// read files.
	[[nodiscard]] String ScratchFile(const uint8* data, size_t size, const char* extension = "");
}
